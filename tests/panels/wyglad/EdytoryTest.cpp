/*
 * Drives the colour and drawing-option widgets of an open panel, then checks that the settings,
 * the saved file and the widgets agree. Input comes in two forms: a slider's naZmiane callback
 * called with a raw number, or real mouse and key events. The value then goes into the shared
 * settings, and the widgets are compared with what was stored there, not with what was sent.
 * Style, palette and the expanded section are set up before an editor is looked up, and
 * przetworz() runs between most changes and the checks on widgets. The last test finds the slider
 * knob in rendered pixels, so that it can press at a known distance from it.
 */
#include "Tandorn/panels/Kafel.h"
#include "Tandorn/panels/NapisPanelu.h"
#include "Tandorn/panels/OdnosnikPanelu.h"
#include "Tandorn/panels/SegmentyPanelu.h"
#include "Tandorn/panels/SuwakPanelu.h"
#include "Tandorn/panels/WygladEdytorBarw.h"
#include "Tandorn/panels/WygladEdytorOpcji.h"
#include "Tandorn/panels/WygladProbkaPalety.h"
#include "Tandorn/panels/WygladPunktBarwy.h"
#include "Tandorn/panels/WygladWybory.h"
#include "Tandorn/settings/Barwy.h"
#include "tests/panels/wyglad/PanelFixture.h"

// The custom colour editor and the drawing-options editor inside an open panel.

namespace {

// The id must be one that Konfig::opcja finds, because the returned pointer is dereferenced at
// once.
const OpcjaDostosowania& opcja(const char* id) {
    return *Konfig::opcja(QString::fromLatin1(id));
}

} // namespace

// Fixture with the custom palette chosen and the panel open. The edytor pointer refers to a widget
// inside the panel, so a test that resets the panel must look it up again before using it.
class EdytorBarwTest : public PanelTest {
protected:
    // The palette is set before the panel opens, so the colour editor is already in use when
    // element() looks it up.
    EdytorBarwTest() {
        ustawienia.setPaleta(QStringLiteral("custom"));
        otworz();
        edytor = element<WygladEdytorBarw>(QStringLiteral("edytorBarw"));
    }
    // What the slider of a component reports while being dragged.
    void przesun(int skladowa, double v) {
        // Calls the callback directly with an unrounded number, so rounding and limiting have to
        // happen behind it and not in the mouse handling. Component 0 is hue, 1 saturation and 2
        // lightness.
        edytor->wiersze()[static_cast<std::size_t>(skladowa)].suwak->naZmiane(v);
        przetworz();
    }
    WygladEdytorBarw* edytor = nullptr;
};

