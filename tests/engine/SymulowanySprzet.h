#pragma once

#include "Tandorn/platform/SprzetAudio.h"

#include <QStringList>

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <vector>

// A simulated audio hardware for the engine's tests: any operation can fail
// with a chosen status, formats, processes, devices and latencies are
// settable, listeners fire on demand, and the registered callback is driven
// from the device's own thread with scripted blocks (or, in the continuous
// mode, at full speed until the device stops). Installs itself as the
// hardware in force while it lives.
class SymulowanySprzet final : public platforma::SprzetAudio {
public:
    // One buffer of a scripted block: interleaved samples, or a shape only
    // (output). `bezDanych` gives a null data pointer; `bajty` overrides the
    // byte size (else samples × 4).
    struct Bufor {
        std::uint32_t kanaly = 1;
        std::vector<float> dane;
        bool bezDanych = false;
        std::optional<std::uint32_t> bajty;
    };
    struct Blok {
        bool bezWejscia = false; // null input list
        std::vector<Bufor> wejscie;
        bool bezWyjscia = false; // null output list
        std::vector<Bufor> wyjscie;
        std::optional<platforma::ZnacznikCzasu> teraz, czasWejscia, czasWyjscia;
    };

    SymulowanySprzet();
    ~SymulowanySprzet() override;

    // --- scripting ---
    // The next `razy` calls of the operation (by its method name, e.g.
    // "utworzAgregat") fail with `status`; -1 = every call.
    void ustawBlad(const QString& operacja, std::int32_t status, int razy = -1);
    platforma::FormatStrumienia formatGlobalny{48000, platforma::FormatStrumienia::flagaFloat, 32,
                                               2};
    platforma::FormatStrumienia formatMiksu{48000, platforma::FormatStrumienia::flagaFloat, 32, 2};
    std::map<platforma::IdObiektuAudio, std::optional<QString>> procesy;
    platforma::IdObiektuAudio wyjscie = 40;
    std::map<platforma::IdObiektuAudio, std::optional<QString>> uidy{
        {40, QStringLiteral("glosniki")}, {41, QStringLiteral("sluchawki")}};
    double czestotliwoscWyjscia = 48000;
    double czestotliwoscAgregatu = 48000;
    std::uint32_t klatkiWyjscia = 480;
    std::vector<platforma::IdObiektuAudio> strumienie{90};
    std::uint32_t klatkiStrumienia = 96;
    std::uint32_t gra = 0;

    // Changes the default output and fires its listeners (main thread).
    void zmienWyjscie(platforma::IdObiektuAudio nowe);
    // Fires the process-list listeners (main thread).
    void zmienProcesy();
    // Reports the outcome of the device's start number `ktory` (from 0, in
    // call order; the latest when absent), as a server answering later does
    // (also for a start stopped since, which the real layer never reports);
    // a failure stops that start's device first.
    void zglosStart(std::int32_t status, std::optional<std::size_t> ktory = std::nullopt);
    std::size_t startow() const { return starty_.size(); }

    // Runs the blocks on the device's thread through the started callback,
    // one after another, and waits for them. Gives each block's output
    // buffers as they were left.
    std::vector<std::vector<std::vector<float>>> odtworz(const std::vector<Blok>& bloki);
    // Continuous mode: the block again and again at full speed from the
    // device's thread, until zatrzymajCiagle or the device stops.
    void uruchomCiagle(Blok blok);
    void zatrzymajCiagle();
    std::uint64_t blokowCiaglych() const { return ciagle_.load(); }
    // Called on the device's thread right before and after each scripted
    // block of odtworz (allocation counting).
    std::function<void()> przedBlokiem, poBloku;

    // --- what happened ---
    QStringList wywolania;                 // operations in call order
    std::vector<platforma::OpisTapu> tapy; // every tap description
    std::vector<QVariantMap> agregaty;     // every aggregate description
    QStringList etykiety;                  // callback thread labels
    int zyjaceTapy() const { return static_cast<int>(tapyZywe_.size()); }
    int zyjaceAgregaty() const { return static_cast<int>(agregatyZywe_.size()); }
    int zyjaceProcedury() const { return static_cast<int>(procedury_.size()); }
    bool dziala() const { return uruchomiona_ != 0; }
    int sluchaczyWyjscia() const { return static_cast<int>(sluchaczeWyjscia_.size()); }
    int sluchaczyProcesow() const { return static_cast<int>(sluchaczeProcesow_.size()); }

