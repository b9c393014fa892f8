/*
 * Sits between the raw scripting replies and the typed values of this program. On the way in,
 * przetworz sorts out failures first, then a player that has nothing loaded, and only then reads
 * the list's items by their fixed positions into an Odczyt. On the way out, polecenia composes one
 * "tell application" sentence from the command and the player's own vocabulary. Nothing is kept
 * between calls, so the order of calls does not matter.
 */
#include "Tandorn/nowplaying/SkryptyOdtwarzaczy.h"

#include "Tandorn/platform/SkryptyGraczy.h"

#include <algorithm>
#include <cmath>

namespace skrypty {

const QString& odczytu(Zrodlo z) {
    return z == Zrodlo::spotify ? platforma::skryptOdczytuSpotify()
                                : platforma::skryptOdczytuMusic();
}

const QString& okladkiMusic() {
    return platforma::skryptOkladkiMusic();
}

namespace {

// Positions count from 1. A missing item gives a neutral value here and in the two helpers below,
// so one absent field does not spoil the whole reading.
QString tekstElementu(const platforma::WartoscSkryptu& lista, int i) {
    const auto d = lista.descriptorAtIndex(i);
    return d ? d->stringValue().value_or(QString()) : QString();
}

double liczbaElementu(const platforma::WartoscSkryptu& lista, int i) {
    const auto d = lista.descriptorAtIndex(i);
    return d ? d->doubleValue() : 0.0;
}

bool logicznaElementu(const platforma::WartoscSkryptu& lista, int i) {
    const auto d = lista.descriptorAtIndex(i);
    return d && d->booleanValue();
}

} // namespace

WynikOdczytu przetworz(Zrodlo z, const std::optional<platforma::WartoscSkryptu>& odpowiedz,
                       int blad, const QDateTime& teraz) {
    if (blad == platforma::bladBrakZgody) {
        return WynikOdczytu::brakZgody();
    }
    if (blad == platforma::bladBrakObiektu) {
        return WynikOdczytu::nicNieGra();
    }
    // A zero code without a reply also counts as a failure; past this point the reply can be
    // dereferenced.
    if (blad != 0 || !odpowiedz) {
        return WynikOdczytu::blad(blad);
    }
    const platforma::WartoscSkryptu& r = *odpowiedz;
    const QString stan = tekstElementu(r, 1);
    // The size test already catches the one-item {"stopped"} reply; the text test catches a full
    // list that says the same.
    if (r.numberOfItems() < 11 || stan == QLatin1String("stopped")) {
        return WynikOdczytu::nicNieGra();
    }
    Odczyt o;
    o.zrodlo = z;
    o.gra = stan == QLatin1String("playing");
    o.tytul = tekstElementu(r, 3);
    o.wykonawca = tekstElementu(r, 4);
    o.id = tekstElementu(r, 2);
    // The id decides whether Stan sees a new track, so it must stay equal from poll to poll.
    // Without one, title "A" by artist "B" becomes "A|B".
    if (o.id.isEmpty()) {
        o.id = o.tytul + QLatin1Char('|') + o.wykonawca;
    }
    o.album = tekstElementu(r, 5);
    o.okladkaURL = tekstElementu(r, 6);
    // Item 7 is in milliseconds, item 8 already in seconds: a length of 215000 becomes 215.0.
    o.dlugosc = liczbaElementu(r, 7) / 1000.0;
    o.pozycja = liczbaElementu(r, 8);
    o.losowo = logicznaElementu(r, 9);
    o.powtarzaj = logicznaElementu(r, 10);
    const auto glosnosc = r.descriptorAtIndex(11);
    // A missing volume counts as audible: with 0, Stan would never report a playing track as
    // silent.
    o.glosnosc = glosnosc ? glosnosc->int32Value() : 50;
    o.czas = teraz;
    return WynikOdczytu::utwor(std::move(o));
}

namespace {

QString prawdaFalsz(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

// The seek position rounded to whole seconds, halves away from zero.
std::optional<qint64> sekundyCalkowite(double s) {
    // NaN would slip through the range test below, since both its comparisons are false, and the
    // cast would then be undefined.
    if (!std::isfinite(s)) {
        return std::nullopt;
    }
    const double r = std::round(s);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) {
        return std::nullopt;
    }
    return static_cast<qint64>(r);
}

} // namespace

std::optional<TekstPolecenia> polecenia(Zrodlo z, const Polecenie& p) {
    const bool spotify = z == Zrodlo::spotify;
    QString czesc;
    bool zapamietaj = true;
    switch (p.rodzaj) {
    case Polecenie::Rodzaj::pozycja: {
        const auto s = sekundyCalkowite(p.sekundy);
        if (!s) {
            return std::nullopt;
        }
        czesc = QStringLiteral("set player position to ") + QString::number(*s);
        // Each second makes a different text, so keeping the compiled forms would grow the cache
        // with every seek. Volume is left out for the same reason.
        zapamietaj = false;
        break;
    }
    case Polecenie::Rodzaj::losowo:
        czesc = (spotify ? QStringLiteral("set shuffling to ")
                         : QStringLiteral("set shuffle enabled to ")) +
                prawdaFalsz(p.wlacz);
        break;
    case Polecenie::Rodzaj::powtarzaj:
        // Music's repeat is a choice of words, not a boolean, so on becomes "all".
        czesc = spotify ? QStringLiteral("set repeating to ") + prawdaFalsz(p.wlacz)
                        : QStringLiteral("set song repeat to ") +
                              (p.wlacz ? QStringLiteral("all") : QStringLiteral("off"));
        break;
    case Polecenie::Rodzaj::glosnosc:
        // A request for 140 is sent as 100, and -5 as 0.
        czesc =
            QStringLiteral("set sound volume to ") + QString::number(std::clamp(p.wartosc, 0, 100));
        zapamietaj = false;
        break;
    case Polecenie::Rodzaj::grajPauza:
        czesc = QStringLiteral("playpause");
        break;
    case Polecenie::Rodzaj::nastepny:
        czesc = QStringLiteral("next track");
        break;
    case Polecenie::Rodzaj::poprzedni:
        czesc = QStringLiteral("previous track");
        break;
    }
    // The player's identifier is part of the text, so "playpause" for two players gives two
    // separate cache entries.
    return TekstPolecenia{QStringLiteral("tell application id \"") + zrodlo::identyfikator(z) +
                              QStringLiteral("\" to ") + czesc,
                          zapamietaj};
}

} // namespace skrypty
