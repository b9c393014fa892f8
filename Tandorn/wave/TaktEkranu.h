#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// A display link on the main thread: calls its action once per frame at the
// screen's refresh rate, capped by the preferred frame-rate range. While paused
// no timer is armed, so a paused link costs nothing.
class TaktEkranu : public QObject {
    Q_OBJECT
public:
    struct Zakres {
        int min = 30;
        int max = 480;
        int preferowane = 480;
        bool operator==(const Zakres&) const = default;
    };

    // Starts running at once; `odswiezanie` is the screen's refresh rate in Hz.
    TaktEkranu(std::function<void()> akcja, double odswiezanie, QObject* rodzic = nullptr);

    void ustawZakres(const Zakres& zakres);
    const Zakres& zakres() const { return zakres_; }
    void ustawOdswiezanieEkranu(double hz);
    void ustawWstrzymany(bool wstrzymany);
    bool wstrzymany() const { return wstrzymany_; }

    // Frames a second the link delivers: the preferred rate, never above the screen's.
    double klatekNaSekunde() const;
    // A frame is scheduled (false while paused).
    bool czekaNaKlatke() const { return timer_.isActive(); }

private:
    void zaplanuj();
    void tik();

    std::function<void()> akcja_;
    QTimer timer_;
    Zakres zakres_;
    double odswiezanie_ = 60;
    bool wstrzymany_ = false;
    double nastepna_ = 0; // deadline of the next frame, system monotonic seconds
};
