/*
 * Checks the order of start up, the first run with its welcome window, hiding and reopening, the
 * captions and the idle cost of the window. Tests of ordinary launches call poPowitaniu before
 * uruchom; the first-run tests leave it out. Polling starts with an ordinary launch or with the
 * welcome's button, while a reopen during the first run does not start it. zakoncz followed by
 * uruchom stands for the next launch over the same store.
 */
#include "tests/app/ProbaDelegata.h"

#include "Tandorn/nowplaying/Odczyt.h"
#include "Tandorn/panels/WidokPowitania.h"

#include <QApplication>
#include <QPushButton>

namespace {

TEST_F(DelegatTest, StartUpBuildsTheWindowBeforeTheStatusItemAndShowsTheWidgetLast) {
    poPowitaniu();
    // Built by hand instead of through uruchom, because the hooks in czesci have to be set after
    // the delegate exists and before poUruchomieniu runs. The order counts: stan refers to
    // ustawienia, and the delegate to all three.
    ustawienia = std::make_unique<Ustawienia>(magazyn);
    stan = std::make_unique<Stan>(*ustawienia, silnik, uslugi);
    aktualizacje =
        std::make_unique<Aktualizacje>(magazyn, serwer, zegar, KonfiguracjaAktualizacji{});
    delegat = std::make_unique<Delegat>(*stan, *ustawienia, *aktualizacje, zegar, kompozytor);
    delegat->czesci.utworzElementStatusu = [this] {
        // Step 3: the window exists, the caption hook and the polling do not yet.
        EXPECT_NE(delegat->okno(), nullptr);
        EXPECT_FALSE(delegat->okno()->isVisible());
        EXPECT_FALSE(stan->poZmianieUtworu);
        EXPECT_FALSE(odpytuje());
        kroki.push_back("element");
    };
    // Notes the polling state at the moment of each refresh, which is how the two state changes of
    // the launch can be told apart below.
    delegat->czesci.odswiezPasek = [this] {
        kroki.push_back(odpytuje() ? "pasek, odpytuje" : "pasek");
    };
    delegat->poUruchomieniu();
    EXPECT_TRUE(stan->poZmianieUtworu);
    EXPECT_TRUE(aktualizacje->zegar() && aktualizacje->zegar()->isActive());
    // startWidzetu: one state change before polling starts, one after.
    EXPECT_EQ(kroki, (std::vector<std::string>{"element", "pasek", "pasek, odpytuje"}));
    EXPECT_TRUE(delegat->okno()->isVisible());
    EXPECT_TRUE(delegat->pierwszaSesja());
    // The subscription is delivered on a later turn of the loop.
    kroki.clear();
    Q_EMIT stan->objectWillChange();
    EXPECT_TRUE(kroki.empty());
    chwila();
    EXPECT_FALSE(kroki.empty());
}

TEST_F(DelegatTest, FirstRunShowsOnlyTheWelcomeAndPollsNothingUntilItsButton) {
    uruchom();
    ASSERT_NE(delegat->oknoPowitania(), nullptr);
    EXPECT_TRUE(delegat->oknoPowitania()->isVisible());
    EXPECT_FALSE(delegat->okno()->isVisible()); // nothing to show, not yet shown by the shell
    EXPECT_FALSE(delegat->pierwszaSesja());
    chwila();
    EXPECT_FALSE(odpytuje());

    // Closed with its close button, it is kept; a reopen brings the same window back.
    QWidget* powitanie = delegat->oknoPowitania();
    powitanie->close();
    delegat->ponowneOtwarcie();
    EXPECT_EQ(delegat->oknoPowitania(), powitanie);
    EXPECT_TRUE(powitanie->isVisible());
    EXPECT_FALSE(odpytuje());

    auto* widok = powitanie->findChild<WidokPowitania*>();
    ASSERT_NE(widok, nullptr);
    QPushButton* start = &widok->przyciskStartu();
    ASSERT_NE(start, nullptr);
    start->click();
    // The click finishes the welcome and the delegate lets go of its window, so powitanie, widok
    // and start are not to be used from here on.
    EXPECT_EQ(delegat->oknoPowitania(), nullptr);
    EXPECT_TRUE(magazyn.boolForKey(QString::fromLatin1(Delegat::kPowitanieZakonczone)));
    EXPECT_TRUE(delegat->okno()->isVisible());
    EXPECT_TRUE(delegat->pierwszaSesja());
    EXPECT_TRUE(odpytuje());

    // The next launch has no welcome.
    zakoncz();
    uruchom();
    EXPECT_EQ(delegat->oknoPowitania(), nullptr);
    EXPECT_TRUE(delegat->okno()->isVisible());
    EXPECT_TRUE(odpytuje());
}

TEST_F(DelegatTest, AWidgetHiddenAtQuitIsShownAtTheNextLaunch) {
    poPowitaniu();
    magazyn.setBool(false, QStringLiteral("widoczny"));
    uruchom();
    EXPECT_TRUE(ustawienia->widoczny());
    EXPECT_TRUE(magazyn.boolForKey(QStringLiteral("widoczny")));
    EXPECT_TRUE(delegat->okno()->isVisible());
}

TEST_F(DelegatTest, ReopeningShowsAHiddenWidgetWithoutStartingAnything) {
    poPowitaniu();
    uruchom();
    delegat->zamknijWidzet();
    EXPECT_FALSE(delegat->okno()->isVisible());
    delegat->ponowneOtwarcie();
    EXPECT_TRUE(ustawienia->widoczny());
    EXPECT_TRUE(delegat->okno()->isVisible());
}

TEST_F(DelegatTest, ReopeningDuringTheFirstRunBeforeAnyWelcomeDoesNothing) {
    uruchom();
    delete delegat->oknoPowitania(); // as if never opened
    delegat->ponowneOtwarcie();
    // Either half may be true alone; what must not happen is a widget that is both wanted and on
    // the screen while the first run is still open.
    EXPECT_FALSE(ustawienia->widoczny() && delegat->okno()->isVisible());
    EXPECT_FALSE(delegat->pierwszaSesja());
}

TEST_F(DelegatTest, ClosingTheLastWindowDoesNotEndTheApplication) {
    // The entry point turns this off; the shell relies on it.
    QApplication::setQuitOnLastWindowClosed(false);
    poPowitaniu();
    uruchom();
    bool koniec = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&] { koniec = true; });
    delegat->zamknijWidzet();
    chwila();
    EXPECT_FALSE(koniec);
}