TEST_F(EdytorBarwTest, SuwakiZapisujaCaleLiczbyWZakresie) {
    ASSERT_TRUE(edytor->isVisible());
    const QList<QList<double>> poczatek = ustawienia.barwyWlasne();

    struct Przypadek {
        int skladowa;
        double ruch;
        double zapis;
        const char* tekst;
    };
    // The rows all edit stop 0 one after another, so the last row for each component decides the
    // final triple: hue 239, saturation 100, lightness 70. The checks on the saved list below rely
    // on this order.
    const std::vector<Przypadek> przypadki{
        {0, 359.6, 360, "360°"}, {0, 239.4, 239, "239°"}, {1, 49.5, 50, "50%"},
        {1, 100.4, 100, "100%"}, {2, -3, 0, "0%"},        {2, 70.2, 70, "70%"},
    };
    for (const auto& p : przypadki) {
        przesun(p.skladowa, p.ruch);
        EXPECT_EQ(ustawienia.barwyWlasne()[0][p.skladowa], p.zapis) << p.ruch;
        const auto& wiersz = edytor->wiersze()[static_cast<std::size_t>(p.skladowa)];
        // The slider must show the stored number, not the dragged one: after a drag to 49.5 it
        // stands at 50.
        EXPECT_EQ(wiersz.suwak->wartosc(), p.zapis);
        EXPECT_EQ(wiersz.wartosc->tekst(), QString::fromUtf8(p.tekst));
    }
    // Only stop 0 changed, and the stored form is three lists of three numbers.
    EXPECT_EQ(ustawienia.barwyWlasne()[1], poczatek[1]);
    EXPECT_EQ(ustawienia.barwyWlasne()[2], poczatek[2]);
    const QVariantList naDyskuTrojki = naDysku(QStringLiteral("barwyWlasne")).toList();
    ASSERT_EQ(naDyskuTrojki.size(), 3);
    const QVariantList pierwsza = naDyskuTrojki[0].toList();
    ASSERT_EQ(pierwsza.size(), 3);
    EXPECT_EQ(pierwsza[0].toDouble(), 239);
    EXPECT_EQ(pierwsza[1].toDouble(), 100);
    EXPECT_EQ(pierwsza[2].toDouble(), 70);
    EXPECT_EQ(ustawienia.paleta(), QStringLiteral("custom")); // the palette choice stays

    // Hue 360 is the colour of hue 0; the stop circle, the swatch and the state follow.
    przesun(0, 359.6);
    // Saturation 100 and lightness 70 are left over from the table above, which is why they appear
    // in the expected colour.
    EXPECT_EQ(ustawienia.barwyWlasneKolory()[0], kolorHSL(0, 100, 70));
    EXPECT_EQ(edytor->punkt(0)->kolor(), kolorHSL(0, 100, 70));
    EXPECT_EQ(element<WygladProbkaPalety>(QStringLiteral("paleta.custom"))->barwy()[0],
              kolorHSL(0, 100, 70));
    EXPECT_EQ(stan->barwy()[0], kolorHSL(0, 100, 70));
}

// The selected stop lives in the model, not in the editor, so a new panel on the same model
// selects it again.
TEST_F(EdytorBarwTest, WybranyPunktTrwaPrzezPonowneOtwarcie) {
    QTest::mouseClick(edytor->punkt(2), Qt::LeftButton);
    przetworz();
    EXPECT_EQ(model.punkt(), 2);
    EXPECT_TRUE(edytor->punkt(2)->wybrany());
    EXPECT_FALSE(edytor->punkt(0)->wybrany());

    // Destroying the panel leaves edytor dangling until the lookup below replaces it.
    panel.reset();
    otworz();
    edytor = element<WygladEdytorBarw>(QStringLiteral("edytorBarw"));
    EXPECT_TRUE(edytor->punkt(2)->wybrany());
    const QList<double> trzeci = ustawienia.barwyWlasne()[2];
    EXPECT_EQ(edytor->wiersze()[0].suwak->wartosc(), trzeci[0]);
    // Writes to stop 2 although the new editor never had a circle clicked, which shows that the
    // selection steers the sliders as well as the highlight.
    przesun(1, 12);
    EXPECT_EQ(ustawienia.barwyWlasne()[2][1], 12);

    // A stop index beyond the triples edits the last one.
    model.setPunkt(5);
    // With index 5 and three triples, the write must land in triple 2.
    przesun(2, 33);
    EXPECT_EQ(ustawienia.barwyWlasne()[2][2], 33);
}

