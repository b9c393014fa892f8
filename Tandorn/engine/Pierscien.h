#pragma once

#include <array>
#include <atomic>
#include <cstdint>

// The mono sample ring, its time anchors and the two time stamps, shared
// between the audio callback (the only writer) and the analysis on the main
// thread (the only reader) without a lock.
//
// Publication order: the writer stores samples, then the anchor slot, then
// the anchor counter, then the write count, then the two time stamps, each
// with release order; the reader loads the write count, the last-block time,
// the anchor counter, the anchor slot and then samples, each with acquire
// order. Samples and slots are atomics too (relaxed, plain moves on x86) so
// that a slot or sample rewritten a lap later is never a data race.
namespace silnik {

inline constexpr std::uint64_t ROZMIAR_PIERSCIENIA = 131072;
inline constexpr std::uint64_t MASKA_PIERSCIENIA = ROZMIAR_PIERSCIENIA - 1;
// The reader stays inside [zapisano - 114688, zapisano): 16384 samples of
// slack for the writer while an analysis runs.
inline constexpr std::uint64_t ZASIEG_ODCZYTU = 114688;
inline constexpr std::int64_t LICZBA_KOTWIC = 16;

// Stream sample number of a block's first sample and the host seconds it
// was captured (plain mode) or is heard (equalizer mode).
struct Kotwica {
    std::uint64_t probka = 0;
    double czas = 0;
};

class Pierscien {
public:
    static_assert(std::atomic<double>::is_always_lock_free);
    static_assert(std::atomic<float>::is_always_lock_free);
    static_assert(std::atomic<std::uint64_t>::is_always_lock_free);

    // --- writer (audio callback) ---
    std::uint64_t zapisanoPisarz() const { return zapisano_.load(std::memory_order_relaxed); }
    void zapisz(std::uint64_t nr, float probka) {
        probki_[nr & MASKA_PIERSCIENIA].store(probka, std::memory_order_relaxed);
    }
    // Step 5 of a block: anchor, counters, time stamps, in that order.
    void opublikuj(std::uint64_t z0, double ta, std::uint64_t ile, double t, bool dzwiek);

    // --- reader (main thread), in this order ---
    std::uint64_t zapisano() const { return zapisano_.load(std::memory_order_acquire); }
    double ostatniDzwiek() const { return ostatniDzwiek_.load(std::memory_order_acquire); }
    std::int64_t kotwicaNr() const { return kotwicaNr_.load(std::memory_order_acquire); }
    Kotwica kotwica(std::int64_t nr) const;
    float probka(std::uint64_t nr) const {
        return probki_[nr & MASKA_PIERSCIENIA].load(std::memory_order_relaxed);
    }
    // Samples [od, od + ile) into `cel` (ile ≤ ROZMIAR_PIERSCIENIA).
    void kopiuj(std::uint64_t od, std::size_t ile, float* cel) const;
    double ostatniNiezerowy() const { return ostatniNiezerowy_.load(std::memory_order_acquire); }

private:
    struct Slot {
        std::atomic<std::uint64_t> probka{0};
        std::atomic<double> czas{0};
    };

    std::array<std::atomic<float>, ROZMIAR_PIERSCIENIA> probki_{};
    std::array<Slot, LICZBA_KOTWIC> kotwice_{};
    std::atomic<std::int64_t> kotwicaNr_{0};
    std::atomic<std::uint64_t> zapisano_{0};
    std::atomic<double> ostatniDzwiek_{0};
    std::atomic<double> ostatniNiezerowy_{0};
};

} // namespace silnik
