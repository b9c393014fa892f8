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
    double dlugoscMs = 200000;
    double pozycja = 30;
    bool losowo = false;
    bool powtarzaj = false;
    int glosnosc = 70;
};

inline platforma::Deskryptor lista(const Utwor& u) {
    using platforma::Deskryptor;
    return Deskryptor::lista(
        {Deskryptor::tekst(u.stan), Deskryptor::tekst(u.id), Deskryptor::tekst(u.tytul),
         Deskryptor::tekst(u.wykonawca), Deskryptor::tekst(u.album), Deskryptor::tekst(u.okladka),
         Deskryptor::rzeczywista(u.dlugoscMs), Deskryptor::rzeczywista(u.pozycja),
         Deskryptor::logiczna(u.losowo), Deskryptor::logiczna(u.powtarzaj),
         Deskryptor::calkowita(u.glosnosc)});
}

inline platforma::WynikWykonania wynik(const Utwor& u) {
    return platforma::WynikWykonania::sukces(lista(u));
}

inline platforma::WynikWykonania zatrzymany() {
    return platforma::WynikWykonania::sukces(
        platforma::Deskryptor::lista({platforma::Deskryptor::tekst(QStringLiteral("stopped"))}));
}

} // namespace odpowiedzi
