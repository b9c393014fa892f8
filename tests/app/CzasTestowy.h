#pragma once

#include "Tandorn/panels/Odroczenie.h"
#include "Tandorn/platform/Zegar.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <vector>

// A clock that stands still until the test moves it, and delayed work that
// runs when the clock passes its time.
class CzasTestowy final : public platforma::Zegar {
public:
    QDateTime teraz() const override {
        return QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC)
            .addMSecs(static_cast<qint64>(t_ * 1000));
    }
    double monotoniczne() const override { return t_; }

    // Moves time forward, running each piece of work whose time has come, in time order.
    void przesun(double sekundy) {
        const double cel = t_ + sekundy;
        for (;;) {
            Zadanie* nastepne = nullptr;
            for (Zadanie* z : zadania_) {
                if (z->praca && z->termin <= cel && (!nastepne || z->termin < nastepne->termin)) {
                    nastepne = z;
                }
            }
            if (!nastepne) {
                break;
            }
            t_ = std::max(t_, nastepne->termin);
            auto praca = std::move(nastepne->praca);
            nastepne->praca = nullptr;
            praca();
        }
        t_ = cel;
    }

    std::unique_ptr<Odroczenie> opoznienie() { return std::make_unique<Zadanie>(*this); }

private:
    struct Zadanie final : Odroczenie {
        explicit Zadanie(CzasTestowy& c) : czas(c) { czas.zadania_.push_back(this); }
        ~Zadanie() override { std::erase(czas.zadania_, this); }
        void zaplanuj(double sekundy, std::function<void()> p) override {
            termin = czas.t_ + sekundy;
            praca = std::move(p);
        }
        void anuluj() override { praca = nullptr; }
        bool czeka() const override { return static_cast<bool>(praca); }

        CzasTestowy& czas;
        double termin = 0;
        std::function<void()> praca;
    };

    double t_ = 100;
    std::vector<Zadanie*> zadania_;
};
