#include "tests/panels/wyglad/PanelFixture.h"

#include <QApplication>

#include <malloc.h>

// A panel is built for every showing and dropped on close: a thousand
// showings must leave no widget, connection or memory behind.

namespace {

std::size_t zajetaPamiec() {
    return mallinfo2().uordblks;
}

} // namespace

TEST_F(PanelTest, TysiacOtwarcNicNieZostawia) {
    // The most the panel can show: the custom editor and the drawing options.
    ustawienia.setPaleta(QStringLiteral("custom"));
    ustawienia.setStyl(Styl::bars);
    model.setDostosujOtwarte(true);

    const auto cykl = [this] {
        otworz();
        panel->close();
        panel.reset();
        przetworz(); // deferred deletes and posted events of the closed panel
    };
    for (int i = 0; i < 50; ++i) {
        cykl(); // caches of fonts, glyphs and styles fill up here
    }
    const qsizetype widzety = QApplication::allWidgets().size();
    const std::size_t pamiec = zajetaPamiec();
    for (int i = 0; i < 1000; ++i) {
        cykl();
    }
    EXPECT_EQ(QApplication::allWidgets().size(), widzety);
    // A leak of even a few hundred bytes per showing would exceed this.
    const std::size_t po = zajetaPamiec();
    EXPECT_LT(po > pamiec ? po - pamiec : 0, 200u * 1024) << "before " << pamiec << " after " << po;

    // A settings change after all those panels are gone reaches no dead panel.
    ustawienia.setStyl(Styl::led);
    przetworz();
}
