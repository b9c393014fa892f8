#include "Tandorn/platform/Teksty.h"
#include "tests/panels/korektor/KorektorFixture.h"

// A drag: every step writes the gain and reaches the engine at once; the
// last step ends the drag.
TEST_F(KorektorTest, PrzeciaganieZapisujeIPrzekazujeKazdyKrok) {
    const int przed = silnik.przekazaniaPasm;
    const double kroki[] = {0.4, 1.2, 2.6, 4.1};
    int n = 0;
    for (double v : kroki) {
        panel.ustaw(3, v, false);
        ++n;
        EXPECT_EQ(silnik.przekazaniaPasm, przed + n);
        EXPECT_EQ(silnik.wzmocnienia, ustawienia.korektorDb());
        EXPECT_EQ(model.aktywny(), 3);
    }
    EXPECT_DOUBLE_EQ(ustawienia.korektorDb()[3], 4.0);
    EXPECT_EQ(silnik.czestotliwosci, Konfig::korektorPasma());
    EXPECT_DOUBLE_EQ(silnik.dobroc, 1.1);
    EXPECT_TRUE(silnik.korektor);

    panel.ustaw(3, 5.2, true);
    EXPECT_EQ(model.aktywny(), std::nullopt);
    EXPECT_DOUBLE_EQ(ustawienia.korektorDb()[3], 5.0);
    EXPECT_EQ(silnik.wzmocnienia[3], 5.0);
    EXPECT_EQ(zapisane("korektor.db").toList().value(3).toDouble(), 5.0);
    EXPECT_EQ(zapisane("korektor.ustawienie"), QStringLiteral("wlasne"));
    EXPECT_TRUE(chowanie->czeka());
}

// Any touch switches the equalizer on (stored) and lifts a suspension, before
// the engine is handed the new state; also when the gain stays the same.
TEST_F(KorektorTest, DotkniecieWlaczaIZdejmujeWstrzymanie) {
    struct Przypadek {
        const char* nazwa;
        bool korektor;
        bool wstrzymany;
    } przypadki[] = {{"off", false, false}, {"suspended", true, true}, {"both", false, true}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        ustawienia.setKorektor(p.korektor);
        stan.ustawKorektorWstrzymany(p.wstrzymany);
        stan.korektorDoSilnika();
        ASSERT_FALSE(silnik.korektor);
        // 0.2 snaps to 0, the gain it already has.
        panel.ustaw(5, 0.2, false);
        EXPECT_TRUE(ustawienia.korektor());
        EXPECT_EQ(zapisane("korektor"), true);
        EXPECT_FALSE(stan.korektorWstrzymany());
        EXPECT_TRUE(stan.korektorWlaczony());
        EXPECT_TRUE(silnik.korektor);
        EXPECT_TRUE(stan.korektorDziala());
    }
}

// A step within the same 0.5 dB keeps the gains and the preset id, yet
// reaches the engine and refreshes the caption.
TEST_F(KorektorTest, KrokWTymSamymPolDecybeluNieZmieniaUstawien) {
    panel.wybierz(ustawienieKorektora("rock"));
    const QList<double> db = ustawienia.korektorDb();
    int zmiany = 0;
    QObject::connect(&ustawienia, &Ustawienia::objectWillChange, [&] { ++zmiany; });
    const int przed = silnik.przekazaniaPasm;
    panel.ustaw(2, db[2] + 0.2, false);
    EXPECT_EQ(zmiany, 0);
    EXPECT_EQ(ustawienia.korektorDb(), db);
    EXPECT_EQ(ustawienia.korektorUstawienie(), QStringLiteral("rock"));
    EXPECT_EQ(silnik.przekazaniaPasm, przed + 1);
    EXPECT_EQ(model.podpis(), QStringLiteral("170 Hz: +3.0 dB"));
}

// The Part's worked examples: the stored value after snapping and clamping,
// and the caption that names it.
TEST_F(KorektorTest, PodpisPokazujeZapisanaWartosc) {
    struct Przypadek {
        int i;
        double v;
        double zapisane;
        const char* podpis;
    } przypadki[] = {
        {3, 12.7, 12.0, "310 Hz: +12.0 dB"},
        {0, -3.26, -3.5, "Preamp: -3.5 dB"},
        {5, 1.02, 1.0, "1k Hz: +1.0 dB"},
        {10, -40, -12.0, "16k Hz: -12.0 dB"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.i);
        panel.ustaw(p.i, p.v, true);
        EXPECT_DOUBLE_EQ(ustawienia.korektorDb()[p.i], p.zapisane);
        EXPECT_EQ(model.podpis(), QString::fromUtf8(p.podpis));
    }
}

