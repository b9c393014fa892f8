// Real-time priority for the sound loop's thread: from the kernel when the
// process may take it, else from RealtimeKit on the system bus (here a fake
// service on a private bus), else none with one log line.
#include "Tandorn/platform/pulse/CzasRzeczywisty.h"
#include "tests/pulse/czas/AtrapaRealtimeKit.h"
#include "tests/support/KoniecZRodzicem.h"
#include "tests/support/PrzechwytDziennika.h"

#include <QDBusConnection>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <memory>
#include <sched.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace platforma::pulse;

namespace {

const QString usluga = QStringLiteral("org.freedesktop.RealtimeKit1");

// Takes CAP_SYS_NICE out of the calling thread's effective set (capabilities
// are per thread), so root's thread is refused real-time priority as a
// desktop user's is.
bool jakUzytkownik() {
    __user_cap_header_struct naglowek{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct dane[2]{};
    if (syscall(SYS_capget, &naglowek, dane) != 0) {
        return false;
    }
    dane[CAP_SYS_NICE / 32].effective &= ~(1U << (CAP_SYS_NICE % 32));
    return syscall(SYS_capset, &naglowek, dane) == 0;
}

// A private bus standing for the system bus, with the fake service on it
// when the test asks for one.
class CzasRzeczywisty : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        demon_ = new QProcess;
        demon_->setProgram(QStringLiteral("dbus-daemon"));
        demon_->setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                              QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
        konczZRodzicem(*demon_);
        demon_->start();
        if (demon_->waitForStarted(5000)) {
            while (!demon_->canReadLine() && demon_->waitForReadyRead(5000)) {
            }
            adres_ = QString::fromUtf8(demon_->readLine()).trimmed();
        }
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", adres_.toUtf8());
    }
    static void TearDownTestSuite() {
        demon_->terminate();
        demon_->waitForFinished(3000);
        delete demon_;
        demon_ = nullptr;
    }

    void SetUp() override {
        ASSERT_FALSE(adres_.isEmpty()) << "no private bus";
        getrlimit(RLIMIT_RTTIME, &limitCzasu_);
        getrlimit(RLIMIT_RTPRIO, &limitPriorytetu_);
        // No real-time priority without the capability.
        rlimit zero{0, limitPriorytetu_.rlim_max};
        setrlimit(RLIMIT_RTPRIO, &zero);
    }
    void TearDown() override {
        if (usluga_) {
            QMetaObject::invokeMethod(
                usluga_, [u = usluga_] { delete u; }, Qt::BlockingQueuedConnection);
            QDBusConnection::disconnectFromBus(QStringLiteral("atrapa-rtkit"));
            watek_.quit();
            watek_.wait();
            usluga_ = nullptr;
        }
        // Root may raise the limits again.
        setrlimit(RLIMIT_RTTIME, &limitCzasu_);
        setrlimit(RLIMIT_RTPRIO, &limitPriorytetu_);
    }

