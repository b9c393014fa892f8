/*
 * Sends real signals to the test's own process and runs the event loop until the callback given to
 * SygnalyZakonczenia has been called. That object must exist before the signal is sent, since the
 * default action would end the process, and its destructor puts the earlier dispositions back. A
 * callback that uses a store needs the store declared first, so that it is destroyed last.
 */
#include "Tandorn/platform/SygnalyZakonczenia.h"
#include "Tandorn/platform/MagazynUstawien.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>
#include <vector>

namespace {

using platforma::SygnalyZakonczenia;

bool domyslnaObsluga(int sygnal) {
    struct sigaction teraz {};
    ::sigaction(sygnal, nullptr, &teraz);
    return teraz.sa_handler == SIG_DFL;
}

TEST(SygnalyZakonczenia, EachTerminationSignalReachesTheMainThread) {
    std::vector<int> odebrane;
    {
        SygnalyZakonczenia sygnaly([&](int s) { odebrane.push_back(s); });
        ASSERT_TRUE(sygnaly.dziala());
        for (int s : {SIGTERM, SIGINT, SIGHUP}) {
            // Taken before the signal is sent, so the wait is for exactly one more call.
            const auto ile = odebrane.size();
            ASSERT_EQ(::kill(::getpid(), s), 0);
            ASSERT_TRUE(QTest::qWaitFor([&] { return odebrane.size() == ile + 1; }, 5000));
            EXPECT_EQ(odebrane.back(), s);
        }
        // Answered signals are forgotten: the same one again is a new request.
        ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
        // Three signals from the loop and this repeated SIGTERM make four.
        ASSERT_TRUE(QTest::qWaitFor([&] { return odebrane.size() == 4; }, 5000));
    }
    // The previous dispositions are back (SIGXFSZ was ignored meanwhile).
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGXFSZ}) {
        EXPECT_TRUE(domyslnaObsluga(s)) << s;
    }
}

TEST(SygnalyZakonczenia, ASignalWritesTheSettingsAtOnce) {
    // The application's reaction: write the settings now, then quit.
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("ustawienia.json"));
    platforma::MagazynUstawien magazyn(plik);
    SygnalyZakonczenia sygnaly([&](int) { magazyn.zapiszTeraz(); });
    magazyn.setString(QStringLiteral("led"), QStringLiteral("styl"));
    ASSERT_TRUE(magazyn.czekaNaZapis());
    ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !magazyn.czekaNaZapis(); }, 5000));
    EXPECT_EQ(magazyn.liczbaZapisow(), 1);
    EXPECT_EQ(platforma::MagazynUstawien(plik).stringForKey(QStringLiteral("styl")),
              QStringLiteral("led"));
}

} // namespace
