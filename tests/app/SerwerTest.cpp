/*
 * Runs the HTTPS client against a local test server and checks how each ending is reported: data,
 * a refusal with a reason, or no network. A test sets the server's answer, sends a request through
 * a helper that runs the event loop until the outcome comes, and compares the two. The server also
 * keeps the requests it received, which shows what was sent. Tests about the timing or thread of
 * the answer call the client directly, and the last one checks only which addresses are accepted.
 */
#include "Tandorn/app/Serwer.h"
#include "tests/support/SerwerHttpsTestowy.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The test certificate is added as an authority, without which the local server would be rejected.
// The defaults are 12 s without data and 30 s for a whole transfer.
UstawieniaSerwera zaufany(int bezczynnoscMs = 12000, int calkowityMs = 30000) {
    UstawieniaSerwera u;
    u.bezczynnoscMs = bezczynnoscMs;
    u.calkowityCzasMs = calkowityMs;
    u.dodatkoweCA = {CertyfikatTestowy::wspolny().certyfikat};
    return u;
}

// Runs one request and waits for its outcome on this thread.
WynikZadania wykonaj(Serwer& serwer, const QUrl& adres) {
    QObject kontekst;
    std::optional<WynikZadania> wynik;
    serwer.wykonaj(QNetworkRequest(adres), &kontekst, [&](const WynikZadania& w) { wynik = w; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return wynik.has_value(); }, 20000));
    // If no outcome came in 20 s, this stands in with a reason that no test expects, so a hang
    // cannot pass as a network failure.
    return wynik.value_or(WynikZadania::odmowa(QStringLiteral("no answer")));
}

class SerwerTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs against a server that
    // never started.
    void SetUp() override {
        ASSERT_FALSE(CertyfikatTestowy::wspolny().certyfikat.isNull())
            << "openssl could not make the test certificate";
        ASSERT_TRUE(lokalny.isListening());
    }
    SerwerHttpsTestowy lokalny;
};

struct PrzypadekOdpowiedzi {
    const char* nazwa;
    OdpowiedzTestowa odpowiedz;
    WynikZadania oczekiwany;
};

OdpowiedzTestowa zwykla(int status, QByteArray cialo, bool dlugosc = true) {
    return OdpowiedzTestowa::zwykla(status, std::move(cialo), dlugosc);
}

