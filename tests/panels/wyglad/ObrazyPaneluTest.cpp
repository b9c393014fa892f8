#include "tests/panels/wyglad/PanelFixture.h"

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

TEST_F(PanelTest, ObrazEdytoraBarwIOpcji) {
    ustawienia.setPaleta(QStringLiteral("custom"));
    ustawienia.setStyl(Styl::bars);
    model.setPunkt(1);
    model.setDostosujOtwarte(true);
    otworz();
    zapisz(QStringLiteral("edytory-bars"));
    ustawienia.setStyl(Styl::line);
    zapisz(QStringLiteral("edytory-line"));
    ustawienia.setStyl(Styl::wave);
    ustawienia.setStylPaska(QStringLiteral("none"));
    zapisz(QStringLiteral("edytory-wave-bez-paska"));
}

TEST_F(PanelTest, ObrazPoPolsku) {
    const QLocale poprzedni;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    ustawienia.setPaleta(QStringLiteral("custom"));
    ustawienia.setStyl(Styl::led);
    model.setDostosujOtwarte(true);
    otworz();
    zapisz(QStringLiteral("pl"));
    QLocale::setDefault(poprzedni);
    EXPECT_EQ(panel->width(), PanelWygladu::szerokosc); // long Polish texts do not widen it
}
