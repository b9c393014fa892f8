#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// A one-line text painted by hand in the panels: its font, colour and
// alignment are fixed when it is made; text that does not fit is cut at the
// tail with an ellipsis. Either as wide as its text (`szerokosc` 0) or of a
// fixed width. Setting the same text again repaints nothing.
class NapisPanelu : public QWidget {
public:
    NapisPanelu(const QString& tekst, const QFont& czcionka, const QColor& kolor,
                Qt::Alignment wyrownanie = Qt::AlignLeft, int szerokosc = 0,
                QWidget* rodzic = nullptr);

    QString tekst() const { return tekst_; }
    void setTekst(const QString& tekst);
    QColor kolor() const { return kolor_; }
    void setKolor(const QColor& kolor);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString tekst_;
    QColor kolor_;
    Qt::Alignment wyrownanie_;
    int szerokosc_;
};

// The panels' three text styles.
// A section header: the key's localized text upper-cased, 9.5 pt semibold
// monospaced, letter spacing 1.2 pt, white 0.5, as wide as its text.
NapisPanelu* naglowek(const QString& klucz, QWidget* rodzic = nullptr);
// A row label: the text as given, 11.5 pt, white 0.7, 96 pt wide, leading-aligned.
NapisPanelu* etykieta(const QString& tekst, QWidget* rodzic = nullptr);
// A value: the text as given, 10.5 pt monospaced, white 0.85, 46 pt wide, trailing-aligned.
NapisPanelu* liczba(const QString& tekst, QWidget* rodzic = nullptr);
