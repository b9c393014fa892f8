#include "Tandorn/app/Delegat.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/TekstGeometrii.h"
#include "tests/app/x11/EkranX11.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The real application on a private X server, with its settings in a
// temporary folder and no session bus.
class TandornNaX11 {
public:
    TandornNaX11(EkranX11& ekran, bool jedenPulpit) : ekran_(ekran) {
        platforma::MagazynUstawien m(katalog_.filePath(
            QStringLiteral("Tandorn/") +
            QFileInfo(platforma::MagazynUstawien::sciezkaStandardowa()).fileName()));
        m.setBool(true, QString::fromLatin1(Delegat::kPowitanieZakonczone));
        m.setBool(jedenPulpit, QString::fromLatin1(Delegat::kJedenPulpit));
        // y-up: 300 above the bottom of the 800-high screen.
        m.setString(platforma::tekstProstokata(QRectF(100, 300, 520, 180)),
                    QString::fromLatin1(Delegat::kRamka));
        // The store writes behind; the program must find the file when it starts.
        m.zapiszTeraz();
        QProcessEnvironment s = ekran.srodowisko();
        s.insert(QStringLiteral("XDG_CONFIG_HOME"), katalog_.path());
        s.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                 QStringLiteral("unix:path=/nonexistent/tandorn-test-bus"));
        proces_ = &ekran.uruchom(QStringLiteral(TANDORN_PROGRAM), {}, s);
        okno_ = ekran.okno(QStringLiteral("Tandorn"));
    }
    ~TandornNaX11() {
        proces_->terminate();
        if (!proces_->waitForFinished(3000)) {
            proces_->kill();
            proces_->waitForFinished(3000);
        }
    }
    const QString& okno() const { return okno_; }
    // The window's states once the window manager has taken it in (above is
    // there), or what they are after 5 s.
    QString wlasciwosci() const {
        QString w;
        (void)QTest::qWaitFor(
            [&] {
                w = ekran_.wynik(QStringLiteral("xprop"),
                                 {QStringLiteral("-id"), okno_, QStringLiteral("_NET_WM_STATE"),
                                  QStringLiteral("_NET_WM_DESKTOP"), QStringLiteral("WM_HINTS")});
                return w.contains(QStringLiteral("_NET_WM_STATE_ABOVE"));
            },
            5000);
        return w;
    }

private:
    EkranX11& ekran_;
    QTemporaryDir katalog_;
    QProcess* proces_ = nullptr;
    QString okno_;
};

// On every desktop: the state sticky, or (window managers that keep no such
// state, such as openbox) the desktop "all".
bool naWszystkichPulpitach(const QString& w) {
    return w.contains(QStringLiteral("_NET_WM_STATE_STICKY")) ||
           w.contains(QStringLiteral("_NET_WM_DESKTOP(CARDINAL) = 4294967295"));
}

