/*
 * Plays an audio device in memory, so that tests can script its answers and drive the engine's
 * callback. An operation first passes through wywolanie, which logs its name and may hand back a
 * scripted failure; otherwise the operation answers from settable fields or from the maps of live
 * objects. A callback has to be created and then started before blocks can reach it, either as a
 * finite list through odtworz or in an endless loop through uruchomCiagle. Both run it on a
 * separate thread, and uruchomiona_ holds the id of the started procedure, with 0 for none.
 */
#include "tests/engine/SymulowanySprzet.h"

using namespace platforma;

namespace {

// Memory of one scripted block, built before the device's thread runs it.
struct PamiecBloku {
    // Ownership runs in a chain: bufory points into dane, and lista points into bufory. A copy of
    // a built object would still point at the original's storage.
    std::vector<std::vector<float>> dane;
    std::vector<BuforAudio> bufory;
    ListaBuforow lista;

    void zbuduj(const std::vector<SymulowanySprzet::Bufor>& opis, bool wyjscie) {
        dane.clear();
        bufory.clear();
        for (const auto& b : opis) {
            dane.push_back(b.dane);
            // Only an output buffer with a byte size and no samples is filled: bajty = 4096 gives
            // 4096 / 4 = 1024 floats. An input buffer without samples stays empty.
            if (wyjscie && dane.back().empty() && b.bajty) {
                // An output shape: garbage the callback must overwrite or clear.
                dane.back().assign(*b.bajty / 4, 0.25f);
            }
        }
        for (std::size_t i = 0; i < opis.size(); ++i) {
            BuforAudio a;
            a.kanaly = opis[i].kanaly;
            a.bajty = opis[i].bajty.value_or(static_cast<std::uint32_t>(dane[i].size() * 4));
            a.dane = opis[i].bezDanych ? nullptr : dane[i].data();
            bufory.push_back(a);
        }
        // The list takes its pointer after the last push_back, because growth of bufory could move
        // the array and leave the pointer dangling.
        lista.liczba = static_cast<std::uint32_t>(bufory.size());
        lista.bufory = bufory.data();
    }
};

// The block is borrowed, not owned: it must outlive each wywolaj, since the time stamps passed to
// the callback point straight into it.
struct PamiecWywolania {
    PamiecBloku we, wy;
    const SymulowanySprzet::Blok* blok = nullptr;

    void wywolaj(const ProceduraAudio& p) {
        const auto wsk = [](const std::optional<ZnacznikCzasu>& z) { return z ? &*z : nullptr; };
        p(wsk(blok->teraz), blok->bezWejscia ? nullptr : &we.lista, wsk(blok->czasWejscia),
          blok->bezWyjscia ? nullptr : &wy.lista, wsk(blok->czasWyjscia));
    }
};

} // namespace

SymulowanySprzet::SymulowanySprzet() = default;

SymulowanySprzet::~SymulowanySprzet() {
    // The loop thread uses this object's members, and destroying a std::thread that is still
    // joinable ends the program.
    zatrzymajCiagle();
}

// A new script replaces the earlier one for the same operation, including its remaining count;
// razy = 0 switches the failure off.
void SymulowanySprzet::ustawBlad(const QString& operacja, std::int32_t status, int razy) {
    bledy_[operacja] = Blad{status, razy};
}

std::int32_t SymulowanySprzet::wywolanie(const char* operacja) {
    const QString nazwa = QString::fromLatin1(operacja);
    // Logged before the failure check, so failed calls appear in the list too.
    wywolania.append(nazwa);
    auto it = bledy_.find(nazwa);
    if (it == bledy_.end() || it->second.razy == 0) {
        return 0;
    }
    // With razy = 2, two calls fail and bring the count to 0, and the third succeeds. A negative
    // count is not decremented, so that failure lasts.
    if (it->second.razy > 0) {
        it->second.razy -= 1;
    }
    return it->second.status;
}

