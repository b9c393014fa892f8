/*
 * Tests the update checker from end to end: a real HTTPS client, serwer, talks to the local
 * server, lokalny, and results land in a settings file in a temporary folder. A test sets the
 * prepared answer and the stored keys, builds a checker with utworz, starts a check by sprawdz,
 * takt or start, and then lets czekajNa wait for the outcome. State is verified twice, in the
 * checker and in the store, since the two must agree after an answer. Time stands still unless
 * zegar is moved, which is what allows exact comparisons of times.
 */
#include "Tandorn/app/Aktualizacje.h"
#include "Tandorn/app/Serwer.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "tests/app/SerwerTestowy.h"
#include "tests/support/ZegarTestowy.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The tests read and write these keys directly, so each must match the key the checker uses,
// letter for letter. With a different key the tests would prepare values the checker never sees.
const QString kWlaczone = QStringLiteral("aktualizacje.wlaczone");
const QString kSprawdzono = QStringLiteral("aktualizacje.sprawdzono");
const QString kWersja = QStringLiteral("aktualizacje.wersja");
const QString kAdres = QStringLiteral("aktualizacje.adres");

// Lies between the versions used in the tests: newer than the running 1.0.1, so it can be
// restored, and older than the 1.2.0 that answers offer.
const QString kStaraWersja = QStringLiteral("1.0.5");
const QString kStaryAdres = QStringLiteral("https://tandorn.app/download/1.0.5");

// Starts from a fresh OdpowiedzTestowa, so assigning the result to lokalny.odpowiedz also puts
// tryb back to its default.
OdpowiedzTestowa odpowiedz(int status, QByteArray cialo) {
    OdpowiedzTestowa o;
    o.status = status;
    o.cialo = std::move(cialo);
    return o;
}

// Wraps the text, unescaped, as the value of "mac", so it must be valid JSON by itself. For
// example {"version":"1.0.1"} becomes {"name":"Tandorn","mac":{"version":"1.0.1"}}.
QByteArray plik(const char* mac) {
    return QByteArray(R"({"name":"Tandorn","mac":)") + mac + "}";
}

// A check against the local server, on a store in a temporary folder, with a
// clock that stands still until moved.
class AktualizacjeTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body. The members were built before this
    // runs, so a missing certificate or a server that does not listen is reported here and not as
    // a puzzling network error later. The store comes last because it needs a valid folder.
    void SetUp() override {
        ASSERT_FALSE(CertyfikatTestowy::wspolny().certyfikat.isNull())
            << "openssl could not make the test certificate";
        ASSERT_TRUE(lokalny.isListening());
        ASSERT_TRUE(katalog.isValid());
        otworzMagazyn();
    }

    // Called a second time, it stands for a restart of the program: the new store is built from
    // the same file before the old one is destroyed, so it sees only what has already been
    // written. Build checkers after this call, as earlier ones were given the store that is
    // replaced here.
    void otworzMagazyn() {
        magazyn = std::make_unique<platforma::MagazynUstawien>(
            katalog.filePath(QStringLiteral("ustawienia.json")));
    }

    // Without an argument the checker asks the local server. It works on the fixture's store and
    // client, so it must not outlive the fixture; the tests keep it in a local variable.
    std::unique_ptr<Aktualizacje> utworz(std::optional<QUrl> adresPliku = std::nullopt) {
        KonfiguracjaAktualizacji k;
        k.adresPliku = adresPliku.value_or(lokalny.adres()).toString();
        k.domeny = {QStringLiteral("tandorn.app")};
        // Decides the min_macos cases: 14.2 is met, while 14.2.1 and 15 are not.
        k.wersjaSystemu = QStringLiteral("14.2.0");
        return std::make_unique<Aktualizacje>(*magazyn, serwer, k);
    }

    // Touches the store only; a checker learns of the release through wczytaj or start. No time of
    // a last check is written, so a check stays due.
    void zapiszStareWydanie() {
        // The value comes first and the key second, in setString as in setBool and setObject.
        magazyn->setString(kStaraWersja, kWersja);
        magazyn->setString(kStaryAdres, kAdres);
    }

    Wynik sprawdzICzekaj(Aktualizacje& a) {
        std::optional<Wynik> wynik;
        // The callback may run inside this call, as it does when another check is in flight, or
        // later from the event loop. The wait below covers both.
        a.sprawdz([&](const Wynik& w) { wynik = w; });
        // EXPECT and not ASSERT, because ASSERT can only be used in a function returning void.
        // After a timeout the failure is noted and the fallback below avoids reading an empty
        // optional.
        EXPECT_TRUE(czekajNa([&] { return wynik.has_value(); }));
        return wynik.value_or(Wynik::niedostepny());
    }

    // Static, as it runs while the fixture's members are still being initialised and must not
    // depend on them.
    static UstawieniaSerwera ustawieniaSerwera() {
        UstawieniaSerwera u;
        // Half a second of silence ends a transfer, which keeps the tests with a silent server
        // short and well within their waits.
        u.bezczynnoscMs = 500;
        // The test certificate is not known to the system, so the client has to be told to accept
        // it as an authority.
        u.dodatkoweCA = {CertyfikatTestowy::wspolny().certyfikat};
        return u;
    }

    // Members are destroyed in reverse order, so the store is gone before this folder is deleted.
    // Keep the folder declared first.
    QTemporaryDir katalog;
    std::unique_ptr<platforma::MagazynUstawien> magazyn;
    SerwerTestowy lokalny;
    Serwer serwer{ustawieniaSerwera()};
    // utworz does not pass this clock to the checker. The tests move it here and read the
    // resulting time through platforma::teraz().
    ZegarTestowy zegar;
};

