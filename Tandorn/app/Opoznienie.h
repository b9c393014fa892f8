#pragma once

#include "Tandorn/platform/OpoznionaPraca.h"

#include <functional>

// A cancellable piece of main-thread work run once after a delay; scheduling
// again replaces the pending work. Behind an interface so that tests run it
// on a clock they move.
class Opoznienie {
public:
    virtual ~Opoznienie() = default;
    virtual void zaplanuj(double sekundy, std::function<void()> praca) = 0;
    virtual void anuluj() = 0;
    virtual bool czeka() const = 0;
};

// The event loop's timers.
class OpoznienieQt final : public Opoznienie {
public:
    void zaplanuj(double sekundy, std::function<void()> praca) override {
        praca_.zaplanuj(sekundy, std::move(praca));
    }
    void anuluj() override { praca_.anuluj(); }
    bool czeka() const override { return praca_.czeka(); }

private:
    platforma::OpoznionaPraca praca_;
};
