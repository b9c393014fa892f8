#pragma once

#include <QList>

#include <algorithm>
#include <cstdint>

// The sound-engine operations the state object uses to start, stop and
// configure capture. Main thread only. The process's engine serves through
// AdapterSilnika; tests put a simulated engine in its place.
class SilnikStanu {
public:
    virtual ~SilnikStanu() = default;
    // 0 stopped, 1 running, 2 the last start failed.
    virtual std::int64_t stan() const = 0;
    virtual void uruchom() = 0;
    virtual void zatrzymaj() = 0;
    // A non-silent block arrived less than 0.5 s ago.
    virtual bool slychac() const = 0;
    // The default output device is running.
    virtual bool wyjscieGra() const = 0;
    // The capture runs in equalizer mode.
    virtual bool korektorDziala() const = 0;
    virtual void setKorektor(bool wlacz) = 0;
    virtual void ustawKorektorPasma(const QList<double>& czestotliwosci, double q,
                                    const QList<double>& db) = 0;
    // Fills `wynik` with the 64 display levels (0…1) for a frame shown at host
    // seconds `czas`, of the main or the auxiliary (status-bar) stream. An
    // engine that shows nothing gives silence.
    virtual void poziomy(double czas, bool pomocniczy, float* wynik) {
        (void)czas;
        (void)pomocniczy;
        std::fill(wynik, wynik + liczbaPoziomow, 0.0f);
    }
    static constexpr int liczbaPoziomow = 64;
};

// Serves any engine type with these operations (the process's TDSilnik).
template <typename Silnik> class AdapterSilnika final : public SilnikStanu {
public:
    explicit AdapterSilnika(Silnik& silnik) : s_(silnik) {}
    std::int64_t stan() const override { return s_.stan(); }
    void uruchom() override { s_.uruchom(); }
    void zatrzymaj() override { s_.zatrzymaj(); }
    bool slychac() const override { return s_.slychac(); }
    bool wyjscieGra() const override { return s_.wyjscieGra(); }
    bool korektorDziala() const override { return s_.korektorDziala(); }
    void setKorektor(bool wlacz) override { s_.setKorektor(wlacz); }
    void ustawKorektorPasma(const QList<double>& czestotliwosci, double q,
                            const QList<double>& db) override {
        s_.ustawKorektorPasma(czestotliwosci, q, db);
    }
    void poziomy(double czas, bool pomocniczy, float* wynik) override {
        const float* p = pomocniczy ? s_.poziomyPomocniczeDla(czas) : s_.poziomyDla(czas);
        std::copy(p, p + liczbaPoziomow, wynik);
    }

private:
    Silnik& s_;
};
