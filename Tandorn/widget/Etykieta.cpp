/*
 * Lays out and paints a short plain text, keeping the finished lines between repaints. Setters
 * that can change the lines go through odswiez, which marks the layout stale; colour and alignment
 * only ask for a repaint. The layout itself is made late, by przygotuj, when the lines are painted
 * or read. ulozLinie touches none of the kept state, so a height can be computed for one width
 * while the label shows another.
 */
#include "Tandorn/widget/Etykieta.h"

#include "Tandorn/widget/Dostepnosc.h"
#include "Tandorn/widget/Krycie.h"
#include "Tandorn/widget/TekstEtykiety.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace widzet {

// A size of 16 becomes 12 Qt points, which at 96 dots per inch is 16 pixels again.
QFont czcionkaSystemu(double punkty, QFont::Weight waga) {
    QFont czcionka = QGuiApplication::font();
    // Qt's points are 1/72 inch at 96 logical dots per inch; the widget's points are
    // device-independent pixels.
    czcionka.setPointSizeF(punkty * 72.0 / 96.0);
    czcionka.setWeight(waga);
    return czcionka;
}

Etykieta::Etykieta(QWidget* rodzic) : KontrolkaWidzetu(rodzic) {
    zainstalujDostepnosc();
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Etykieta::setTekst(const QString& tekst) {
    if (tekst == tekst_) {
        return;
    }
    tekst_ = tekst;
    odswiez();
    // Sent after the text is stored, because a client may ask for the name while handling the
    // event.
    if (QAccessible::isActive()) {
        QAccessibleEvent zdarzenie(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&zdarzenie);
    }
}

void Etykieta::setBarwa(const QColor& barwa) {
    if (barwa == barwa_) {
        return;
    }
    barwa_ = barwa;
    update();
}

void Etykieta::setWyrownanie(Qt::Alignment wyrownanie) {
    // Vertical flags are removed before the comparison, so a change in them alone causes no
    // repaint.
    wyrownanie &= Qt::AlignHorizontal_Mask;
    if (wyrownanie == wyrownanie_) {
        return;
    }
    wyrownanie_ = wyrownanie;
    update();
}

void Etykieta::setMaksLinii(int linie) {
    // Zero and negative counts become 1, so the loop in ulozLinie runs at least once and has a
    // last line.
    linie = std::max(1, linie);
    if (linie == maksLinii_) {
        return;
    }
    maksLinii_ = linie;
    odswiez();
}

void Etykieta::setZawijanie(bool zawijanie) {
    if (zawijanie == zawijanie_) {
        return;
    }
    zawijanie_ = zawijanie;
    odswiez();
}

// The flag is set before the signal, so a receiver that calls widoczneLinie() already gets the new
// lines.
void Etykieta::odswiez() {
    nieaktualne_ = true;
    update();
    Q_EMIT ukladZmieniony();
}

QList<Etykieta::Linia> Etykieta::ulozLinie(double szerokosc) const {
    QList<Linia> linie;
    const QFontMetricsF miary(font());
    const double wysokoscLinii = miary.lineSpacing();
    // One line ending in "…" when the rest does not fit.
    const auto ostatnia = [&](const QString& tekst, double y) {
        const QString skrocony = miary.elidedText(tekst, Qt::ElideRight, szerokosc);
        linie.append({skrocony, y, miary.horizontalAdvance(skrocony)});
    };
    // Wrapping with a limit of one line, or a higher limit without wrapping, still gives a single
    // shortened line.
    const bool wieleLinii = zawijanie_ && maksLinii_ > 1;
    // Only the beginning of a long text can be seen; only that much is measured.
    const QString tekst = tekstDoRysowania(
        poczatekTekstu(tekst_, znakiDlaLinii(szerokosc, wieleLinii ? maksLinii_ : 1)), wieleLinii);
    if (!wieleLinii) {
        ostatnia(tekst, 0);
        return linie;
    }
    QTextLayout uklad(tekst, font());
    QTextOption opcje;
    // A word wider than the label is broken inside rather than running past the edge.
    opcje.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    uklad.setTextOption(opcje);
    uklad.beginLayout();
    for (int i = 0; i < maksLinii_; ++i) {
        QTextLine linia = uklad.createLine();
        if (!linia.isValid()) {
            break;
        }
        linia.setLineWidth(szerokosc);
        // Lines are spaced by the font's line spacing, the same measure wysokoscDopasowana
        // multiplies by, so the computed height fits the drawn lines.
        const double y = i * wysokoscLinii;
        const int koniec = linia.textStart() + linia.textLength();
        // With two lines allowed and 60 characters, a second line covering 20 to 39 ends at 40,
        // before the end. The text from 20 on is then shortened to the width, instead of the
        // wrapped piece being shown.
        if (i == maksLinii_ - 1 && koniec < tekst.size()) {
            // The last line shows what remains of its paragraph; a paragraph cut off after
            // it (a hard break) is marked as the overlong line is.
            QString reszta = tekst.mid(linia.textStart());
            const qsizetype lamanie = reszta.indexOf(QChar::LineSeparator);
            if (lamanie >= 0) {
                reszta = reszta.left(lamanie).trimmed() + QChar(0x2026);
            }
            ostatnia(reszta, y);
            break;
        }
        QString wiersz = tekst.mid(linia.textStart(), linia.textLength());
        // Spaces and the separator at a break belong to the line's range; left in, they would
        // count in its width and shift centred or right-aligned text.
        while (!wiersz.isEmpty() &&
               (wiersz.back().isSpace() || wiersz.back() == QChar::LineSeparator)) {
            wiersz.chop(1);
        }
        linie.append({wiersz, y, miary.horizontalAdvance(wiersz)});
    }
    uklad.endLayout();
    return linie;
}

double Etykieta::wysokoscDopasowana(double szerokosc) const {
    const QFontMetricsF miary(font());
    const auto linie = ulozLinie(szerokosc);
    // An empty label keeps the height of one line. The result is rounded up: three lines of 17.25
    // need 52.
    return std::ceil(std::max<qsizetype>(1, linie.size()) * miary.lineSpacing());
}

// Callable from const methods because the kept layout is mutable. A new width is noticed here by
// comparison; text, font, line limit and wrapping are noticed through the flag set in odswiez.
void Etykieta::przygotuj() const {
    const double szerokosc = granice().width();
    if (!nieaktualne_ && szerokosc == szerokoscUlozenia_) {
        return;
    }
    nieaktualne_ = false;
    szerokoscUlozenia_ = szerokosc;
    linie_ = ulozLinie(szerokosc);
    statyczne_.clear();
    for (const Linia& linia : linie_) {
        // One entry is made per line in the same order, since malujDo uses one index for both
        // lists. Preparing with the label's font lets drawStaticText reuse the layout, as malujDo
        // sets that same font.
        QStaticText statyczny(linia.tekst);
        statyczny.setTextFormat(Qt::PlainText);
        statyczny.setPerformanceHint(QStaticText::AggressiveCaching);
        statyczny.prepare(QTransform(), font());
        statyczne_.append(statyczny);
    }
}

QStringList Etykieta::widoczneLinie() const {
    przygotuj();
    QStringList linie;
    for (const Linia& linia : linie_) {
        linie.append(linia.tekst);
    }
    return linie;
}

// Leaves the painter's state as it was and does not set the opacity, which is up to the caller. In
// a frame 100 wide, a line of 60 starts at 20 when centred and at 40 when aligned right.
void Etykieta::malujDo(QPainter& p) const {
    przygotuj();
    const QRectF g = granice();
    p.save();
    p.setFont(font());
    p.setPen(barwa_);
    p.setClipRect(g);
    for (qsizetype i = 0; i < linie_.size(); ++i) {
        double x = 0;
        if (wyrownanie_ & Qt::AlignHCenter) {
            x = (g.width() - linie_[i].szerokosc) / 2;
        } else if (wyrownanie_ & Qt::AlignRight) {
            x = g.width() - linie_[i].szerokosc;
        }
        p.drawStaticText(g.topLeft() + QPointF(x, linie_[i].y), statyczne_[i]);
    }
    p.restore();
}

void Etykieta::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setOpacity(krycieWidzetu(this)); // the widget's dimming
    malujDo(p);
}

// Covers a font inherited from the parent as well as one set on the label itself.
void Etykieta::changeEvent(QEvent* zdarzenie) {
    if (zdarzenie->type() == QEvent::FontChange) {
        odswiez();
    }
    KontrolkaWidzetu::changeEvent(zdarzenie);
}

} // namespace widzet
