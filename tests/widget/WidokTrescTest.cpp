/*
 * Checks what the view shows for a given player state and what its controls send back. Scripted
 * player answers enter the state through poll, the view takes them over in a refresh or layout
 * pass, and clicks or slider drags go the other way into the state, the settings or the shell's
 * callbacks. Readings and settings are mostly prepared before zbuduj builds the view; later
 * changes need przetworz or odswiez before the view is compared. The progress timer ticks in real
 * time but reads the test's clock, so those tests move the clock and then wait for a tick. The
 * last test counts paint events to show that refreshes leave unchanged widgets alone.
 */
#include "Tandorn/platform/Teksty.h"
#include "Tandorn/widget/Etykieta.h"
#include "Tandorn/widget/PrzyciskPodpowiedzi.h"
#include "Tandorn/widget/PrzyciskWidzetu.h"
#include "Tandorn/widget/Suwak.h"
#include "Tandorn/widget/WidokObrazu.h"
#include "tests/widget/Mysz.h"
#include "tests/widget/OpisUkladu.h"
#include "tests/widget/WidokFixture.h"

using namespace widzet;

namespace {

// A point of a control's own frame, as a fraction of its width, on its middle line.
QPointF punktSuwaka(const Suwak* s, double v) {
    const QRectF g = s->granice();
    return {g.left() + v * g.width(), g.center().y()};
}

// Press and release go to the widget itself at its middle, with no enter or move before them, so
// hover state is not touched.
void kliknij(QWidget* w) {
    const QPointF p = QRectF(w->rect()).center();
    mysz::wcisnij(w, p);
    mysz::pusc(w, p);
}

// There is no common set-up here: each test chooses its reading, settings and size before the view
// exists.
class WidokTresc : public WidokTest {};

TEST_F(WidokTresc, NothingPlaying) {
    auto& w = zbuduj(520, 180);
    EXPECT_EQ(w.tytul()->tekst(), QStringLiteral("Tandorn"));
    // Without a reading the title and artist lines carry the app name and a translated message,
    // while album and times stay empty.
    EXPECT_EQ(w.wykonawca()->tekst(), platforma::tekst(QStringLiteral("widzet.nicNieGra")));
    EXPECT_TRUE(w.album()->tekst().isEmpty());
    EXPECT_TRUE(w.czas()->tekst().isEmpty());
    EXPECT_TRUE(w.czasL()->tekst().isEmpty());
    EXPECT_TRUE(w.czasP()->tekst().isEmpty());
    EXPECT_EQ(w.pasek()->wartosc(), 0.0);
    EXPECT_EQ(w.glos()->wartosc(), 0.0);
    EXPECT_EQ(w.przycisk(IdPrzycisku::graj)->symbol(), QStringLiteral("play.fill"));
    EXPECT_FALSE(w.przycisk(IdPrzycisku::losowo)->wlaczony());
    EXPECT_FALSE(w.przycisk(IdPrzycisku::powtarzaj)->wlaczony());
    EXPECT_FALSE(w.zegarPostepuDziala());
    EXPECT_TRUE(w.okladka()->obraz().isNull());
    EXPECT_TRUE(w.podpowiedz()->isHidden());
    obraz("nicNieGra");
}

TEST_F(WidokTresc, TheFirstRefreshOnlyAsksForALayoutPass) {
    zOdczytem();
    QWidget host;
    host.resize(520, 180);
    // The view is built by hand so that it can be seen before its first pass through the event
    // loop. The host is declared first and so destroyed last; in the other order it would delete a
    // child that lives on the stack.
    WidokWidzetu w(*stan, QRectF(0, 0, 520, 180), &host);
    EXPECT_TRUE(w.kluczUkladu().isEmpty());
    EXPECT_TRUE(w.tytul()->tekst().isEmpty());
    EXPECT_TRUE(w.podpowiedz()->isHidden());
    for (IdPrzycisku id : wszystkiePrzyciski) {
        EXPECT_TRUE(w.przycisk(id)->isHidden());
    }
    przetworz();
    EXPECT_EQ(w.kluczUkladu(), QStringLiteral("false|false"));
    // The title holds markup characters on purpose: they must come through as plain text, neither
    // interpreted nor escaped.
    EXPECT_EQ(w.tytul()->tekst(), QStringLiteral("Harvest Moon <b>Live</b> & more"));
    EXPECT_FALSE(w.przycisk(IdPrzycisku::graj)->isHidden());
}

TEST_F(WidokTresc, AnIdlePlayerNamesItself) {
    odpowiada(Zrodlo::music, odpowiedzi::zatrzymany());
    poll();
    auto& w = zbuduj(520, 180);
    // The player runs but has no track, so its own name takes the place of the app's.
    EXPECT_EQ(w.tytul()->tekst(), zrodlo::nazwa(Zrodlo::music));
}

TEST_F(WidokTresc, APlayingTrackRunsTheProgressTimerAndAPauseStopsIt) {
    auto u = piosenka();
    u.stan = QStringLiteral("playing");
    zOdczytem(u);
    auto& w = zbuduj(520, 180);
    EXPECT_EQ(w.przycisk(IdPrzycisku::graj)->symbol(), QStringLiteral("pause.fill"));
    EXPECT_TRUE(w.zegarPostepuDziala());
    // The time follows the clock on each tick.
    zegar.przesun(10);
    // The clock jumped by 10 s from 1:01 and now stands still, so the text is exact whenever the
    // tick comes. The wait is in real time because the timer is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.czas()->tekst() == "1:11 / 3:25"; }, 2000));
    kliknij(w.przycisk(IdPrzycisku::graj));
    // The state has already switched to paused by the click; the symbol and the timer are compared
    // after the event loop has run.
    przetworz();
    EXPECT_FALSE(stan->odczyt()->gra);
    EXPECT_EQ(w.przycisk(IdPrzycisku::graj)->symbol(), QStringLiteral("play.fill"));
    EXPECT_FALSE(w.zegarPostepuDziala());
}

TEST_F(WidokTresc, DraggingTheProgressSliderSeeksOnlyOnRelease) {
    auto u = piosenka();
    u.dlugoscMs = 200000;
    u.pozycja = 30;
    zOdczytem(u);
    auto& w = zbuduj(520, 180);
    Suwak* pasek = w.pasek();
    // A press alone moves the slider to that point and starts the drag. Half of 200 s is 100 s,
    // previewed as 1:40 while the state keeps 30.
    mysz::wcisnij(pasek, punktSuwaka(pasek, 0.5));
    ASSERT_TRUE(pasek->przeciagany());
    EXPECT_EQ(w.czas()->tekst(), QStringLiteral("1:40 / 3:20"));
    EXPECT_EQ(stan->odczyt()->pozycja, 30) << "no seek while dragging";
    // A refresh of the state leaves the dragged slider and the previewed time alone.
    u.pozycja = 35;
    // The new reading would put the slider at 35 / 200 = 0.175 if the refresh were allowed to move
    // it.
    gra(Zrodlo::spotify, u);
    poll();
    przetworz();
    EXPECT_EQ(pasek->wartosc(), 0.5);
    EXPECT_EQ(w.czas()->tekst(), QStringLiteral("1:40 / 3:20"));
    mysz::pusc(pasek, punktSuwaka(pasek, 0.5));
    EXPECT_EQ(stan->odczyt()->pozycja, 100);
}

TEST_F(WidokTresc, AStreamWithoutDurationIsNeverSought) {
    auto u = piosenka();
    // With no length a fraction of the slider has no time to stand for, so the position must
    // survive both press and release. The total is shown as dashes.
    u.dlugoscMs = 0;
    u.pozycja = 42;
    zOdczytem(u);
    auto& w = zbuduj(520, 180);
    EXPECT_EQ(w.czas()->tekst(), QStringLiteral("0:42 / \u2013:\u2013\u2013"));
    mysz::wcisnij(w.pasek(), punktSuwaka(w.pasek(), 0.5));
    mysz::pusc(w.pasek(), punktSuwaka(w.pasek(), 0.5));
    EXPECT_EQ(stan->odczyt()->pozycja, 42);
    EXPECT_EQ(w.czas()->tekst(), QStringLiteral("0:42 / \u2013:\u2013\u2013"));
}

TEST_F(WidokTresc, TheVolumeSliderSendsTheReleasedValueAndIsNotMovedWhileDragged) {
    zOdczytem();
    auto& w = zbuduj(520, 180);
    Suwak* glos = w.glos();
    mysz::wcisnij(glos, punktSuwaka(glos, 0.3));
    // Unlike the progress slider, volume is sent on the press already: 0.3 becomes 30.
    EXPECT_EQ(stan->odczyt()->glosnosc, 30);
    auto u = piosenka();
    u.glosnosc = 90;
    gra(Zrodlo::spotify, u);
    poll();
    przetworz();
    EXPECT_NEAR(glos->wartosc(), 0.3, 1e-9) << "a refresh does not move the dragged slider";
    // The slider follows the pointer to 0.5, but commands during a drag are spaced out, so this
    // one is held back. The release below is not subject to that spacing, otherwise the last
    // position could be lost.
    mysz::ruch(glos, punktSuwaka(glos, 0.5), Qt::LeftButton);
    EXPECT_NE(stan->odczyt()->glosnosc, 50) << "within 0.08 s of the last command";
    mysz::pusc(glos, punktSuwaka(glos, 0.734));
    EXPECT_EQ(stan->odczyt()->glosnosc, 73) << "the final value always goes";
}

TEST_F(WidokTresc, ButtonsCommandThePlayerAndCallTheShell) {
    zOdczytem();
    auto& w = zbuduj(520, 180);
    kliknij(w.przycisk(IdPrzycisku::losowo));
    EXPECT_TRUE(stan->odczyt()->losowo);
    kliknij(w.przycisk(IdPrzycisku::powtarzaj));
    EXPECT_TRUE(stan->odczyt()->powtarzaj);
    // The clicks changed the state at once; the buttons light up only when the view has taken the
    // state over.
    przetworz();
    EXPECT_TRUE(w.przycisk(IdPrzycisku::losowo)->wlaczony());
    EXPECT_TRUE(w.przycisk(IdPrzycisku::powtarzaj)->wlaczony());

    // Absent callbacks do nothing; set ones get the pressed button as the anchor.
    kliknij(w.przycisk(IdPrzycisku::wyglad));
    kliknij(w.przycisk(IdPrzycisku::zamknij));
    QWidget* kotwicaWygladu = nullptr;
    QWidget* kotwicaKorektora = nullptr;
    int zamkniecia = 0;
    w.naWyglad = [&](QWidget* k) { kotwicaWygladu = k; };
    w.naKorektor = [&](QWidget* k) { kotwicaKorektora = k; };
    w.naZamknij = [&] { ++zamkniecia; };
    kliknij(w.przycisk(IdPrzycisku::wyglad));
    kliknij(w.przycisk(IdPrzycisku::korektor));
    kliknij(w.przycisk(IdPrzycisku::zamknij));
    EXPECT_EQ(kotwicaWygladu, w.przycisk(IdPrzycisku::wyglad));
    EXPECT_EQ(kotwicaKorektora, w.przycisk(IdPrzycisku::korektor));
    EXPECT_EQ(w.przyciskKorektora(), w.przycisk(IdPrzycisku::korektor));
    EXPECT_EQ(zamkniecia, 1);

    // Accessibility names and tooltips from the string tables.
    EXPECT_EQ(w.przycisk(IdPrzycisku::graj)->accessibleName(),
              platforma::tekst(QStringLiteral("widzet.grajPauza")));
    EXPECT_EQ(w.pasek()->accessibleName(), platforma::tekst(QStringLiteral("widzet.postep")));
    EXPECT_EQ(w.glos()->accessibleName(), platforma::tekst(QStringLiteral("widzet.glosnosc")));
    EXPECT_EQ(w.przycisk(IdPrzycisku::korektor)->toolTip(),
              platforma::tekst(QStringLiteral("widzet.korektor")));
    // The close button's tooltip has a text key of its own, and the play button has a spoken name
    // but no tooltip.
    EXPECT_EQ(w.przycisk(IdPrzycisku::zamknij)->toolTip(),
              platforma::tekst(QStringLiteral("widzet.zamknijPodpowiedz")));
    EXPECT_TRUE(w.przycisk(IdPrzycisku::graj)->toolTip().isEmpty());

    EXPECT_EQ(w.przycisk(IdPrzycisku::przygaszanie)->symbol(),
              QStringLiteral("circle.lefthalf.filled"));
    kliknij(w.przycisk(IdPrzycisku::przygaszanie));
    EXPECT_EQ(ustawienia.przygaszanie(), Przygaszanie::nigdy);
    w.odswiez();
    EXPECT_EQ(w.przycisk(IdPrzycisku::przygaszanie)->symbol(), QStringLiteral("circle.fill"));
    // The click turned dimming off, so the view is fully opaque although the pointer never entered
    // it.
    EXPECT_EQ(w.alfa(), 1.0);
}

TEST_F(WidokTresc, ShuffleWithoutAReadingSendsNothing) {
    auto& w = zbuduj(520, 180);
    kliknij(w.przycisk(IdPrzycisku::losowo));
    EXPECT_FALSE(stan->odczyt());
    // The click neither runs a command nor invents a reading.
    EXPECT_TRUE(uruchamiacz.wykonane().empty());
}

TEST_F(WidokTresc, TheEqualizerButtonIsLeftOutOfNarrowLayouts) {
    auto& w = zbuduj(420, 120);
    // Callers that use the button as an anchor must be ready for null at this size.
    EXPECT_EQ(w.przyciskKorektora(), nullptr);
}

TEST_F(WidokTresc, TheAutomationHintOpensItsSettings) {
    rejestr.ustawDziala(zrodlo::identyfikator(Zrodlo::spotify), true);
    // The player must count as running and its read script must fail with this number before the
    // poll; together they make the state report missing consent for Spotify.
    uruchamiacz.odpowiadaj(skrypty::odczytu(Zrodlo::spotify),
                           platforma::WynikWykonania::bladNr(-1743));
    poll();
    ASSERT_EQ(stan->brakZgodySkryptow(), Zrodlo::spotify);
    auto& w = zbuduj(520, 180);
    ASSERT_FALSE(w.podpowiedz()->isHidden());
    EXPECT_TRUE(w.podpowiedz()->napis()->tekst().contains(QStringLiteral("Spotify")));
    // The hint takes exactly the frame that the layout gives to the wave.
    EXPECT_EQ(QRectF(w.podpowiedz()->ramka()), *w.uklad().fala);
    obraz("podpowiedz");
    kliknij(w.podpowiedz());
    ASSERT_EQ(adresy.otwarte.size(), 1u);
    EXPECT_TRUE(adresy.otwarte[0].toString().endsWith(QStringLiteral("Privacy_Automation")));
}

TEST_F(WidokTresc, StyleNoneChangesTheLayoutKindOtherStylesOnlyTheWave) {
    zOdczytem();
    auto& w = zbuduj(520, 180);
    EXPECT_EQ(w.kluczUkladu(), QStringLiteral("false|false"));
    ustawienia.setStyl(Styl::bars);
    w.odswiez();
    // A style that keeps the wave takes effect in the refresh itself, because the layout key does
    // not change.
    EXPECT_EQ(w.fala()->styl(), 1);
    EXPECT_EQ(w.kluczUkladu(), QStringLiteral("false|false"));

    ustawienia.setStyl(Styl::none);
    w.odswiez();
    EXPECT_EQ(w.kluczUkladu(), QStringLiteral("false|false")) << "only asks for a layout pass";
    przetworz();
    // The first part of the key tells that there is no wave. It changes only in the layout pass,
    // together with the frames and the hidden wave.
    EXPECT_EQ(w.kluczUkladu(), QStringLiteral("true|false"));
    EXPECT_FALSE(w.uklad().fala);
    EXPECT_TRUE(w.fala()->isHidden());
    EXPECT_FALSE(w.fala()->aktywny());
    EXPECT_EQ(w.fala()->styl(), 1) << "the hidden wave keeps its style";
    // Dropping the wave lowers the minimum height from 110 to 70; the width limit stays.
    EXPECT_EQ(w.rozmiarMin(), QSizeF(320, 70));
    // Without a wave the hint sits in a 36-point strip 12 from the sides, 8 above the bottom.
    EXPECT_EQ(opis::r(w.podpowiedz()->ramka()), opis::r(QRectF(12, 180 - 44, 520 - 24, 36)));
    obraz("bezFali");
}

TEST_F(WidokTresc, WaveOnlyShowsItsToolbarWhileThePointerIsOver) {
    ustawienia.setTryb(Tryb::samaFala);
    auto& w = zbuduj(520, 180);
    EXPECT_TRUE(w.przycisk(IdPrzycisku::zamknij)->isHidden());
    mysz::wejdz(&w, {260, 90});
    // Entering shows the toolbar at once, without the event loop. The playback button stays hidden
    // even then.
    EXPECT_FALSE(w.przycisk(IdPrzycisku::zamknij)->isHidden());
    EXPECT_FALSE(w.przycisk(IdPrzycisku::korektor)->isHidden());
    EXPECT_TRUE(w.przycisk(IdPrzycisku::graj)->isHidden());
    obraz("samaFala-najechany");
    EXPECT_EQ(w.rozmiarMin(), QSizeF(160, 64));
}

} // namespace

