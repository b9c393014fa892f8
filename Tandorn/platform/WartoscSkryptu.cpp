/*
 * Builds script reply values through one factory per kind and converts them on reading. The kind
 * decides which field counts: whole numbers, reals and Booleans share one double, while texts,
 * bytes and list items have fields of their own. Each accessor branches on the kind and falls back
 * to an empty, zero, false or absent result, so a reader need not check the kind first.
 * Whole-number reading builds on the real-number one.
 */
#include "Tandorn/platform/WartoscSkryptu.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace platforma {
namespace {

std::optional<double> liczbaZTekstu(const QString& tekst) {
    bool ok = false;
    const double v = tekst.trimmed().toDouble(&ok); // QString::toDouble uses the C locale
    // The flag tells a text that is not a number from one that reads as 0; the caller then picks
    // the fallback.
    if (!ok) {
        return std::nullopt;
    }
    return v;
}

std::int32_t calkowitaZRzeczywistej(double v) {
    // A text such as "nan" can reach this point through doubleValue, and converting a non-finite
    // number to an integer is undefined.
    if (!std::isfinite(v)) {
        return 0;
    }
    const double r = std::round(v); // halves away from zero
    // The range is tested after rounding: 2147483647.4 becomes 2147483647 and fits, while
    // 2147483647.5 becomes 2147483648 and gives 0. Casting without this test would be undefined
    // for large values.
    if (r < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        r > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return 0;
    }
    return static_cast<std::int32_t>(r);
}

} // namespace

WartoscSkryptu WartoscSkryptu::tekst(QString wartosc) {
    WartoscSkryptu d;
    d.rodzaj_ = Rodzaj::tekst;
    d.tekst_ = std::move(wartosc);
    return d;
}

WartoscSkryptu WartoscSkryptu::calkowita(std::int32_t wartosc) {
    WartoscSkryptu d;
    d.rodzaj_ = Rodzaj::calkowita;
    // A double holds every 32-bit integer exactly, so nothing is lost by sharing the field with
    // reals.
    d.liczba_ = wartosc;
    return d;
}

WartoscSkryptu WartoscSkryptu::rzeczywista(double wartosc) {
    WartoscSkryptu d;
    d.rodzaj_ = Rodzaj::rzeczywista;
    d.liczba_ = wartosc;
    return d;
}

WartoscSkryptu WartoscSkryptu::logiczna(bool wartosc) {
    WartoscSkryptu d;
    d.rodzaj_ = Rodzaj::logiczna;
    d.liczba_ = wartosc ? 1.0 : 0.0;
    return d;
}

WartoscSkryptu WartoscSkryptu::dane(QByteArray wartosc) {
    WartoscSkryptu d;
    d.rodzaj_ = Rodzaj::dane;
    d.dane_ = std::move(wartosc);
    return d;
}

WartoscSkryptu WartoscSkryptu::lista(std::vector<WartoscSkryptu> elementy) {
    WartoscSkryptu d;
    d.rodzaj_ = Rodzaj::lista;
    d.elementy_ = std::move(elementy);
    return d;
}

int WartoscSkryptu::numberOfItems() const {
    return rodzaj_ == Rodzaj::lista ? static_cast<int>(elementy_.size()) : 0;
}

std::optional<WartoscSkryptu> WartoscSkryptu::descriptorAtIndex(int indeks) const {
    // Bounds are checked before the cast, as 0 or a negative index would turn into a huge unsigned
    // one. Index 1 reads element 0.
    if (rodzaj_ != Rodzaj::lista || indeks < 1 || indeks > numberOfItems()) {
        return std::nullopt;
    }
    return elementy_[static_cast<std::size_t>(indeks - 1)];
}

std::optional<QString> WartoscSkryptu::stringValue() const {
    switch (rodzaj_) {
    case Rodzaj::tekst:
        return tekst_;
    case Rodzaj::calkowita:
        // The cast back to an integer keeps the decimal form plain, without an exponent.
        return QString::number(static_cast<std::int32_t>(liczba_));
    case Rodzaj::rzeczywista:
        return QString::number(liczba_, 'g', QLocale::FloatingPointShortest);
    case Rodzaj::logiczna:
        return liczba_ != 0.0 ? QStringLiteral("true") : QStringLiteral("false");
    case Rodzaj::dane:
    case Rodzaj::lista:
        break;
    }
    return std::nullopt;
}

double WartoscSkryptu::doubleValue() const {
    switch (rodzaj_) {
    case Rodzaj::calkowita:
    case Rodzaj::rzeczywista:
    case Rodzaj::logiczna:
        return liczba_;
    case Rodzaj::tekst:
        return liczbaZTekstu(tekst_).value_or(0.0);
    case Rodzaj::dane:
    case Rodzaj::lista:
        break;
    }
    return 0.0;
}

bool WartoscSkryptu::booleanValue() const {
    switch (rodzaj_) {
    case Rodzaj::logiczna:
        return liczba_ != 0.0;
    case Rodzaj::calkowita:
        // Only exactly 1 counts, so 2 is false; a real 1.0 and the text "1" are false too.
        return liczba_ == 1.0;
    case Rodzaj::tekst: {
        const QString t = tekst_.trimmed().toLower();
        return t == QLatin1String("true") || t == QLatin1String("yes");
    }
    case Rodzaj::rzeczywista:
    case Rodzaj::dane:
    case Rodzaj::lista:
        break;
    }
    return false;
}

std::int32_t WartoscSkryptu::int32Value() const {
    // The number as doubleValue reads it, rounded; a kind with no number gives 0.
    return calkowitaZRzeczywistej(doubleValue());
}

QByteArray WartoscSkryptu::data() const {
    switch (rodzaj_) {
    case Rodzaj::dane:
        return dane_;
    case Rodzaj::tekst:
        return tekst_.toUtf8();
    default:
        return {};
    }
}

bool WartoscSkryptu::operator==(const WartoscSkryptu& inny) const {
    // The kind takes part, so a whole 1, a real 1.0 and a true Boolean all differ although each
    // stores 1.0. A real NaN is unequal even to its own copy.
    return rodzaj_ == inny.rodzaj_ && tekst_ == inny.tekst_ && liczba_ == inny.liczba_ &&
           dane_ == inny.dane_ && elementy_ == inny.elementy_;
}

} // namespace platforma