TEST_F(KorektorTest, IndeksPozaZakresemNicNieRobi) {
    const int przed = silnik.przekazaniaPasm;
    panel.ustaw(11, 3, true);
    panel.ustaw(-1, 3, true);
    EXPECT_EQ(ustawienia.korektorDb(), plasko());
    EXPECT_FALSE(ustawienia.korektor());
    EXPECT_EQ(silnik.przekazaniaPasm, przed);
    EXPECT_EQ(model.podpis(), std::nullopt);
}

// A preset applies all eleven gains and marks itself; any but the flat one
// switches the equalizer on. Choosing the marked preset applies it again.
TEST_F(KorektorTest, UstawienieStosujeJedenascieWzmocnien) {
    for (const UstawienieKorektora& u : Konfig::korektorUstawienia()) {
        SCOPED_TRACE(u.id.toStdString());
        ustawienia.setKorektor(false);
        const int przed = silnik.przekazaniaPasm;
        panel.wybierz(u);
        EXPECT_EQ(ustawienia.korektorDb(), u.db);
        EXPECT_EQ(silnik.wzmocnienia, u.db);
        EXPECT_EQ(silnik.przekazaniaPasm, przed + 1);
        EXPECT_EQ(ustawienia.korektorUstawienie(), u.id);
        EXPECT_EQ(zapisane("korektor.ustawienie"), u.id);
        const bool plaskie = u.id == QLatin1String("plasko");
        EXPECT_EQ(ustawienia.korektor(), !plaskie);
        EXPECT_EQ(silnik.korektor, !plaskie);
    }

    panel.wybierz(ustawienieKorektora("pop"));
    panel.ustaw(1, 9, true);
    const int przed = silnik.przekazaniaPasm;
    panel.wybierz(ustawienieKorektora("pop"));
    EXPECT_EQ(ustawienia.korektorDb(), ustawienieKorektora("pop").db);
    EXPECT_EQ(silnik.przekazaniaPasm, przed + 1);
}

// The reset (the flat preset) gives all zeros and leaves the switch and a
// suspension as they were; a preset shows no caption and leaves the dragged slider.
TEST_F(KorektorTest, ZerowanieDajePlaskoINieRuszaWlaczenia) {
    panel.wybierz(ustawienieKorektora("bas"));
    ustawienia.setKorektor(false);
    panel.wybierz(Konfig::korektorUstawienia().front());
    EXPECT_EQ(ustawienia.korektorDb(), plasko());
    EXPECT_EQ(silnik.wzmocnienia, plasko());
    EXPECT_EQ(ustawienia.korektorUstawienie(), QStringLiteral("plasko"));
    EXPECT_FALSE(ustawienia.korektor());

    ustawienia.setKorektor(true);
    stan.ustawKorektorWstrzymany(true);
    panel.wybierz(Konfig::korektorUstawienia().front());
    EXPECT_TRUE(stan.korektorWstrzymany());
    EXPECT_FALSE(silnik.korektor);

    panel.wybierz(ustawienieKorektora("wokal"));
    EXPECT_FALSE(stan.korektorWstrzymany());
    EXPECT_TRUE(silnik.korektor);
    EXPECT_EQ(model.podpis(), std::nullopt);

    panel.ustaw(4, 2, false);
    panel.wybierz(ustawienieKorektora("rock"));
    EXPECT_EQ(model.aktywny(), 4);
}