namespace {

// Counts the paint events each widget receives.
class LicznikMalowania : public QObject {
public:
    // Only widgets that exist now are watched, so the counter must be made after the view has
    // built its children.
    explicit LicznikMalowania(QWidget* korzen) {
        korzen->installEventFilter(this);
        for (QWidget* w : korzen->findChildren<QWidget*>()) {
            w->installEventFilter(this);
        }
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++ile[o];
        }
        // The event is passed on, so the widgets still paint while they are counted.
        return false;
    }
    int razem() const {
        int n = 0;
        for (const auto& [o, k] : ile) {
            n += k;
        }
        return n;
    }
    // Keyed by widget. Asking for one that has not painted adds an entry of 0, which leaves the
    // total unchanged.
    std::map<QObject*, int> ile;
};

TEST_F(WidokTresc, RefreshesRepaintOnlyWhatChanged) {
    auto u = piosenka();
    u.stan = QStringLiteral("playing");
    zOdczytem(u);
    ustawienia.setStyl(Styl::none); // the wave repaints on its own clock
    auto& w = zbuduj(520, 180);
    // The window has to be shown, since hidden widgets get no paint events and zero counts would
    // prove nothing.
    okno->show();
    dokonczAnimacje();
    // Let the progress timer catch up with the moved clock.
    QTest::qWait(300);
    LicznikMalowania licznik(&w);
    const QString przed = w.czas()->tekst();

    // An announcement that changed nothing, and timer ticks while the clock stands, draw
    // nothing at all.
    w.odswiez();
    // The wait lets real timer ticks happen, so the zero shows that ticks without a change are
    // silent too.
    QTest::qWait(300);
    EXPECT_EQ(licznik.razem(), 0);

    // A quarter of a second later the slider moves but no text changes; at the next whole
    // second the time label changes too. (The view under them and the handles' overlay
    // above them repaint the same region.)
    zegar.przesun(0.25);
    ASSERT_TRUE(QTest::qWaitFor([&] { return licznik.ile[w.pasek()] > 0; }, 2000));
    // A little more time lets any late paint of the other widgets arrive before their counts are
    // expected to be zero.
    QTest::qWait(20);
    EXPECT_EQ(licznik.ile[w.czas()], 0);
    EXPECT_EQ(licznik.ile[w.tytul()], 0);
    EXPECT_EQ(licznik.ile[w.okladka()], 0);
    EXPECT_EQ(licznik.ile[w.przycisk(IdPrzycisku::graj)], 0);
    EXPECT_EQ(w.czas()->tekst(), przed);
    // The two steps add up to one second, so the label changes once. The counts are never reset,
    // so the title's zero below covers the whole sequence.
    zegar.przesun(0.75);
    ASSERT_TRUE(QTest::qWaitFor([&] { return licznik.ile[w.czas()] > 0; }, 2000));
    EXPECT_NE(w.czas()->tekst(), przed);
    EXPECT_EQ(licznik.ile[w.tytul()], 0);
}

} // namespace
