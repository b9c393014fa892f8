#pragma once

#include "Tandorn/platform/Zegar.h"

#include <atomic>

// A clock that stands still until the test moves it, handed to the objects
// under test, so rules that span seconds or days are tested without sleeping.
class ZegarTestowy final : public platforma::Zegar {
public:
    explicit ZegarTestowy(QDateTime poczatek = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC),
                          double monotoniczny = 1000.0)
        : sciana_(poczatek), monotoniczny_(monotoniczny) {}

    QDateTime teraz() const override { return sciana_; }
    double monotoniczne() const override { return monotoniczny_.load(); }

    // Moves both clocks forward (or the wall clock back, for a negative value).
    void przesun(double sekundy) {
        sciana_ = sciana_.addMSecs(static_cast<qint64>(sekundy * 1000.0));
        if (sekundy > 0) {
            monotoniczny_.store(monotoniczny_.load() + sekundy);
        }
    }
    void ustawSciane(const QDateTime& kiedy) { sciana_ = kiedy; }
    void ustawMonotoniczny(double s) { monotoniczny_.store(s); }

private:
    QDateTime sciana_;
    std::atomic<double> monotoniczny_;
};
