#include "Tandorn/panels/WidokPowitania.h"
#include "tests/panels/korektor/KorektorFixture.h"
#include "tests/panels/korektor/ObrazyPanelu.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

struct Jezyk {
    QLocale lokalny;
    const char* nazwa;
};

} // namespace

// Return or Enter press the start button, whether the view or the button has
// the keys; nothing else does.
TEST(WidokPowitania, ReturnNaciskaStart) {
    int dalej = 0;
    WidokPowitania widok([&] { ++dalej; });
    widok.show();
    QTest::keyClick(&widok, Qt::Key_Escape);
    QTest::keyClick(&widok, Qt::Key_Space);
    EXPECT_EQ(dalej, 0);
    QTest::keyClick(&widok, Qt::Key_Return);
    EXPECT_EQ(dalej, 1);
    QTest::keyClick(&widok, Qt::Key_Enter);
    EXPECT_EQ(dalej, 2);
    widok.przyciskStartu().setFocus();
    QTest::keyClick(&widok.przyciskStartu(), Qt::Key_Return);
    EXPECT_EQ(dalej, 3);
    QTest::mouseClick(&widok.przyciskStartu(), Qt::LeftButton);
    EXPECT_EQ(dalej, 4);
}

// Hosted in a window of its own, the view's button has the keys from the start.
TEST(WidokPowitania, WOknieGospodarzaPrzyciskMaFokus) {
    int dalej = 0;
    QWidget okno;
    auto* widok = new WidokPowitania([&] { ++dalej; }, &okno);
    okno.show();
    EXPECT_EQ(okno.focusWidget(), &widok->przyciskStartu());
    QTest::keyClick(okno.focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dalej, 1);
}

// 440 wide in both languages; the longer Polish texts wrap onto more lines and
// make the view taller, never wider, and nothing is cut.
TEST(WidokPowitania, SzerokoscStalaWysokoscZTekstow) {
    const Jezyk jezyki[] = {{QLocale(QLocale::English, QLocale::UnitedStates), "en"},
                            {QLocale(QLocale::Polish, QLocale::Poland), "pl"}};
    int wysokosci[2] = {};
    int n = 0;
    for (const Jezyk& j : jezyki) {
        SCOPED_TRACE(j.nazwa);
        Lokalny l(j.lokalny);
        WidokPowitania widok([] {});
        widok.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(widok.width(), 440);
        EXPECT_EQ(widok.height(), widok.heightForWidth(440));
        // The button sits inside the margins, at the bottom right.
        const QRect przycisk = widok.przyciskStartu().geometry();
        EXPECT_EQ(przycisk.right(), 440 - 24 - 1);
        EXPECT_EQ(przycisk.bottom(), widok.height() - 24 - 1);
        // Every text within the margins and as tall as its wrapped lines.
        for (QLabel* t : widok.findChildren<QLabel*>()) {
            SCOPED_TRACE(t->text().toStdString());
            EXPECT_LE(t->geometry().right(), 440 - 24 - 1);
            EXPECT_GE(t->height(), t->heightForWidth(t->width()));
        }
        obrazWidoku(widok, QStringLiteral("powitanie-") + QString::fromLatin1(j.nazwa));
        obrazWidoku(widok, QStringLiteral("powitanie-%1@2x").arg(QString::fromLatin1(j.nazwa)), 2);
        wysokosci[n++] = widok.height();
    }
    EXPECT_GT(wysokosci[1], wysokosci[0]);
}
