// A Tandorn reduced to its equalizer's sound path, for the tests that kill
// it: takes the streams of one player process onto a private sink, with the
// given guardian program, prints "odbiornik <sink name> <guardian pid>" and
// then runs until killed. Arguments: <guardian program> <player pid>.
#include "KorektorTestowy.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication aplikacja(argc, argv);
    if (argc != 3) {
        return 2;
    }
    platforma::pulse::SprzetPulse sprzet;
    sprzet.straznik().ustawProgram(QString::fromLocal8Bit(argv[1]));
    KorektorTestowy korektor(sprzet);
    const auto gracz = static_cast<platforma::IdObiektuAudio>(QByteArray(argv[2]).toULongLong());
    if (const auto st = korektor.wlacz({gracz})) {
        std::fprintf(stderr, "wlasciciel: status %d\n", static_cast<int>(st));
        return 3;
    }
    std::printf("odbiornik %s %d\n", korektor.odbiornik().toUtf8().constData(),
                static_cast<int>(sprzet.straznik().pid()));
    std::fflush(stdout);
    return aplikacja.exec();
}
