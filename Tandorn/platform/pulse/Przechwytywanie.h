#pragma once

#include "Tandorn/platform/pulse/OcenaKolejki.h"
#include "Tandorn/platform/pulse/OdczytyPoPrzestoju.h"
#include "Tandorn/platform/pulse/PetlaPulse.h"
#include "Tandorn/platform/pulse/Przeprobkowanie.h"
#include "Tandorn/platform/pulse/PrzesuniecieIndeksow.h"
#include "Tandorn/platform/pulse/RegulatorTempa.h"
#include "Tandorn/platform/pulse/TypowaPozycja.h"

#include <pulse/stream.h>

#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The streams of one capture: a record stream on a monitor source (32-bit
// float stereo, fragments of about 512 frames) and, optionally, a playback
// stream to a sink that the block function fills. The block function runs on
// the loop's thread once per recorded fragment; it must not allocate, lock or
// block.
//
// A rate controller holds the playback stream's queue where it settled
// against the drift between the clock of the recorded sink and that of the
// output: the block function's output is resampled by the step it asks for
// before it is written.
//
// A capture may start with a stand-in: a second record stream whose blocks
// are handed over (without output) until przejmij() is called, while the
// main record stream's blocks are dropped. The players' tap uses it to go on
// delivering the plain sound of the default sink until the players' streams
// have moved to its private sink.
namespace platforma::pulse {

// One recorded fragment and, when there is a playback stream, the memory that
// libpulse lends for the output. Times are host monotonic seconds.
struct Blok {
    const float* wejscie = nullptr; // interleaved stereo
    std::size_t klatki = 0;
    double czasWejscia = 0;   // when the first sample was captured
    float* wyjscie = nullptr; // interleaved stereo, nullptr without room for output
    std::size_t klatkiWyjscia = 0;
    // When the sink renders the block's first sample (what reaches the
    // sink's monitor then); 0 when unknown. For a stand-in block, whose sound
    // the sink renders already, its capture time.
    double czasWyjscia = 0;
    double teraz = 0; // when the fragment was handed over
};
using FunkcjaBloku = void (*)(void* dane, const Blok& blok);

class Przechwytywanie {
public:
    static constexpr uint32_t kKlatkiFragmentu = 512;
    // On PipeWire: its default quantum at 48 kHz.
    static constexpr uint32_t kKlatkiFragmentuPipeWire = 1024;
    // The largest block handed over at once.
    static constexpr std::size_t kNajwiecejKlatek = 8192;
    static_assert(kNajwiecejKlatek <= Przeprobkowanie::kNajwiecejKlatek,
                  "every block handed over is resampled whole");

    explicit Przechwytywanie(PetlaPulse& petla);
    ~Przechwytywanie();
    Przechwytywanie(const Przechwytywanie&) = delete;
    Przechwytywanie& operator=(const Przechwytywanie&) = delete;

    // Connects the record stream to `zrodlo`, when `odbiornik` is not empty a
    // playback stream to that sink, and when `zastepstwo` is not empty the
    // stand-in record stream on that source, without waiting for them: the
    // outcome comes through the function set with ustawNaStart().
    // A source with a stand-in is taken for the monitor of a sink of our own,
    // whose latency the record stream may set.
    // Gives 0, or a libpulse error code when the start failed at once (then
    // nothing is left and no outcome follows).
    int uruchom(const QString& zrodlo, uint32_t czestotliwosc, const QString& odbiornik,
                FunkcjaBloku funkcja, void* dane, const QString& zastepstwo = QString());
    // Disconnects the streams; the block function is not called afterwards.
    // A playback stream first plays out what it holds (on its own).
    void zatrzymaj();
    // Main thread: started and not stopped since (a start's outcome may
    // still be on its way).
    bool dziala() const;

    // Main thread: the main record stream's data is kept from now on, for
    // the take-over (the players' streams are on their way to its source).
    void wstrzymajGlowny();
    // Loop's thread (lock held): the main record stream takes over from the
    // stand-in, which is closed; what it kept since wstrzymajGlowny() goes
    // out first (with its next fragment), so nothing of the moved streams is
    // lost.
    void przejmij();
    bool przejete() const { return przejete_.load(std::memory_order_acquire); }
    // Points at this capture until it is destroyed (set to nullptr under
    // the loop's lock), so that an answer of the server arriving later on
    // the loop's thread can still reach it safely.
    std::shared_ptr<Przechwytywanie*> uchwyt() const { return uchwyt_; }

