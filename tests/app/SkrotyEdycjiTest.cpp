/*
 * Presses editing keys in a real text field, with the shortcut handler installed as an event
 * filter on the whole application, and checks the field or its window afterwards. The fixture
 * shows and activates a window before the first key, since the cases rely on keyboard focus. One
 * further case needs no window and compares the shortcut list itself, order included.
 */
#include "Tandorn/app/SkrotyEdycji.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class SkrotyTest : public ::testing::Test {
protected:
    SkrotyTest() {
        qApp->installEventFilter(&skroty);
        auto* uklad = new QVBoxLayout(&okno);
        pole = new QLineEdit(&okno);
        uklad->addWidget(pole);
        okno.show();
        okno.activateWindow();
        pole->setFocus();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&okno));
    }
    ~SkrotyTest() override { qApp->removeEventFilter(&skroty); }

    void klawisze(QKeyCombination k) { QTest::keyClick(pole, k.key(), k.keyboardModifiers()); }

    SkrotyEdycji skroty;
    QWidget okno;
    // Owned by okno through Qt parentage, so the fixture never deletes it.
    QLineEdit* pole = nullptr;
};

TEST_F(SkrotyTest, EditingKeysReachTheFocusedField) {
    ASSERT_EQ(QApplication::focusWidget(), pole);
    QTest::keyClicks(pole, QStringLiteral("abc"));
    klawisze(Qt::CTRL | Qt::Key_A);
    EXPECT_EQ(pole->selectedText(), QStringLiteral("abc"));
    klawisze(Qt::CTRL | Qt::Key_X);
    EXPECT_EQ(pole->text(), QString());
    klawisze(Qt::CTRL | Qt::Key_V);
    klawisze(Qt::CTRL | Qt::Key_V);
    EXPECT_EQ(pole->text(), QStringLiteral("abcabc"));
    // Each paste is one undo step: undo takes back the second paste only, and redo brings it back.
    klawisze(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(pole->text(), QStringLiteral("abc"));
    klawisze(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(pole->text(), QStringLiteral("abcabc"));
}

TEST_F(SkrotyTest, CloseWindowClosesTheFocusedWindowUnlessItIsKept) {
    skroty.nieZamykaj = [this](const QWidget& w) { return &w == &okno; };
    klawisze(Qt::CTRL | Qt::Key_W);
    EXPECT_TRUE(okno.isVisible());
    // With no callback set nothing is kept, so the same keys now close the window.
    skroty.nieZamykaj = nullptr;
    klawisze(Qt::CTRL | Qt::Key_W);
    EXPECT_FALSE(okno.isVisible());
}

TEST(Skroty, TheEditMenuInOrder) {
    std::vector<QString> lista;
    for (const auto& s : SkrotyEdycji::skroty()) {
        lista.push_back(s.klawisze.toString(QKeySequence::PortableText));
    }
    EXPECT_EQ(lista, (std::vector<QString>{"Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+X", "Ctrl+C", "Ctrl+V",
                                           "Ctrl+A", "Ctrl+W"}));
}

} // namespace
