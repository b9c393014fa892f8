#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// A cancellable piece of work run once on the main queue after a delay, the
// stand-in for a dispatched block that can be cancelled before it runs.
// Scheduling again replaces the pending work.
namespace platforma {

class OpoznionaPraca {
public:
    OpoznionaPraca();
    OpoznionaPraca(const OpoznionaPraca&) = delete;
    OpoznionaPraca& operator=(const OpoznionaPraca&) = delete;

    void zaplanuj(double sekundy, std::function<void()> praca);
    void anuluj();
    bool czeka() const { return timer_.isActive(); }
    // The delay of the pending work, in seconds (0 when none is pending).
    double opoznienie() const { return czeka() ? timer_.interval() / 1000.0 : 0.0; }
    // Runs the pending work now instead of at its time (tests step through delays this way).
    void wykonajTeraz();

private:
    QTimer timer_;
    std::function<void()> praca_;
};

} // namespace platforma