TEST_F(SerwerTest, MapsEveryAnswerToDataOrRefusal) {
    const QByteArray megabajt(1024 * 1024, 'a');
    const QByteArray naLimicie(64 * 1024, 'b');
    // A 200 passes its body on unread, JSON or not, up to 64 * 1024 = 65536 bytes; one byte more
    // is too_large, with or without an announced length. A 404 is always not_found, even when its
    // body says "gone". Other statuses give the body's error if it is a text, otherwise http_ and
    // the number: {"error":3} with status 500 becomes http_500.
    const PrzypadekOdpowiedzi przypadki[] = {
        {"200", zwykla(200, R"({"mac":{}})"), WynikZadania::dane(R"({"mac":{}})")},
        {"200 empty", zwykla(200, ""), WynikZadania::dane("")},
        {"200 not json", zwykla(200, "<html>"), WynikZadania::dane("<html>")},
        {"200 at the cap", zwykla(200, naLimicie), WynikZadania::dane(naLimicie)},
        {"404 with error body", zwykla(404, R"({"error":"gone"})"),
         WynikZadania::odmowa(QStringLiteral("not_found"))},
        {"500 with error body", zwykla(500, R"({"error":"x","other":1})"),
         WynikZadania::odmowa(QStringLiteral("x"))},
        {"500 empty", zwykla(500, ""), WynikZadania::odmowa(QStringLiteral("http_500"))},
        {"500 error not a text", zwykla(500, R"({"error":3})"),
         WynikZadania::odmowa(QStringLiteral("http_500"))},
        {"503 not json", zwykla(503, "busy"), WynikZadania::odmowa(QStringLiteral("http_503"))},
        {"403 with error body", zwykla(403, R"({"error":"denied"})"),
         WynikZadania::odmowa(QStringLiteral("denied"))},
        {"1 MB announced", zwykla(200, megabajt),
         WynikZadania::odmowa(QStringLiteral("too_large"))},
        {"1 MB unannounced", zwykla(200, megabajt, false),
         WynikZadania::odmowa(QStringLiteral("too_large"))},
        {"407 from the server", zwykla(407, R"({"error":"proxy"})"),
         WynikZadania::odmowa(QStringLiteral("proxy"))},
        {"302 without a Location", zwykla(302, ""),
         WynikZadania::odmowa(QStringLiteral("http_302"))},
        {"404 with 1 MB", zwykla(404, megabajt), WynikZadania::odmowa(QStringLiteral("not_found"))},
        {"500 with 1 MB unannounced", zwykla(500, megabajt, false),
         WynikZadania::odmowa(QStringLiteral("http_500"))},
        {"cap + 1 unannounced", zwykla(200, naLimicie + "c", false),
         WynikZadania::odmowa(QStringLiteral("too_large"))},
    };
    // One client serves all rows, so a transfer cut off for its size must not spoil the next
    // request.
    Serwer serwer(zaufany());
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        lokalny.odpowiedz = p.odpowiedz;
        const WynikZadania wynik = wykonaj(serwer, lokalny.adres());
        EXPECT_EQ(wynik.rodzaj, p.oczekiwany.rodzaj);
        EXPECT_EQ(wynik.powod, p.oczekiwany.powod);
        EXPECT_EQ(wynik.cialo.size(), p.oczekiwany.cialo.size());
        // Compared as a plain truth value, which keeps a failure from printing a body of many
        // kilobytes.
        EXPECT_TRUE(wynik.cialo == p.oczekiwany.cialo);
    }
}

TEST_F(SerwerTest, AStalledServerTimesOut) {
    lokalny.odpowiedz.tryb = OdpowiedzTestowa::Tryb::milczy;
    // Only the idle limit of 300 ms can end this in time; the whole limit stays at 30 s.
    Serwer serwer(zaufany(300, 30000));
    EXPECT_EQ(wykonaj(serwer, lokalny.adres()), WynikZadania::brakSieci());
    // A single request on the server shows that the time-out is not followed by another try.
    EXPECT_EQ(lokalny.zadania.size(), 1);
}

TEST_F(SerwerTest, ATransferLongerThanTheWholeLimitIsCut) {
    // Bytes keep coming (the idle limit never fires) but the whole transfer
    // takes too long.
    lokalny.odpowiedz.tryb = OdpowiedzTestowa::Tryb::kapie;
    // The limits are the other way round here: 5 s idle, 400 ms for the whole transfer.
    Serwer serwer(zaufany(5000, 400));
    EXPECT_EQ(wykonaj(serwer, lokalny.adres()), WynikZadania::brakSieci());
}

TEST_F(SerwerTest, AClosedPortFailsAtOnce) {
    // The default limits stay in force: an answer within a few seconds
    // shows that nothing waited for a time-out.
    Serwer serwer(zaufany());
    QElapsedTimer czas;
    czas.start();
    const QUrl adres(QStringLiteral("https://127.0.0.1:%1/version.json")
                         .arg(SerwerHttpsTestowy::zamknietyPort()));
    EXPECT_EQ(wykonaj(serwer, adres), WynikZadania::brakSieci());
    EXPECT_LT(czas.elapsed(), 5000);
}

TEST_F(SerwerTest, AnUntrustedCertificateIsATransferFailure) {
    // The answer itself is good, so only the certificate can make the request fail.
    lokalny.odpowiedz = zwykla(200, "{}");
    Serwer systemowy; // trusts only the system's authorities
    EXPECT_EQ(wykonaj(systemowy, lokalny.adres()), WynikZadania::brakSieci());
}

