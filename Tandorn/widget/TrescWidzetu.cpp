/*
 * Turns the playback reading, the idle player and the slider input into what the widget displays.
 * Most functions depend on their arguments alone, and the progress function builds its labels from
 * the time formatters. Only the volume throttle keeps state between calls: the time of the last
 * value it let through.
 */
#include "Tandorn/widget/TrescWidzetu.h"

#include "Tandorn/platform/Teksty.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace widzet {

QString czasTekst(double sekundy) {
    std::int64_t v = 0;
    // NaN and infinities skip the block and keep 0, as do negative values.
    if (std::isfinite(sekundy)) {
        const double d = std::floor(sekundy);
        // 2^63 is the first double past the range.
        if (d >= 9223372036854775808.0) {
            // Casting a double this large to a 64-bit integer would be undefined.
            v = std::numeric_limits<std::int64_t>::max();
        } else if (d > 0) {
            v = static_cast<std::int64_t>(d);
        }
    }
    const std::int64_t s = v % 60;
    // 3725.9 floors to 3725 and gives 62:05.
    return QStringLiteral("%1:%2").arg(v / 60).arg(s, 2, 10, QLatin1Char('0'));
}

QString czasNieznany() {
    return QStringLiteral("\u2013:\u2013\u2013");
}

QString kluczUkladu(bool bezFali, bool samaFala) {
    const auto tekst = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    return tekst(bezFali) + QLatin1Char('|') + tekst(samaFala);
}

qint64 numerStylu(Styl styl) {
    return styl == Styl::none ? 0 : static_cast<qint64>(styl);
}

TekstyOdczytu tekstyOdczytu(const std::optional<Odczyt>& r,
                            const std::optional<Zrodlo>& bezczynne) {
    if (r) {
        return {r->tytul, r->wykonawca, r->album};
    }
    return {bezczynne ? zrodlo::nazwa(*bezczynne) : QStringLiteral("Tandorn"),
            platforma::tekst(QStringLiteral("widzet.nicNieGra")), QString()};
}

Postep postep(const std::optional<Odczyt>& r, const std::optional<double>& podglad, bool czasKrotki,
              const QDateTime& teraz) {
    if (!r) {
        return {};
    }
    // The reading's rule extrapolates, keeps at 0 and never passes a known duration.
    const double a = podglad ? *podglad : r->pozycjaTeraz(teraz);
    const double dlugosc = r->dlugosc;
    Postep p;
    // An unknown duration leaves the slider at 0 and avoids dividing by zero, while the elapsed
    // time still runs, as in "0:12 / –:––".
    p.wartosc = dlugosc > 0 ? a / dlugosc : 0;
    const QString t1 = czasTekst(a);
    const QString t2 = dlugosc > 0 ? czasTekst(dlugosc) : czasNieznany();
    p.czas = czasKrotki ? t1 : t1 + QStringLiteral(" / ") + t2;
    p.czasL = t1;
    p.czasP = t2;
    return p;
}

std::optional<QString> tekstPodpowiedzi(const std::optional<Zrodlo>& brakZgody, bool brakDzwieku) {
    if (brakZgody) {
        return platforma::tekst(QStringLiteral("podpowiedz.automatyzacja"))
            .arg(zrodlo::nazwa(*brakZgody));
    }
    if (brakDzwieku) {
        return platforma::tekst(QStringLiteral("podpowiedz.dzwiek"));
    }
    return std::nullopt;
}

std::optional<int> DlawikGlosnosci::wartosc(double v, bool koniec, double teraz) {
    // A dropped value does not move the stored time. After a send at 1.00, a value at 1.05 is
    // dropped and one at 1.09 goes out. A final value skips the wait but still restarts the
    // interval.
    if (!koniec && ostatni_ && teraz - *ostatni_ <= odstepGlosnosci) {
        return std::nullopt;
    }
    ostatni_ = teraz;
    // 0.125 becomes 12.5 and is sent as 13.
    return static_cast<int>(std::lround(v * 100.0)); // halves away from zero
}

} // namespace widzet