void SymulowanySprzet::zmienWyjscie(IdObiektuAudio nowe) {
    // Set before the listeners run, so one that asks for the default output gets the new device.
    wyjscie = nowe;
    // Iterates over a copy, because a listener may register another one and so reallocate the
    // member vector. The newcomer is first called at the next change.
    const auto sluchacze = sluchaczeWyjscia_;
    for (const auto& s : sluchacze) {
        s();
    }
}

void SymulowanySprzet::zmienProcesy() {
    const auto sluchacze = sluchaczeProcesow_;
    for (const auto& s : sluchacze) {
        s();
    }
}

std::vector<std::vector<std::vector<float>>>
SymulowanySprzet::odtworz(const std::vector<Blok>& bloki) {
    std::vector<PamiecWywolania> pamiec(bloki.size());
    // All buffers are built before the thread starts, so an allocation count between the two hooks
    // covers the callback and not this setup.
    for (std::size_t i = 0; i < bloki.size(); ++i) {
        pamiec[i].blok = &bloki[i];
        pamiec[i].we.zbuduj(bloki[i].wejscie, false);
        pamiec[i].wy.zbuduj(bloki[i].wyjscie, true);
    }
    // With nothing started p stays empty: neither callback nor hooks run, and the outputs come
    // back as they were built.
    ProceduraAudio p;
    if (uruchomiona_ != 0) {
        p = procedury_.at(uruchomiona_);
    }
    std::thread watek([&] {
        for (auto& w : pamiec) {
            if (p) {
                if (przedBlokiem) {
                    przedBlokiem();
                }
                w.wywolaj(p);
                if (poBloku) {
                    poBloku();
                }
            }
        }
    });
    watek.join();
    std::vector<std::vector<std::vector<float>>> wyniki;
    for (auto& w : pamiec) {
        wyniki.push_back(w.wy.dane);
    }
    return wyniki;
}

void SymulowanySprzet::uruchomCiagle(Blok blok) {
    // A running loop must be joined first, since assigning to a joinable std::thread ends the
    // program. This also sets stop_, which is why the flag is cleared again before the new thread
    // starts.
    zatrzymajCiagle();
    const ProceduraAudio p = procedury_.at(uruchomiona_);
    stop_ = false;
    // The thread owns its copies of the callback and the block. Buffers are built once and reused,
    // so from the second pass on the output holds what the previous pass left.
    watek_ = std::thread([this, p, blok = std::move(blok)] {
        PamiecWywolania w;
        w.blok = &blok;
        w.we.zbuduj(blok.wejscie, false);
        w.wy.zbuduj(blok.wyjscie, true);
        while (!stop_.load(std::memory_order_relaxed)) {
            w.wywolaj(p);
            // Restarting does not reset the count, so progress is measured as a difference between
            // two readings.
            ciagle_.fetch_add(1, std::memory_order_relaxed);
        }
    });
}

// Harmless when no loop is running. It must not be called from the callback, as a thread cannot
// join itself.
void SymulowanySprzet::zatrzymajCiagle() {
    stop_ = true;
    if (watek_.joinable()) {
        watek_.join();
    }
}

std::int32_t SymulowanySprzet::utworzTap(const OpisTapu& opis, IdObiektuAudio* tap) {
    // Stored before the failure check, so a refused attempt leaves its description as well. Taps,
    // aggregates and procedures draw ids from one counter, so they do not share an id.
    tapy.push_back(opis);
    if (const std::int32_t st = wywolanie("utworzTap")) {
        return st;
    }
    *tap = nastepneId_++;
    tapyZywe_[*tap] = opis.rodzaj == OpisTapu::Rodzaj::MiksProcesow;
    return 0;
}