// The caption hides 1.5 s after the last release; a change meanwhile keeps
// it and the 1.5 s start again from the next release.
TEST_F(KorektorTest, PodpisZnikaPoPoltorejSekundzie) {
    panel.ustaw(7, 3, false);
    EXPECT_EQ(model.podpis(), QStringLiteral("6k Hz: +3.0 dB"));
    EXPECT_FALSE(chowanie->czeka());
    uplyw(5);
    EXPECT_TRUE(model.podpis().has_value()) << "no hide while the drag goes on";

    panel.ustaw(7, 3.4, true);
    uplyw(1.0);
    EXPECT_EQ(model.podpis(), QStringLiteral("6k Hz: +3.5 dB"));

    // A new drag cancels the pending hide; its release starts the 1.5 s again.
    panel.ustaw(8, -2, false);
    EXPECT_FALSE(chowanie->czeka());
    uplyw(1.0);
    panel.ustaw(8, -2.5, true);
    uplyw(1.4);
    EXPECT_EQ(model.podpis(), QStringLiteral("12k Hz: -2.5 dB"));
    uplyw(0.1);
    EXPECT_EQ(model.podpis(), std::nullopt);
    EXPECT_EQ(model.aktywny(), std::nullopt);
}

TEST_F(KorektorTest, ChowanieNieRuszaAktywnegoSuwaka) {
    panel.ustaw(2, 1, true);
    panel.ustaw(6, 1, false);
    model.schowajPoChwili();
    uplyw(1.5);
    EXPECT_EQ(model.podpis(), std::nullopt);
    EXPECT_EQ(model.aktywny(), 6);
}

// The switch: clears a suspension, stores the choice and tells the engine.
TEST_F(KorektorTest, PrzelacznikZdejmujeWstrzymanieIZapisuje) {
    for (bool wlacz : {false, true}) {
        SCOPED_TRACE(wlacz);
        ustawienia.setKorektor(true);
        stan.ustawKorektorWstrzymany(true);
        stan.korektorDoSilnika();
        panel.przelacz(wlacz);
        EXPECT_FALSE(stan.korektorWstrzymany());
        EXPECT_EQ(zapisane("korektor"), wlacz);
        EXPECT_EQ(silnik.korektor, wlacz);
        EXPECT_EQ(stan.korektorWlaczony(), wlacz);
    }
}

// The menu's title and marks: the chosen preset, or "custom" with no mark
// after a change by hand.
TEST_F(KorektorTest, MenuPokazujeWybraneUstawienie) {
    auto zaznaczone = [&] {
        QStringList id;
        for (const auto& p : panel.pozycjeMenu()) {
            if (p.zaznaczona) {
                id << p.ustawienie.id;
            }
        }
        return id;
    };
    EXPECT_EQ(panel.tytulMenu(), QStringLiteral("Flat"));
    EXPECT_EQ(zaznaczone(), QStringList{QStringLiteral("plasko")});
    ASSERT_EQ(panel.pozycjeMenu().size(), Konfig::korektorUstawienia().size());
    EXPECT_EQ(panel.pozycjeMenu()[2].tytul, QStringLiteral("Bass & Treble"));

    panel.wybierz(ustawienieKorektora("na-zywo"));
    EXPECT_EQ(panel.tytulMenu(), QStringLiteral("Live"));
    EXPECT_EQ(zaznaczone(), QStringList{QStringLiteral("na-zywo")});

    panel.ustaw(9, 6, true);
    EXPECT_EQ(panel.tytulMenu(), QStringLiteral("Custom"));
    EXPECT_TRUE(zaznaczone().isEmpty());
}

// The status line, by the first rule that applies.
TEST_F(KorektorTest, WierszStanu) {
    const auto tekst = [](const char* klucz) {
        return platforma::tekst(QString::fromLatin1(klucz));
    };
    EXPECT_EQ(panel.tekstStanu(), tekst("korektor.wylaczony"));

    silnik.korektorMozliwy = false;
    panel.przelacz(true);
    EXPECT_EQ(panel.tekstStanu(), tekst("korektor.czeka"));
    silnik.korektorMozliwy = true;
    stan.korektorDoSilnika();
    EXPECT_EQ(panel.tekstStanu(), tekst("korektor.dziala"));

    // Suspended: its own text, although the switch reads off.
    stan.ustawKorektorWstrzymany(true);
    EXPECT_FALSE(stan.korektorWlaczony());
    EXPECT_EQ(panel.tekstStanu(), tekst("korektor.wstrzymany"));

    model.ustawPodpis(QStringLiteral("x"));
    EXPECT_EQ(panel.tekstStanu(), QStringLiteral("x"));
}