// Here the value goes through the slider's own event handling instead of a direct callback call.
TEST_F(EdytorBarwTest, SuwakPrzeciaganyMyszaIKlawiszami) {
    SuwakPanelu* odcien = edytor->wiersze()[0].suwak;
    // A press at x = 0 takes the hue to the left end, so the drag to the last pixel crosses the
    // whole range and ends at 360 whatever the starting hue was.
    QTest::mousePress(odcien, Qt::LeftButton, {}, QPoint(0, odcien->height() / 2));
    QTest::mouseMove(odcien, QPoint(odcien->width() - 1, odcien->height() / 2));
    QTest::mouseRelease(odcien, Qt::LeftButton, {},
                        QPoint(odcien->width() - 1, odcien->height() / 2));
    przetworz();
    EXPECT_EQ(ustawienia.barwyWlasne()[0][0], 360);

    odcien->setFocus(Qt::TabFocusReason);
    // One key press moves the hue by one whole degree, from 360 to 359; Home then jumps to the
    // minimum, 0.
    QTest::keyClick(odcien, Qt::Key_Left);
    przetworz();
    EXPECT_EQ(ustawienia.barwyWlasne()[0][0], 359);
    QTest::keyClick(odcien, Qt::Key_Home);
    przetworz();
    EXPECT_EQ(ustawienia.barwyWlasne()[0][0], 0);
}

// Fixture that opens the panel on demand, so one test can visit several styles in the same panel.
class EdytorOpcjiTest : public PanelTest {
protected:
    // Switches to a style with the options section expanded and returns that style's editor. The
    // first call builds the panel; later calls keep it, and the open panel has to follow the new
    // style by itself. Editors returned earlier stay in the panel.
    WygladEdytorOpcji* otworzDla(Styl s) {
        ustawienia.setStyl(s);
        model.setDostosujOtwarte(true);
        if (!panel) {
            otworz();
        }
        przetworz();
        auto* e = element<WygladEdytorOpcji>(QStringLiteral("opcje.") + tekstWartosci(s));
        EXPECT_TRUE(e && e->isVisible());
        return e;
    }
    // Finds a slider by its option id. An unknown id records a failure and gives null, and callers
    // use the result directly, so the id must belong to the editor's style.
    static SuwakPanelu* suwak(WygladEdytorOpcji* e, const char* id) {
        for (const auto& s : e->suwaki()) {
            if (s.opcja->id == QLatin1String(id)) {
                return s.suwak;
            }
        }
        ADD_FAILURE() << id;
        return nullptr;
    }
    // Accepts any list whose items have an opcja pointer, so it serves sliders, choices and
    // toggles alike. List order is kept, and the comparisons therefore check order too.
    static QStringList idy(const auto& lista) {
        QStringList wynik;
        for (const auto& element : lista) {
            wynik.append(element.opcja->id);
        }
        return wynik;
    }
};

TEST_F(EdytorOpcjiTest, SuwakiPrzyciagajaDoSiatkiKroku) {
    struct Przypadek {
        Styl styl;
        const char* id;
        double ruch;
        double zapis;
    };
    // The grid differs between options: 3.3 goes up to 3.5 for grubosc, while przerwa takes 0.04
    // down to 0 and 0.06 up to 0.1.
    const std::vector<Przypadek> przypadki{
        {Styl::wave, "gestosc", 1.234, 1.2}, {Styl::line, "grubosc", 3.3, 3.5},
        {Styl::bars, "przerwa", 0.04, 0.0},  {Styl::bars, "przerwa", 0.06, 0.1},
        {Styl::bars, "czulosc", 0.5, 0.5},   {Styl::led, "czulosc", 1.96, 2.0},
    };
    for (const auto& p : przypadki) {
        WygladEdytorOpcji* e = otworzDla(p.styl);
        suwak(e, p.id)->naZmiane(p.ruch);
        przetworz();
        // The comparison is exact, so a snapped value must be the double nearest to its decimal
        // form. Computing 12 * 0.1 would give 1.2000000000000002 and fail against 1.2.
        EXPECT_EQ(ustawienia.wartosc(opcja(p.id), p.styl), p.zapis) << p.id << " " << p.ruch;
        EXPECT_EQ(suwak(e, p.id)->wartosc(), p.zapis);
    }
    // Exactly 1.2, as the settings compare values exactly.
    EXPECT_EQ(naDysku(QStringLiteral("dostosowanie"))
                  .toMap()[QStringLiteral("wave")]
                  .toMap()[QStringLiteral("gestosc")],
              QVariant(1.2));
}

