#pragma once

#include "Tandorn/platform/SprzetAudio.h"
#include "Tandorn/platform/pulse/OddawanieTapu.h"
#include "Tandorn/platform/pulse/PetlaPulse.h"
#include "Tandorn/platform/pulse/Przechwytywanie.h"
#include "Tandorn/platform/pulse/Straznik.h"
#include "Tandorn/platform/pulse/Tozsamosc.h"
#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <map>
#include <memory>
#include <set>

// The audio hardware on a sound server reached through libpulse (PulseAudio
// or PipeWire's pulse server). Devices are sinks (UID = sink name); a global
// tap records the default sink's monitor; a muted tap of processes moves
// their playback streams to a private null sink and records its monitor; an
// aggregate device with a main subdevice adds a playback stream to that sink;
// process objects are client process ids. Main thread only, except the
// registered callback, which runs on the library's thread.
namespace platforma::pulse {

class SprzetPulse final : public SprzetAudio {
public:
    SprzetPulse();
    ~SprzetPulse() override;

    // Where bundle identifiers come from; the stream properties decide for
    // processes the registry does not know.
    void ustawRejestr(RejestrProcesow rejestr) { rejestr_ = std::move(rejestr); }

    std::int32_t utworzTap(const OpisTapu& opis, IdObiektuAudio* tap) override;
    std::int32_t zniszczTap(IdObiektuAudio tap) override;
    std::int32_t formatTapu(IdObiektuAudio tap, FormatStrumienia* format) override;

    std::int32_t domyslneWyjscie(IdObiektuAudio* urzadzenie) override;
    std::int32_t uidUrzadzenia(IdObiektuAudio urzadzenie, std::optional<QString>* uid) override;
    std::int32_t czestotliwoscNominalna(IdObiektuAudio urzadzenie, double* hz) override;
    std::int32_t dzialaGdziekolwiek(IdObiektuAudio urzadzenie, std::uint32_t* dziala) override;
    std::int32_t opoznienieUrzadzenia(IdObiektuAudio urzadzenie, std::uint32_t* klatki) override;
    std::int32_t strumienieWyjscia(IdObiektuAudio urzadzenie,
                                   std::vector<IdObiektuAudio>* strumienie) override;
    std::int32_t opoznienieStrumienia(IdObiektuAudio strumien, std::uint32_t* klatki) override;

    std::int32_t utworzAgregat(const QVariantMap& opis, IdObiektuAudio* agregat) override;
    std::int32_t zniszczAgregat(IdObiektuAudio agregat) override;

    std::int32_t utworzProcedure(IdObiektuAudio agregat, const QString& etykieta,
                                 ProceduraAudio procedura, IdProcedury* id) override;
    std::int32_t uruchomUrzadzenie(IdObiektuAudio agregat, IdProcedury id,
                                   WynikAudio wynik) override;
    std::int32_t zatrzymajUrzadzenie(IdObiektuAudio agregat, IdProcedury id) override;
    std::int32_t zniszczProcedure(IdObiektuAudio agregat, IdProcedury id) override;

    std::int32_t listaProcesow(std::vector<IdObiektuAudio>* procesy) override;
    std::int32_t identyfikatorPakietu(IdObiektuAudio proces,
                                      std::optional<QString>* identyfikator) override;

    std::int32_t sluchajDomyslnegoWyjscia(SluchaczAudio sluchacz) override;
    std::int32_t sluchajListyProcesow(SluchaczAudio sluchacz) override;

    // For tests and measurements: the capture of a running aggregate device.
    const Przechwytywanie* przechwytywanie(IdObiektuAudio agregat) const;
    // The connection and its loop (tests hold its lock to stop the loop's
    // thread as a stopped process would).
    const PetlaPulse& petla() const { return petla_; }
    // Hand-backs of players' streams still under way: stopping a players'
    // capture returns at once and they end on the loop's thread, reported
    // on the main thread later.
    std::size_t oddawane() const { return oddawane_.size(); }
    // The private sink's name of a tap of processes (empty for others).
    QString odbiornikTapu(IdObiektuAudio tap) const;
    // The guardian of the private sinks (tests point it at its program and
    // look at its process).
    Straznik& straznik() { return straznik_; }

    // Tells the process-list listeners (on a later turn of the main loop,
    // one call for a burst) that the list or who is behind it changed: a
    // stream came or went, or the registry learnt a player's process after
    // its stream had appeared.
    void powiadomOProcesach();

private:
    struct Tap;
    struct Agregat;

    std::int32_t polaczenie();
    // Once per new connection: repairs and takes the default sink as known.
    void poPolaczeniu();
    IdObiektuAudio idUrzadzenia(const QString& nazwaOdbiornika);
    const QString* nazwaUrzadzenia(IdObiektuAudio id) const;
    // The sink behind a device id, as the connection's copy knows it.
    std::int32_t odbiornikUrzadzenia(IdObiektuAudio urzadzenie, Odbiornik* o);
    void naZdarzenie(pa_subscription_event_type_t typ, uint32_t indeks);
    void naZmianeSerwera();
    void przeniesDoTapu(IdObiektuAudio tap);
    // The players' streams have moved: the tap's capture stops standing in.
    void przejmij(IdObiektuAudio tap);
    void powiadomOWyjsciu();
    void przywrocZTapu(Tap& t);
    // The moves that give the tap's streams back (each stream and its sink);
    // the tap forgets them.
    std::vector<std::pair<uint32_t, uint32_t>> ruchyPowrotu(Tap& t);
    // Main thread, when a hand-back has ended.
    void poOddaniu(const std::shared_ptr<OddawanieTapu>& oddanie);
    // Before a players' capture stops: their streams go back first, and the
    // capture plays what the private sink rendered until they left it.
    void oddajPrzedZatrzymaniem(Agregat& a);
    // Gives the tap's streams back and unloads its private sink, when the
    // tap belongs to the present connection.
    void zwolnijTap(Tap& t);
    static void naBlok(void* dane, const Blok& blok);

    PetlaPulse petla_;
    // Watches from the first private sink until they are all given back.
    Straznik straznik_;
    RejestrProcesow rejestr_;
    IdObiektuAudio nastepneId_ = 0x40000000;
    IdProcedury nastepnaProcedura_ = 1;
    std::map<IdObiektuAudio, QString> urzadzenia_; // device id -> sink name
    std::map<IdObiektuAudio, std::unique_ptr<Tap>> tapy_;
    std::map<IdObiektuAudio, std::unique_ptr<Agregat>> agregaty_;
    std::vector<SluchaczAudio> sluchaczeWyjscia_;
    std::vector<SluchaczAudio> sluchaczeProcesow_;
    QString ostatniDomyslny_;
    bool procesyCzekaja_ = false;
    bool wyjscieCzeka_ = false;
    uint64_t znanePokolenie_ = 0; // the connection poPolaczeniu last saw
    std::vector<std::shared_ptr<OddawanieTapu>> oddawane_;
};

} // namespace platforma::pulse
