#pragma once

#include "Tandorn/widget/KontrolkaWidzetu.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStaticText>
#include <QString>
#include <QStringList>

namespace widzet {

// The system font at a size in points (device-independent pixels) and a weight.
QFont czcionkaSystemu(double punkty, QFont::Weight waga = QFont::Normal);

// A passive text label: plain text only (markup shows as the characters it is made of), no
// background, and transparent for the mouse, so a click lands on the view behind it. By
// default one line ending in "…" when the text is too long; with more lines and word wrap the
// text wraps at word boundaries and the last visible line ends in "…" when text remains. The
// text stands at the top of the frame, aligned left, centred or right.
class Etykieta : public KontrolkaWidzetu {
    Q_OBJECT
public:
    explicit Etykieta(QWidget* rodzic = nullptr);

    const QString& tekst() const { return tekst_; }
    void setTekst(const QString& tekst);
    const QColor& barwa() const { return barwa_; }
    void setBarwa(const QColor& barwa);
    // Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight.
    Qt::Alignment wyrownanie() const { return wyrownanie_; }
    void setWyrownanie(Qt::Alignment wyrownanie);
    int maksLinii() const { return maksLinii_; }
    void setMaksLinii(int linie);
    bool zawijanie() const { return zawijanie_; }
    void setZawijanie(bool zawijanie);

    // The height the text needs at a width, in points, at most maksLinii() lines.
    double wysokoscDopasowana(double szerokosc) const;
    // The lines as they are drawn at the current width (for tests and the hint's layout).
    QStringList widoczneLinie() const;

    void malujDo(QPainter& p) const;

Q_SIGNALS:
    // The lines may have changed: the text, the font, the line count or the wrapping did.
    void ukladZmieniony();

protected:
    void paintEvent(QPaintEvent* zdarzenie) override;
    void changeEvent(QEvent* zdarzenie) override;

private:
    struct Linia {
        QString tekst;
        double y = 0;
        double szerokosc = 0;
    };
    QList<Linia> ulozLinie(double szerokosc) const;
    void odswiez();
    void przygotuj() const;

    QString tekst_;
    QColor barwa_ = Qt::white;
    Qt::Alignment wyrownanie_ = Qt::AlignLeft;
    int maksLinii_ = 1;
    bool zawijanie_ = false;
    // The laid-out lines, made again only when the text, the font or the width changes.
    mutable bool nieaktualne_ = true;
    mutable double szerokoscUlozenia_ = -1;
    mutable QList<Linia> linie_;
    mutable QList<QStaticText> statyczne_;
};

} // namespace widzet