    AtrapaRealtimeKit& uruchomUsluge(int najwyzszy, qlonglong czasUs, bool odmawia = false) {
        usluga_ = new AtrapaRealtimeKit(najwyzszy, czasUs, odmawia);
        usluga_->moveToThread(&watek_);
        watek_.start();
        QDBusConnection polaczenie =
            QDBusConnection::connectToBus(adres_, QStringLiteral("atrapa-rtkit"));
        EXPECT_TRUE(polaczenie.registerObject(
            QStringLiteral("/org/freedesktop/RealtimeKit1"), usluga_,
            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
        EXPECT_TRUE(polaczenie.registerService(usluga));
        return *usluga_;
    }

    static inline QProcess* demon_ = nullptr;
    static inline QString adres_;
    QThread watek_;
    AtrapaRealtimeKit* usluga_ = nullptr;
    rlimit limitCzasu_{};
    rlimit limitPriorytetu_{};
};

TEST_F(CzasRzeczywisty, RealtimeKitIsAskedWithinItsLimits) {
    struct Przypadek {
        const char* nazwa;
        int najwyzszy;
        qlonglong czasUs;
        bool odmawia;
        bool przyznano;
        uint priorytet; // what the service is asked for
    };
    const std::vector<Przypadek> przypadki{
        {"the priority asked for", 20, 200'000, false, true, 3},
        {"lowered to the service's highest", 2, 50'000, false, true, 2},
        {"a refusal", 20, 200'000, true, false, 3},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TearDown();
        SetUp();
        AtrapaRealtimeKit& rtkit = uruchomUsluge(p.najwyzszy, p.czasUs, p.odmawia);
        const pid_t tid = gettid();
        EXPECT_EQ(czas_rzeczywisty::poprosRealtimeKit(tid, 3), p.przyznano);
        const auto prosba = rtkit.prosba();
        ASSERT_TRUE(prosba);
        EXPECT_EQ(prosba->watek, static_cast<qulonglong>(tid));
        EXPECT_EQ(prosba->priorytet, p.priorytet);
        // The process's CPU limit for real-time threads was lowered before the request.
        EXPECT_LE(prosba->limitCzasu.rlim_max, static_cast<rlim_t>(p.czasUs));
        EXPECT_LE(prosba->limitCzasu.rlim_cur, static_cast<rlim_t>(p.czasUs));
    }
}

TEST_F(CzasRzeczywisty, WithoutTheServiceTheThreadStaysNormalWithOneLogLineAtMost) {
    PrzechwytDziennika dziennik;
    EXPECT_FALSE(czas_rzeczywisty::poprosRealtimeKit(gettid(), 3));
    EXPECT_FALSE(czas_rzeczywisty::poprosRealtimeKit(gettid(), 3));
    int linie = 0;
    for (const QString& l : dziennik.linie()) {
        linie += l.contains(QStringLiteral("czasu rzeczywistego")) ? 1 : 0;
    }
    EXPECT_LE(linie, 1);
}

// The sound loop's thread asks for itself: as a desktop user through the
// service, with its own kernel thread id; as root from the kernel, and the
// service hears nothing.
TEST_F(CzasRzeczywisty, TheCallingThreadAsksTheKernelFirstThenTheService) {
    struct Przypadek {
        const char* nazwa;
        bool uzytkownik;
        czas_rzeczywisty::Wynik wynik;
        bool usluzaPytana;
    };
    const std::vector<Przypadek> przypadki{
        {"root", false, czas_rzeczywisty::Wynik::bezposrednio, false},
        {"a desktop user", true, czas_rzeczywisty::Wynik::brak, true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TearDown();
        SetUp();
        AtrapaRealtimeKit& rtkit = uruchomUsluge(20, 200'000);
        pid_t tid = 0;
        int polityka = -1;
        czas_rzeczywisty::Wynik wynik{};
        bool bezUprawnien = true;
        std::thread watek([&] {
            tid = gettid();
            if (p.uzytkownik) {
                bezUprawnien = jakUzytkownik();
            }
            wynik = czas_rzeczywisty::podniesBiezacyWatek(3);
            polityka = sched_getscheduler(0);
            // Once per thread: asking again does nothing.
            EXPECT_EQ(czas_rzeczywisty::podniesBiezacyWatek(3), czas_rzeczywisty::Wynik::brak);
        });
        watek.join();
        ASSERT_TRUE(bezUprawnien);
        EXPECT_EQ(wynik, p.wynik);
        if (p.usluzaPytana) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return rtkit.prosba().has_value(); }, 5000));
            EXPECT_EQ(rtkit.prosba()->watek, static_cast<qulonglong>(tid));
            EXPECT_EQ(rtkit.prosba()->priorytet, 3u);
            EXPECT_EQ(polityka & ~SCHED_RESET_ON_FORK, SCHED_OTHER);
        } else {
            EXPECT_EQ(polityka & ~SCHED_RESET_ON_FORK, SCHED_RR);
            QTest::qWait(100);
            EXPECT_FALSE(rtkit.prosba());
        }
    }
}

} // namespace
