/*
 * Paints a single line of text as a light widget and makes the panels' three ready-made text
 * styles. The constructor and setters keep the text and colour, the size hints tell the layout how
 * much room to give, and paintEvent cuts the text to the width actually received. A fixed width of
 * 0 means the label follows its text.
 */
#include "Tandorn/panels/NapisPanelu.h"

#include "Tandorn/panels/StylPaneli.h"
#include "Tandorn/platform/Teksty.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

NapisPanelu::NapisPanelu(const QString& tekst, const QFont& czcionka, const QColor& kolor,
                         Qt::Alignment wyrownanie, int szerokosc, QWidget* rodzic)
    : QWidget(rodzic), tekst_(tekst), kolor_(kolor), wyrownanie_(wyrownanie),
      szerokosc_(szerokosc) {
    setFont(czcionka);
    setAccessibleName(tekst);
    if (szerokosc_ > 0) {
        setFixedWidth(szerokosc_);
    }
    // The height is fixed in both cases; a label without a set width may still be stretched or
    // squeezed sideways by its layout.
    setSizePolicy(szerokosc_ > 0 ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void NapisPanelu::setTekst(const QString& tekst) {
    if (tekst == tekst_) {
        return;
    }
    tekst_ = tekst;
    setAccessibleName(tekst);
    // Only a label sized by its text has a new size hint to report; a fixed one just repaints.
    if (szerokosc_ == 0) {
        updateGeometry();
    }
    update();
}

void NapisPanelu::setKolor(const QColor& kolor) {
    if (kolor == kolor_) {
        return;
    }
    kolor_ = kolor;
    update();
}

QSize NapisPanelu::sizeHint() const {
    const QFontMetricsF m(font());
    // Rounding up matters: an advance of 40.2 cut to 40 would make paintEvent shorten text that
    // was meant to fit.
    const int w =
        szerokosc_ > 0 ? szerokosc_ : static_cast<int>(std::ceil(m.horizontalAdvance(tekst_)));
    return {w, static_cast<int>(std::ceil(m.height()))};
}

QSize NapisPanelu::minimumSizeHint() const {
    // A minimum of 0 lets a crowded row narrow the label, and the ellipsis then takes over.
    return {szerokosc_ > 0 ? szerokosc_ : 0, sizeHint().height()};
}

void NapisPanelu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(kolor_);
    const QFontMetricsF m(font());
    // Cut at paint time, so tekst_ and the accessible name keep the whole text.
    const QString widoczny = m.elidedText(tekst_, Qt::ElideRight, width());
    p.drawText(rect(), static_cast<int>(wyrownanie_ | Qt::AlignVCenter), widoczny);
}

NapisPanelu* naglowek(const QString& klucz, QWidget* rodzic) {
    QFont f = stylPaneli::czcionka(9.5, QFont::DemiBold, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return new NapisPanelu(platforma::tekst(klucz).toUpper(), f, stylPaneli::biel(0.5),
                           Qt::AlignLeft, 0, rodzic);
}

NapisPanelu* etykieta(const QString& tekst, QWidget* rodzic) {
    return new NapisPanelu(tekst, stylPaneli::czcionka(11.5), stylPaneli::biel(0.7), Qt::AlignLeft,
                           96, rodzic);
}

NapisPanelu* liczba(const QString& tekst, QWidget* rodzic) {
    return new NapisPanelu(tekst, stylPaneli::czcionka(10.5, QFont::Normal, true),
                           stylPaneli::biel(0.85), Qt::AlignRight, 46, rodzic);
}