// Must stay below the two constants it is built from: within one source file such objects are
// initialised in the order they are written.
const Wydanie kStare{kStaraWersja, QUrl(kStaryAdres)};

Wydanie wydanie(const char* wersja, const char* adres) {
    return {QString::fromLatin1(wersja), QUrl(QString::fromLatin1(adres))};
}

// One row of the table below. wynik is what the callback receives, dostepna what the checker and
// the store hold afterwards; the same wynik can go with different values of dostepna.
struct Przypadek {
    const char* nazwa;
    OdpowiedzTestowa odpowiedz;
    Wynik wynik;
    // The known release afterwards; the stored one stays when the answer is
    // not a readable file with a "mac" entry.
    std::optional<Wydanie> dostepna;
};

// A readable entry settles the matter even when nothing can be offered: 1.2.0 at a foreign address
// gives niedostepny and also withdraws 1.0.5. A file that cannot be read, or an error status,
// gives the same result but leaves 1.0.5 alone. A null min_macos counts as no minimum, and the
// body of 1 MB of blanks is one more unusable answer.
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
        magazyn->removeObjectForKey(kSprawdzono);
        // Moves on by a minute per row, so the time expected below belongs to this row alone.
        zegar.przesun(60);
        lokalny.odpowiedz = p.odpowiedz;
        auto a = utworz();
        // Loads 1.0.5 into the checker, so that every row starts with a known release that the
        // answer can keep, replace or withdraw.
        a->wczytaj();
        ASSERT_EQ(a->dostepna(), kStare);

        EXPECT_EQ(sprawdzICzekaj(*a), p.wynik);
        EXPECT_EQ(a->dostepna(), p.dostepna);
        EXPECT_FALSE(a->trwa());
        // Every answer counts as answered.
        EXPECT_EQ(a->sprawdzono(), platforma::teraz());
        // The time is stored as well as kept in memory, so the daily limit also holds after a
        // restart.
        EXPECT_EQ(magazyn->dateForKey(kSprawdzono), platforma::teraz());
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
    // Refers into the server's list, so no further request should be made while it is in use.
    const QByteArray& glowa = lokalny.zadania[0];
    // The path comes from the file's address; the check adds no query to it.
    EXPECT_TRUE(glowa.startsWith("GET /version.json HTTP/1.1\r\n")) << glowa.constData();
    EXPECT_TRUE(glowa.contains("\r\nUser-Agent: Tandorn\r\n")) << glowa.constData();
    EXPECT_TRUE(glowa.contains("\r\nAccept: application/json\r\n")) << glowa.constData();
    EXPECT_TRUE(glowa.contains("\r\nAccept-Language: en\r\n")) << glowa.constData();
    EXPECT_FALSE(glowa.toLower().contains("cookie"));
}

