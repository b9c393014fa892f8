/*
 * Works out where a player is now from a single past reading, and compares two readings field by
 * field.
 */
#include "Tandorn/nowplaying/Odczyt.h"

#include <cmath>

double Odczyt::pozycjaTeraz(const QDateTime& teraz) const {
    double p = pozycja;
    // A reading of 10 s taken 2500 ms ago gives 12.5 s while playing, or 12 s if the duration is
    // 12; paused, it stays 10.
    if (gra) {
        p += static_cast<double>(czas.msecsTo(teraz)) / 1000.0;
    }
    if (!(p >= 0.0)) { // negative or not a number
        p = 0.0;
    }
    if (dlugosc > 0.0 && p > dlugosc) {
        p = dlugosc;
    }
    return p;
}

bool Odczyt::operator==(const Odczyt& inny) const {
    return zrodlo == inny.zrodlo && gra == inny.gra && id == inny.id && tytul == inny.tytul &&
           wykonawca == inny.wykonawca && album == inny.album && okladkaURL == inny.okladkaURL &&
           dlugosc == inny.dlugosc && pozycja == inny.pozycja && losowo == inny.losowo &&
           powtarzaj == inny.powtarzaj && glosnosc == inny.glosnosc && czas == inny.czas;
}
