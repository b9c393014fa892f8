/*
 * Brings clicks and the Return and Enter keys to one call of `akcja`, and tells assistive tools
 * when the owner changes a choice's mark.
 */
#include "Tandorn/panels/PrzyciskPanelu.h"

#include <QAccessible>
#include <QKeyEvent>

PrzyciskPanelu::PrzyciskPanelu(QWidget* rodzic) : QAbstractButton(rodzic) {
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    zarejestrujDostepnosc();
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (akcja) {
            akcja();
        }
    });
}

void PrzyciskPanelu::setWybrany(bool wybrany) {
    if (wybrany != isChecked()) {
        setChecked(wybrany);
        // Only a choice reads as selected, so a switch sends no such event.
        if (znak_ == Znak::wybor && isCheckable()) {
            QAccessible::State zmiana;
            zmiana.selected = true;
            QAccessibleStateChangeEvent zdarzenie(this, zmiana);
            QAccessible::updateAccessibility(&zdarzenie);
        }
    }
}

void PrzyciskPanelu::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (isEnabled()) {
            // click() emits clicked, so the keys take the same path to `akcja` as the mouse.
            click();
        }
        return;
    }
    QAbstractButton::keyPressEvent(e);
}
