/*
 * Drives a checker made by utworz through its schedule: the daily limit, start, the on/off switch,
 * and restoring or opening a stored release. takt, start and ustawWlaczone return before any
 * answer is in; zadanie tells whether a request is running, and the answer arrives only while a
 * QTest wait runs the event loop. The tests therefore wait first and read results afterwards.
 * Checker and tests share the settings store, whose keys are read and written directly, and time
 * passes only when zegar is moved.
 */
#include "tests/app/ProbaAktualizacji.h"

#include <gtest/gtest.h>

namespace {

// The limit is 86400 s from the last answer: 86399 s later takt does nothing, and one second more
// makes a check due.
TEST_F(AktualizacjeTest, TicksAtMostOnceADay) {
    // A 500 carries no usable file but still counts as an answer, so it starts the day's wait like
    // any other.
    lokalny.odpowiedz = odpowiedz(500, "");
    auto a = utworz();
    a->takt();
    ASSERT_TRUE(a->zadanie());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a->zadanie(); }, 10000));
    ASSERT_EQ(lokalny.zadania.size(), 1);
    const QDateTime odpowiedziano = zegar.teraz();
    EXPECT_EQ(a->sprawdzono(), odpowiedziano);

    zegar.przesun(86399);
    a->takt();
    EXPECT_FALSE(a->zadanie());

    zegar.przesun(1);
    a->takt();
    EXPECT_TRUE(a->zadanie());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a->zadanie(); }, 10000));
    EXPECT_EQ(lokalny.zadania.size(), 2);

    // A clock set back puts the last check in the future: it holds nothing back.
    zegar.przesun(-3600);
    a->takt();
    EXPECT_TRUE(a->zadanie());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a->zadanie(); }, 10000));
    EXPECT_EQ(lokalny.zadania.size(), 3);
}

// The silent server keeps the first request in flight over both later calls. takt then does
// nothing, while sprawdz must still call back, and does so before it returns.
TEST_F(AktualizacjeTest, ChecksNeverOverlap) {
    lokalny.odpowiedz.tryb = OdpowiedzTestowa::Tryb::milczy;
    auto a = utworz();
    a->takt();
    ASSERT_TRUE(a->zadanie());
    ASSERT_TRUE(a->trwa());
    a->takt(); // a running task: no second one
    std::optional<Wynik> drugi;
    a->sprawdz([&](const Wynik& w) { drugi = w; });
    EXPECT_EQ(drugi, Wynik::niedostepny()); // at once, while one is in flight
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a->zadanie(); }, 10000));
    EXPECT_FALSE(a->trwa());
    // One request in total shows that the refused sprawdz was not queued to run later.
    EXPECT_EQ(lokalny.zadania.size(), 1);
}

TEST_F(AktualizacjeTest, StartShowsTheStoredReleaseBeforeAnyRequestAndALaterAnswerWithdrawsIt) {
    zapiszStareWydanie();
    lokalny.odpowiedz = odpowiedz(200, plik(R"({"version":"1.0.1"})"));
    auto a = utworz();
    a->start();
    EXPECT_EQ(a->dostepna(), kStare);
    // The event loop has not run since start, so the release shown can come only from the store.
    EXPECT_TRUE(lokalny.zadania.isEmpty());
    ASSERT_NE(a->zegar(), nullptr);
    EXPECT_TRUE(a->zegar()->isActive());
    EXPECT_EQ(a->zegar()->interval(), 3600 * 1000);

    // The hourly timer cannot fire within this wait, so start itself launched the check. Its
    // answer, 1.0.1, is no newer than the running version and clears the release in memory and in
    // the store.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a->dostepna().has_value(); }, 10000));
    EXPECT_FALSE(magazyn->objectForKey(kWersja).isValid());
    EXPECT_FALSE(magazyn->objectForKey(kAdres).isValid());
}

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
        // An invalid QVariant stands for a missing key. Each round sets both keys, so nothing is
        // left over from the case before.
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
    // The temporary checker is gone after this statement. Its time can reach the next checker only
    // through the settings file, which otworzMagazyn opens again.
    utworz()->zapiszOdczyt();
    otworzMagazyn();
    auto a = utworz();
    a->start();
    EXPECT_EQ(a->sprawdzono(), zegar.teraz());
    // Answered moments ago: the start makes no request.
    EXPECT_FALSE(a->zadanie());
}

TEST_F(AktualizacjeTest, SwitchedOffMakesNoRequestAndSwitchingOnChecksAtOnce) {
    magazyn->setBool(false, kWlaczone);
    lokalny.odpowiedz = odpowiedz(200, plik(R"({"version":"1.0.1"})"));
    auto a = utworz();
    EXPECT_FALSE(a->wlaczone());
    a->start();
    a->takt();
    EXPECT_FALSE(a->zadanie());
    // Runs the event loop for a moment, so that a request started by mistake would have time to
    // reach the server.
    QTest::qWait(200);
    EXPECT_TRUE(lokalny.zadania.isEmpty());

    a->ustawWlaczone(true);
    EXPECT_EQ(magazyn->objectForKey(kWlaczone), QVariant(true));
    EXPECT_TRUE(a->zadanie());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !a->zadanie(); }, 10000));
    EXPECT_EQ(lokalny.zadania.size(), 1);

    // Off and on again within the day: answered moments ago, no new request.
    a->ustawWlaczone(false);
    EXPECT_EQ(magazyn->objectForKey(kWlaczone), QVariant(false));
    a->ustawWlaczone(true);
    EXPECT_FALSE(a->zadanie());
    EXPECT_EQ(lokalny.zadania.size(), 1);
}

// The stored type matters, not just the value: QVariant would convert both the text "false" and
// the number 0 to false, yet both leave checks on.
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
    // Replaces the opener with one that collects addresses, so that no browser is started. otwarte
    // must outlive the checker's use of it, as it is captured by reference.
    a->ustawOtworzAdres([&](const QUrl& adres) { otwarte.append(adres); });
    a->otworz();
    EXPECT_TRUE(otwarte.isEmpty());
    zapiszStareWydanie();
    a->wczytaj();
    a->otworz();
    EXPECT_EQ(otwarte, QList<QUrl>{QUrl(kStaryAdres)});
}

// With no usable address sprawdz still reports a result, but no time is recorded, unlike after an
// answer with an error status.
TEST_F(AktualizacjeTest, NoCheckWithoutAnHttpsFileAddress) {
    auto a = utworz(QUrl(QStringLiteral("http://127.0.0.1/version.json")));
    EXPECT_FALSE(a->adresPliku().has_value());
    a->takt();
    EXPECT_FALSE(a->zadanie());
    EXPECT_EQ(sprawdzICzekaj(*a), Wynik::niedostepny());
    EXPECT_FALSE(a->sprawdzono().has_value());
}

TEST_F(AktualizacjeTest, AnAnswerForAGoneCheckerIsDropped) {
    lokalny.odpowiedz =
        odpowiedz(200, plik(R"({"version":"1.2.0","url":"https://tandorn.app/x"})"));
    {
        // The checker dies at the end of this block with its request under way. The request still
        // reaches the server, and its answer, a valid 1.2.0, would be stored if it were handled.
        auto a = utworz();
        a->takt();
        ASSERT_TRUE(a->zadanie());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !lokalny.zadania.isEmpty(); }, 10000));
    // The wait above ends when the request arrives; this one leaves time for the answer to come
    // back.
    QTest::qWait(200);
    EXPECT_FALSE(magazyn->objectForKey(kWersja).isValid());
}

} // namespace
