#pragma once

#include <QString>
#include <QUuid>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The audio hardware as the sound engine sees it: process taps, private
// aggregate devices that contain a tap (and optionally the default output),
// an audio callback registered on such a device, a handful of property reads
// and two change listeners. One implementation talks to the sound server
// (platform/pulse); tests use a simulated device set.
//
// Rules shared by every operation:
// - Failures are values: each operation returns a status, 0 for success and
//   any other number for a failure (the engine only passes it on, it never
//   interprets it). Nothing throws.
// - Every operation except the audio callback itself is called on the main
//   thread, and waits for the server at most about two seconds; a time-out
//   is the failure `StatusAudio::czasMinal`. Starting a device waits for
//   nothing: what it learns later is reported (see uruchomUrzadzenie).
// - Out values are written only on success, unless an operation says
//   otherwise; the engine zero-fills them before the call.
// - Object ids are unsigned 32-bit; 0 is never a valid object.
namespace platforma {

using IdObiektuAudio = std::uint32_t;
using IdProcedury = std::uint32_t;

// Status values. The engine treats every non-zero value as a failure and
// reports it as it came; these are the ones implementations share.
namespace StatusAudio {
inline constexpr std::int32_t ok = 0;
// No implementation set, or the server is absent or died ('stop').
inline constexpr std::int32_t serwerNieDziala = 0x73746F70;
// An unknown object id ('!obj').
inline constexpr std::int32_t zlyObiekt = 0x216F626A;
// The object does not have that property ('who?').
inline constexpr std::int32_t nieznanaWlasciwosc = 0x77686F3F;
// A malformed argument (a description missing a key, an empty list...).
inline constexpr std::int32_t zlyParametr = -50;
// The server did not answer in time.
inline constexpr std::int32_t czasMinal = 0x74696D65; // 'time'
// Anything else ('what').
inline constexpr std::int32_t nieznany = 0x77686174;
} // namespace StatusAudio

// What a new process tap captures.
struct OpisTapu {
    enum class Rodzaj {
        // A stereo mixdown of exactly the processes in `procesy`.
        MiksProcesow,
        // A stereo mixdown of all system sound except the processes in `procesy`.
        GlobalnyBez,
    };
    // Mute behaviour: whether the tapped processes are still heard on their
    // own output while the tap exists.
    enum Wyciszenie : std::int32_t {
        niewyciszony = 0,
        wyciszonyGdyTapniety = 2,
    };

    Rodzaj rodzaj = Rodzaj::GlobalnyBez;
    std::vector<IdObiektuAudio> procesy; // process object ids (see listaProcesow)
    std::int32_t wyciszenie = niewyciszony;
    QString nazwa;
    // The tap's identity; an aggregate description names the tap by its text
    // form (QUuid::toString(QUuid::WithoutBraces), upper or lower case).
    QUuid uuid;
    bool prywatny = false;
};

// Format of a tap's stream: a 40-byte stream description reduced to the
// fields the engine reads. All zero when unknown.
struct FormatStrumienia {
    static constexpr std::uint32_t flagaFloat = 1u << 0; // samples are floating point
    double czestotliwosc = 0;                            // sample rate, Hz
    std::uint32_t flagi = 0;                             // flagaFloat | ...
    std::uint32_t bityNaKanal = 0;                       // 32 for float32 samples
    std::uint32_t kanaly = 0;                            // channels per frame
};

// Keys of the aggregate-device description (a QVariantMap):
//   "name"         QString  shown name ("Tandorn")
//   "uid"          QString  unique id of the new device (a UUID's text)
//   "private"      bool     visible to this process only
//   "stacked"      bool     always false
//   "tapautostart" bool     the tap runs while the device runs
//   "subdevices"   QVariantList of QVariantMap {"uid": output device UID};
//                  empty, or one entry: the output the callback writes to
//   "taps"         QVariantList of QVariantMap {"drift": bool, "uid": tap UUID text}
//   "master"       QString  (optional) UID of the main subdevice (the clock)
// Absent "master" and empty "subdevices": the device only captures (the
// callback's output list has no buffers). With one subdevice as "master": the
// callback's output list is played on that device.
namespace KluczAgregatu {
inline constexpr const char* nazwa = "name";
inline constexpr const char* uid = "uid";
inline constexpr const char* prywatny = "private";
inline constexpr const char* warstwowy = "stacked";
inline constexpr const char* tapAutostart = "tapautostart";
inline constexpr const char* podurzadzenia = "subdevices";
inline constexpr const char* tapy = "taps";
inline constexpr const char* dryf = "drift";
inline constexpr const char* glowne = "master";
} // namespace KluczAgregatu

// One buffer of 32-bit float samples: `kanaly` interleaved channels,
// `bajty` bytes of data. `dane` may be null (the buffer then carries nothing).
struct BuforAudio {
    std::uint32_t kanaly = 0;
    std::uint32_t bajty = 0;
    float* dane = nullptr;
};

// A list of buffers. The memory belongs to the implementation and is valid
// for the duration of one callback only.
struct ListaBuforow {
    std::uint32_t liczba = 0;
    BuforAudio* bufory = nullptr;
};

// When a block was captured or will be heard. The host time counts ticks of
// the host clock (see podstawaCzasuHosta); it is meaningful only when
// `flagi` has flagaCzasHosta.
struct ZnacznikCzasu {
    static constexpr std::uint32_t flagaCzasProbki = 1u << 0;
    static constexpr std::uint32_t flagaCzasHosta = 1u << 1;
    double czasProbki = 0;       // sample time (frames), informative only
    std::uint64_t czasHosta = 0; // host-clock ticks
    std::uint32_t flagi = 0;
};

// The audio callback: (current time, input buffers, input time, output
// buffers, output time). Every pointer may be null. It runs on the
// implementation's own audio thread, one call at a time, and must not
// allocate, lock or block. Output buffers arrive with unspecified contents;
// whatever the callback leaves in them is played.
using ProceduraAudio = std::function<void(const ZnacznikCzasu* teraz, const ListaBuforow* wejscie,
                                          const ZnacznikCzasu* czasWejscia, ListaBuforow* wyjscie,
                                          const ZnacznikCzasu* czasWyjscia)>;

// A property listener; called on the main thread, after the change.
using SluchaczAudio = std::function<void()>;

// The outcome of an operation that goes on after the call returned; called
// on the main thread with a status (0 for success).
using WynikAudio = std::function<void(std::int32_t status)>;

// The host clock of time stamps: seconds = ticks × licznik / mianownik × 1e-9.
// On Linux it is CLOCK_MONOTONIC in nanoseconds (1/1), the clock of
// platforma::sekundyMonotoniczneSystemu().
struct PodstawaCzasu {
    std::uint32_t licznik = 1;
    std::uint32_t mianownik = 1;
};
PodstawaCzasu podstawaCzasuHosta();

// The operations. Main thread for all of them; the callback given to
// utworzProcedure runs on the implementation's audio thread.
class SprzetAudio {
public:
    virtual ~SprzetAudio() = default;

