// A player for whole-process measurements (not a test): runs one test player
// under an MPRIS name on the session bus and keeps it busy in one of three ways.
//
//   tandorn-burza-odtwarzacza zwykly   a track change every 30 s, a status signal every second
//   tandorn-burza-odtwarzacza burza N  a new track (metadata signal) N times a second
//   tandorn-burza-odtwarzacza znikanie N  the name leaves and comes back N times a second
//
// An optional last argument names a cover file every track points at.
#include "tests/mpris/GospodarzOdtwarzacza.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <memory>

namespace {

const QString nazwa = QStringLiteral("org.mpris.MediaPlayer2.burza");

QVariantMap metadane(int numer, const QString& okladka) {
    QVariantMap m{
        {QStringLiteral("mpris:trackid"),
         QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/tandorn/utwor/%1").arg(numer)))},
        {QStringLiteral("xesam:title"), QStringLiteral("Utwór %1").arg(numer)},
        {QStringLiteral("xesam:artist"), QStringList{QStringLiteral("Burza")}},
        {QStringLiteral("xesam:album"), QStringLiteral("Próby")},
        {QStringLiteral("mpris:length"), qlonglong(180'000'000)},
    };
    if (!okladka.isEmpty()) {
        m.insert(QStringLiteral("mpris:artUrl"), QUrl::fromLocalFile(okladka).toString());
    }
    return m;
}

QVariantMap wlasciwosci(int numer, const QString& okladka) {
    return {
        {QStringLiteral("PlaybackStatus"), QStringLiteral("Playing")},
        {QStringLiteral("LoopStatus"), QStringLiteral("None")},
        {QStringLiteral("Shuffle"), false},
        {QStringLiteral("Volume"), 1.0},
        {QStringLiteral("Position"), qlonglong(0)},
        {QStringLiteral("Metadata"), metadane(numer, okladka)},
    };
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication aplikacja(argc, argv);
    const QStringList argumenty = aplikacja.arguments();
    const QString tryb = argumenty.value(1, QStringLiteral("zwykly"));
    const int naSekunde = std::max(1, argumenty.value(2, QStringLiteral("1")).toInt());
    const QString okladka = argumenty.value(3);
    if (tryb != QLatin1String("zwykly") && tryb != QLatin1String("burza") &&
        tryb != QLatin1String("znikanie")) {
        std::fprintf(stderr, "usage: %s zwykly|burza N|znikanie N [cover]\n", argv[0]);
        return 2;
    }

    int numer = 1;
    auto gracz = std::make_unique<GospodarzOdtwarzacza>(nazwa, wlasciwosci(numer, okladka));
    if (!gracz->zarejestrowany()) {
        std::fprintf(stderr, "could not take %s\n", qPrintable(nazwa));
        return 1;
    }
    QTimer zegar;
    int tykniecia = 0;
    zegar.setInterval(tryb == QLatin1String("zwykly") ? 1000 : 1000 / naSekunde);
    zegar.setTimerType(Qt::PreciseTimer);
    QObject::connect(&zegar, &QTimer::timeout, [&] {
        ++tykniecia;
        if (tryb == QLatin1String("znikanie")) {
            gracz.reset();
            gracz = std::make_unique<GospodarzOdtwarzacza>(nazwa, wlasciwosci(numer, okladka));
            return;
        }
        if (tryb == QLatin1String("burza") || tykniecia % 30 == 0) {
            gracz->ustaw("Metadata", metadane(++numer, okladka));
        }
        gracz->wyslijZmianeWlasciwosci();
    });
    zegar.start();
    return aplikacja.exec();
}
