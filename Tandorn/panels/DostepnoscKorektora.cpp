/*
 * Gives assistive tools a tree for sliders that are drawn inside one widget and have no widgets of
 * their own. A group interface stands for the block; it creates and registers one child interface
 * per slider. The children keep only the block and an index and read gains, names and focus from
 * the block at each query, so they hold no copy that could go stale. Changes asked for by a tool
 * reach the block through ustawZDostepnosci, while ogloszZmianeWartosci reports changes in the
 * other direction.
 */
#include "Tandorn/panels/SuwakiKorektora.h"
#include "Tandorn/panels/TekstyKorektora.h"
#include "Tandorn/panels/WartoscZDostepnosci.h"

#include "Tandorn/panels/FabrykaDostepnosci.h"

#include <QAccessibleWidget>

#include <array>

// The equalizer's slider block as the desktop's accessibility tools see it: a
// group of eleven adjustable sliders, each with its name, its gain as value
// text, the -12...12 dB range and increment/decrement actions of 0.5 dB.

namespace {

constexpr double krok = 0.5;

// One slider, known by its index: 0 is the preamp, 1 to 10 the bands. Its methods that read the
// block check blok_ first, because a tool can still hold the interface when the widget is gone.
class DostepnySuwakKorektora final : public QAccessibleInterface,
                                     public QAccessibleValueInterface,
                                     public QAccessibleActionInterface {
public:
    DostepnySuwakKorektora(SuwakiKorektora* blok, int i) : blok_(blok), i_(i) {}

    bool isValid() const override { return blok_ != nullptr; }
    // No QObject stands behind a slider, so Qt cannot find this interface through an object; the
    // group has to register it and hand it out as a child.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return blok_ ? blok_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(blok_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Slider; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.focusable = true;
        // Both parts are needed: the block remembers a slider in `fokus`, but that slider has the
        // keyboard only while the widget has it. An empty `fokus` equals no index.
        s.focused = blok_ && blok_->hasFocus() && blok_->obraz().fokus == i_;
        return s;
    }
    QRect rect() const override {
        if (!blok_) {
            return {};
        }
        // Rounds outwards to whole points, so the rectangle never cuts the area. At the default
        // width slider 2 spans x 112.56 to 146.56, which becomes 112 to 147. Only the corner needs
        // mapping to the screen; the size stays.
        const QRect r = blok_->geometria().obszar(i_).toAlignedRect();
        return QRect(blok_->mapToGlobal(r.topLeft()), r.size());
    }
    QString text(QAccessible::Text t) const override {
        if (!blok_) {
            return {};
        }
        switch (t) {
        case QAccessible::Name:
            return blok_->nazwa(i_);
        case QAccessible::Value:
            return korektor::tekstWzmocnienia(blok_->wzmocnienie(i_));
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    // The casts matter: each base class sits at its own address within the object, and a void*
    // made straight from `this` would point at the wrong one.
    void* interface_cast(QAccessible::InterfaceType typ) override {
        if (typ == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        if (typ == QAccessible::ActionInterface) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    QVariant currentValue() const override { return blok_ ? blok_->wzmocnienie(i_) : 0.0; }
    void setCurrentValue(const QVariant& v) override {
        // Text that is no number, NaN and infinities are ignored: they would
        // still switch the equalizer on.
        const auto liczba = wartoscZDostepnosci(v);
        if (blok_ && liczba) {
            blok_->ustawZDostepnosci(i_, *liczba);
        }
    }
    QVariant maximumValue() const override { return 12.0; }
    QVariant minimumValue() const override { return -12.0; }
    QVariant minimumStepSize() const override { return krok; }

    // Only the two directions of an adjustable element; anything else does nothing.
    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    // Steps from the gain the block has now, so repeated actions add up: from 3.0 dB two increases
    // ask for 3.5 and then 4.0.
    void doAction(const QString& nazwa) override {
        if (!blok_) {
            return;
        }
        if (nazwa == increaseAction()) {
            blok_->ustawZDostepnosci(i_, blok_->wzmocnienie(i_) + krok);
        } else if (nazwa == decreaseAction()) {
            blok_->ustawZDostepnosci(i_, blok_->wzmocnienie(i_) - krok);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Turns null by itself when the widget is destroyed; isValid() then reports false.
    QPointer<SuwakiKorektora> blok_;
    int i_;
};

class DostepneSuwaki final : public QAccessibleWidget {
public:
    explicit DostepneSuwaki(SuwakiKorektora* blok)
        : QAccessibleWidget(blok, QAccessible::Grouping) {
        for (int i = 0; i < GeometriaKorektora::liczbaSuwakow; ++i) {
            // Registering passes ownership to Qt's accessibility cache. The array keeps plain
            // pointers for lookup, and the identifiers are what the destructor needs to have the
            // children deleted.
            dzieci_[static_cast<size_t>(i)] = new DostepnySuwakKorektora(blok, i);
            identyfikatory_[static_cast<size_t>(i)] =
                QAccessible::registerAccessibleInterface(dzieci_[static_cast<size_t>(i)]);
        }
    }
    // Deletes through the cache, which also forgets the identifier; a plain delete of the child
    // would leave a dangling entry there.
    ~DostepneSuwaki() override {
        for (QAccessible::Id id : identyfikatory_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return GeometriaKorektora::liczbaSuwakow; }
    QAccessibleInterface* child(int i) const override {
        return i >= 0 && i < childCount() ? dzieci_[static_cast<size_t>(i)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* dziecko) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (dzieci_[static_cast<size_t>(i)] == dziecko) {
                return i;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The cast holds because the constructor takes nothing but a SuwakiKorektora. Tools give
        // screen coordinates, so the point is mapped into the block first; one in the gap between
        // two sliders, or on the label row, gives null.
        auto* blok = static_cast<SuwakiKorektora*>(widget());
        const auto i = blok->geometria().suwakPod(blok->mapFromGlobal(QPoint(x, y)));
        return i ? child(*i) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        auto* blok = static_cast<SuwakiKorektora*>(widget());
        return blok->obraz().fokus ? child(*blok->obraz().fokus) : nullptr;
    }

private:
    std::array<QAccessibleInterface*, GeometriaKorektora::liczbaSuwakow> dzieci_{};
    std::array<QAccessible::Id, GeometriaKorektora::liczbaSuwakow> identyfikatory_{};
};

} // namespace

void SuwakiKorektora::zarejestrujDostepnosc() {
    zainstalujDostep<SuwakiKorektora, DostepneSuwaki>();
}

// Sends the event from the child interface, so that a tool announces the one slider that changed
// and not the whole group. With no interface for the block, or an index out of range, nothing is
// sent.
void SuwakiKorektora::ogloszZmianeWartosci(int i, double v) {
    QAccessibleInterface* blok = QAccessible::queryAccessibleInterface(this);
    if (QAccessibleInterface* suwak = blok ? blok->child(i) : nullptr) {
        QAccessibleValueChangeEvent zdarzenie(suwak, v);
        QAccessible::updateAccessibility(&zdarzenie);
    }
}