    // Runs once on the loop's thread (lock held) with the outcome of a start
    // that did not fail at once: 0 when all its streams run, else a libpulse
    // error code (PA_ERR_TIMEOUT when they did not within kLimitSekund, which
    // makes the connection suspect as a main-thread wait would). A failed
    // capture delivers nothing more; zatrzymaj() closes it. Not run after
    // zatrzymaj().
    void ustawNaStart(std::function<void(int blad)> f) { naStart_ = std::move(f); }
    // Runs once on the loop's thread (lock held) when the main record
    // stream's first data arrives.
    void ustawNaPierwszeDane(std::function<void()> f) { naPierwszeDane_ = std::move(f); }
    // Runs once on the loop's thread (lock held) when a stream of a running
    // capture ends without being asked to (its source or sink went away, the
    // server killed it).
    void ustawNaKoniec(std::function<void()> f) { naKoniec_ = std::move(f); }
    bool saDane() const { return saDane_.load(std::memory_order_acquire); }

    // Main thread: the sound the main record stream holds goes through the
    // block function now, short fragment or not (its source has stopped).
    void oproznij();
    // Main thread: seconds until what the playback stream holds has been
    // played; negative when unknown.
    double doKoncaOdtwarzania() const;

    // Index of the main record stream (source output), PA_INVALID_INDEX without one.
    uint32_t indeksNagrywania() const;

    // The playback stream's queue (seconds) at the last block and the rate
    // (Hz) its sound is played at, against the recorded sink's clock; 0
    // before it plays.
    double kolejka() const { return kolejka_.load(std::memory_order_relaxed); }
    // The queue the rate controller holds (seconds; negative until settled).
    double celKolejki() const { return cel_.load(std::memory_order_relaxed); }
    // The queue held at the last block: that target, or until it has
    // settled what stands in for it (0 before it plays).
    double celBiezacy() const { return celBiezacy_.load(std::memory_order_relaxed); }
    double tempo() const { return tempo_.load(std::memory_order_relaxed); }
    // How often since the start sound was dropped to bring the queue back to
    // its target: the playback queue or the record stream's backlog had run
    // far past it (a stall of the server or of this loop, an output that
    // stopped taking sound). The few milliseconds made up after a stall
    // once the window's readings agree on them (skroc()), like a refill, do
    // not count: they are the fine end of the stall's handling, not a queue
    // that ran away.
    uint64_t pominieteBloki() const { return pominiete_.load(std::memory_order_relaxed); }

private:
    static void naOdczyt(pa_stream* s, std::size_t, void* self);
    static void naStanStrumienia(pa_stream* s, void* self);
    static void naPonowienie(pa_mainloop_api* api, pa_time_event* e, const struct timeval*,
                             void* self);
    static void naLimitStartu(pa_mainloop_api* api, pa_time_event* e, const struct timeval*,
                              void* self);
    // Loop's thread: the start's outcome, once every stream runs or one has
    // failed.
    void sprawdzStart();
    void zakonczStart(int blad);
    // Under the lock: the start awaits no outcome any more.
    void zdejmijLimitStartu();
    // Under the lock: makes and connects a record stream (nagrywanie_ or
    // zastepstwo_) on its source; 0 or a libpulse error code.
    int nagrywaj(pa_stream*& s);
    void przekaz(const float* dane, std::size_t klatki, double czasWejscia, double teraz,
                 bool zastepczy);
    void odbierz(pa_stream* s, bool zastepczy, bool wszystko = false);
    // When the oldest of `bajty` unread bytes of a record stream was captured.
    double czasNagrania(std::size_t bajty, double teraz) const;
    double czasRenderu(double teraz);
    // Gives the seconds queued at once as the target was fixed (0 mostly).
    double regulujTempo(double teraz, double kolejka);
    // Loop's thread: the playback stream's whole latency (s), 0 when it ran
    // dry, negative when the server has given no figure since a flush.
    double opoznienieOdtwarzania() const;
    // The same from the queue already read from the stream's figures `t`
    // (kolejkaIndeksow()).
    double opoznienieOdtwarzania(double zIndeksow, const pa_timing_info* t) const;
    // The queue (s) between the server's write and read indices at `t`,
    // uncorrected; NaN when the figures are not usable.
    double kolejkaIndeksow(const pa_timing_info* t) const;
    // How long (s) the stream has been playing without a break by now, from
    // its figures `t`; 0 when it is not playing.
    double czasGrania(const pa_timing_info* t) const;
    // Loop's thread: what to add to the queue read from the figures `t` to
    // read it against the typical position of the last figures (0 when the
    // stream is not playing).
    double poprawkaPozycji(const pa_timing_info* t);
    // The queue (s) the playback stream is held at, and past which the
    // excess is dropped at once.
    double celRoboczy() const;
    double progNadmiaru() const;
    // Loop's thread: the sound was held up until `teraz` (a stall, or a
    // queue played dry): the next readings the server makes after it
    // decide the queue anew, and for a while each one holds it close to
    // its target.
    void uznajPrzestoj(double teraz);
    // Loop's thread: asks the server for fresh timing figures.
    void odswiezCzasy(double teraz);
    // Loop's thread: cuts the playback queue to `cel` seconds with the next
    // write, dropping its newest sound.
    void przytnij(double cel);
    // Loop's thread: shortens the playback queue by `nadmiar` seconds, leaving
    // that much of the sound written next out.
    void skroc(double nadmiar);
    // Loop's thread: lengthens the playback queue by `brak` seconds of the
    // newest sound written (at most what was written); gives the seconds.
    double dopelnij(double brak);
    // Loop's thread: writes to the playback stream, keeping a copy.
    void zapisz(const float* dane, std::size_t klatki);
    // Under the lock: a playback stream still corked for its prebuffer plays.
    void odkorkuj();

