#include "Tandorn/panels/PrzyciskPanelu.h"

#include "Tandorn/panels/FabrykaDostepnosci.h"

#include <QAccessibleWidget>

// The panels' buttons as the desktop's accessibility tools see them: a button
// that can be pressed; a tile, swatch or stop is selectable and selected while
// it is the chosen one; a switch is a check box, checked while on.

namespace {

class DostepnyPrzycisk final : public QAccessibleWidget {
public:
    explicit DostepnyPrzycisk(PrzyciskPanelu* p) : QAccessibleWidget(p, QAccessible::Button) {}

    QAccessible::Role role() const override {
        return przelacznik() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const PrzyciskPanelu* p = przycisk();
        s.pressed = p->isDown();
        if (przelacznik()) {
            s.checkable = true;
            s.checked = p->isChecked();
        } else if (p->isCheckable()) {
            s.selectable = true;
            s.selected = p->isChecked();
        }
        return s;
    }

    QString text(QAccessible::Text t) const override {
        const PrzyciskPanelu* p = przycisk();
        switch (t) {
        case QAccessible::Name:
            return p->accessibleName().isEmpty() ? p->text() : p->accessibleName();
        case QAccessible::Value:
            return p->wartoscDostepna();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QStringList actionNames() const override {
        QStringList nazwy{przelacznik() ? toggleAction() : pressAction()};
        nazwy += QAccessibleWidget::actionNames();
        return nazwy;
    }
    void doAction(const QString& nazwa) override {
        if (nazwa == pressAction() || nazwa == toggleAction()) {
            if (przycisk()->isEnabled()) {
                przycisk()->click();
            }
            return;
        }
        QAccessibleWidget::doAction(nazwa);
    }

private:
    PrzyciskPanelu* przycisk() const { return static_cast<PrzyciskPanelu*>(widget()); }
    bool przelacznik() const {
        return przycisk()->isCheckable() && przycisk()->znak() == PrzyciskPanelu::Znak::wlaczenie;
    }
};

} // namespace

void PrzyciskPanelu::zarejestrujDostepnosc() {
    zainstalujDostep<PrzyciskPanelu, DostepnyPrzycisk>();
}