    // --- process taps ---------------------------------------------------
    // Creates a tap as described; *tap = its id. The tap exists (and, when
    // muted, keeps its processes silent elsewhere) until zniszczTap.
    virtual std::int32_t utworzTap(const OpisTapu& opis, IdObiektuAudio* tap) = 0;
    virtual std::int32_t zniszczTap(IdObiektuAudio tap) = 0;
    // The tap's stream format (sample rate, float flag, bits, channels).
    virtual std::int32_t formatTapu(IdObiektuAudio tap, FormatStrumienia* format) = 0;

    // --- devices --------------------------------------------------------
    // The system's default output device; *urzadzenie may be 0 when there is none.
    virtual std::int32_t domyslneWyjscie(IdObiektuAudio* urzadzenie) = 0;
    // A device's UID (the text an aggregate description names it by);
    // std::nullopt when the device has none.
    virtual std::int32_t uidUrzadzenia(IdObiektuAudio urzadzenie, std::optional<QString>* uid) = 0;
    // Nominal sample rate of a device (also of an aggregate device), Hz.
    virtual std::int32_t czestotliwoscNominalna(IdObiektuAudio urzadzenie, double* hz) = 0;
    // Whether any client is currently playing through the device (non-zero = yes).
    virtual std::int32_t dzialaGdziekolwiek(IdObiektuAudio urzadzenie, std::uint32_t* dziala) = 0;
    // Output latency of the device itself, frames at its nominal rate.
    virtual std::int32_t opoznienieUrzadzenia(IdObiektuAudio urzadzenie, std::uint32_t* klatki) = 0;
    // The device's output streams (may be empty).
    virtual std::int32_t strumienieWyjscia(IdObiektuAudio urzadzenie,
                                           std::vector<IdObiektuAudio>* strumienie) = 0;
    // Latency of one output stream of the device, frames.
    virtual std::int32_t opoznienieStrumienia(IdObiektuAudio strumien, std::uint32_t* klatki) = 0;

    // --- aggregate devices ----------------------------------------------
    // Creates a private aggregate device from a description with the keys of
    // KluczAgregatu; *agregat = its id.
    virtual std::int32_t utworzAgregat(const QVariantMap& opis, IdObiektuAudio* agregat) = 0;
    virtual std::int32_t zniszczAgregat(IdObiektuAudio agregat) = 0;

    // --- the audio callback ---------------------------------------------
    // Registers the callback on an aggregate device, to run on a new serial
    // audio thread named `etykieta` where possible; *id = the registration.
    // Nothing is called before uruchomUrzadzenie.
    virtual std::int32_t utworzProcedure(IdObiektuAudio agregat, const QString& etykieta,
                                         ProceduraAudio procedura, IdProcedury* id) = 0;
    // Starts delivering blocks to the registered callback, without waiting
    // for the device: a failure found at once is returned, and otherwise
    // `wynik` (when set) is called once, later, when the device runs (0) or
    // has failed to start (the time-out of about two seconds included); a
    // failed device delivers nothing more. Not called once the registration
    // has been stopped or destroyed, nor when the call itself failed.
    virtual std::int32_t uruchomUrzadzenie(IdObiektuAudio agregat, IdProcedury id,
                                           WynikAudio wynik) = 0;
    // Stops delivering; when it returns, the callback is not running and will
    // not be called again for this registration.
    virtual std::int32_t zatrzymajUrzadzenie(IdObiektuAudio agregat, IdProcedury id) = 0;
    virtual std::int32_t zniszczProcedure(IdObiektuAudio agregat, IdProcedury id) = 0;

    // --- processes --------------------------------------------------------
    // Process objects of the clients that currently have audio streams.
    virtual std::int32_t listaProcesow(std::vector<IdObiektuAudio>* procesy) = 0;
    // A process object's bundle identifier ("com.spotify.client"...);
    // std::nullopt when it has none.
    virtual std::int32_t identyfikatorPakietu(IdObiektuAudio proces,
                                              std::optional<QString>* identyfikator) = 0;

    // --- listeners (installed for good; never removed) -------------------
    // The default output device changed.
    virtual std::int32_t sluchajDomyslnegoWyjscia(SluchaczAudio sluchacz) = 0;
    // The process object list changed (a client's stream appeared or went).
    virtual std::int32_t sluchajListyProcesow(SluchaczAudio sluchacz) = 0;
};

} // namespace platforma