std::int32_t SymulowanySprzet::zniszczTap(IdObiektuAudio tap) {
    if (const std::int32_t st = wywolanie("zniszczTap")) {
        return st;
    }
    // Destroying an unknown tap, or the same one twice, erases nothing and gives zlyObiekt. A
    // scripted failure above leaves the tap alive.
    return tapyZywe_.erase(tap) == 1 ? 0 : StatusAudio::zlyObiekt;
}

std::int32_t SymulowanySprzet::formatTapu(IdObiektuAudio tap, FormatStrumienia* format) {
    if (const std::int32_t st = wywolanie("formatTapu")) {
        return st;
    }
    auto it = tapyZywe_.find(tap);
    if (it == tapyZywe_.end()) {
        return StatusAudio::zlyObiekt;
    }
    *format = it->second ? formatMiksu : formatGlobalny;
    return 0;
}

std::int32_t SymulowanySprzet::domyslneWyjscie(IdObiektuAudio* urzadzenie) {
    if (const std::int32_t st = wywolanie("domyslneWyjscie")) {
        return st;
    }
    *urzadzenie = wyjscie;
    return 0;
}

std::int32_t SymulowanySprzet::uidUrzadzenia(IdObiektuAudio urzadzenie,
                                             std::optional<QString>* uid) {
    if (const std::int32_t st = wywolanie("uidUrzadzenia")) {
        return st;
    }
    // A known device without a uid succeeds with an empty optional; only an id missing from the
    // map is an error.
    auto it = uidy.find(urzadzenie);
    if (it == uidy.end()) {
        return StatusAudio::zlyObiekt;
    }
    *uid = it->second;
    return 0;
}

std::int32_t SymulowanySprzet::czestotliwoscNominalna(IdObiektuAudio urzadzenie, double* hz) {
    if (const std::int32_t st = wywolanie("czestotliwoscNominalna")) {
        return st;
    }
    *hz = urzadzenie == wyjscie ? czestotliwoscWyjscia : czestotliwoscAgregatu;
    return 0;
}

std::int32_t SymulowanySprzet::dzialaGdziekolwiek(IdObiektuAudio, std::uint32_t* dziala) {
    if (const std::int32_t st = wywolanie("dzialaGdziekolwiek")) {
        return st;
    }
    *dziala = gra;
    return 0;
}

std::int32_t SymulowanySprzet::opoznienieUrzadzenia(IdObiektuAudio, std::uint32_t* klatki) {
    if (const std::int32_t st = wywolanie("opoznienieUrzadzenia")) {
        return st;
    }
    *klatki = klatkiWyjscia;
    return 0;
}

std::int32_t SymulowanySprzet::strumienieWyjscia(IdObiektuAudio,
                                                 std::vector<IdObiektuAudio>* wynik) {
    if (const std::int32_t st = wywolanie("strumienieWyjscia")) {
        return st;
    }
    *wynik = strumienie;
    return 0;
}

std::int32_t SymulowanySprzet::opoznienieStrumienia(IdObiektuAudio, std::uint32_t* klatki) {
    if (const std::int32_t st = wywolanie("opoznienieStrumienia")) {
        return st;
    }
    *klatki = klatkiStrumienia;
    return 0;
}

std::int32_t SymulowanySprzet::utworzAgregat(const QVariantMap& opis, IdObiektuAudio* agregat) {
    agregaty.push_back(opis);
    if (const std::int32_t st = wywolanie("utworzAgregat")) {
        return st;
    }
    *agregat = nastepneId_++;
    agregatyZywe_.push_back(*agregat);
    return 0;
}

std::int32_t SymulowanySprzet::zniszczAgregat(IdObiektuAudio agregat) {
    if (const std::int32_t st = wywolanie("zniszczAgregat")) {
        return st;
    }
    return std::erase(agregatyZywe_, agregat) == 1 ? 0 : StatusAudio::zlyObiekt;
}

