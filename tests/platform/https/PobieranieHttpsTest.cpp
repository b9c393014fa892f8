/*
 * Runs real HTTPS fetches against a local test server and compares the single outcome of each with
 * the expected one. A session starts the fetch, the event loop carries it, and a callback puts the
 * outcome in a list that the tests wait on. The server's counters show what the outcome cannot:
 * whether a connection was made, a request arrived or the client hung up. A default-constructed
 * outcome stands for a fetch that failed, was refused or was given up.
 */
#include "Tandorn/platform/PobieranieHttps.h"
#include "tests/support/SerwerHttpsTestowy.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using platforma::GraniceHttps;
using platforma::OdpowiedzHttps;
using platforma::PobieranieHttps;
using platforma::SesjaHttps;
using Rodzaj = platforma::OdpowiedzHttps::Rodzaj;

namespace {

// The largest body, in bytes, that a fetch in these tests may deliver.
constexpr qint64 kLimit = 1000;

// Bounds that never end a test's fetch unless the test shortens them.
GraniceHttps granice(int calkowityMs = 30000, int bezczynnoscMs = 30000) {
    return {kLimit, calkowityMs, bezczynnoscMs};
}

OdpowiedzHttps odpowiedz(int status, QByteArray cialo) {
    return {Rodzaj::odpowiedz, status, std::move(cialo)};
}
// The body is empty on purpose: an answer over the cap keeps its status but delivers none of the
// bytes read so far.
OdpowiedzHttps zaDuza(int status) {
    return {Rodzaj::zaDuza, status, {}};
}

class PobieranieHttpsTest : public ::testing::Test {
protected:
    // ASSERT in SetUp keeps the test body from running, so a missing certificate or a server that
    // is not listening is reported once, as such.
    void SetUp() override {
        ASSERT_FALSE(CertyfikatTestowy::wspolny().certyfikat.isNull())
            << "openssl could not make the test certificate";
        ASSERT_TRUE(lokalny.isListening());
    }

    // Starts a fetch whose outcomes are collected in `wyniki`.
    PobieranieHttps* zacznij(const QUrl& adres, const GraniceHttps& g = granice()) {
        return sesja->pobierz(QNetworkRequest(adres), g,
                              [this](const OdpowiedzHttps& w) { wyniki.push_back(w); });
    }

    // Fetches and waits for the one outcome.
    OdpowiedzHttps pobierz(const QUrl& adres, const GraniceHttps& g = granice()) {
        // Drops outcomes of earlier fetches, so that the front of the list belongs to this one.
        wyniki.clear();
        zacznij(adres, g);
        EXPECT_TRUE(wyniki.empty()); // never from inside pobierz
        // Turns the event loop while waiting, which the fetch and the local server need to make
        // progress.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !wyniki.empty(); }, 20000));
        // If nothing came, the made-up status -1 lets the caller compare and fail normally instead
        // of reading the front of an empty list.
        return wyniki.empty() ? OdpowiedzHttps{Rodzaj::odpowiedz, -1, {}} : wyniki.front();
    }

