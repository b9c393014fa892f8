/*
 * Converts loosely typed stored values to text, a double, an integer or a Boolean. Each conversion
 * checks the variant's actual type first, so QVariant's own broader conversions don't apply to
 * types not named here. Numeric text is read in the C locale, and jakoBool() leaves text other
 * than its two words to jakoInteger().
 */
#include "Tandorn/platform/KonwersjeWartosci.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace platforma {
namespace {

// A text that is a whole finite number ("12", " 3.5 ", "-1e3"), read in the
// C locale so a stored value means the same in every user locale.
std::optional<double> liczbaZTekstu(const QString& tekst) {
    bool ok = false;
    const double v = QLocale::c().toDouble(tekst.trimmed(), &ok);
    // Infinity and not-a-number count as no number at all.
    if (!ok || !std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

qint64 obetnij(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    // Saturate instead of the undefined out-of-range conversion.
    if (v >= 9.2233720368547758e18) {
        // The bound is 2^63, one above the largest qint64, which has no exact double; hence the
        // test includes equality.
        return std::numeric_limits<qint64>::max();
    }
    if (v <= -9.2233720368547758e18) {
        return std::numeric_limits<qint64>::min();
    }
    // Drops the fraction towards zero: 3.9 gives 3 and -3.9 gives -3.
    return static_cast<qint64>(v);
}

} // namespace

bool jestLiczba(const QVariant& wartosc) {
    switch (wartosc.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

std::optional<QString> jakoTekst(const QVariant& wartosc) {
    if (wartosc.typeId() == QMetaType::QString) {
        return wartosc.toString();
    }
    if (wartosc.typeId() == QMetaType::Bool) {
        // QVariant itself would give "true" or "false" here.
        return wartosc.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    }
    if (wartosc.typeId() == QMetaType::Double || wartosc.typeId() == QMetaType::Float) {
        // The fewest digits that read back as the same double, so 0.1 stays "0.1".
        return QString::number(wartosc.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    if (jestLiczba(wartosc)) {
        return wartosc.toString();
    }
    return std::nullopt;
}

double jakoDouble(const QVariant& wartosc) {
    if (jestLiczba(wartosc) || wartosc.typeId() == QMetaType::Bool) {
        return wartosc.toDouble();
    }
    if (wartosc.typeId() == QMetaType::QString) {
        return liczbaZTekstu(wartosc.toString()).value_or(0.0);
    }
    return 0.0;
}

qint64 jakoInteger(const QVariant& wartosc) {
    if (wartosc.typeId() == QMetaType::Double || wartosc.typeId() == QMetaType::Float) {
        return obetnij(wartosc.toDouble());
    }
    if (jestLiczba(wartosc) || wartosc.typeId() == QMetaType::Bool) {
        return wartosc.toLongLong();
    }
    if (wartosc.typeId() == QMetaType::QString) {
        bool ok = false;
        // Tried before the double route because that loses precision above 2^53: 9007199254740993
        // would come back as 9007199254740992.
        const qint64 calkowita = QLocale::c().toLongLong(wartosc.toString().trimmed(), &ok);
        if (ok) {
            return calkowita;
        }
        // Reached by text such as "3.7", which gives 3; text that is no number gives 0.
        return obetnij(liczbaZTekstu(wartosc.toString()).value_or(0.0));
    }
    return 0;
}

bool jakoBool(const QVariant& wartosc) {
    if (wartosc.typeId() == QMetaType::Bool) {
        return wartosc.toBool();
    }
    if (jestLiczba(wartosc)) {
        // Compared as a double, so a stored 0.5 is true.
        return wartosc.toDouble() != 0.0;
    }
    if (wartosc.typeId() == QMetaType::QString) {
        const QString tekst = wartosc.toString().trimmed();
        if (tekst.compare(u"yes", Qt::CaseInsensitive) == 0 ||
            tekst.compare(u"true", Qt::CaseInsensitive) == 0) {
            return true;
        }
        // Goes through the integer, so the text "0.5" is false, unlike the number 0.5; "no" and
        // empty text are false as well.
        return jakoInteger(wartosc) != 0;
    }
    return false;
}

} // namespace platforma
