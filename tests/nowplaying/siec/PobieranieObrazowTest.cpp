#include "Tandorn/platform/PobieranieObrazow.h"
#include "tests/app/SerwerTestowy.h"
#include "tests/nowplaying/ObrazTestowy.h"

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

    SerwerTestowy serwer;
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

TEST_F(PobieranieObrazowTest, StatusNieJestSprawdzany) {
    serwer.odpowiedz = OdpowiedzTestowa::zwykla(404, png());
    EXPECT_TRUE(pobierz(serwer.adres(QStringLiteral("/x"))));
}

TEST_F(PobieranieObrazowTest, BezObrazu) {
    serwer.odpowiedz = OdpowiedzTestowa::zwykla(200, "<html>nie obraz</html>");
    EXPECT_FALSE(pobierz(serwer.adres(QStringLiteral("/x"))));

    // Nobody listens.
    QUrl zamkniety(QStringLiteral("https://127.0.0.1/x"));
    zamkniety.setPort(SerwerTestowy::zamknietyPort());
    EXPECT_FALSE(pobierz(zamkniety));

    // Plain HTTP is never fetched.
    QUrl http = serwer.adres(QStringLiteral("/x"));
    http.setScheme(QStringLiteral("http"));
    serwer.zadania.clear();
    EXPECT_FALSE(pobierz(http));
    EXPECT_TRUE(serwer.zadania.isEmpty());
}

TEST_F(PobieranieObrazowTest, NiezaufanyCertyfikatToBrakObrazu) {
    QSslConfiguration::setDefaultConfiguration(poprzednia());
    serwer.odpowiedz = OdpowiedzTestowa::zwykla(200, png());
    EXPECT_FALSE(pobierz(serwer.adres(QStringLiteral("/x"))));
    SetUpTestSuite();
}
