#include "Tandorn/panels/SuwakPanelu.h"

#include "Tandorn/panels/FabrykaDostepnosci.h"
#include "Tandorn/panels/WartoscZDostepnosci.h"

#include <QAccessibleWidget>

// The panels' slider as the desktop's accessibility tools see it: a slider
// with its value, range and step, whose value can be set to a finite number.

namespace {

class DostepnySuwak final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit DostepnySuwak(SuwakPanelu* suwak) : QAccessibleWidget(suwak, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType typ) override {
        if (typ == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(typ);
    }

    QVariant currentValue() const override { return suwak()->wartosc(); }
    void setCurrentValue(const QVariant& wartosc) override {
        if (const auto v = wartoscZDostepnosci(wartosc)) {
            suwak()->ustawZZewnatrz(*v);
        }
    }
    QVariant maximumValue() const override { return suwak()->gorna(); }
    QVariant minimumValue() const override { return suwak()->dolna(); }
    QVariant minimumStepSize() const override { return suwak()->krokKlawisza; }

private:
    SuwakPanelu* suwak() const { return static_cast<SuwakPanelu*>(widget()); }
};

} // namespace

void SuwakPanelu::zarejestrujDostepnosc() {
    zainstalujDostep<SuwakPanelu, DostepnySuwak>();
}