TEST_F(SerwerTest, OnlyHttpsIsRequested) {
    lokalny.odpowiedz = zwykla(200, "{}");
    Serwer serwer(zaufany());
    QUrl http = lokalny.adres();
    // Host and port stay those of the running server, so the scheme is the only difference.
    http.setScheme(QStringLiteral("http"));
    EXPECT_EQ(wykonaj(serwer, http), WynikZadania::brakSieci());
    // The refusal comes before anything is sent.
    EXPECT_TRUE(lokalny.zadania.isEmpty());
}

TEST_F(SerwerTest, KeepsNoCookies) {
    lokalny.odpowiedz = zwykla(200, "{}");
    lokalny.odpowiedz.naglowki = {"Set-Cookie: sesja=1; Path=/"};
    Serwer serwer(zaufany());
    wykonaj(serwer, lokalny.adres());
    wykonaj(serwer, lokalny.adres());
    ASSERT_EQ(lokalny.zadania.size(), 2);
    // The first answer set a cookie, so a client that kept it would send it back in this second
    // request. Lower case makes the search independent of how the header is written.
    EXPECT_FALSE(lokalny.zadania[1].toLower().contains("cookie"));
}

TEST_F(SerwerTest, AnswersOnTheCallersThreadAfterWorkingOffIt) {
    lokalny.odpowiedz = zwykla(200, "{}");
    Serwer serwer(zaufany());
    QObject kontekst;
    QThread* watekOdpowiedzi = nullptr;
    // The waiting helper is not used, because the check below has to happen before the event loop
    // runs.
    serwer.wykonaj(QNetworkRequest(lokalny.adres()), &kontekst,
                   [&](const WynikZadania&) { watekOdpowiedzi = QThread::currentThread(); });
    // Nothing comes back before the caller returns to its event loop.
    EXPECT_EQ(watekOdpowiedzi, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watekOdpowiedzi != nullptr; }, 10000));
    EXPECT_EQ(watekOdpowiedzi, QThread::currentThread());
}

TEST_F(SerwerTest, NothingArrivesOnceTheCallerIsGone) {
    lokalny.odpowiedz = zwykla(200, "{}");
    Serwer serwer(zaufany());
    // Lives outside the inner block, so a late callback would still write to a live variable and
    // be noticed.
    bool wywolano = false;
    {
        // Destroyed at the end of the block, while the request is still under way.
        QObject kontekst;
        serwer.wykonaj(QNetworkRequest(lokalny.adres()), &kontekst,
                       [&](const WynikZadania&) { wywolano = true; });
    }
    // Waits until the first request has reached the server, so that it was really sent. The cast
    // drops the result, as a miss here is not what is tested.
    static_cast<void>(QTest::qWaitFor([&] { return !lokalny.zadania.isEmpty(); }, 10000));
    // A second request on the same client proves the first one had time to end.
    wykonaj(serwer, lokalny.adres());
    EXPECT_FALSE(wywolano);
}

TEST(SerwerAdresy, AcceptsOnlyHttpsWithAHost) {
    // A scheme in capitals passes because parsing turns it to lower case. "https:tandorn.app"
    // fails because without the two slashes the name is read as a path and the host is empty.
    const struct {
        const char* tekst;
        bool przyjety;
    } przypadki[] = {
        {"https://tandorn.app/version.json", true},
        {"HTTPS://tandorn.app/x", true},
        {"https://127.0.0.1:8443/", true},
        {"http://tandorn.app/version.json", false},
        {"ftp://tandorn.app/", false},
        {"https://", false},
        {"https:///path", false},
        {"https:tandorn.app", false},
        {"tandorn.app/version.json", false},
        {"not an address", false},
        {"", false},
        {"https://tan dorn.app/", false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        const auto adres = Serwer::adresDoOtwarcia(QString::fromUtf8(p.tekst));
        EXPECT_EQ(adres.has_value(), p.przyjety);
    }
    // Accepted addresses come back as parsed, unchanged.
    EXPECT_EQ(Serwer::adresDoOtwarcia(QStringLiteral("https://tandorn.app/a?b=c#d")),
              QUrl(QStringLiteral("https://tandorn.app/a?b=c#d")));
}

} // namespace
