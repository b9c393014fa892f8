#pragma once

// The fixture of the version-check tests: a local HTTPS server, a store in a
// temporary folder, a trusting client and a clock that stands still.

#include "Tandorn/app/Aktualizacje.h"
#include "Tandorn/app/Serwer.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "tests/support/SerwerHttpsTestowy.h"
#include "tests/support/ZegarTestowy.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

inline const QString kWlaczone = QStringLiteral("aktualizacje.wlaczone");
inline const QString kSprawdzono = QStringLiteral("aktualizacje.sprawdzono");
inline const QString kWersja = QStringLiteral("aktualizacje.wersja");
inline const QString kAdres = QStringLiteral("aktualizacje.adres");

inline const QString kStaraWersja = QStringLiteral("1.0.5");
inline const QString kStaryAdres = QStringLiteral("https://tandorn.app/download/1.0.5");

inline OdpowiedzTestowa odpowiedz(int status, QByteArray cialo) {
    return OdpowiedzTestowa::zwykla(status, std::move(cialo));
}

inline QByteArray plik(const char* mac) {
    return QByteArray(R"({"name":"Tandorn","mac":)") + mac + "}";
}

// A check against the local server, on a store in a temporary folder, with a
// clock that stands still until moved.
class AktualizacjeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(CertyfikatTestowy::wspolny().certyfikat.isNull())
            << "openssl could not make the test certificate";
        ASSERT_TRUE(lokalny.isListening());
        ASSERT_TRUE(katalog.isValid());
        otworzMagazyn();
    }

    // The store as the next launch opens it (the previous one writes first).
    void otworzMagazyn() {
        magazyn.reset();
        magazyn = std::make_unique<platforma::MagazynUstawien>(
            katalog.filePath(QStringLiteral("ustawienia.json")));
    }

    std::unique_ptr<Aktualizacje> utworz(std::optional<QUrl> adresPliku = std::nullopt) {
        KonfiguracjaAktualizacji k;
        k.adresPliku = adresPliku.value_or(lokalny.adres()).toString();
        k.domeny = {QStringLiteral("tandorn.app")};
        k.wersjaSystemu = QStringLiteral("14.2.0");
        return std::make_unique<Aktualizacje>(*magazyn, serwer, zegar, k);
    }

    void zapiszStareWydanie() {
        magazyn->setString(kStaraWersja, kWersja);
        magazyn->setString(kStaryAdres, kAdres);
    }

    Wynik sprawdzICzekaj(Aktualizacje& a) {
        std::optional<Wynik> wynik;
        a.sprawdz([&](const Wynik& w) { wynik = w; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return wynik.has_value(); }, 10000));
        return wynik.value_or(Wynik::niedostepny());
    }

    static UstawieniaSerwera ustawieniaSerwera() {
        UstawieniaSerwera u;
        u.bezczynnoscMs = 2000;
        u.dodatkoweCA = {CertyfikatTestowy::wspolny().certyfikat};
        return u;
    }

    QTemporaryDir katalog;
    std::unique_ptr<platforma::MagazynUstawien> magazyn;
    SerwerHttpsTestowy lokalny;
    Serwer serwer{ustawieniaSerwera()};
    ZegarTestowy zegar;
};

inline const Wydanie kStare{kStaraWersja, QUrl(kStaryAdres)};

inline Wydanie wydanie(const char* wersja, const char* adres) {
    return {QString::fromLatin1(wersja), QUrl(QString::fromLatin1(adres))};
}
