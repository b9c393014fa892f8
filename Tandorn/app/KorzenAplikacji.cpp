/*
 * Builds the application's objects in member order, each from those before it. The Linux
 * constructor delegates to the general one, then adds the signal handling.
 */
#include "Tandorn/app/KorzenAplikacji.h"

#include "Tandorn/app/PlatformaLinux.h"

#include <QCoreApplication>

KorzenAplikacji::KorzenAplikacji()
    : KorzenAplikacji(std::make_unique<PlatformaLinux>(),
                      platforma::MagazynUstawien::sciezkaStandardowa()) {
    // By now the delegated constructor has finished, so the handler can use `magazyn_`. Being the
    // last member, the handler is destroyed first, before the store it writes; the general
    // constructor leaves it null.
    sygnaly_ = std::make_unique<platforma::SygnalyZakonczenia>([this](int) {
        magazyn_.zapiszPrzedZakonczeniem();
        QCoreApplication::quit();
    });
}

KorzenAplikacji::KorzenAplikacji(std::unique_ptr<Platforma> platforma, const QString& plikUstawien,
                                 UstawieniaSerwera ustawieniaSerwera,
                                 KonfiguracjaAktualizacji konfiguracja)
    : platforma_(std::move(platforma)), magazyn_(plikUstawien, platforma_->uslugi().zegar),
      ustawienia_(magazyn_), serwer_(std::move(ustawieniaSerwera)),
      silnik_(platforma_->sprzet(), platforma_->uslugi().zegar), silnikStanu_(silnik_),
      stan_(ustawienia_, silnikStanu_, platforma_->uslugi()),
      aktualizacje_(magazyn_, serwer_, platforma_->uslugi().zegar, std::move(konfiguracja)) {}

KorzenAplikacji::~KorzenAplikacji() = default;
