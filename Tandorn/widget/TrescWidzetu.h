#pragma once

#include "Tandorn/nowplaying/Odczyt.h"
#include "Tandorn/settings/Wyliczenia.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The texts and values the widget view shows for the state in force, computed apart from
// the view so that each rule is exercised without a window.
namespace widzet {

// Seconds as "m:ss": minutes without an hour part and without leading zeros. Rounds down;
// negative or non-finite input gives 0:00, a value past the 64-bit range the largest one.
QString czasTekst(double sekundy);

// The total-time text of a reading without a duration.
QString czasNieznany();

// The layout key, "bezFali|samaFala" with each half "true" or "false": it changes only when
// the widget switches between the player with a wave, without a wave and the wave alone.
QString kluczUkladu(bool bezFali, bool samaFala);

// The wave view's style number for a style; "none" draws as the first style.
qint64 numerStylu(Styl styl);

// The three text lines: the reading's, else the idle player's name over "nothing playing",
// else the product name.
struct TekstyOdczytu {
    QString tytul;
    QString wykonawca;
    QString album;
};
TekstyOdczytu tekstyOdczytu(const std::optional<Odczyt>& r, const std::optional<Zrodlo>& bezczynne);

// The progress slider's value and the three time labels' texts. `podglad` is the position
// previewed while the user drags the progress slider; it wins over the reading's position.
struct Postep {
    double wartosc = 0;
    QString czas;  // the single label: elapsed alone when short, else "elapsed / total"
    QString czasL; // elapsed
    QString czasP; // total

    bool operator==(const Postep&) const = default;
};
Postep postep(const std::optional<Odczyt>& r, const std::optional<double>& podglad, bool czasKrotki,
              const QDateTime& teraz);

// The permission hint's text, or nothing when no hint is due: missing automation for a
// player wins over missing sound.
std::optional<QString> tekstPodpowiedzi(const std::optional<Zrodlo>& brakZgody, bool brakDzwieku);

// The volume slider's commands: while dragging at most one every 0.08 s (two commands are
// always more than 0.08 s apart); the final value on release always goes.
class DlawikGlosnosci {
public:
    // The volume (0...100) to send for slider value v at monotonic time `teraz`, or
    // nothing when the value is dropped.
    std::optional<int> wartosc(double v, bool koniec, double teraz);

private:
    std::optional<double> ostatni_; // absent: the distant past
};

inline constexpr double odstepGlosnosci = 0.08;

} // namespace widzet