TEST_F(EdytorOpcjiTest, ZapisujeTylkoBiezacyStylIPrzywracaDomyslne) {
    WygladEdytorOpcji* bars = otworzDla(Styl::bars);
    suwak(bars, "gestosc")->naZmiane(1.5);
    WygladEdytorOpcji* wave = otworzDla(Styl::wave);
    // Bars already has an override here, yet the wave link is disabled, because the link reflects
    // its own style alone.
    EXPECT_FALSE(wave->domyslne()->isEnabled());
    suwak(wave, "gestosc")->naZmiane(1.5);
    przetworz();
    EXPECT_TRUE(wave->domyslne()->isEnabled());
    EXPECT_EQ(ustawienia.dostosowanie().keys(), (QStringList{"bars", "wave"}));

    // Back to the default removes the override and disables the link.
    suwak(wave, "gestosc")->naZmiane(1.0);
    przetworz();
    EXPECT_FALSE(ustawienia.zmienione(Styl::wave));
    EXPECT_FALSE(wave->domyslne()->isEnabled());

    suwak(wave, "czulosc")->naZmiane(2);
    // Needed before the click: the link was disabled a moment ago, and a disabled widget ignores
    // the mouse.
    przetworz();
    QTest::mouseClick(wave->domyslne(), Qt::LeftButton);
    przetworz();
    EXPECT_FALSE(ustawienia.zmienione(Styl::wave));
    EXPECT_TRUE(ustawienia.zmienione(Styl::bars)); // the other styles keep theirs
    // The style's whole entry must leave the saved map, not stay behind as an empty one.
    EXPECT_FALSE(naDysku(QStringLiteral("dostosowanie")).toMap().contains(QStringLiteral("wave")));
}

TEST_F(EdytorOpcjiTest, WyboryIKafle) {
    WygladEdytorOpcji* bars = otworzDla(Styl::bars);
    EXPECT_EQ(idy(bars->suwaki()), (QStringList{"gestosc", "czulosc", "przerwa"}));
    EXPECT_EQ(idy(bars->wybory()), (QStringList{"opadanie", "os", "kierunek", "zaokraglenie"}));
    EXPECT_EQ(idy(bars->przelaczniki()), (QStringList{"szczyty", "poswiata"}));

    SegmentyPanelu* opadanie = bars->wybory()[0].segmenty;
    EXPECT_EQ(opadanie->wybrany(), 1); // "zwykle", the default
    // With three equal segments, 5/6 of the width is the middle of the last one, index 2.
    QTest::mouseClick(opadanie, Qt::LeftButton, {},
                      QPoint(opadanie->width() * 5 / 6, opadanie->height() / 2));
    przetworz();
    EXPECT_EQ(ustawienia.wartosc(opcja("opadanie"), Styl::bars), 2.5);
    EXPECT_EQ(opadanie->wybrany(), 2);
    opadanie->setFocus(Qt::TabFocusReason);
    // Left steps back to index 1, whose stored value is 1.0.
    QTest::keyClick(opadanie, Qt::Key_Left);
    przetworz();
    EXPECT_EQ(ustawienia.wartosc(opcja("opadanie"), Styl::bars), 1.0);

    WygladEdytorOpcji* led = otworzDla(Styl::led);
    Kafel* szczyty = led->przelaczniki()[0].kafel;
    EXPECT_TRUE(szczyty->wybrany()); // default 1 for led
    QTest::mouseClick(szczyty, Qt::LeftButton);
    przetworz();
    // Turning off a toggle that is on by default stores an explicit 0. The second click returns to
    // the default, so the override disappears instead of being stored as 1.
    EXPECT_EQ(ustawienia.dostosowanie()[QStringLiteral("led")][QStringLiteral("szczyty")], 0);
    EXPECT_FALSE(szczyty->wybrany());
    QTest::mouseClick(szczyty, Qt::LeftButton);
    przetworz();
    EXPECT_FALSE(ustawienia.zmienione(Styl::led));

    EXPECT_EQ(idy(otworzDla(Styl::line)->przelaczniki()), (QStringList{"wypelnienie", "poswiata"}));
    EXPECT_EQ(idy(otworzDla(Styl::wave)->przelaczniki()), (QStringList{"obrys", "poswiata"}));
}

