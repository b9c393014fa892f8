#include "Tandorn/wave/TaktEkranu.h"

#include "Tandorn/platform/Zegar.h"

#include <algorithm>
#include <cmath>

TaktEkranu::TaktEkranu(std::function<void()> akcja, double odswiezanie, QObject* rodzic)
    : QObject(rodzic), akcja_(std::move(akcja)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TaktEkranu::tik);
    ustawOdswiezanieEkranu(odswiezanie);
    nastepna_ = platforma::sekundyMonotoniczneSystemu();
    zaplanuj();
}

void TaktEkranu::ustawZakres(const Zakres& zakres) {
    zakres_ = zakres;
}

void TaktEkranu::ustawOdswiezanieEkranu(double hz) {
    odswiezanie_ = hz > 0 ? hz : 60;
}

double TaktEkranu::klatekNaSekunde() const {
    const double chciane = std::clamp(zakres_.preferowane, zakres_.min, zakres_.max);
    return std::min(chciane, odswiezanie_);
}

void TaktEkranu::ustawWstrzymany(bool wstrzymany) {
    if (wstrzymany == wstrzymany_) {
        return;
    }
    wstrzymany_ = wstrzymany;
    if (wstrzymany_) {
        timer_.stop();
    } else {
        nastepna_ = platforma::sekundyMonotoniczneSystemu();
        zaplanuj();
    }
}

void TaktEkranu::zaplanuj() {
    // Deadlines advance by whole periods so the average rate holds despite the
    // millisecond timer; a late frame skips ahead instead of catching up in a burst.
    // The timer runs on the real clock, never on a test's stand-in.
    const double okres = 1.0 / klatekNaSekunde();
    const double teraz = platforma::sekundyMonotoniczneSystemu();
    nastepna_ += okres;
    if (nastepna_ < teraz) {
        nastepna_ = teraz + okres;
    }
    timer_.start(static_cast<int>(std::lround((nastepna_ - teraz) * 1000.0)));
}

void TaktEkranu::tik() {
    if (wstrzymany_) {
        return;
    }
    zaplanuj();
    // The action may pause or even destroy the link's owner; nothing follows it.
    akcja_();
}
