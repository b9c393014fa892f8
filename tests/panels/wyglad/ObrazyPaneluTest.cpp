#include "tests/panels/wyglad/PanelFixture.h"

#include "Tandorn/panels/NapisPanelu.h"
#include "Tandorn/panels/WygladEdytorBarw.h"
#include "Tandorn/panels/WygladEdytorOpcji.h"
#include "Tandorn/panels/WygladPunktBarwy.h"

#include <QAccessible>
#include <QLocale>

// The panel drawn offscreen in the states a user meets, written to the
// test-output folder to be looked at, and probed where a fault would show.

namespace {

// The panel's own background grey at a point of the margin.
bool tloPanelu(const QImage& obraz, int x, int y) {
    const QColor c = obraz.pixelColor(x, y);
    return std::abs(c.red() - 23) <= 1 && c.red() == c.green() && c.green() == c.blue() &&
           c.alpha() == 255;
}

void oczekujBarwy(const QColor& c, const QColor& oczekiwana, int tolerancja = 16) {
    const auto opis = c.name().toStdString() + " vs " + oczekiwana.name().toStdString();
    EXPECT_NEAR(c.red(), oczekiwana.red(), tolerancja) << opis;
    EXPECT_NEAR(c.green(), oczekiwana.green(), tolerancja) << opis;
    EXPECT_NEAR(c.blue(), oczekiwana.blue(), tolerancja) << opis;
}

// The brightest grey of a picture (the darkest channel of its brightest pixel).
int najjasniejszy(const QImage& obraz) {
    int wynik = 0;
    for (int y = 0; y < obraz.height(); ++y) {
        for (int x = 0; x < obraz.width(); ++x) {
            const QColor c = obraz.pixelColor(x, y);
            wynik = std::max(wynik, std::min({c.red(), c.green(), c.blue()}));
        }
    }
    return wynik;
}

} // namespace

TEST_F(PanelTest, ObrazKazdegoStylu) {
    for (Styl s : wszystkie<Styl>()) {
        ustawienia.setStyl(s);
        if (!panel) {
            otworz();
        }
        const QImage obraz = zapisz(QStringLiteral("styl-") + tekstWartosci(s));
        const double dpr = obraz.devicePixelRatio();
        EXPECT_EQ(obraz.width(), static_cast<int>(PanelWygladu::szerokosc * dpr));
        EXPECT_EQ(obraz.height(), static_cast<int>(panel->height() * dpr));
        // Opaque dark corners (no black or transparent corners).
        EXPECT_TRUE(tloPanelu(obraz, 2, 2));
        EXPECT_TRUE(tloPanelu(obraz, obraz.width() - 3, obraz.height() - 3));
    }
}

// The custom colours and the drawing options as drawn: the preview bar and the
// stops in the user's colours, the edited stop ringed in white, the header
// naming the style in use.
TEST_F(PanelTest, ObrazEdytoraBarwIOpcji) {
    ustawienia.setPaleta(QStringLiteral("custom"));
    ustawienia.setStyl(Styl::bars);
    ustawienia.setBarwyWlasne({{0, 100, 50}, {120, 100, 50}, {240, 100, 50}});
    model.setPunkt(1);
    model.setDostosujOtwarte(true);
    otworz();
    zapisz(QStringLiteral("edytory-bars"));
    auto* edytor = element<WygladEdytorBarw>(QStringLiteral("edytorBarw"));

    auto sprawdzBarwy = [&](const QList<QColor>& barwy) {
        const QImage podglad = obrazElementu(element(QStringLiteral("podgladBarw")));
        const int y = podglad.height() / 2;
        oczekujBarwy(podglad.pixelColor(2, y), barwy[0]);
        oczekujBarwy(podglad.pixelColor(podglad.width() / 2, y), barwy[1]);
        oczekujBarwy(podglad.pixelColor(podglad.width() - 3, y), barwy[2]);
        for (int i = 0; i < 3; ++i) {
            const QImage punkt = obrazElementu(edytor->punkt(i));
            oczekujBarwy(punkt.pixelColor(punkt.width() / 2, punkt.height() / 2), barwy[i]);
            // The ring at the top of the circle: white on the edited stop only.
            EXPECT_EQ(punkt.pixelColor(punkt.width() / 2, 1).red() > 220 &&
                          punkt.pixelColor(punkt.width() / 2, 1).green() > 220,
                      i == 1)
                << "stop " << i;
        }
    };
    sprawdzBarwy({Qt::red, Qt::green, Qt::blue});
    // A slider change recolours the bar and the stops at once.
    ustawienia.setBarwyWlasne({{0, 100, 50}, {60, 100, 50}, {240, 100, 50}});
    sprawdzBarwy({Qt::red, Qt::yellow, Qt::blue});

    // The header shows the style's name brighter than its own text; it follows the style.
    QWidget* naglowek = element(QStringLiteral("dostosuj"));
    const QImage bars = obrazElementu(naglowek);
    EXPECT_GT(najjasniejszy(bars), 200); // white 0.85: the style name
    ustawienia.setStyl(Styl::line);
    zapisz(QStringLiteral("edytory-line"));
    const QImage line = obrazElementu(naglowek);
    EXPECT_GT(najjasniejszy(line), 200);
    EXPECT_NE(line, bars);
    ustawienia.setStyl(Styl::wave);
    ustawienia.setStylPaska(QStringLiteral("none"));
    zapisz(QStringLiteral("edytory-wave-bez-paska"));
}

// In Polish the panel keeps its width and shows Polish texts and numbers in
// the Polish form.
TEST_F(PanelTest, ObrazPoPolsku) {
    const QLocale poprzedni;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    ustawienia.setPaleta(QStringLiteral("custom"));
    ustawienia.setStyl(Styl::line);
    ustawienia.ustaw(*Konfig::opcja(QStringLiteral("grubosc")), Styl::line, 2.5);
    model.setDostosujOtwarte(true);
    otworz();
    zapisz(QStringLiteral("pl"));
    EXPECT_EQ(panel->width(), PanelWygladu::szerokosc); // long Polish texts do not widen it
    EXPECT_EQ(element<NapisPanelu>(QStringLiteral("nazwaPalety"))->tekst(),
              QStringLiteral("Własna"));
    QString grubosc;
    for (const auto& s : element<WygladEdytorOpcji>(QStringLiteral("opcje.line"))->suwaki()) {
        if (s.opcja->id == QLatin1String("grubosc")) {
            grubosc = s.wartosc->tekst();
        }
    }
    EXPECT_EQ(grubosc, QStringLiteral("2,5 px"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(element(QStringLiteral("dostosuj")))
                  ->text(QAccessible::Value),
              QStringLiteral("Rozwinięte"));
    QLocale::setDefault(poprzedni);
}
