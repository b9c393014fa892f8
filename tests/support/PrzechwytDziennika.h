/*
 * Collects log lines in a list by registering a receiver for the object's lifetime, with a mutex
 * so that writing and reading threads can overlap.
 */
#pragma once

#include "Tandorn/platform/Dziennik.h"

#include <QStringList>

#include <mutex>

// Captures the system-log lines written while it lives.
class PrzechwytDziennika {
public:
    PrzechwytDziennika() {
        platforma::ustawOdbiorceDziennika([this](const QString& linia) {
            std::lock_guard lock(m_);
            linie_.append(linia);
        });
    }
    // The receiver holds this, so it must be replaced before the list goes.
    ~PrzechwytDziennika() { platforma::ustawOdbiorceDziennika({}); }

    QStringList linie() const {
        // The copy is made under the lock.
        std::lock_guard lock(m_);
        return linie_;
    }
    bool zawiera(const QString& fragment) const {
        std::lock_guard lock(m_);
        for (const auto& l : linie_) {
            if (l.contains(fragment)) {
                return true;
            }
        }
        return false;
    }

private:
    mutable std::mutex m_;
    QStringList linie_;
};