TEST(OknaX11, TheWidgetWindowAsTheWindowManagerSeesIt) {
    EkranX11 ekran(true);
    ASSERT_TRUE(ekran.gotowy());
    {
        TandornNaX11 tandorn(ekran, false);
        ASSERT_FALSE(tandorn.okno().isEmpty());
        const QString w = tandorn.wlasciwosci();
        EXPECT_TRUE(w.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << qPrintable(w);
        EXPECT_TRUE(w.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << qPrintable(w);
        EXPECT_TRUE(w.contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER"))) << qPrintable(w);
        EXPECT_TRUE(naWszystkichPulpitach(w)) << qPrintable(w);
        EXPECT_TRUE(w.contains(QStringLiteral("accepts input or input focus: False")))
            << qPrintable(w);
        // Placed where it was saved, translated once to the screen's y-down.
        EXPECT_EQ(ekran.ramka(tandorn.okno()), QRect(100, 800 - 300 - 180, 520, 180));
    }
    {
        TandornNaX11 tandorn(ekran, true);
        ASSERT_FALSE(tandorn.okno().isEmpty());
        const QString w = tandorn.wlasciwosci();
        EXPECT_FALSE(naWszystkichPulpitach(w)) << qPrintable(w);
        EXPECT_TRUE(w.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << qPrintable(w);
        EXPECT_TRUE(w.contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR"))) << qPrintable(w);
    }
}

// The corner pixel shows the desktop, with and without a compositor.
void rogiOkna(bool kompozytor, const QString& nazwa) {
    EkranX11 ekran(kompozytor);
    ASSERT_TRUE(ekran.gotowy());
    // A green desktop behind the widget.
    QProcess& tlo = ekran.uruchom(QStringLiteral(TANDORN_NAPIS_TESTOWY), {QStringLiteral("tlo")},
                                  ekran.srodowisko());
    ASSERT_TRUE(tlo.waitForReadyRead(10000));
    TandornNaX11 tandorn(ekran, false);
    ASSERT_FALSE(tandorn.okno().isEmpty());
    const QColor pulpit(40, 120, 60);
    QRect r;
    QImage zrzut;
    // Once the widget is drawn (its middle is not the desktop).
    (void)QTest::qWaitFor(
        [&] {
            r = ekran.ramka(tandorn.okno());
            zrzut = ekran.zrzut(nazwa);
            return !zrzut.isNull() && zrzut.pixelColor(r.left() - 4, r.top() + 1) == pulpit &&
                   zrzut.pixelColor(r.left() + 40, r.top() + 40) != pulpit;
        },
        5000);
    ASSERT_FALSE(zrzut.isNull());
    EXPECT_EQ(zrzut.pixelColor(r.left() - 4, r.top() + 1), pulpit);
    EXPECT_EQ(zrzut.pixelColor(r.left() + 1, r.top() + 1), pulpit);
    EXPECT_EQ(zrzut.pixelColor(r.right() - 1, r.bottom() - 1),
              zrzut.pixelColor(r.right() + 4, r.bottom() - 1));
    // The widget itself is there, inside the rounded corners.
    EXPECT_NE(zrzut.pixelColor(r.left() + 40, r.top() + 40), pulpit);
}

TEST(OknaX11, TranslucentCornersWithACompositor) {
    rogiOkna(true, QStringLiteral("x11_rogi_kompozytor.png"));
}

TEST(OknaX11, MaskedCornersWithoutACompositor) {
    rogiOkna(false, QStringLiteral("x11_rogi_maska.png"));
}

TEST(OknaX11, TheCaptionLetsAClickThroughToTheWindowBelow) {
    EkranX11 ekran(true);
    ASSERT_TRUE(ekran.gotowy());
    QProcess& napis = ekran.uruchom(QStringLiteral(TANDORN_NAPIS_TESTOWY), {}, ekran.srodowisko());
    const auto linia = [&] {
        while (!napis.canReadLine()) {
            if (!napis.waitForReadyRead(5000)) {
                return QString();
            }
        }
        return QString::fromUtf8(napis.readLine()).trimmed();
    };
    ASSERT_EQ(linia(), QStringLiteral("gotowe"));
    // The caption is in the middle of the screen, over the window, once faded in.
    const QPoint srodek(EkranX11::kSzerokosc / 2, EkranX11::kWysokosc / 2);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage zrzut = ekran.zrzut(QStringLiteral("x11_napis.png"));
            return zrzut.pixelColor(srodek + QPoint(-250, 0)).lightness() < 60;
        },
        5000));
    ekran.wynik(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(srodek.x()),
                 QString::number(srodek.y()), QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_EQ(linia(), QStringLiteral("klik %1 %2").arg(srodek.x()).arg(srodek.y()));
}

} // namespace

namespace {

// The window's own shape: the rounded mask is there without a compositor and
// goes when one starts, and comes back when it stops.
TEST(OknaX11, TheMaskFollowsTheCompositorStartingAndStopping) {
    EkranX11 ekran(false);
    ASSERT_TRUE(ekran.gotowy());
    TandornNaX11 tandorn(ekran, false);
    ASSERT_FALSE(tandorn.okno().isEmpty());
    const auto ksztalt = [&] {
        return ekran.wynik(QStringLiteral("xwininfo"),
                           {QStringLiteral("-shape"), QStringLiteral("-id"), tandorn.okno()});
    };
    const QString maska = QStringLiteral("Window shape extents");
    EXPECT_TRUE(QTest::qWaitFor([&] { return ksztalt().contains(maska); }, 5000))
        << qPrintable(ksztalt());
    QProcess& kompozytor = ekran.uruchom(QStringLiteral("xcompmgr"), {}, ekran.srodowisko());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ksztalt().contains(maska); }, 5000))
        << qPrintable(ksztalt());
    kompozytor.terminate();
    ASSERT_TRUE(kompozytor.waitForFinished(3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ksztalt().contains(maska); }, 5000))
        << qPrintable(ksztalt());
}

} // namespace
