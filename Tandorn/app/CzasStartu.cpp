/*
 * An event filter waits for the widget's first paint event, logs the time since `start` and then
 * removes itself.
 */
#include "Tandorn/app/CzasStartu.h"

#include "Tandorn/platform/Dziennik.h"
#include "Tandorn/platform/Zegar.h"

#include <QEvent>
#include <QWidget>

namespace czas_startu {
namespace {

class PierwszyObraz final : public QObject {
public:
    // Owned by the widget, so a filter that never sees a paint goes with it.
    PierwszyObraz(QWidget& widok, double start) : QObject(&widok), start_(start) {}

    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override {
        if (zdarzenie->type() == QEvent::Paint) {
            const double ms = (platforma::sekundyMonotoniczneSystemu() - start_) * 1000.0;
            platforma::loguj(
                QStringLiteral("Tandorn: widget drawn %1 ms after start").arg(ms, 0, 'f', 1));
            obiekt->removeEventFilter(this);
            // Deleted later because this object's own method is still running.
            deleteLater();
        }
        return false;
    }

private:
    double start_;
};

} // namespace

void mierz(QWidget& widok, double start) {
    if (qEnvironmentVariableIsSet("TANDORN_CZAS_STARTU")) {
        widok.installEventFilter(new PierwszyObraz(widok, start));
    }
}

} // namespace czas_startu
