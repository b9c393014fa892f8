#pragma once

#include "Tandorn/nowplaying/SilnikStanu.h"

// A simulated engine: starts succeed or fail as the test says, silence and the
// output device are set by hand, and every call is counted.
class AtrapaSilnika final : public SilnikStanu {
public:
    std::int64_t stan() const override { return stan_; }
    void uruchom() override {
        ++uruchomienia;
        if (stan_ != 1) {
            stan_ = startUdaSie ? 1 : 2;
        }
    }
    void zatrzymaj() override {
        ++zatrzymania;
        stan_ = 0;
    }
    bool slychac() const override { return slychacDzwiek; }
    bool wyjscieGra() const override { return wyjscie; }
    // The equalizer filters only while capture runs in its mode.
    bool korektorDziala() const override { return stan_ == 1 && korektor && korektorMozliwy; }
    void setKorektor(bool wlacz) override { korektor = wlacz; }
    void ustawKorektorPasma(const QList<double>& c, double q, const QList<double>& db) override {
        czestotliwosci = c;
        dobroc = q;
        wzmocnienia = db;
        ++przekazaniaPasm;
    }

    bool startUdaSie = true;
    bool slychacDzwiek = true;
    bool wyjscie = false;
    bool korektor = false;
    bool korektorMozliwy = true;
    int uruchomienia = 0;
    int zatrzymania = 0;
    int przekazaniaPasm = 0;
    QList<double> czestotliwosci;
    double dobroc = 0;
    QList<double> wzmocnienia;

private:
    std::int64_t stan_ = 0;
};
