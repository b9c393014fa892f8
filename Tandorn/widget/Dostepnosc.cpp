/*
 * Describes the widget's controls to Qt's accessibility layer. Once the factory is installed, Qt
 * asks it for an interface when a client looks at a control, and the class name decides which one
 * is made. The interfaces keep no copies: names and values are read from the control at each
 * query. Slider changes go the other way, as events sent by zglosZmianeWartosci.
 */
#include "Tandorn/widget/Dostepnosc.h"

#include "Tandorn/widget/Etykieta.h"
#include "Tandorn/widget/GeometriaKontrolek.h"
#include "Tandorn/widget/PrzyciskPodpowiedzi.h"
#include "Tandorn/widget/PrzyciskWidzetu.h"
#include "Tandorn/widget/Suwak.h"
#include "Tandorn/widget/TekstEtykiety.h"

#include <QAccessibleWidget>

namespace widzet {

namespace {

// A button whose press runs the control's action (nothing without one).
template <typename Kontrolka> class DostepnyPrzycisk : public QAccessibleWidget {
public:
    explicit DostepnyPrzycisk(Kontrolka* kontrolka)
        : QAccessibleWidget(kontrolka, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }

    // Names other than the press action are ignored and not passed to the base class. The cast
    // holds because the constructor accepts only a Kontrolka.
    void doAction(const QString& nazwa) override {
        if (nazwa == pressAction()) {
            static_cast<Kontrolka*>(widget())->nacisnijDostepnie();
        }
    }

    QString text(QAccessible::Text rodzaj) const override {
        // Must stay if constexpr: the branch is then not compiled for the other button type, which
        // need not have napis().
        if constexpr (std::is_same_v<Kontrolka, PrzyciskPodpowiedzi>) {
            // The bubble is named by its current text.
            if (rodzaj == QAccessible::Name) {
                return static_cast<Kontrolka*>(widget())->napis()->tekst();
            }
        }
        return QAccessibleWidget::text(rodzaj);
    }
};

// A slider whose value is its percentage, rounded half away from zero; it offers no actions
// and cannot be set through accessibility.
class DostepnySuwak : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit DostepnySuwak(Suwak* suwak) : QAccessibleWidget(suwak, QAccessible::Slider) {}

    // The value interface is the second base class, so its address differs from that of the
    // object. The cast to that base must come before the conversion to void*, or Qt would call
    // through the wrong pointer.
    void* interface_cast(QAccessible::InterfaceType typ) override {
        if (typ == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(typ);
    }

    QStringList actionNames() const override { return {}; }

    QString text(QAccessible::Text rodzaj) const override {
        if (rodzaj == QAccessible::Value) {
            return QString::number(procent());
        }
        return QAccessibleWidget::text(rodzaj);
    }

    QVariant currentValue() const override { return procent(); }
    // Has to exist because the interface declares it pure virtual; a value sent by a client is
    // dropped.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    // Uses the same rounding as zglosZmianeWartosci, so an event and a later query agree: 0.456 is
    // 46 in both.
    int procent() const { return wartoscDostepna(static_cast<Suwak*>(widget())->wartosc()); }
};

// A passive text: read as static text whose name is the text shown, one line as drawn.
class DostepnaEtykieta : public QAccessibleWidget {
public:
    explicit DostepnaEtykieta(Etykieta* etykieta)
        : QAccessibleWidget(etykieta, QAccessible::StaticText) {}

    QString text(QAccessible::Text rodzaj) const override {
        if (rodzaj == QAccessible::Name) {
            // Takes the full text, not the beginning that the label cuts out for its layout, so
            // the name does not depend on the width.
            return tekstDoRysowania(static_cast<Etykieta*>(widget())->tekst(), false);
        }
        return QAccessibleWidget::text(rodzaj);
    }
};

// The names come from the meta-objects, so they include the namespace, as the name Qt passes does.
// Each cast relies on the comparison just before it. A null result leaves the object to Qt's other
// factories.
QAccessibleInterface* fabryka(const QString& klasa, QObject* obiekt) {
    if (klasa == QLatin1String(Etykieta::staticMetaObject.className())) {
        return new DostepnaEtykieta(static_cast<Etykieta*>(obiekt));
    }
    if (klasa == QLatin1String(PrzyciskWidzetu::staticMetaObject.className())) {
        return new DostepnyPrzycisk<PrzyciskWidzetu>(static_cast<PrzyciskWidzetu*>(obiekt));
    }
    if (klasa == QLatin1String(PrzyciskPodpowiedzi::staticMetaObject.className())) {
        return new DostepnyPrzycisk<PrzyciskPodpowiedzi>(static_cast<PrzyciskPodpowiedzi*>(obiekt));
    }
    if (klasa == QLatin1String(Suwak::staticMetaObject.className())) {
        return new DostepnySuwak(static_cast<Suwak*>(obiekt));
    }
    return nullptr;
}

} // namespace

void zainstalujDostepnosc() {
    // A local static is initialised once, so each control can call this from its constructor; the
    // comma expression only turns the void call into a value.
    static const bool zainstalowana = (QAccessible::installFactory(fabryka), true);
    Q_UNUSED(zainstalowana);
}

void zglosZmianeWartosci(QObject* suwak, double wartosc) {
    // Without a listening client no event is built, which keeps frequent slider changes cheap.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent zdarzenie(suwak, wartoscDostepna(wartosc));
        QAccessible::updateAccessibility(&zdarzenie);
    }
}

} // namespace widzet
