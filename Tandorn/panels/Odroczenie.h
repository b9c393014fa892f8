#pragma once

#include "Tandorn/platform/OpoznionaPraca.h"

#include <functional>

// One piece of work run once after a delay, cancellable until it runs;
// scheduling again replaces what was pending. The panels' delayed work goes
// through this interface so tests can run it by a clock they move.
class Odroczenie {
public:
    virtual ~Odroczenie() = default;
    virtual void zaplanuj(double sekundy, std::function<void()> praca) = 0;
    virtual void anuluj() = 0;
    virtual bool czeka() const = 0;
};

// The real one: the main queue's cancellable delayed work.
class OdroczenieGlowne final : public Odroczenie {
public:
    void zaplanuj(double sekundy, std::function<void()> praca) override {
        praca_.zaplanuj(sekundy, std::move(praca));
    }
    void anuluj() override { praca_.anuluj(); }
    bool czeka() const override { return praca_.czeka(); }

private:
    platforma::OpoznionaPraca praca_;
};
