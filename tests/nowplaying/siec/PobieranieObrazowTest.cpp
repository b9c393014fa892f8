/*
 * Tests the Qt cover downloader end to end: a local HTTPS server is given a prepared answer, the
 * downloader fetches from it, and the test checks the optional image that comes back. The suite
 * adds the server's certificate to the process-wide default SSL configuration and restores the old
 * one at the end. Answers arrive through callbacks that need a running event loop, so the tests
 * wait with qWaitFor. A missing optional stands for any failure, be it a bad body, a refused
 * connection, an untrusted certificate, an oversized answer or an abandoned download.
 */
#include "Tandorn/platform/PobieranieObrazow.h"
#include "tests/nowplaying/ObrazTestowy.h"
#include "tests/support/SerwerHttpsTestowy.h"

#include <QSslConfiguration>

#include <gtest/gtest.h>

// The Qt Network cover download against a local HTTPS server whose test
// certificate this program trusts.
class PobieranieObrazowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto& c = CertyfikatTestowy::wspolny();
        ASSERT_FALSE(c.certyfikat.isNull()) << "openssl could not make a test certificate";
        QSslConfiguration konf = QSslConfiguration::defaultConfiguration();
        // Saved before the certificate is added, so that restoring it really takes the trust away.
        poprzednia() = konf;
        konf.addCaCertificate(c.certyfikat);
        QSslConfiguration::setDefaultConfiguration(konf);
    }
    static void TearDownTestSuite() { QSslConfiguration::setDefaultConfiguration(poprzednia()); }
    static QSslConfiguration& poprzednia() {
        static QSslConfiguration k;
        return k;
    }

    // Downloads and waits for the answer.
    std::optional<QImage> pobierz(const QUrl& adres) {
        bool przyszlo = false;
        std::optional<QImage> wynik;
        pobieracz.pobierz(adres, [&](std::optional<QImage> obraz) {
            przyszlo = true;
            wynik = std::move(obraz);
        });
        EXPECT_FALSE(przyszlo); // never from inside pobierz
        EXPECT_TRUE(QTest::qWaitFor([&] { return przyszlo; }, 10000));
        return wynik;
    }

    static QByteArray png() { return pngJednolity(6, 4, Qt::blue); }

    SerwerHttpsTestowy serwer;
    // Declared after the server, so it is destroyed first, while the server still exists.
    platforma::PobieraczSieciowy pobieracz;
};

TEST_F(PobieranieObrazowTest, ObrazZDanych) {
    serwer.odpowiedz = OdpowiedzTestowa::zwykla(200, png());
    const auto obraz = pobierz(serwer.adres(QStringLiteral("/okladka.png")));
    ASSERT_TRUE(obraz);
    EXPECT_EQ(obraz->size(), QSize(6, 4));
    ASSERT_EQ(serwer.zadania.size(), 1);
    EXPECT_TRUE(serwer.zadania[0].startsWith("GET /okladka.png "));
}

// Only the body decides: a 404 whose body decodes as an image still gives a cover.
TEST_F(PobieranieObrazowTest, StatusNieJestSprawdzany) {
    serwer.odpowiedz = OdpowiedzTestowa::zwykla(404, png());
    EXPECT_TRUE(pobierz(serwer.adres(QStringLiteral("/x"))));
}

TEST_F(PobieranieObrazowTest, BezObrazu) {
    serwer.odpowiedz = OdpowiedzTestowa::zwykla(200, "<html>nie obraz</html>");
    EXPECT_FALSE(pobierz(serwer.adres(QStringLiteral("/x"))));

    // Nobody listens.
    QUrl zamkniety(QStringLiteral("https://127.0.0.1/x"));
    zamkniety.setPort(SerwerHttpsTestowy::zamknietyPort());
    EXPECT_FALSE(pobierz(zamkniety));

    // Plain HTTP is never fetched.
    QUrl http = serwer.adres(QStringLiteral("/x"));
    http.setScheme(QStringLiteral("http"));
    // Forgets the requests of the cases above, so that the empty list below speaks for the plain
    // HTTP attempt alone.
    serwer.zadania.clear();
    EXPECT_FALSE(pobierz(http));
    EXPECT_TRUE(serwer.zadania.isEmpty());
}