    // --- SprzetAudio ---
    std::int32_t utworzTap(const platforma::OpisTapu& opis,
                           platforma::IdObiektuAudio* tap) override;
    std::int32_t zniszczTap(platforma::IdObiektuAudio tap) override;
    std::int32_t formatTapu(platforma::IdObiektuAudio tap,
                            platforma::FormatStrumienia* format) override;
    std::int32_t domyslneWyjscie(platforma::IdObiektuAudio* urzadzenie) override;
    std::int32_t uidUrzadzenia(platforma::IdObiektuAudio urzadzenie,
                               std::optional<QString>* uid) override;
    std::int32_t czestotliwoscNominalna(platforma::IdObiektuAudio urzadzenie, double* hz) override;
    std::int32_t dzialaGdziekolwiek(platforma::IdObiektuAudio urzadzenie,
                                    std::uint32_t* dziala) override;
    std::int32_t opoznienieUrzadzenia(platforma::IdObiektuAudio urzadzenie,
                                      std::uint32_t* klatki) override;
    std::int32_t strumienieWyjscia(platforma::IdObiektuAudio urzadzenie,
                                   std::vector<platforma::IdObiektuAudio>* wynik) override;
    std::int32_t opoznienieStrumienia(platforma::IdObiektuAudio strumien,
                                      std::uint32_t* klatki) override;
    std::int32_t utworzAgregat(const QVariantMap& opis,
                               platforma::IdObiektuAudio* agregat) override;
    std::int32_t zniszczAgregat(platforma::IdObiektuAudio agregat) override;
    std::int32_t utworzProcedure(platforma::IdObiektuAudio agregat, const QString& etykieta,
                                 platforma::ProceduraAudio procedura,
                                 platforma::IdProcedury* id) override;
    std::int32_t uruchomUrzadzenie(platforma::IdObiektuAudio agregat, platforma::IdProcedury id,
                                   platforma::WynikAudio wynik) override;
    std::int32_t zatrzymajUrzadzenie(platforma::IdObiektuAudio agregat,
                                     platforma::IdProcedury id) override;
    std::int32_t zniszczProcedure(platforma::IdObiektuAudio agregat,
                                  platforma::IdProcedury id) override;
    std::int32_t listaProcesow(std::vector<platforma::IdObiektuAudio>* wynik) override;
    std::int32_t identyfikatorPakietu(platforma::IdObiektuAudio proces,
                                      std::optional<QString>* identyfikator) override;
    std::int32_t sluchajDomyslnegoWyjscia(platforma::SluchaczAudio sluchacz) override;
    std::int32_t sluchajListyProcesow(platforma::SluchaczAudio sluchacz) override;

private:
    // Records the call; the scripted failure status or 0.
    std::int32_t wywolanie(const char* operacja);

    struct Blad {
        std::int32_t status;
        int razy;
    };
    std::map<QString, Blad> bledy_;
    platforma::IdObiektuAudio nastepneId_ = 100;
    std::map<platforma::IdObiektuAudio, bool> tapyZywe_; // id → is a mixdown of processes
    std::vector<platforma::IdObiektuAudio> agregatyZywe_;
    std::map<platforma::IdProcedury, platforma::ProceduraAudio> procedury_;
    platforma::IdProcedury uruchomiona_ = 0;
    // Each start's procedure and where its outcome goes.
    std::vector<std::pair<platforma::IdProcedury, platforma::WynikAudio>> starty_;
    std::vector<platforma::SluchaczAudio> sluchaczeWyjscia_;
    std::vector<platforma::SluchaczAudio> sluchaczeProcesow_;

    std::thread watek_;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint64_t> ciagle_{0};
};
