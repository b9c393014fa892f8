/*
 * Builds the panels' pull-down menus. menuPanelu gives each new menu one shared proxy style over
 * Fusion, the dark look and a size 12 font, with rodzic as the menu's parent. While such a menu
 * paints, Qt calls the style's drawPrimitive, which handles menu check boxes itself and passes
 * other elements on to the base style.
 */
#include "Tandorn/panels/MenuPanelu.h"

#include "Tandorn/panels/StylPaneli.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The one style the panels' menus draw with: the same on every desktop, its
// item check boxes replaced by a check mark.
class StylMenu final : public QProxyStyle {
public:
    StylMenu() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* opcja, QPainter* p,
                       const QWidget* widget) const override {
        // The cast yields null for a widget that is not a menu, so check boxes elsewhere keep the
        // Fusion look.
        if (element == PE_IndicatorCheckBox && qobject_cast<const QMenu*>(widget)) {
            if (opcja->state & State_On) {
                rysujZnacznik(p, QRectF(opcja->rect), opcja->palette.color(QPalette::Text));
            }
            // Returning for an unchecked item too keeps the base style from drawing its empty box.
            return;
        }
        QProxyStyle::drawPrimitive(element, opcja, p, widget);
    }

private:
    static void rysujZnacznik(QPainter* p, const QRectF& pole, const QColor& barwa) {
        // The points below are fractions of a centred square, so the mark keeps its shape in any
        // box: 20 by 15 gives s = 12.
        const double s = std::min(pole.width(), pole.height()) * 0.8;
        const QRectF r(pole.center().x() - s / 2, pole.center().y() - s / 2, s, s);
        QPainterPath sciezka;
        sciezka.moveTo(r.left() + 0.10 * s, r.top() + 0.55 * s);
        sciezka.lineTo(r.left() + 0.40 * s, r.top() + 0.82 * s);
        sciezka.lineTo(r.left() + 0.90 * s, r.top() + 0.18 * s);
        QPen pioro(barwa, 1.6);
        pioro.setCapStyle(Qt::RoundCap);
        pioro.setJoinStyle(Qt::RoundJoin);
        // The painter belongs to the caller, so antialiasing must not leak into the rest of the
        // menu.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->strokePath(sciezka, pioro);
        p->restore();
    }
};

} // namespace

QMenu* menuPanelu(QWidget* rodzic) {
    // Made once and never released: menus may outlive any one panel.
    static StylMenu* styl = new StylMenu();
    auto* menu = new QMenu(rodzic);
    // setStyle takes no ownership, so deleting a menu leaves the shared style alive for the
    // others.
    menu->setStyle(styl);
    stylPaneli::ustawCiemnyWyglad(*menu);
    menu->setFont(stylPaneli::czcionka(12));
    return menu;
}
