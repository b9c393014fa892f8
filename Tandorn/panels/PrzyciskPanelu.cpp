#include "Tandorn/panels/PrzyciskPanelu.h"

#include <QKeyEvent>

PrzyciskPanelu::PrzyciskPanelu(QWidget* rodzic) : QAbstractButton(rodzic) {
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (akcja) {
            akcja();
        }
    });
}

void PrzyciskPanelu::setWybrany(bool wybrany) {
    if (wybrany != isChecked()) {
        setChecked(wybrany);
    }
}

void PrzyciskPanelu::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (isEnabled()) {
            click();
        }
        return;
    }
    QAbstractButton::keyPressEvent(e);
}
