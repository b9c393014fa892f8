/*
 * Checks what one finished check does with the server's answer: the result handed to the callback,
 * the release known afterwards, and what is stored. Each case sets lokalny.odpowiedz first, builds
 * a checker and runs it through sprawdzICzekaj, which returns once the callback has delivered a
 * result. An answer, whatever its status, records the time; a failed transfer records nothing. The
 * rules for download addresses are also tested alone, and the last tests use their own
 * configuration to cover a system version that is empty or not a number.
 */
#include "tests/app/ProbaAktualizacji.h"

#include <gtest/gtest.h>

namespace {

// Rows are filled by position, so the field order matters. Result and known release are separate
// because Wynik::niedostepny() can go with either a withdrawn or a kept release.
struct Przypadek {
    const char* nazwa;
    OdpowiedzTestowa odpowiedz;
    Wynik wynik;
    // The known release afterwards; the stored one stays when the answer is
    // not a readable file with a "mac" entry.
    std::optional<Wydanie> dostepna;
};

// The outcomes fall into two groups. A readable "mac" entry replaces what was known: 1.2.0 becomes
// the release if its address and minimum system are accepted, otherwise the stored 1.0.5 is
// withdrawn. An error status, an unreadable body or a field of the wrong type leaves 1.0.5 in
// place. For the minimum system, 14.2 is met and 14.2.1 is not.
TEST_F(AktualizacjeTest, EachAnswerDecidesTheKnownRelease) {
    const Wydanie glowna = wydanie("1.2.0", "https://tandorn.app/download/1.2.0");
    const Wydanie poddomena = wydanie("1.2.0", "https://dl.tandorn.app/Tandorn-1.2.0.tar.gz");
    const Przypadek przypadki[] = {
        {"current version",
         odpowiedz(200,
                   plik(R"({"version":"1.0.1","url":"https://tandorn.app/x","min_macos":"11"})")),
         Wynik::aktualna(), std::nullopt},
        {"older version",
         odpowiedz(200, plik(R"({"version":"1.0.0","url":"https://tandorn.app/x"})")),
         Wynik::aktualna(), std::nullopt},
        {"newer on the maker's domain",
         odpowiedz(
             200,
             plik(
                 R"({"version":"1.2.0","url":"https://tandorn.app/download/1.2.0","min_macos":"14.2"})")),
         Wynik::nowsza(glowna), glowna},
        {"newer on a subdomain",
         odpowiedz(
             200,
             plik(
                 R"({"version":"1.2.0","url":"https://dl.tandorn.app/Tandorn-1.2.0.tar.gz","min_macos":null})")),
         Wynik::nowsza(poddomena), poddomena},
        {"newer on a foreign domain",
         odpowiedz(200, plik(R"({"version":"1.2.0","url":"https://tandorn.app.example.com/x"})")),
         Wynik::niedostepny(), std::nullopt},
        {"newer on a look-alike domain",
         odpowiedz(200, plik(R"({"version":"1.2.0","url":"https://eviltandorn.app/x"})")),
         Wynik::niedostepny(), std::nullopt},
        {"newer over http",
         odpowiedz(200, plik(R"({"version":"1.2.0","url":"http://tandorn.app/x"})")),
         Wynik::niedostepny(), std::nullopt},
        {"newer without url", odpowiedz(200, plik(R"({"version":"1.2.0","min_macos":"11"})")),
         Wynik::niedostepny(), std::nullopt},
        {"newer for a newer system",
         odpowiedz(200,
                   plik(R"({"version":"1.2.0","url":"https://tandorn.app/x","min_macos":"15"})")),
         Wynik::zaStarySystem(QStringLiteral("15")), std::nullopt},
        {"newer for a newer patch of the system",
         odpowiedz(
             200,
             plik(R"({"version":"1.2.0","url":"https://tandorn.app/x","min_macos":"14.2.1"})")),
         Wynik::zaStarySystem(QStringLiteral("14.2.1")), std::nullopt},
        {"no entry for this platform", odpowiedz(200, R"({"win":{"version":"9"}})"),
         Wynik::niedostepny(), kStare},
        {"entry null", odpowiedz(200, R"({"mac":null})"), Wynik::niedostepny(), kStare},
        {"version not a text",
         odpowiedz(200, plik(R"({"version":2,"url":"https://tandorn.app/x"})")),
         Wynik::niedostepny(), kStare},
        {"url not a text",
         odpowiedz(200, plik(R"({"version":"2","url":["https://tandorn.app/x"]})")),
         Wynik::niedostepny(), kStare},
        {"not JSON", odpowiedz(200, "<html>maintenance</html>"), Wynik::niedostepny(), kStare},
        {"JSON array", odpowiedz(200, "[]"), Wynik::niedostepny(), kStare},
        {"404 with an error body", odpowiedz(404, R"({"error":"gone"})"), Wynik::niedostepny(),
         kStare},
        {"500 with an error body", odpowiedz(500, R"({"error":"down"})"), Wynik::niedostepny(),
         kStare},
        {"500 without a body", odpowiedz(500, ""), Wynik::niedostepny(), kStare},
        {"a body of 1 MB", odpowiedz(200, QByteArray(1024 * 1024, ' ')), Wynik::niedostepny(),
         kStare},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        zapiszStareWydanie();
        // Without the stored time the new checker starts as one that has never had an answer, so
        // the time found below must come from this round.
        magazyn->removeObjectForKey(kSprawdzono);
        // Gives each round its own time: 60 s after the start, then 120 s, and so on. A time kept
        // from an earlier round would not match.
        zegar.przesun(60);
        lokalny.odpowiedz = p.odpowiedz;
        auto a = utworz();
        a->wczytaj();
        // Needed for the rows that expect no release: they prove a withdrawal only if 1.0.5 was
        // known before the check.
        ASSERT_EQ(a->dostepna(), kStare);

        EXPECT_EQ(sprawdzICzekaj(*a), p.wynik);
        EXPECT_EQ(a->dostepna(), p.dostepna);
        EXPECT_FALSE(a->trwa());
        // Every answer counts as answered.
        EXPECT_EQ(a->sprawdzono(), zegar.teraz());
        EXPECT_EQ(magazyn->dateForKey(kSprawdzono), zegar.teraz());
        // The store must agree with memory. When the release is withdrawn both keys are gone, so
        // the next start cannot bring it back.
        EXPECT_EQ(magazyn->stringForKey(kWersja),
                  p.dostepna ? std::optional(p.dostepna->wersja) : std::nullopt);
        EXPECT_EQ(magazyn->stringForKey(kAdres),
                  p.dostepna ? std::optional(p.dostepna->adres.toString()) : std::nullopt);
    }
}

TEST_F(AktualizacjeTest, SendsOnePlainGetWithItsHeaders) {
    lokalny.odpowiedz = odpowiedz(200, plik(R"({"version":"1.0.1"})"));
    auto a = utworz();
    EXPECT_EQ(sprawdzICzekaj(*a), Wynik::aktualna());
    ASSERT_EQ(lokalny.zadania.size(), 1);
    const QByteArray& glowa = lokalny.zadania[0];
    // The head is compared as raw bytes. The line breaks on both sides of each header below pin
    // its whole value, so a longer User-Agent would fail.
    EXPECT_TRUE(glowa.startsWith("GET /version.json HTTP/1.1\r\n")) << glowa.constData();
    EXPECT_TRUE(glowa.contains("\r\nUser-Agent: Tandorn\r\n")) << glowa.constData();
    EXPECT_TRUE(glowa.contains("\r\nAccept: application/json\r\n")) << glowa.constData();
    EXPECT_TRUE(glowa.contains("\r\nAccept-Language: en\r\n")) << glowa.constData();
    // Header names ignore case, hence the lower-casing before the search.
    EXPECT_FALSE(glowa.toLower().contains("cookie"));
}

// No answer means no recorded time, so the check stays due and the stored release stays known.
// This separates a dead network from a server that answers with 500.
TEST_F(AktualizacjeTest, AFailedTransferRecordsNothing) {
    zapiszStareWydanie();
    const struct {
        const char* nazwa;
        bool zamkniety;
    } przypadki[] = {{"closed port", true}, {"stalled server", false}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // The silent mode matters only for the stalled case; in the other one the port is changed
        // and the local server is not reached.
        lokalny.odpowiedz.tryb = OdpowiedzTestowa::Tryb::milczy;
        QUrl adres = lokalny.adres();
        if (p.zamkniety) {
            adres.setPort(SerwerHttpsTestowy::zamknietyPort());
        }
        auto a = utworz(adres);
        a->wczytaj();
        EXPECT_EQ(sprawdzICzekaj(*a), Wynik::brakSieci());
        EXPECT_FALSE(a->sprawdzono().has_value());
        EXPECT_FALSE(magazyn->objectForKey(kSprawdzono).isValid());
        EXPECT_EQ(a->dostepna(), kStare);
        EXPECT_EQ(magazyn->stringForKey(kWersja), kStaraWersja);
        EXPECT_FALSE(a->trwa());
    }
}

TEST(AktualizacjeAdresy, AcceptsTheMakersDomainsAndTheirSubdomains) {
    const QStringList domeny{QStringLiteral("tandorn.app")};
    const struct {
        const char* tekst;
        bool przyjety;
    } przypadki[] = {
        {"https://tandorn.app/x", true},
        {"https://dl.tandorn.app/x", true},
        {"https://a.b.TANDORN.app/x", true},
        {"HTTPS://Tandorn.App/x", true},
        {"https://tandorn.app:8443/x", true},
        {"http://tandorn.app/x", false},
        {"https://eviltandorn.app/x", false},
        {"https://tandorn.app.example.com/x", false},
        {"https://example.com/tandorn.app", false},
        {"https://tandorn.app@example.com/x", false},
        {"https://app/x", false},
        {"tandorn.app/x", false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        EXPECT_EQ(Aktualizacje::adresPobrania(QString::fromLatin1(p.tekst), domeny).has_value(),
                  p.przyjety);
    }
}

} // namespace

TEST_F(AktualizacjeTest, OnLinuxAMacosMinimumIsMetButStillValidated) {
    // Debian 12 once read as "12.0.0" and withdrew a release needing 14.2.
    const KonfiguracjaAktualizacji linux = KonfiguracjaAktualizacji::domyslna();
    EXPECT_TRUE(linux.wersjaSystemu.isEmpty());
    // Only the file's address is replaced; the accepted domains and the empty system version stay
    // those of the default configuration.
    KonfiguracjaAktualizacji k = linux;
    k.adresPliku = lokalny.adres().toString();
    Aktualizacje a(*magazyn, serwer, zegar, k);
    const Wydanie nowe{QStringLiteral("1.2.0"), QUrl(QStringLiteral("https://tandorn.app/x"))};
    for (const char* tresc :
         {R"({"version":"1.2.0","url":"https://tandorn.app/x","min_macos":"14.2"})",
          R"({"version":"1.2.0","url":"https://tandorn.app/x","min_macos":"99"})"}) {
        // The clock stands still between these checks, yet each one runs: the daily limit binds
        // takt, not sprawdz. With an empty system version even a minimum of 99 is met.
        lokalny.odpowiedz = odpowiedz(200, plik(tresc));
        EXPECT_EQ(sprawdzICzekaj(a), Wynik::nowsza(nowe)) << tresc;
    }
    // A minimum that is not a text still makes the file unreadable.
    lokalny.odpowiedz =
        odpowiedz(200, plik(R"({"version":"1.2.0","url":"https://tandorn.app/x","min_macos":14})"));
    EXPECT_EQ(sprawdzICzekaj(a), Wynik::niedostepny());
}

// The same file with minimum 15 gives zaStarySystem when the system version is known to be lower.
// Here the version text holds no number, and the release is offered instead of withheld.
TEST_F(AktualizacjeTest, AnUnknownSystemVersionDoesNotHideARelease) {
    lokalny.odpowiedz = odpowiedz(
        200, plik(R"({"version":"1.2.0","url":"https://tandorn.app/x","min_macos":"15"})"));
    KonfiguracjaAktualizacji k;
    k.adresPliku = lokalny.adres().toString();
    k.domeny = {QStringLiteral("tandorn.app")};
    k.wersjaSystemu = wersjaKropkowana(QStringLiteral("unknown"));
    Aktualizacje a(*magazyn, serwer, zegar, k);
    const Wydanie nowe{QStringLiteral("1.2.0"), QUrl(QStringLiteral("https://tandorn.app/x"))};
    EXPECT_EQ(sprawdzICzekaj(a), Wynik::nowsza(nowe));
    EXPECT_EQ(a.dostepna(), nowe);
}