std::int32_t SymulowanySprzet::utworzProcedure(IdObiektuAudio, const QString& etykieta,
                                               ProceduraAudio procedura, IdProcedury* id) {
    etykiety.append(etykieta);
    if (const std::int32_t st = wywolanie("utworzProcedure")) {
        return st;
    }
    *id = nastepneId_++;
    procedury_[*id] = std::move(procedura);
    return 0;
}

std::int32_t SymulowanySprzet::uruchomUrzadzenie(IdObiektuAudio, IdProcedury id, WynikAudio wynik) {
    if (const std::int32_t st = wywolanie("uruchomUrzadzenie")) {
        return st;
    }
    // Only one procedure counts as started, and a later start replaces it. Returning 0 means the
    // start was accepted; its outcome goes to wynik when the test calls zglosStart.
    uruchomiona_ = id;
    starty_.emplace_back(id, std::move(wynik));
    return 0;
}

void SymulowanySprzet::zglosStart(std::int32_t status, std::optional<std::size_t> ktory) {
    // Entries stay after a stop, so start numbers remain stable. Before any start, size() - 1
    // wraps to a huge index and at() throws.
    const auto& [id, wynik] = starty_.at(ktory.value_or(starty_.size() - 1));
    // A late failure stops the device only if that start's procedure is still the current one: if
    // start 0 used procedure 101 and 103 runs now, failing start 0 leaves 103 running.
    if (status != 0 && uruchomiona_ == id) {
        zatrzymajCiagle();
        uruchomiona_ = 0;
    }
    if (wynik) {
        wynik(status);
    }
}

std::int32_t SymulowanySprzet::zatrzymajUrzadzenie(IdObiektuAudio, IdProcedury id) {
    // Joined before the scripted failure is considered, so even a refused stop ends the continuous
    // loop, while uruchomiona_ keeps its value.
    zatrzymajCiagle();
    if (const std::int32_t st = wywolanie("zatrzymajUrzadzenie")) {
        return st;
    }
    if (uruchomiona_ == id) {
        uruchomiona_ = 0;
    }
    return 0;
}

std::int32_t SymulowanySprzet::zniszczProcedure(IdObiektuAudio, IdProcedury id) {
    if (const std::int32_t st = wywolanie("zniszczProcedure")) {
        return st;
    }
    // The started id is not cleared here, so stop the device first; otherwise the next odtworz
    // looks up an erased id and at() throws.
    return procedury_.erase(id) == 1 ? 0 : StatusAudio::zlyObiekt;
}

std::int32_t SymulowanySprzet::listaProcesow(std::vector<IdObiektuAudio>* wynik) {
    if (const std::int32_t st = wywolanie("listaProcesow")) {
        return st;
    }
    wynik->clear();
    // Ids come out in ascending order, because procesy is a std::map.
    for (const auto& [id, pakiet] : procesy) {
        wynik->push_back(id);
    }
    return 0;
}

std::int32_t SymulowanySprzet::identyfikatorPakietu(IdObiektuAudio proces,
                                                    std::optional<QString>* identyfikator) {
    if (const std::int32_t st = wywolanie("identyfikatorPakietu")) {
        return st;
    }
    // A process listed without an identifier succeeds with an empty optional, unlike an unknown
    // process, which gives zlyObiekt.
    auto it = procesy.find(proces);
    if (it == procesy.end()) {
        return StatusAudio::zlyObiekt;
    }
    *identyfikator = it->second;
    return 0;
}

std::int32_t SymulowanySprzet::sluchajDomyslnegoWyjscia(SluchaczAudio sluchacz) {
    wywolanie("sluchajDomyslnegoWyjscia");
    // Listeners add up and are called in registration order by zmienWyjscie; registering does not
    // call them.
    sluchaczeWyjscia_.push_back(std::move(sluchacz));
    return 0;
}

std::int32_t SymulowanySprzet::sluchajListyProcesow(SluchaczAudio sluchacz) {
    wywolanie("sluchajListyProcesow");
    sluchaczeProcesow_.push_back(std::move(sluchacz));
    return 0;
}
