/*
 * The constructor and this class's setWindowFlags() both OR in flagiStale(), so changing flags
 * through either keeps the window unfocusable.
 */
#include "Tandorn/widget/OknoWidzetu.h"

namespace widzet {

OknoWidzetu::OknoWidzetu(Qt::WindowFlags flagi, QWidget* rodzic)
    : QWidget(rodzic, flagi | flagiStale()) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

void OknoWidzetu::setWindowFlags(Qt::WindowFlags flagi) {
    QWidget::setWindowFlags(flagi | flagiStale());
}

} // namespace widzet
