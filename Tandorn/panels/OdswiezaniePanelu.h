#pragma once

#include <QObject>

#include <functional>

// Turns the change announcements of the objects a panel observes into one
// refresh on a later turn of the event loop: announcements come before the
// value is in place, and several may come from one action, so the refresh
// runs once, after all of them, and reads the new values. The connections
// and a pending refresh end with the owner.
class OdswiezaniePanelu {
public:
    OdswiezaniePanelu(QObject& wlasciciel, std::function<void()> odswiez)
        : wlasciciel_(wlasciciel), odswiez_(std::move(odswiez)) {}

    // Follows an object's objectWillChange.
    template <typename Obiekt> void obserwuj(Obiekt& obiekt) {
        QObject::connect(&obiekt, &Obiekt::objectWillChange, &wlasciciel_, [this] { zaplanuj(); });
    }

    // Schedules the refresh unless one is already pending.
    void zaplanuj() {
        if (zaplanowane_) {
            return;
        }
        zaplanowane_ = true;
        QMetaObject::invokeMethod(
            &wlasciciel_,
            [this] {
                zaplanowane_ = false;
                odswiez_();
            },
            Qt::QueuedConnection);
    }

private:
    QObject& wlasciciel_;
    std::function<void()> odswiez_;
    bool zaplanowane_ = false;
};
