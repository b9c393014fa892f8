/*
 * Supplies the colours, fonts and focus mark that the panels' controls paint with, so a value
 * changed here changes in all its users. ustawCiemnyWyglad() dresses a panel's root, while the
 * other functions serve single controls. The only state kept is the DPI, read at the first request
 * for a font.
 */
#include "Tandorn/panels/StylPaneli.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace stylPaneli {

QColor tlo() {
    return QColor::fromRgbF(0.09f, 0.09f, 0.09f);
}

QColor biel(double alfa) {
    return QColor::fromRgbF(1, 1, 1, static_cast<float>(alfa));
}

QColor czern(double alfa) {
    return QColor::fromRgbF(0, 0, 0, static_cast<float>(alfa));
}

QColor akcent() {
    return QColor(0x0A, 0x84, 0xFF);
}

QFont czcionka(double punkty, QFont::Weight waga, bool stalaSzerokosc) {
    // Qt sizes fonts in typographic points through the screen's logical DPI;
    // the panels' sizes are device-independent pixels, so convert once here.
    static const double dpi = [] {
        // Runs on the first call only, so the application object must exist by then; 96 stands in
        // when there is no screen or no positive DPI.
        const QScreen* ekran = QGuiApplication::primaryScreen();
        const double d = ekran ? ekran->logicalDotsPerInchY() : 96.0;
        return d > 0 ? d : 96.0;
    }();
    QFont f = stalaSzerokosc ? QFontDatabase::systemFont(QFontDatabase::FixedFont)
                             : QGuiApplication::font();
    // At 96 DPI a size of 12 becomes 9 typographic points, which Qt renders as 9 * 96 / 72 = 12
    // pixels.
    f.setPointSizeF(punkty * 72.0 / dpi);
    f.setWeight(waga);
    return f;
}

void ustawCiemnyWyglad(QWidget& panel) {
    QPalette p = panel.palette();
    // Each colour group is set, so an inactive window keeps the dark look too; only the text
    // colours differ when disabled.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, tlo());
        p.setColor(g, QPalette::Base, tlo());
        p.setColor(g, QPalette::WindowText, biel(g == QPalette::Disabled ? 0.35 : 0.86));
        p.setColor(g, QPalette::Text, biel(g == QPalette::Disabled ? 0.35 : 0.86));
        p.setColor(g, QPalette::ButtonText, biel(g == QPalette::Disabled ? 0.35 : 0.86));
        p.setColor(g, QPalette::Button, biel(0.08));
        p.setColor(g, QPalette::Highlight, akcent());
        p.setColor(g, QPalette::HighlightedText, Qt::white);
        p.setColor(g, QPalette::Link, QColor(0x41, 0x9C, 0xFF));
        p.setColor(g, QPalette::ToolTipBase, QColor(0x2A, 0x2A, 0x2A));
        p.setColor(g, QPalette::ToolTipText, biel(0.9));
    }
    panel.setPalette(p);
    // A child widget does not fill its background by default, so the Window colour would not show
    // in an embedded panel.
    panel.setAutoFillBackground(true);
}

bool fokusWidoczny(const QWidget& w) {
    return w.hasFocus() && w.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void rysujFokus(QPainter& p, const QRectF& ksztalt, double promien) {
    p.save();
    QColor c = akcent();
    c.setAlphaF(0.85f);
    p.setPen(QPen(c, 2));
    p.setBrush(Qt::NoBrush);
    // The 2 px pen is centred on its path; the inset of 1 keeps the mark's outer edge on the given
    // shape.
    p.drawRoundedRect(ksztalt.adjusted(1, 1, -1, -1), promien, promien);
    p.restore();
}

} // namespace stylPaneli