// Both ways to get no answer, a refused connection and a server that never replies, give
// brakSieci. Neither leaves a time behind, so the daily limit does not delay the next attempt.
TEST_F(AktualizacjeTest, AFailedTransferRecordsNothing) {
    zapiszStareWydanie();
    const struct {
        const char* nazwa;
        bool zamkniety;
    } przypadki[] = {{"closed port", true}, {"stalled server", false}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        lokalny.odpowiedz.tryb = OdpowiedzTestowa::Tryb::milczy;
        QUrl adres = lokalny.adres();
        if (p.zamkniety) {
            // Only the port changes. The address is still a valid https one, so the request is
            // really tried and fails in the network.
            adres.setPort(SerwerTestowy::zamknietyPort());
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

// Timeline in seconds from the first answer: 86399 is too early, 86400 starts the second check.
// The clock then goes back by 3600, which makes the last check lie an hour ahead, and a third
// check starts.
TEST_F(AktualizacjeTest, TicksAtMostOnceADay) {
    lokalny.odpowiedz = odpowiedz(500, "");
    auto a = utworz();
    a->takt();
    ASSERT_TRUE(a->zadanie());
    ASSERT_TRUE(czekajNa([&] { return !a->zadanie(); }));
    ASSERT_EQ(lokalny.zadania.size(), 1);
    // Read after the wait; the clock has not moved since the request, so it equals the recorded
    // time exactly.
    const QDateTime odpowiedziano = platforma::teraz();
    EXPECT_EQ(a->sprawdzono(), odpowiedziano);

    zegar.przesun(86399);
    a->takt();
    EXPECT_FALSE(a->zadanie());

    zegar.przesun(1);
    a->takt();
    EXPECT_TRUE(a->zadanie());
    ASSERT_TRUE(czekajNa([&] { return !a->zadanie(); }));
    EXPECT_EQ(lokalny.zadania.size(), 2);

    // A clock set back puts the last check in the future: it holds nothing back.
    zegar.przesun(-3600);
    a->takt();
    EXPECT_TRUE(a->zadanie());
    ASSERT_TRUE(czekajNa([&] { return !a->zadanie(); }));
    EXPECT_EQ(lokalny.zadania.size(), 3);
}

TEST_F(AktualizacjeTest, ChecksNeverOverlap) {
    // Without a reply the request lasts until the client gives up after 500 ms, which leaves it
    // running during the calls below.
    lokalny.odpowiedz.tryb = OdpowiedzTestowa::Tryb::milczy;
    auto a = utworz();
    a->takt();
    ASSERT_TRUE(a->zadanie());
    ASSERT_TRUE(a->trwa());
    a->takt(); // a running task: no second one
    std::optional<Wynik> drugi;
    a->sprawdz([&](const Wynik& w) { drugi = w; });
    EXPECT_EQ(drugi, Wynik::niedostepny()); // at once, while one is in flight
    ASSERT_TRUE(czekajNa([&] { return !a->zadanie(); }));
    EXPECT_FALSE(a->trwa());
    // Counted after the first request has ended, so a second one that was merely put off would
    // show up too.
    EXPECT_EQ(lokalny.zadania.size(), 1);
}

// A stored release is shown at once and then corrected by the check that start launches. The timer
// is set to one hour, 3600 * 1000 ms, while the daily limit decides whether a tick really asks.
TEST_F(AktualizacjeTest, StartShowsTheStoredReleaseBeforeAnyRequestAndALaterAnswerWithdrawsIt) {
    zapiszStareWydanie();
    lokalny.odpowiedz = odpowiedz(200, plik(R"({"version":"1.0.1"})"));
    auto a = utworz();
    a->start();
    EXPECT_EQ(a->dostepna(), kStare);
    EXPECT_TRUE(lokalny.zadania.isEmpty());
    ASSERT_NE(a->zegar(), nullptr);
    EXPECT_TRUE(a->zegar()->isActive());
    EXPECT_EQ(a->zegar()->interval(), 3600 * 1000);

    // Waits for the release to vanish and not for the request to end, as the withdrawal is the
    // effect under test.
    ASSERT_TRUE(czekajNa([&] { return !a->dostepna().has_value(); }));
    EXPECT_FALSE(magazyn->objectForKey(kWersja).isValid());
    EXPECT_FALSE(magazyn->objectForKey(kAdres).isValid());
}

// Stored values are checked again when read, by the same rules as an answer: a version above the
// running 1.0.1, and an https address on an accepted domain. Either part alone is not enough.
TEST_F(AktualizacjeTest, RestoresOnlyAnAcceptableStoredRelease) {
    const struct {
        const char* nazwa;
        std::optional<QString> wersja;
        std::optional<QString> adres;
        bool przywrocone;
    } przypadki[] = {
        {"newer on the maker's domain", kStaraWersja, kStaryAdres, true},
        {"the running version", QStringLiteral("1.0.1"), kStaryAdres, false},
        {"foreign address", kStaraWersja, QStringLiteral("https://example.com/x"), false},
        {"plain http", kStaraWersja, QStringLiteral("http://tandorn.app/x"), false},
        {"no address", kStaraWersja, std::nullopt, false},
        {"no version", std::nullopt, kStaryAdres, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        magazyn->setObject(p.wersja ? QVariant(*p.wersja) : QVariant(), kWersja);
        magazyn->setObject(p.adres ? QVariant(*p.adres) : QVariant(), kAdres);
        auto a = utworz();
        a->wczytaj();
        EXPECT_EQ(a->dostepna(), p.przywrocone ? std::optional(kStare) : std::nullopt);
        // Restoring never removes what is stored.
        EXPECT_EQ(magazyn->stringForKey(kWersja), p.wersja);
        EXPECT_EQ(magazyn->stringForKey(kAdres), p.adres);
    }
}

TEST_F(AktualizacjeTest, TheLastCheckSurvivesARestart) {
    lokalny.odpowiedz = odpowiedz(404, "");
    // Records a check at the current time without any network traffic. The clock stands still, so
    // the restored time must be equal, not just close.
    utworz()->zapiszOdczyt();
    otworzMagazyn();
    auto a = utworz();
    a->start();
    EXPECT_EQ(a->sprawdzono(), platforma::teraz());
    // Answered moments ago: the start makes no request.
    EXPECT_FALSE(a->zadanie());
}

TEST_F(AktualizacjeTest, SwitchedOffMakesNoRequestAndSwitchingOnChecksAtOnce) {
    // Set before the checker is built, as a choice left by an earlier run would be.
    magazyn->setBool(false, kWlaczone);
    lokalny.odpowiedz = odpowiedz(200, plik(R"({"version":"1.0.1"})"));
    auto a = utworz();
    EXPECT_FALSE(a->wlaczone());
    a->start();
    a->takt();
    EXPECT_FALSE(a->zadanie());
    // The condition is never true, so this simply runs the event loop for 200 ms.
    czekajNa([] { return false; }, 200);
    EXPECT_TRUE(lokalny.zadania.isEmpty());

    // Switching on starts the overdue check by itself, with no takt needed.
    a->ustawWlaczone(true);
    EXPECT_EQ(magazyn->objectForKey(kWlaczone), QVariant(true));
    EXPECT_TRUE(a->zadanie());
    ASSERT_TRUE(czekajNa([&] { return !a->zadanie(); }));
    EXPECT_EQ(lokalny.zadania.size(), 1);

    // Off and on again within the day: answered moments ago, no new request.
    a->ustawWlaczone(false);
    // Off is stored as an explicit false, because a missing key means on.
    EXPECT_EQ(magazyn->objectForKey(kWlaczone), QVariant(false));
    a->ustawWlaczone(true);
    EXPECT_FALSE(a->zadanie());
    EXPECT_EQ(lokalny.zadania.size(), 1);
}

// Checks stay on unless the store holds a real boolean false. A damaged entry, such as the text
// "false" or the number 0, therefore does not turn them off unnoticed.
TEST_F(AktualizacjeTest, OnlyAStoredFalseSwitchesOff) {
    const struct {
        const char* nazwa;
        QVariant zapisane;
        bool wlaczone;
    } przypadki[] = {
        {"absent", QVariant(), true},
        {"true", QVariant(true), true},
        {"false", QVariant(false), false},
        {"a text", QVariant(QStringLiteral("false")), true},
        {"a number", QVariant(qlonglong(0)), true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        magazyn->setObject(p.zapisane, kWlaczone);
        EXPECT_EQ(utworz()->wlaczone(), p.wlaczone);
    }
}

TEST_F(AktualizacjeTest, OpensOnlyAKnownRelease) {
    QList<QUrl> otwarte;
    auto a = utworz();
    a->ustawOtworzAdres([&](const QUrl& adres) { otwarte.append(adres); });
    // Nothing is known yet, so otworz must not call the opener, not even with an empty address.
    a->otworz();
    EXPECT_TRUE(otwarte.isEmpty());
    zapiszStareWydanie();
    a->wczytaj();
    a->otworz();
    EXPECT_EQ(otwarte, QList<QUrl>{QUrl(kStaryAdres)});
}

// Plain http is refused before any connection: adresPliku is empty, takt starts nothing, and
// sprawdz reports niedostepny without recording a time.
TEST_F(AktualizacjeTest, NoCheckWithoutAnHttpsFileAddress) {
    auto a = utworz(QUrl(QStringLiteral("http://127.0.0.1/version.json")));
    EXPECT_FALSE(a->adresPliku().has_value());
    a->takt();
    EXPECT_FALSE(a->zadanie());
    EXPECT_EQ(sprawdzICzekaj(*a), Wynik::niedostepny());
    EXPECT_FALSE(a->sprawdzono().has_value());
}

// The client outlives the checker, so an answer can still arrive for a checker that has been
// destroyed. Nothing may be stored on its behalf.
TEST_F(AktualizacjeTest, AnAnswerForAGoneCheckerIsDropped) {
    lokalny.odpowiedz =
        odpowiedz(200, plik(R"({"version":"1.2.0","url":"https://tandorn.app/x"})"));
    {
        auto a = utworz();
        a->takt();
        ASSERT_TRUE(a->zadanie());
    }
    // Makes sure the request really went out; otherwise the empty store below would prove nothing.
    ASSERT_TRUE(czekajNa([&] { return !lokalny.zadania.isEmpty(); }));
    czekajNa([] { return false; }, 200);
    EXPECT_FALSE(magazyn->objectForKey(kWersja).isValid());
}

// Needs no fixture: adresPobrania is static and works on the text and the list of domains alone.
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
