#pragma once

#include "Tandorn/panels/Odroczenie.h"
#include "Tandorn/platform/Zegar.h"

#include <optional>

// Delayed work that runs when the test moves the clock past its moment, not
// when real time passes.
class OdroczenieTestowe final : public Odroczenie {
public:
    explicit OdroczenieTestowe(const platforma::Zegar& zegar) : zegar_(zegar) {}

    void zaplanuj(double sekundy, std::function<void()> praca) override {
        termin_ = zegar_.monotoniczne() + sekundy;
        praca_ = std::move(praca);
    }
    void anuluj() override {
        termin_.reset();
        praca_ = nullptr;
    }
    bool czeka() const override { return termin_.has_value(); }
    std::optional<double> termin() const { return termin_; }

    // Runs the work if its moment has come by the test clock.
    void sprawdz() {
        if (termin_ && zegar_.monotoniczne() >= *termin_) {
            auto praca = std::move(praca_);
            anuluj();
            praca();
        }
    }

private:
    const platforma::Zegar& zegar_;
    std::optional<double> termin_;
    std::function<void()> praca_;
};
