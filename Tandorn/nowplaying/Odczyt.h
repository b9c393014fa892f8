#pragma once

#include "Tandorn/nowplaying/Zrodlo.h"

#include <QDateTime>
#include <QString>

// One reading of one player: what it plays and where, valid at `czas`.
// A plain value; equality compares every field (numbers numerically, so a
// not-a-number position equals nothing).
struct Odczyt {
    Zrodlo zrodlo = Zrodlo::spotify;
    bool gra = false;
    QString id;
    QString tytul;
    QString wykonawca;
    QString album;
    QString okladkaURL;   // only Spotify fills it
    double dlugosc = 0.0; // seconds; 0 when the player gave none
    double pozycja = 0.0; // seconds, valid at `czas`
    bool losowo = false;
    bool powtarzaj = false;
    int glosnosc = 50; // 0...100 as the player reports it
    QDateTime czas;    // when `pozycja` was valid

    // The position extrapolated to `teraz`: grows while playing, never below
    // 0, never past a known duration.
    // (The state object's clock says what now is: Stan::zegar().teraz().)
    double pozycjaTeraz(const QDateTime& teraz) const;

    bool operator==(const Odczyt& inny) const;
};