// The options editor is created on first expansion, then hidden and shown rather than rebuilt.
TEST_F(EdytorOpcjiTest, NaglowekRozwijaIZapamietuje) {
    ustawienia.setStyl(Styl::retro);
    otworz();
    EXPECT_FALSE(model.dostosujOtwarte());
    EXPECT_EQ(panel->findChild<QWidget*>(QStringLiteral("opcje.retro")), nullptr);
    kliknij(QStringLiteral("dostosuj"));
    EXPECT_TRUE(naDysku(ModelPanelu::kluczDostosujOtwarte).toBool());
    EXPECT_TRUE(element(QStringLiteral("opcje.retro"))->isVisible());
    // Kept so that the later lookup can be compared by address, which tells a reused editor from a
    // new one with the same name.
    QWidget* retro = element(QStringLiteral("opcje.retro"));

    // Switching styles and back reuses the editor made the first time.
    ustawienia.setStyl(Styl::line);
    przetworz();
    EXPECT_FALSE(retro->isVisible());
    ustawienia.setStyl(Styl::retro);
    przetworz();
    EXPECT_EQ(element(QStringLiteral("opcje.retro")), retro);
    EXPECT_TRUE(retro->isVisible());

    element(QStringLiteral("dostosuj"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(element(QStringLiteral("dostosuj")), Qt::Key_Space);
    przetworz();
    EXPECT_FALSE(model.dostosujOtwarte());
    EXPECT_FALSE(retro->isVisible());
}

namespace {

// Where the knob is drawn: the middle of the near-white pixels across the slider's middle row.
double srodekGalki(const QImage& obraz) {
    double suma = 0;
    int ile = 0;
    for (int x = 0; x < obraz.width(); ++x) {
        const QColor c = obraz.pixelColor(x, obraz.height() / 2);
        // The smallest channel must be bright, so a strongly coloured part of the track is not
        // mistaken for the knob.
        if (std::min({c.red(), c.green(), c.blue()}) >= 0xE8) {
            suma += x;
            ++ile;
        }
    }
    // The mean column: matches at 40 to 52 give 46. With no match the result is -1, which the
    // caller's check for a positive centre rejects.
    return ile ? suma / ile : -1;
}

} // namespace

// A press on a knob, anywhere on it, keeps the value; only the drag that
// follows moves it, by the distance the pointer travels. A press on the
// track beside the knob brings the knob there.
TEST_F(PanelTest, NaciskNaGalkeNieZmieniaWartosciSuwaka) {
    ustawienia.setPaleta(QStringLiteral("custom"));
    ustawienia.setStyl(Styl::bars);
    // The first stop's hue of 227 and lightness of 60 lie away from the ends, which leaves room to
    // press on either side of the knob and to drag it.
    ustawienia.setBarwyWlasne({{227, 80, 60}, {120, 100, 50}, {300, 90, 40}});
    model.setDostosujOtwarte(true);
    otworz();
    auto* barwy = element<WygladEdytorBarw>(QStringLiteral("edytorBarw"));
    auto* opcje = element<WygladEdytorOpcji>(QStringLiteral("opcje.bars"));
    ASSERT_TRUE(barwy && opcje);

    struct Przypadek {
        const char* suwak;
        int odSrodka; // px from the knob's centre where the press lands
        int ruch;     // px the pointer then travels
    };
    const std::vector<Przypadek> przypadki{
        {"odcien", 2, 0},  {"odcien", -4, 0},  {"odcien", 5, 30},   {"jasnosc", -5, 0},
        {"gestosc", 6, 0}, {"gestosc", -6, 0}, {"gestosc", 0, -40}, {"czulosc", 5, 25},
    };
    for (const auto& p : przypadki) {
        const QString nazwa = QString::fromLatin1(p.suwak);
        SuwakPanelu* s = nullptr;
        // Reads the value from the settings, not from the slider, so the checks cover what was
        // stored.
        std::function<double()> wartosc;
        if (nazwa == QLatin1String("odcien") || nazwa == QLatin1String("jasnosc")) {
            const int skladowa = nazwa == QLatin1String("odcien") ? 0 : 2;
            s = barwy->wiersze()[static_cast<std::size_t>(skladowa)].suwak;
            wartosc = [this, skladowa] { return ustawienia.barwyWlasne()[0][skladowa]; };
        } else {
            for (const auto& w : opcje->suwaki()) {
                if (w.opcja->id == nazwa) {
                    s = w.suwak;
                    wartosc = [this, o = w.opcja] { return ustawienia.wartosc(*o, Styl::bars); };
                }
            }
        }
        ASSERT_NE(s, nullptr) << p.suwak;
        const double przed = wartosc();
        // The knob's centre is measured before the press, as both the grab point and the expected
        // final position are derived from it.
        const double galka = srodekGalki(obrazElementu(s));
        ASSERT_GT(galka, 0) << p.suwak;
        const QPoint chwyt(static_cast<int>(std::lround(galka)) + p.odSrodka, s->height() / 2);

        mysz(QEvent::MouseButtonPress, s, chwyt);
        EXPECT_EQ(wartosc(), przed) << p.suwak << " pressed " << p.odSrodka << " px off";
        // Even writing back an unchanged value must not create an override or enable the reset
        // link.
        EXPECT_FALSE(ustawienia.zmienione(Styl::bars)) << p.suwak;
        EXPECT_FALSE(opcje->domyslne()->isEnabled()) << p.suwak;

        mysz(QEvent::MouseMove, s, chwyt + QPoint(p.ruch, 0));
        mysz(QEvent::MouseButtonRelease, s, chwyt + QPoint(p.ruch, 0));
        // The value moved by the pointer's travel over the track's length.
        const double naPiksel = (s->gorna() - s->dolna()) / (s->width() - 13);
        // Allows one pixel of error plus 0.051, just over half of 0.1, so rounding to one decimal
        // does not fail the check.
        EXPECT_NEAR(wartosc(), przed + p.ruch * naPiksel, naPiksel + 0.051) << p.suwak;
        // The knob is drawn where the stored value is.
        EXPECT_NEAR(srodekGalki(obrazElementu(s)), galka + (wartosc() - przed) / naPiksel, 1.5)
            << p.suwak;

        // Puts back the starting colours and drops the bars overrides; otherwise the next case
        // would fail its check that a press changes nothing.
        ustawienia.setBarwyWlasne({{227, 80, 60}, {120, 100, 50}, {300, 90, 40}});
        ustawienia.przywroc(Styl::bars);
        przetworz();
    }

    // On the track beside the knob: the value of that point.
    SuwakPanelu* odcien = barwy->wiersze()[0].suwak;
    // Hue is back at 227, so the last pixel is well clear of the knob and the press alone must
    // bring the value to 360.
    mysz(QEvent::MouseButtonPress, odcien, QPoint(odcien->width() - 1, odcien->height() / 2));
    EXPECT_EQ(ustawienia.barwyWlasne()[0][0], 360);
    // The same press continues as a drag. The pointer travels width - 1 px, more than the knob's
    // width - 13, so the value reaches 0 and must stop there.
    mysz(QEvent::MouseMove, odcien, QPoint(0, odcien->height() / 2));
    mysz(QEvent::MouseButtonRelease, odcien, QPoint(0, odcien->height() / 2));
    EXPECT_EQ(ustawienia.barwyWlasne()[0][0], 0);
}
