/*
 * Turns a script text into an operation by comparing it with known wordings, not by parsing the
 * language. The text is first held against the complete reading and artwork scripts. If none is
 * equal, the opening that names a role's application picks the role, and the rest must be one of
 * that role's commands. A difference in case, spacing or trailing text gives an empty result.
 */
#include "Tandorn/platform/mpris/RozpoznanieSkryptu.h"

#include <utility>
#include <vector>

namespace platforma::mpris {

namespace {

using Rodzaj = OperacjaSkryptu::Rodzaj;

// A whole decimal number as the command builder writes it: digits, a minus
// sign only where negative values can be meant, and nothing else.
std::optional<qint64> liczbaCala(QStringView tekst, bool zMinusem) {
    QStringView cyfry = tekst;
    if (zMinusem && cyfry.startsWith(QLatin1Char('-'))) {
        cyfry = cyfry.mid(1);
    }
    if (cyfry.isEmpty()) {
        return std::nullopt;
    }
    // Checked by hand because toLongLong alone would also take a leading plus sign or surrounding
    // spaces. With zMinusem, "-5" leaves "5" to check and yields -5; "-" alone leaves nothing and
    // is refused.
    for (QChar c : cyfry) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qint64 wartosc = tekst.toLongLong(&ok);
    // Digits too large for qint64 clear ok, so an overflowing number is refused rather than cut
    // down.
    return ok ? std::optional<qint64>(wartosc) : std::nullopt;
}

// wlaczone matters only for losowo and powtarzaj; the other rows carry false as a filler.
struct PolecenieStale {
    const char* tekst;
    Rodzaj rodzaj;
    bool wlaczone;
};

// The command parts without a number, per role (the shuffle and repeat
// wordings differ between the two players).
std::vector<PolecenieStale> stalePolecenia(Rola rola) {
    std::vector<PolecenieStale> wynik{{"playpause", Rodzaj::grajPauza, false},
                                      {"next track", Rodzaj::nastepny, false},
                                      {"previous track", Rodzaj::poprzedni, false}};
    if (rola == Rola::spotify) {
        wynik.insert(wynik.end(), {{"set shuffling to true", Rodzaj::losowo, true},
                                   {"set shuffling to false", Rodzaj::losowo, false},
                                   {"set repeating to true", Rodzaj::powtarzaj, true},
                                   {"set repeating to false", Rodzaj::powtarzaj, false}});
    } else {
        wynik.insert(wynik.end(), {{"set shuffle enabled to true", Rodzaj::losowo, true},
                                   {"set shuffle enabled to false", Rodzaj::losowo, false},
                                   {"set song repeat to all", Rodzaj::powtarzaj, true},
                                   {"set song repeat to off", Rodzaj::powtarzaj, false}});
    }
    return wynik;
}

std::optional<OperacjaSkryptu> rozpoznajPolecenie(Rola rola, QStringView czesc) {
    for (const auto& p : stalePolecenia(rola)) {
        if (czesc == QLatin1String(p.tekst)) {
            return OperacjaSkryptu{p.rodzaj, rola, 0, p.wlaczone};
        }
    }
    const QLatin1String pozycja("set player position to ");
    if (czesc.startsWith(pozycja)) {
        // "set player position to 90" gives liczba 90, and a negative position is accepted too.
        // Volume below allows no minus, but a value above 100 passes here unchanged and is capped
        // when the operation is carried out.
        if (const auto s = liczbaCala(czesc.mid(pozycja.size()), true)) {
            return OperacjaSkryptu{Rodzaj::pozycja, rola, *s, false};
        }
        return std::nullopt;
    }
    const QLatin1String glosnosc("set sound volume to ");
    if (czesc.startsWith(glosnosc)) {
        if (const auto v = liczbaCala(czesc.mid(glosnosc.size()), false)) {
            return OperacjaSkryptu{Rodzaj::glosnosc, rola, *v, false};
        }
    }
    return std::nullopt;
}

} // namespace

const QString& skryptOdczytu(Rola rola) {
    return rola == Rola::spotify ? skryptOdczytuSpotify() : skryptOdczytuMusic();
}

std::optional<OperacjaSkryptu> rozpoznajSkrypt(const QString& tekst) {
    for (Rola rola : wszystkieRole) {
        if (tekst == skryptOdczytu(rola)) {
            return OperacjaSkryptu{Rodzaj::odczyt, rola, 0, false};
        }
    }
    if (tekst == skryptOkladkiMusic()) {
        return OperacjaSkryptu{Rodzaj::okladka, Rola::music, 0, false};
    }
    for (Rola rola : wszystkieRole) {
        const QString poczatek =
            QStringLiteral("tell application id \"%1\" to ").arg(bundleRoli(rola));
        if (tekst.startsWith(poczatek)) {
            // The first matching opening settles the role: an unknown command after it ends the
            // search. The view points into tekst, which outlives this call.
            return rozpoznajPolecenie(rola, QStringView(tekst).mid(poczatek.size()));
        }
    }
    return std::nullopt;
}

} // namespace platforma::mpris
