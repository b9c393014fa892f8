#pragma once

#include "Tandorn/platform/UruchamiaczSkryptow.h"
#include "Tandorn/platform/mpris/AdresyOdtwarzaczy.h"
#include "Tandorn/platform/mpris/PlikOkladki.h"
#include "Tandorn/platform/mpris/RozpoznanieSkryptu.h"

#include <QDBusConnection>

#include <memory>

// The script runner on Linux: carries out the system's fixed player scripts
// and one-line commands on the MPRIS players the registry addresses, over a
// private session-bus connection of its own that the script thread can use.
namespace platforma::mpris {

class UruchamiaczMpris final : public UruchamiaczSkryptow {
public:
    explicit UruchamiaczMpris(std::shared_ptr<const AdresyOdtwarzaczy> adresy);
    ~UruchamiaczMpris() override;
    UruchamiaczMpris(const UruchamiaczMpris&) = delete;
    UruchamiaczMpris& operator=(const UruchamiaczMpris&) = delete;

    std::unique_ptr<Skrypt> utworz(const QString& zrodlo) override;

    // Carries out one recognised operation; blocks the calling thread for at
    // most a few bounded requests.
    WynikWykonania wykonaj(const OperacjaSkryptu& operacja);

private:
    QDBusConnection polaczenie();
    // The unique name owning the role's addressed bus name, or an error number.
    std::pair<QString, int> wlasciciel(Rola rola);

    std::shared_ptr<const AdresyOdtwarzaczy> adresy_;
    const QString nazwaPolaczenia_;
    bool polaczono_ = false;
    // The artwork file read last (covers are read on one thread, the script thread).
    OstatniaOkladka okladki_;
};

} // namespace platforma::mpris