TEST_F(PobieranieObrazowTest, NiezaufanyCertyfikatToBrakObrazu) {
    // Takes the trust away for this test only; the server and its answer are as in the successful
    // case, so the certificate alone makes the difference.
    QSslConfiguration::setDefaultConfiguration(poprzednia());
    serwer.odpowiedz = OdpowiedzTestowa::zwykla(200, png());
    EXPECT_FALSE(pobierz(serwer.adres(QStringLiteral("/x"))));
    // Trusts the certificate again for the tests that follow. The default is the saved
    // configuration at this point, so saving it a second time keeps the same value.
    SetUpTestSuite();
}

TEST_F(PobieranieObrazowTest, CialoPonadLimitJestOdrzucane) {
    // More than the cap, with and without an announced length.
    const QByteArray duze = png() + QByteArray(platforma::limitOkladkiBajty, 'x');
    serwer.odpowiedz = OdpowiedzTestowa::zwykla(200, duze, false);
    EXPECT_FALSE(pobierz(serwer.adres(QStringLiteral("/duze"))));
    serwer.odpowiedz = OdpowiedzTestowa::zwykla(200, duze, true);
    EXPECT_FALSE(pobierz(serwer.adres(QStringLiteral("/duze"))));
    // A length over the cap is refused on the headers alone.
    OdpowiedzTestowa klamstwo = OdpowiedzTestowa::zwykla(200, png(), false);
    // Announces 1 GiB (1024 * 1024 * 1024 bytes) over a small PNG that would be accepted under its
    // true length.
    klamstwo.naglowki.append("Content-Length: 1073741824");
    serwer.odpowiedz = klamstwo;
    EXPECT_FALSE(pobierz(serwer.adres(QStringLiteral("/klamstwo"))));
}

// Both downloads start before the event loop runs again, so the second finds the first unfinished.
// Each callback is still called, the abandoned one first and with no image.
TEST_F(PobieranieObrazowTest, NowaOkladkaPorzucaPoprzednia) {
    serwer.odpowiedz = OdpowiedzTestowa::zwykla(200, png());
    std::vector<std::optional<QImage>> wyniki;
    pobieracz.pobierz(serwer.adres(QStringLiteral("/stara")),
                      [&](std::optional<QImage> o) { wyniki.push_back(std::move(o)); });
    pobieracz.pobierz(serwer.adres(QStringLiteral("/nowa")),
                      [&](std::optional<QImage> o) { wyniki.push_back(std::move(o)); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return wyniki.size() == 2; }, 10000));
    // The first answer is the abandoned one: nothing.
    EXPECT_FALSE(wyniki[0]);
    EXPECT_TRUE(wyniki[1]);
}

TEST_F(PobieranieObrazowTest, PrzerwaniePorzucaPobieranie) {
    serwer.odpowiedz.tryb = OdpowiedzTestowa::Tryb::milczy;
    std::vector<std::optional<QImage>> wyniki;
    pobieracz.pobierz(serwer.adres(QStringLiteral("/wolna")),
                      [&](std::optional<QImage> o) { wyniki.push_back(std::move(o)); });
    // The silent server has the request by now, so the abort hits a download that is truly waiting
    // for its answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return serwer.zadania.size() == 1; }, 10000));
    pobieracz.przerwij();
    EXPECT_TRUE(wyniki.empty()); // never from inside przerwij
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wyniki.empty(); }, 10000));
    EXPECT_FALSE(wyniki[0]);
    // The connection is closed, not left to the deadline.
    EXPECT_TRUE(QTest::qWaitFor([&] { return serwer.zamkniete == 1; }, 5000));
    // Nothing left to give up.
    pobieracz.przerwij();
    // Runs the event loop for a moment, so that a wrongly queued second callback would show up in
    // the count.
    QTest::qWait(20);
    EXPECT_EQ(wyniki.size(), 1u);
}
