#include "Tandorn/platform/TekstGeometrii.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <optional>

namespace platforma {
namespace {

QString liczba(double v) {
    // Shortest form that reads back exactly: 520, 12.5, -3.25.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// One number with the blanks around it, as a capture.
constexpr auto kLiczba = R"(\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)\s*)";

const QRegularExpression& wzorRozmiaru() {
    static const QRegularExpression wzor(
        QStringLiteral(R"(^\s*\{%1,%1\}\s*$)").arg(QLatin1String(kLiczba)));
    return wzor;
}

const QRegularExpression& wzorProstokata() {
    static const QRegularExpression wzor(
        QStringLiteral(R"(^\s*\{\s*\{%1,%1\}\s*,\s*\{%1,%1\}\s*\}\s*$)")
            .arg(QLatin1String(kLiczba)));
    return wzor;
}

// The captured numbers of a whole match; nothing when the text has another
// shape or a number is out of range.
template <std::size_t N>
std::optional<std::array<double, N>> liczby(const QRegularExpression& wzor, const QString& tekst) {
    const QRegularExpressionMatch dopasowanie = wzor.match(tekst);
    if (!dopasowanie.hasMatch()) {
        return std::nullopt;
    }
    std::array<double, N> wynik{};
    for (std::size_t i = 0; i < N; ++i) {
        bool ok = false;
        wynik[i] = QLocale::c().toDouble(dopasowanie.capturedView(static_cast<int>(i) + 1), &ok);
        if (!ok || !std::isfinite(wynik[i])) {
            return std::nullopt;
        }
    }
    return wynik;
}

} // namespace

QString tekstProstokata(const QRectF& p) {
    return QStringLiteral("{{%1, %2}, {%3, %4}}")
        .arg(liczba(p.x()), liczba(p.y()), liczba(p.width()), liczba(p.height()));
}

QString tekstRozmiaru(const QSizeF& r) {
    return QStringLiteral("{%1, %2}").arg(liczba(r.width()), liczba(r.height()));
}

QRectF prostokatZTekstu(const QString& tekst) {
    const auto l = liczby<4>(wzorProstokata(), tekst);
    return l ? QRectF((*l)[0], (*l)[1], (*l)[2], (*l)[3]) : QRectF(0, 0, 0, 0);
}

QSizeF rozmiarZTekstu(const QString& tekst) {
    const auto l = liczby<2>(wzorRozmiaru(), tekst);
    return l ? QSizeF((*l)[0], (*l)[1]) : QSizeF(0, 0);
}

} // namespace platforma
