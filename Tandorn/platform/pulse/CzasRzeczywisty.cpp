/*
 * Gives the calling sound thread real-time scheduling, directly if the system allows it, otherwise
 * by asking RealtimeKit over the system bus. The direct attempt runs on the thread itself, while
 * the blocking bus requests go to the global thread pool so that sound does not wait for them. The
 * caller therefore learns only of the direct outcome; a failed request is seen in the log.
 */
#include "Tandorn/platform/pulse/CzasRzeczywisty.h"

#include "Tandorn/platform/Dziennik.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <optional>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace platforma::pulse::czas_rzeczywisty {
namespace {

// Serves as both the bus name and the interface name, in the property query and in the request
// itself.
const QString usluga = QStringLiteral("org.freedesktop.RealtimeKit1");
const QString sciezka = QStringLiteral("/org/freedesktop/RealtimeKit1");
constexpr int kLimitMs = 1000;

// The first failure of the process is told; later ones would say the same.
void zapiszBrakRaz(const QString& powod) {
    static std::atomic<bool> zapisano{false};
    // The exchange lets exactly one thread log, even when several fail at once. Later failures
    // stay silent even if their reason differs.
    if (!zapisano.exchange(true)) {
        loguj(QStringLiteral("Tandorn: wątek dźwięku bez priorytetu czasu rzeczywistego (%1)")
                  .arg(powod));
    }
}

QString adresBusaSystemowego() {
    const QString zmienna = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
    return zmienna.isEmpty() ? QStringLiteral("unix:path=/var/run/dbus/system_bus_socket")
                             : zmienna;
}

std::optional<qlonglong> wlasciwosc(const QDBusConnection& bus, const QString& nazwa) {
    QDBusMessage pytanie = QDBusMessage::createMethodCall(
        usluga, sciezka, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    pytanie << usluga << nazwa;
    const QDBusMessage odpowiedz = bus.call(pytanie, QDBus::Block, kLimitMs);
    if (odpowiedz.type() != QDBusMessage::ReplyMessage || odpowiedz.arguments().isEmpty()) {
        return std::nullopt;
    }
    bool liczba = false;
    const qlonglong wartosc =
        odpowiedz.arguments().constFirst().value<QDBusVariant>().variant().toLongLong(&liczba);
    // Empty on a timeout, an error reply or a value that is not a number, so callers treat all
    // three as the property being unavailable.
    return liczba ? std::optional(wartosc) : std::nullopt;
}

// RealtimeKit refuses a process that could keep a real-time thread busy for
// longer than its limit: the hard RLIMIT_RTTIME must not exceed it.
bool ograniczCzasProcesora(qlonglong najwiecejUs) {
    rlimit limit{};
    if (getrlimit(RLIMIT_RTTIME, &limit) != 0) {
        return false;
    }
    const auto najwiecej = static_cast<rlim_t>(std::max<qlonglong>(najwiecejUs, 0));
    // A hard limit already low enough is left alone, because an unprivileged process cannot raise
    // it again once lowered.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max <= najwiecej) {
        return true;
    }
    limit.rlim_max = najwiecej;
    // The soft limit must come down too, since setrlimit refuses one above the hard limit. With
    // najwiecejUs 200000 and both unlimited, both become 200000. The limit applies to the whole
    // process.
    limit.rlim_cur = std::min(limit.rlim_cur, najwiecej);
    return setrlimit(RLIMIT_RTTIME, &limit) == 0;
}

} // namespace

bool poprosRealtimeKit(pid_t tid, int priorytet) {
    static std::atomic<int> licznik{0};
    const QString nazwa = QStringLiteral("tandorn-czas-rzeczywisty-%1").arg(licznik.fetch_add(1));
    bool przyznano = false;
    {
        // The inner block destroys bus before its name is removed below. The numbered name keeps
        // requests from different threads on separate connections.
        const QDBusConnection bus = QDBusConnection::connectToBus(adresBusaSystemowego(), nazwa);
        if (!bus.isConnected()) {
            zapiszBrakRaz(QStringLiteral("brak magistrali systemowej"));
        } else if (const auto najwyzszy = wlasciwosc(bus, QStringLiteral("MaxRealtimePriority"));
                   !najwyzszy || *najwyzszy < 1) {
            zapiszBrakRaz(QStringLiteral("brak usługi RealtimeKit"));
        } else if (const auto czas = wlasciwosc(bus, QStringLiteral("RTTimeUSecMax"));
                   !czas || !ograniczCzasProcesora(*czas)) {
            zapiszBrakRaz(QStringLiteral("RealtimeKit bez limitu czasu procesora"));
        } else {
            QDBusMessage prosba = QDBusMessage::createMethodCall(
                usluga, sciezka, usluga, QStringLiteral("MakeThreadRealtime"));
            // The earlier branch guarantees a highest priority of at least 1, which clamp needs
            // for a valid range. With a highest of 20, a wish for 30 becomes 20 and 0 becomes 1.
            prosba << static_cast<qulonglong>(tid)
                   << static_cast<uint>(std::clamp<qlonglong>(priorytet, 1, *najwyzszy));
            const QDBusMessage odpowiedz = bus.call(prosba, QDBus::Block, kLimitMs);
            przyznano = odpowiedz.type() == QDBusMessage::ReplyMessage;
            if (!przyznano) {
                zapiszBrakRaz(QStringLiteral("RealtimeKit odmówił: %1").arg(odpowiedz.errorName()));
            }
        }
    }
    QDBusConnection::disconnectFromBus(nazwa);
    return przyznano;
}

Wynik podniesBiezacyWatek(int priorytet) {
    // One attempt per thread, whatever its outcome: repeated calls return brak at once, even after
    // a direct success.
    thread_local bool zrobione = false;
    if (zrobione) {
        return Wynik::brak;
    }
    zrobione = true;
    sched_param parametr{};
    parametr.sched_priority = priorytet;
    // The reset flag keeps threads and processes started from this one from inheriting the
    // real-time priority.
    if (pthread_setschedparam(pthread_self(), SCHED_RR | SCHED_RESET_ON_FORK, &parametr) == 0) {
        return Wynik::bezposrednio;
    }
    // Read here because inside the task gettid would name the pool's thread. The task may block
    // for up to three requests of one second each.
    const pid_t tid = gettid();
    QThreadPool::globalInstance()->start([tid, priorytet] { poprosRealtimeKit(tid, priorytet); });
    return Wynik::brak;
}

} // namespace platforma::pulse::czas_rzeczywisty
