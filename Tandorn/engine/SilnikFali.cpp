/*
 * Starts and stops the sound capture, rebuilds it when the default output or the set of players
 * changes, and limits how often equalizer coefficients are recomputed. stan_ is 0 when stopped, 1
 * when running and 2 after a failed start, while tapDziala_ tells whether there is a capture to
 * tear down. A rebuild is zatrzymaj followed by uruchom. Callbacks that may arrive late hold a
 * weak pointer to zywy_ and do nothing once it has expired.
 */
#include "Tandorn/engine/SilnikFali.h"

#include "Tandorn/engine/TapSilnika.h"
#include "Tandorn/platform/Dziennik.h"
#include "Tandorn/platform/SprzetAudio.h"
#include "Tandorn/platform/Zegar.h"

TDSilnik::TDSilnik(platforma::SprzetAudio* sprzet, const platforma::Zegar& zegar)
    : rdzen_(std::make_unique<silnik::Rdzen>(sprzet, zegar)) {
    planowanie_ = [this](double sekundy, std::function<void()> praca) {
        praca_.zaplanuj(sekundy, std::move(praca));
    };
}

TDSilnik::~TDSilnik() {
    if (tapDziala_) {
        silnik::sprzatajTap(*rdzen_);
    }
}

void TDSilnik::uruchom() {
    if (stan_ == 1) {
        return;
    }
    std::int32_t status = 0;
    const std::weak_ptr<int> slaby = zywy_;
    // Each start gets its own number, so a failure reported late by an earlier start cannot tear
    // down the capture of a newer one.
    const std::uint64_t numer = ++numerStartu_;
    // The device's start goes on without the main thread: a failure it
    // reports later ends this start as one found at once would have.
    const auto poStarcie = [this, slaby, numer](std::int32_t st) {
        if (st != 0 && slaby.lock() && numer == numerStartu_ && tapDziala_) {
            silnik::sprzatajTap(*rdzen_);
            tapDziala_ = false;
            nieudanyStart(5, st);
        }
    };
    const int krok = silnik::uruchomTap(*rdzen_, status, korektor_, poStarcie);
    if (krok != 0) {
        nieudanyStart(krok, status);
        return;
    }
    tapDziala_ = true;
    stan_ = 1;

    platforma::SprzetAudio* s = rdzen_->sprzet;
    // The flags outlast a stop, so a rebuild does not register the listeners a second time.
    if (!sluchaZmianWyjscia_) {
        sluchaZmianWyjscia_ = true;
        s->sluchajDomyslnegoWyjscia([this, slaby] {
            if (slaby.lock()) {
                poZmianieWyjscia();
            }
        });
    }
    if (!sluchaProcesow_) {
        sluchaProcesow_ = true;
        s->sluchajListyProcesow([this, slaby] {
            if (slaby.lock()) {
                dopasujTapDoKorektora();
            }
        });
    }
}

void TDSilnik::nieudanyStart(int krok, std::int32_t status) {
    // The status is cut to its low 16 bits, at most 65535, so it cannot spill into the step: step
    // 5 with status -50 gives 500000 + 65486 = 565486. The log line keeps the full status.
    ostatniBlad_ = krok * 100000 + static_cast<std::int32_t>(static_cast<std::uint16_t>(status));
    stan_ = 2;
    platforma::logujf("Tandorn: nie udało się uruchomić odczytu dźwięku (krok %d, kod %d)", krok,
                      status);
}

void TDSilnik::zatrzymaj() {
    if (tapDziala_) {
        silnik::sprzatajTap(*rdzen_);
        tapDziala_ = false;
    }
    stan_ = 0;
}

void TDSilnik::poZmianieWyjscia() {
    if (tapDziala_) {
        zatrzymaj();
        uruchom();
    }
}

void TDSilnik::setKorektor(bool wartosc) {
    if (wartosc == korektor_) {
        return;
    }
    korektor_ = wartosc;
    dopasujTapDoKorektora();
}

// korektor_ is only the wish; a start may end in plain capture, so the running mode is read from
// trybEQ.
bool TDSilnik::korektorDziala() const {
    return tapDziala_ && rdzen_->trybEQ;
}

void TDSilnik::dopasujTapDoKorektora() {
    if (!tapDziala_) {
        return;
    }
    // Equalizer running and wanted: rebuild only if the players differ from those tapped. Wanted
    // over a plain capture: rebuild only if there is a player to filter. Not wanted: rebuild only
    // if it is still running.
    if (korektor_) {
        const silnik::ZbiorProcesow gracze = silnik::procesyOdtwarzaczy(*rdzen_);
        if (rdzen_->trybEQ) {
            if (gracze == rdzen_->tapniete.value_or(silnik::ZbiorProcesow{})) {
                return;
            }
        } else if (gracze.empty()) {
            return;
        }
    } else if (!rdzen_->trybEQ) {
        return;
    }
    zatrzymaj();
    uruchom();
}

bool TDSilnik::slychac() const {
    // Bridges pauses shorter than half a second, since silent blocks do not renew the stamp.
    return rdzen_->zegar.monotoniczne() - rdzen_->pierscien.ostatniNiezerowy() < 0.5;
}

bool TDSilnik::wyjscieGra() const {
    platforma::SprzetAudio* s = rdzen_->sprzet;
    platforma::IdObiektuAudio wyjscie = 0;
    if (s == nullptr || s->domyslneWyjscie(&wyjscie) != 0 || wyjscie == 0) {
        return false;
    }
    std::uint32_t dziala = 0;
    return s->dzialaGdziekolwiek(wyjscie, &dziala) == 0 && dziala != 0;
}

void TDSilnik::ustawKorektorPasma(const QList<double>& czestotliwosci, double q,
                                  const QList<double>& db) {
    if (!rdzen_->korektor.przyjmij(czestotliwosci, q, db)) {
        return;
    }
    // A pending recompute will read the values just stored.
    if (eqCzeka_) {
        return;
    }
    // Recomputes are kept at least 35 ms apart: a change 10 ms after the last one waits another 25
    // ms, and further changes in that time join it.
    const double d = rdzen_->zegar.monotoniczne() - eqOstatnie_;
    if (d >= 0.035) {
        przeliczTeraz();
        return;
    }
    eqCzeka_ = true;
    const std::weak_ptr<int> slaby = zywy_;
    planowanie_(0.035 - d, [this, slaby] {
        if (slaby.lock()) {
            eqCzeka_ = false;
            przeliczTeraz();
        }
    });
}

void TDSilnik::przeliczTeraz() {
    // The sample rate is read when the recompute runs, not when it was scheduled.
    rdzen_->korektor.przelicz(rdzen_->przechwyt.fs);
    eqOstatnie_ = rdzen_->zegar.monotoniczne();
}

void TDSilnik::ustawPlanowanie(Planowanie planowanie) {
    planowanie_ = std::move(planowanie);
}

const float* TDSilnik::poziomyDla(double t) {
    return rdzen_->analiza.poziomyDla(t);
}

const float* TDSilnik::poziomyPomocniczeDla(double t) {
    return rdzen_->analiza.poziomyPomocniczeDla(t);
}
