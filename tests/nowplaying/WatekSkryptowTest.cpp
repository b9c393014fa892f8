/*
 * Tests the thread that runs player scripts: jobs given to wykonaj run one after another on a
 * single thread of its own, and uruchom, called inside a job, runs one script and returns its
 * answer and error number. The runner double supplies set outcomes per script text and records
 * what was created and executed, and on which thread. Jobs finish in the background, so tests wait
 * with qWaitFor or through uruchomIPoczekaj.
 */
#include "Tandorn/nowplaying/WatekSkryptow.h"
#include "tests/nowplaying/Atrapy.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

using platforma::WartoscSkryptu;
using platforma::WynikWykonania;

TEST(WatekSkryptow, PraceBiegnaPoKoleiNaJednymWatku) {
    AtrapaUruchamiacza u;
    std::atomic<bool> pierwszaTrwa{true};
    u.odpowiadaj(QStringLiteral("a"), [&] {
        // The first job runs long; the later ones must still wait for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pierwszaTrwa = false;
        return WynikWykonania::sukces();
    });
    u.odpowiadaj(QStringLiteral("b"), WynikWykonania::sukces());
    u.odpowiadaj(QStringLiteral("c"), WynikWykonania::sukces());
    WatekSkryptow w(u);
    for (const char* t : {"a", "b", "c"}) {
        w.wykonaj([&w, t] { w.uruchom(QString::fromLatin1(t), true); });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return u.wykonane().size() == 3; }, 5000));
    EXPECT_EQ(u.wykonane(), (std::vector<QString>{"a", "b", "c"}));
    for (auto id : u.watkiWykonan()) {
        EXPECT_EQ(id, w.idWatku());
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST(WatekSkryptow, WykonajNieCzekaNaTrwajacaPrace) {
    AtrapaUruchamiacza u;
    u.odpowiadaj(QStringLiteral("x"), WynikWykonania::sukces());
    // Holds the runner until zwolnij. If wykonaj waited for its job, the test would hang before it
    // got there.
    u.wstrzymaj();
    WatekSkryptow w(u);
    w.wykonaj([&] { w.uruchom(QStringLiteral("x"), false); });
    w.wykonaj([&] { w.uruchom(QStringLiteral("x"), false); }); // returns although the first is held
    u.zwolnij();
    ASSERT_TRUE(QTest::qWaitFor([&] { return u.wykonane().size() == 2; }, 5000));
}

namespace {

// Runs one script on the thread and waits for its outcome.
WatekSkryptow::Wynik uruchomIPoczekaj(WatekSkryptow& w, const QString& tekst, bool zapamietaj) {
    // The job uses obietnica and the arguments by reference, so this function has to stay until
    // the result is there, which get ensures by blocking. Calling it from a job on the same thread
    // would never end, as the new job could not start.
    std::promise<WatekSkryptow::Wynik> obietnica;
    w.wykonaj([&] { obietnica.set_value(w.uruchom(tekst, zapamietaj)); });
    return obietnica.get_future().get();
}

} // namespace

TEST(WatekSkryptow, PamiecSkryptowTylkoDlaZapamietanych) {
    AtrapaUruchamiacza u;
    u.odpowiadaj(QStringLiteral("stały"), WynikWykonania::sukces());
    WatekSkryptow w(u);
    uruchomIPoczekaj(w, QStringLiteral("stały"), true);
    uruchomIPoczekaj(w, QStringLiteral("stały"), true);
    EXPECT_EQ(u.utworzone(), 1);
    uruchomIPoczekaj(w, QStringLiteral("zmienny"), false);
    uruchomIPoczekaj(w, QStringLiteral("zmienny"), false);
    // 1 for the remembered script plus 2 for the one that is not, while each of the four calls
    // counts as a run.
    EXPECT_EQ(u.utworzone(), 3);
    EXPECT_EQ(u.wykonane().size(), 4u);
}

TEST(WatekSkryptow, WynikiIBledy) {
    AtrapaUruchamiacza u;
    const auto tekst = WartoscSkryptu::tekst(QStringLiteral("ok"));
    u.odpowiadaj(QStringLiteral("odpowiedź"), WynikWykonania::sukces(tekst));
    u.odpowiadaj(QStringLiteral("nic"), WynikWykonania::sukces());
    u.odpowiadaj(QStringLiteral("błąd"), WynikWykonania::bladNr(-1743));
    u.odpowiadaj(QStringLiteral("bez numeru"), WynikWykonania::bladNr(std::nullopt));
    u.nieTworz(QStringLiteral("zły"));
    WatekSkryptow w(u);

    auto r = uruchomIPoczekaj(w, QStringLiteral("odpowiedź"), true);
    EXPECT_EQ(r.odpowiedz, tekst);
    EXPECT_EQ(r.blad, 0);
    r = uruchomIPoczekaj(w, QStringLiteral("nic"), true);
    EXPECT_FALSE(r.odpowiedz);
    EXPECT_EQ(r.blad, 0);
    EXPECT_EQ(uruchomIPoczekaj(w, QStringLiteral("błąd"), true).blad, -1743);
    // -1 is used both for an error without a number and for a script that could not be created.
    EXPECT_EQ(uruchomIPoczekaj(w, QStringLiteral("bez numeru"), true).blad, -1);
    r = uruchomIPoczekaj(w, QStringLiteral("zły"), true);
    EXPECT_EQ(r.blad, -1);
    EXPECT_FALSE(r.odpowiedz);
}