    SerwerHttpsTestowy lokalny;
    // The session is given the server's own certificate to trust. Without it the handshake with
    // the local server fails, as a later test shows.
    std::unique_ptr<SesjaHttps> sesja =
        std::make_unique<SesjaHttps>(QList{CertyfikatTestowy::wspolny().certyfikat});
    std::vector<OdpowiedzHttps> wyniki;
};

struct Przypadek {
    const char* nazwa;
    OdpowiedzTestowa odpowiedz;
    OdpowiedzHttps oczekiwana;
    int polaczen; // connections the server sees
};

OdpowiedzTestowa zwykla(int status, QByteArray cialo, bool dlugosc = true) {
    return OdpowiedzTestowa::zwykla(status, std::move(cialo), dlugosc);
}

// Works on its own copy of the answer, so the one passed in stays as it was.
OdpowiedzTestowa zNaglowkiem(OdpowiedzTestowa o, QByteArray naglowek) {
    o.naglowki.append(std::move(naglowek));
    return o;
}

TEST_F(PobieranieHttpsTest, KeepsTheAnswerWithinTheCapAndRefusesMore) {
    const QByteArray naLimicie(kLimit, 'a');
    OdpowiedzTestowa rzeka;
    rzeka.tryb = OdpowiedzTestowa::Tryb::rzeka;
    // The target is an absolute https address on the same server.
    const QByteArray doCelu = "Location: " + lokalny.adres(QStringLiteral("/cel")).toEncoded();
    QUrl http = lokalny.adres(QStringLiteral("/cel"));
    http.setScheme(QStringLiteral("http"));
    // An answer set for a path goes before the general one, so the redirected request gets "cel"
    // and not the redirect again.
    lokalny.naSciezce.insert("/cel", zwykla(200, "cel"));

    // The cap is inclusive: 1000 bytes pass and 1001 do not, whether or not the length was
    // announced. A followed redirect costs a second connection, while one to plain http fails
    // after the first, so its target is never contacted.
    const Przypadek przypadki[] = {
        {"200", zwykla(200, "tresc"), odpowiedz(200, "tresc"), 1},
        {"404 keeps its body", zwykla(404, "brak"), odpowiedz(404, "brak"), 1},
        {"at the cap, announced", zwykla(200, naLimicie), odpowiedz(200, naLimicie), 1},
        {"at the cap, unannounced", zwykla(200, naLimicie, false), odpowiedz(200, naLimicie), 1},
        {"cap + 1, announced", zwykla(200, naLimicie + "b"), zaDuza(200), 1},
        {"cap + 1, unannounced", zwykla(200, naLimicie + "b", false), zaDuza(200), 1},
        // Only the header says the body is large: refused before reading it.
        {"1 GB announced, 5 bytes sent",
         zNaglowkiem(zwykla(200, "krotk", false), "Content-Length: 1073741824"), zaDuza(200), 1},
        {"500 past the cap", zwykla(500, naLimicie + "b", false), zaDuza(500), 1},
        {"a body without end", rzeka, zaDuza(200), 1},
        {"redirect to https", zNaglowkiem(zwykla(302, ""), doCelu), odpowiedz(200, "cel"), 2},
        {"redirect to http", zNaglowkiem(zwykla(302, ""), "Location: " + http.toEncoded()),
         OdpowiedzHttps{}, 1},
        {"302 without a Location", zwykla(302, ""), odpowiedz(302, ""), 1},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        lokalny.odpowiedz = p.odpowiedz;
        // The counter adds up over the server's life, so each case starts it from zero.
        lokalny.polaczenia = 0;
        const OdpowiedzHttps wynik = pobierz(lokalny.adres(QStringLiteral("/zrodlo")));
        EXPECT_EQ(wynik.rodzaj, p.oczekiwana.rodzaj);
        EXPECT_EQ(wynik.status, p.oczekiwana.status);
        // Compared inside EXPECT_TRUE so that a failure prints the size and not a thousand bytes.
        EXPECT_TRUE(wynik.cialo == p.oczekiwana.cialo) << wynik.cialo.size() << " bytes";
        EXPECT_EQ(lokalny.polaczenia, p.polaczen);
    }
}

TEST_F(PobieranieHttpsTest, EndsOnItsDeadlines) {
    // Each case cuts one bound to 300 ms and leaves the other at 30 s. That is longer than the 20
    // s the test waits, so only the short bound can end the fetch in time.
    const struct {
        const char* nazwa;
        OdpowiedzTestowa::Tryb tryb;
        GraniceHttps granice;
    } przypadki[] = {
        // Bytes keep coming, so only the whole transfer's deadline ends it.
        {"whole transfer", OdpowiedzTestowa::Tryb::kapie, granice(300, 30000)},
        {"idle", OdpowiedzTestowa::Tryb::milczy, granice(30000, 300)},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        lokalny.odpowiedz.tryb = p.tryb;
        lokalny.zamkniete = 0;
        EXPECT_EQ(pobierz(lokalny.adres(), p.granice), OdpowiedzHttps{});
        // The client closed the connection the server kept open.
        EXPECT_TRUE(QTest::qWaitFor([&] { return lokalny.zamkniete == 1; }, 5000));
    }
}

TEST_F(PobieranieHttpsTest, FetchesOnlyHttpsFromTrustedServers) {
    lokalny.odpowiedz = zwykla(200, "tresc");
    QUrl http = lokalny.adres();
    http.setScheme(QStringLiteral("http"));
    // Plain http and an address without a host are refused before any connection, which the
    // counter confirms.
    EXPECT_EQ(pobierz(http), OdpowiedzHttps{});
    EXPECT_EQ(pobierz(QUrl(QStringLiteral("https:///bez-hosta"))), OdpowiedzHttps{});
    EXPECT_EQ(lokalny.polaczenia, 0);

    QUrl zamkniety = lokalny.adres();
    // Nothing listens on this port, so the connection itself fails.
    zamkniety.setPort(SerwerHttpsTestowy::zamknietyPort());
    EXPECT_EQ(pobierz(zamkniety), OdpowiedzHttps{});

    sesja = std::make_unique<SesjaHttps>(); // the system's authorities only
    // The server may still see a connection here, because the certificate is judged during the
    // handshake. The check is therefore that no request was ever sent.
    EXPECT_EQ(pobierz(lokalny.adres()), OdpowiedzHttps{});
    EXPECT_TRUE(lokalny.zadania.isEmpty());
}

TEST_F(PobieranieHttpsTest, AFetchGivenUpEndsItsConnectionAndDeliversOnce) {
    lokalny.odpowiedz.tryb = OdpowiedzTestowa::Tryb::milczy;
    // A QPointer becomes null when the fetch is deleted, which is how the test sees it go.
    QPointer<PobieranieHttps> praca = zacznij(lokalny.adres());
    // Waits until the request has reached the silent server, so that the fetch is cut off in the
    // middle and not before it connects.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lokalny.zadania.size() == 1; }, 10000));
    praca->przerwij();
    EXPECT_TRUE(wyniki.empty()); // never from inside przerwij
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wyniki.empty(); }, 10000));
    EXPECT_EQ(wyniki.front(), OdpowiedzHttps{});
    EXPECT_TRUE(QTest::qWaitFor([&] { return lokalny.zamkniete == 1; }, 5000));
    // The fetch has gone; nothing more arrives.
    EXPECT_TRUE(QTest::qWaitFor([&] { return praca.isNull(); }, 1000));
    // Leaves time for a second outcome to turn up, which would make the count 2.
    QTest::qWait(50);
    EXPECT_EQ(wyniki.size(), 1u);
}

TEST_F(PobieranieHttpsTest, NothingArrivesOnceTheSessionIsGone) {
    lokalny.odpowiedz.tryb = OdpowiedzTestowa::Tryb::milczy;
    zacznij(lokalny.adres());
    ASSERT_TRUE(QTest::qWaitFor([&] { return lokalny.zadania.size() == 1; }, 10000));
    // Destroying the session ends its running fetch and closes the connection, but unlike
    // `przerwij` it delivers no outcome, so a callback is not called after its session has gone.
    sesja.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return lokalny.zamkniete == 1; }, 5000));
    EXPECT_TRUE(wyniki.empty());
}

} // namespace