    PetlaPulse& petla_;
    std::shared_ptr<Przechwytywanie*> uchwyt_ = std::make_shared<Przechwytywanie*>(this);
    pa_stream* nagrywanie_ = nullptr;
    pa_stream* odtwarzanie_ = nullptr;
    pa_stream* zastepstwo_ = nullptr;
    FunkcjaBloku funkcja_ = nullptr;
    void* dane_ = nullptr;
    uint32_t czestotliwosc_ = 48000;
    uint32_t klatkiFragmentu_ = kKlatkiFragmentu; // what the record streams ask
    // The pieces of one read gathered into one block; made once, so the
    // library's thread allocates nothing.
    std::vector<float> zbior_ = std::vector<float>(2 * kNajwiecejKlatek);
    // The block function's output, and the same resampled for the stream.
    std::vector<float> przefiltrowane_ = std::vector<float>(2 * kNajwiecejKlatek);
    std::vector<float> doOdtworzenia_ = std::vector<float>(2 * Przeprobkowanie::kNajwiecejWyjscia);
    std::function<void(int)> naStart_;
    // Under the loop's lock: the start awaits its outcome, bounded by a timer.
    bool startuje_ = false;
    pa_time_event* limitStartu_ = nullptr;
    // A refused record stream is made again once this timer has run.
    pa_time_event* ponowienie_ = nullptr;
    bool uruchomiona_ = false; // started, not stopped since (main thread, under the lock)
    // The record streams' sources, and how often a refused one may be made again.
    QString zrodlo_;
    QString zrodloZastepstwa_;
    int ponowienia_ = 0;
    std::function<void()> naPierwszeDane_;
    std::function<void()> naKoniec_;
    bool dziala_ = false; // uruchom succeeded; an end from now on is news
    bool koniecZgloszony_ = false;
    std::atomic<bool> przejete_{true};
    std::atomic<bool> wstrzymany_{false};
    std::atomic<bool> saDane_{false};
    // Loop's thread only (and uruchom, before the streams exist).
    RegulatorTempa regulator_{48000};
    OcenaKolejki ocenaKolejki_;
    TypowaPozycja typowaPozycja_;
    Przeprobkowanie przeprobkowanie_;
    double ostatniPomiar_ = 0;
    double ostatniaAktualizacja_ = 0;
    bool skok_ = false; // the queue changed at once since the last reading
    // The newest sound written (a ring of stereo frames, made at the start)
    // and how many frames were ever written.
    std::vector<float> historia_;
    std::size_t zapisane_ = 0;
    // Frames after the server's read position the next write goes at; -1:
    // after the last write.
    int64_t poOdczycie_ = -1;
    // Frames of the sound to be written next that are left out (skroc()).
    std::size_t doPominiecia_ = 0;
    // How far the server's indices are off the queue, measured at the cuts.
    PrzesuniecieIndeksow indeksy_;
    double ostatniOdbior_ = 0; // when the main record stream last delivered
    bool poPrzestoju_ = false; // it stalled since the last reliable reading
    double przestoj_ = 0;      // when that was seen
    double opoznienie_ = 0;    // the stream's whole latency, smoothed over a hundred blocks
    double przyznane_ = 0;     // the queue (s) the server granted the playback stream
    bool korek_ = false;       // the playback stream waits corked for its prebuffer
    int64_t dodaneDoCelu_ = 0; // frames its tlength was asked above the default
    // Until when the queue is held close to its target after a stall, and
    // when the server made the last reading that was decided on.
    double koniecOkna_ = 0;
    pa_usec_t ostatniSwiezy_ = 0;
    // The fresh readings of that window, for what is left of the departure.
    OdczytyPoPrzestoju odczytyPoPrzestoju_;
    std::atomic<double> kolejka_{0};
    std::atomic<double> cel_{-1};
    std::atomic<double> celBiezacy_{0};
    std::atomic<double> tempo_{0};
    std::atomic<uint64_t> pominiete_{0};
};

} // namespace platforma::pulse
