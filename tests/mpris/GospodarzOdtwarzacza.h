#pragma once

#include "tests/mpris/TestowyOdtwarzacz.h"

#include <QSemaphore>
#include <QThread>
#include <QVariantMap>

// Runs one TestowyOdtwarzacz on its own thread and its own bus connection
// under a given MPRIS bus name: made, the player is launched; destroyed, it
// quits (its connection closes and the name loses its owner).
class GospodarzOdtwarzacza {
public:
    enum class Opis { pelny, bezPozycji };

    GospodarzOdtwarzacza(QString nazwa, const QVariantMap& wlasciwosci, Opis opis = Opis::pelny);
    ~GospodarzOdtwarzacza();
    GospodarzOdtwarzacza(const GospodarzOdtwarzacza&) = delete;
    GospodarzOdtwarzacza& operator=(const GospodarzOdtwarzacza&) = delete;

    bool zarejestrowany() const { return zarejestrowany_; }

    // Properties, set and read on the player's thread.
    void ustaw(const char* nazwa, const QVariant& wartosc);
    QVariant wartosc(const char* nazwa) const;
    QStringList wywolania() const { return gracz_->wywolania(); }

    // Holds the player's thread, so requests to it stay unanswered, until wznow.
    void wstrzymaj();
    void wznow();

    // The player's signals on /org/mpris/MediaPlayer2.
    void wyslijZmianeWlasciwosci();
    // A change of another interface's properties on the same object.
    void wyslijZmianeWlasciwosci(const QString& interfejs, const QVariantMap& zmienione);
    void wyslijPrzesuniecie(qlonglong pozycja);

private:
    QString nazwa_;
    QString nazwaPolaczenia_;
    QThread watek_;
    TestowyOdtwarzacz* gracz_;
    QSemaphore blokada_;
    bool wstrzymany_ = false;
    bool zarejestrowany_ = false;
};
