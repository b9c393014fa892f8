#include "Tandorn/platform/Symbole.h"

#include <QDir>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <memory>
#include <unordered_map>

// Resources of a static library must be registered by hand, outside any namespace.
static void zarejestrujSymbole() {
    Q_INIT_RESOURCE(symbole);
}

namespace platforma {
namespace {

// The drawings use a grid of 20 units to the point size: a symbol whose box is 20 units high
// stands as tall as its point size.
constexpr double kJednostekNaPunkt = 20.0;

// Tinted images kept at most; the accent colour follows the cover, so old colours are
// dropped wholesale once the cache is full rather than kept forever.
constexpr qsizetype kNajwiecejObrazow = 512;

struct Klucz {
    QString nazwa;
    double punkty;
    QRgb barwa;
    double dpr;
    bool operator==(const Klucz&) const = default;
};

size_t qHash(const Klucz& k, size_t ziarno = 0) {
    return qHashMulti(ziarno, k.nazwa, k.punkty, k.barwa, k.dpr);
}

// One parsed drawing per name; an unknown name is remembered as absent.
QSvgRenderer* rysunek(const QString& nazwa) {
    static const bool zarejestrowane = (zarejestrujSymbole(), true);
    Q_UNUSED(zarejestrowane);
    static std::unordered_map<QString, std::unique_ptr<QSvgRenderer>> rysunki;
    auto it = rysunki.find(nazwa);
    if (it == rysunki.end()) {
        std::unique_ptr<QSvgRenderer> nowy;
        // A name is a plain identifier: nothing with a path separator reaches the resources.
        if (!nazwa.isEmpty() && !nazwa.contains(u'/')) {
            const QString plik = QStringLiteral(":/symbole/%1.svg").arg(nazwa);
            if (QFile::exists(plik)) {
                nowy = std::make_unique<QSvgRenderer>(plik);
                if (!nowy->isValid()) {
                    nowy.reset();
                }
            }
        }
        it = rysunki.emplace(nazwa, std::move(nowy)).first;
    }
    return it->second.get();
}

} // namespace

QStringList nazwySymboli() {
    rysunek(QString()); // registers the resources
    QStringList nazwy;
    const QStringList pliki = QDir(QStringLiteral(":/symbole")).entryList(QDir::Files, QDir::Name);
    for (const QString& plik : pliki) {
        if (plik.endsWith(QStringLiteral(".svg"))) {
            nazwy.append(plik.chopped(4));
        }
    }
    return nazwy;
}

bool maSymbol(const QString& nazwa) {
    return rysunek(nazwa) != nullptr;
}

QSizeF rozmiarSymbolu(const QString& nazwa, double punkty) {
    const QSvgRenderer* r = rysunek(nazwa);
    if (r == nullptr || !(punkty > 0)) {
        return {};
    }
    return r->viewBoxF().size() * (punkty / kJednostekNaPunkt);
}

QImage symbol(const QString& nazwa, double punkty, const QColor& barwa, double dpr) {
    if (!(punkty > 0) || !(dpr > 0)) {
        return {};
    }
    static QHash<Klucz, QImage> obrazy;
    const Klucz klucz{nazwa, punkty, barwa.rgba(), dpr};
    if (const auto it = obrazy.constFind(klucz); it != obrazy.constEnd()) {
        return it.value();
    }
    QSvgRenderer* r = rysunek(nazwa);
    if (r == nullptr) {
        return {};
    }
    const QSizeF piksele = rozmiarSymbolu(nazwa, punkty) * dpr;
    // Whole pixels covering the drawing; a hair of rounding error does not add a column.
    const QSize calosc(static_cast<int>(std::ceil(piksele.width() - 1e-6)),
                       static_cast<int>(std::ceil(piksele.height() - 1e-6)));
    QImage obraz(calosc.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    obraz.fill(Qt::transparent);
    {
        QPainter p(&obraz);
        p.setRenderHint(QPainter::Antialiasing);
        r->render(&p, QRectF(QPointF(0, 0), piksele));
        p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        p.fillRect(obraz.rect(), barwa);
    }
    obraz.setDevicePixelRatio(dpr);
    if (obrazy.size() >= kNajwiecejObrazow) {
        obrazy.clear();
    }
    obrazy.insert(klucz, obraz);
    return obraz;
}

} // namespace platforma
