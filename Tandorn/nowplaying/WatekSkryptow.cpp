#include "Tandorn/nowplaying/WatekSkryptow.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>

namespace {

thread_local bool naWatkuSkryptow = false;

// Background work that must not compete with the interface or the sound: a
// slightly lower priority, as for utility work. Failure leaves the default.
void ustawWatekUzytkowy() {
    char krotka[16] = {};
    std::copy_n(WatekSkryptow::nazwa, sizeof krotka - 1, krotka);
    pthread_setname_np(pthread_self(), krotka);
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 5);
}

} // namespace

WatekSkryptow::WatekSkryptow(platforma::UruchamiaczSkryptow& uruchamiacz)
    : uruchamiacz_(uruchamiacz), watek_([this] { petla(); }) {}

WatekSkryptow::~WatekSkryptow() {
    {
        std::lock_guard lock(zamek_);
        koniec_ = true;
        kolejka_.clear();
    }
    budzik_.notify_one();
    watek_.join();
}

void WatekSkryptow::wykonaj(Praca praca) {
    {
        std::lock_guard lock(zamek_);
        kolejka_.push_back(std::move(praca));
    }
    budzik_.notify_one();
}

void WatekSkryptow::petla() {
    naWatkuSkryptow = true;
    ustawWatekUzytkowy();
    for (;;) {
        std::deque<Praca> prace;
        {
            std::unique_lock lock(zamek_);
            budzik_.wait(lock, [this] { return koniec_ || !kolejka_.empty(); });
            if (koniec_) {
                break;
            }
            // The whole queue at once; the lock is never held while a job runs.
            prace.swap(kolejka_);
        }
        for (auto& praca : prace) {
            praca();
            std::lock_guard lock(zamek_);
            if (koniec_) {
                break;
            }
        }
    }
    // Scripts are made, run and destroyed on this thread only.
    skrypty_.clear();
}

WatekSkryptow::Wynik WatekSkryptow::uruchom(const QString& tekst, bool zapamietaj) {
    assert(naWatkuSkryptow);
    std::unique_ptr<platforma::Skrypt> jednorazowy;
    platforma::Skrypt* skrypt = nullptr;
    if (auto it = skrypty_.find(tekst); it != skrypty_.end()) {
        skrypt = it->second.get();
    } else {
        jednorazowy = uruchamiacz_.utworz(tekst);
        if (!jednorazowy) {
            return {std::nullopt, -1};
        }
        skrypt = jednorazowy.get();
        if (zapamietaj) {
            skrypty_.emplace(tekst, std::move(jednorazowy));
        }
    }
    platforma::WynikWykonania w = skrypt->wykonaj();
    if (!w.blad) {
        return {std::move(w.odpowiedz), 0};
    }
    return {std::nullopt, w.numerBledu.value_or(-1)};
}
