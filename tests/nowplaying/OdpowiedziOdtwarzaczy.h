/*
 * Turns a plain struct of track fields into the value a reading script would return, so a test
 * changes just the fields it is about. The fields go into a list of eleven items, which is then
 * wrapped as a successful run; a stopped player's reply is a list holding the state alone.
 */
#pragma once

// Replies of the players as the script runner gives them, for tests.

#include "Tandorn/nowplaying/SkryptyOdtwarzaczy.h"

#include <vector>

namespace odpowiedzi {

struct Utwor {
    QString stan = QStringLiteral("playing");
    QString id = QStringLiteral("spotify:track:1");
    QString tytul = QStringLiteral("Tytuł");
    QString wykonawca = QStringLiteral("Wykonawca");
    QString album = QStringLiteral("Album");
    QString okladka = QStringLiteral("https://i.example/1.jpg");
    // Milliseconds, while `pozycja` is in seconds.
    double dlugoscMs = 200000;
    double pozycja = 30;
    bool losowo = false;
    bool powtarzaj = false;
    int glosnosc = 70;
};

inline platforma::WartoscSkryptu lista(const Utwor& u) {
    using platforma::WartoscSkryptu;
    // Items are read by position: a swap here puts values into the wrong fields.
    return WartoscSkryptu::lista(
        {WartoscSkryptu::tekst(u.stan), WartoscSkryptu::tekst(u.id), WartoscSkryptu::tekst(u.tytul),
         WartoscSkryptu::tekst(u.wykonawca), WartoscSkryptu::tekst(u.album),
         WartoscSkryptu::tekst(u.okladka), WartoscSkryptu::rzeczywista(u.dlugoscMs),
         WartoscSkryptu::rzeczywista(u.pozycja), WartoscSkryptu::logiczna(u.losowo),
         WartoscSkryptu::logiczna(u.powtarzaj), WartoscSkryptu::calkowita(u.glosnosc)});
}

inline platforma::WynikWykonania wynik(const Utwor& u) {
    return platforma::WynikWykonania::sukces(lista(u));
}

inline platforma::WynikWykonania zatrzymany() {
    return platforma::WynikWykonania::sukces(platforma::WartoscSkryptu::lista(
        {platforma::WartoscSkryptu::tekst(QStringLiteral("stopped"))}));
}

} // namespace odpowiedzi