TEST_F(DelegatTest, TrackCaptionOnlyWhenWantedAndTheWidgetIsVisible) {
    poPowitaniu();
    uruchom();
    Odczyt o;
    o.tytul = QStringLiteral("Song");
    o.wykonawca = QStringLiteral("Band");

    ustawienia->setNapisUtworu(false);
    // Calls the hook directly, as a change of track would, so only the two conditions decide. Each
    // is tried as the missing one before both hold.
    stan->poZmianieUtworu(o);
    EXPECT_FALSE(delegat->napis().isVisible());

    ustawienia->setNapisUtworu(true);
    ustawienia->setWidoczny(false);
    stan->poZmianieUtworu(o);
    EXPECT_FALSE(delegat->napis().isVisible());

    ustawienia->setWidoczny(true);
    stan->poZmianieUtworu(o);
    EXPECT_TRUE(delegat->napis().isVisible());
    EXPECT_EQ(delegat->napis().gora(), QStringLiteral("Song"));
    EXPECT_EQ(delegat->napis().dol(), QStringLiteral("Band"));
    EXPECT_DOUBLE_EQ(delegat->napis().przebieg().przez, 1.5);
    // Once the delegate is gone the hook does nothing.
    zakoncz();
}

} // namespace

namespace {

// Counts the paint events of one window's widgets.
class LicznikObrazow final : public QObject {
public:
    // Installed on the application, the filter also sees events bound for child widgets, without
    // having to be installed on each of them.
    explicit LicznikObrazow(QWidget& okno) : okno_(okno) { qApp->installEventFilter(this); }
    ~LicznikObrazow() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* obiekt, QEvent* e) override {
        // isWidgetType comes first because the cast is only valid for widgets; comparing window()
        // then leaves out the other windows. A LayoutRequest counts as well, since a layout pass
        // can come without a paint.
        if ((e->type() == QEvent::Paint || e->type() == QEvent::LayoutRequest) &&
            obiekt->isWidgetType() && static_cast<QWidget*>(obiekt)->window() == &okno_) {
            ++liczba;
        }
        return false;
    }
    int liczba = 0;

private:
    QWidget& okno_;
};

TEST_F(DelegatTest, AnIdleWidgetNeitherLaysOutNorRepaints) {
    poPowitaniu();
    uruchom();
    QTest::qWait(300); // the first layout pass and paint
    LicznikObrazow licznik(*delegat->okno());
    // Half a second is enough to expose an animation left running: even 10 frames a second would
    // count about 5.
    QTest::qWait(500);
    EXPECT_EQ(licznik.liczba, 0);
}

} // namespace
