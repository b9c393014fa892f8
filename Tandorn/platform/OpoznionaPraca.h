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

private:
    QTimer timer_;
    std::function<void()> praca_;
};

} // namespace platforma
