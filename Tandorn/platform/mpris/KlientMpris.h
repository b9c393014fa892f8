#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Blocking requests to one MPRIS player's /org/mpris/MediaPlayer2 object,
// each bounded by limitCzasuMs, for the script thread. Every outcome is a
// value: 0 or a script error number.
namespace platforma::mpris {

struct WlasciwosciOdtwarzacza {
    int blad = 0;
    // On success: the properties of the player interface, "Metadata" as a QVariantMap.
    QVariantMap mapa;
};

struct WlasciwoscOdtwarzacza {
    int blad = 0;
    QVariant wartosc;
};

class KlientMpris {
public:
    // `usluga` is the owner's unique name, so every request of one script
    // reaches the same process.
    KlientMpris(QDBusConnection polaczenie, QString usluga);

    WlasciwosciOdtwarzacza wszystkieWlasciwosci();
    // One property, read afresh (dictionaries as QVariantMap).
    WlasciwoscOdtwarzacza wlasciwosc(const QString& nazwa);

    enum class Metoda { grajPauza, nastepny, poprzedni };
    int wywolaj(Metoda metoda);
    int ustawPozycje(const QDBusObjectPath& utwor, qint64 mikrosekundy);
    int przesun(qint64 mikrosekundy);
    int ustawWlasciwosc(const QString& nazwa, const QVariant& wartosc);

private:
    QDBusConnection polaczenie_;
    QString usluga_;
};

// The script error number of a bus error.
int numerBledu(const QDBusError& blad);

// A value read from the bus with nested structures demarshalled: a dictionary
// becomes a QVariantMap, a variant its content.
QVariant rozpakuj(const QVariant& wartosc);

} // namespace platforma::mpris
