#pragma once

#include "Tandorn/widget/KontrolkaWidzetu.h"
#include "Tandorn/widget/PamiecObrazu.h"

#include <QColor>

#include <functional>

namespace widzet {

// The widget's hand-drawn horizontal slider (playback position, volume): a value from 0 to 1,
// a thin rounded track with a filled part in its colour. A press, every drag while pressed
// and the release each set the value from the pointer and report it with a flag that is true
// for the release alone. Accessibility presents it as a slider whose value is the percentage,
// without increment or decrement actions.
class Suwak : public KontrolkaWidzetu {
    Q_OBJECT
public:
    using NaZmiane = std::function<void(double wartosc, bool koniec)>;

    explicit Suwak(QWidget* rodzic = nullptr);

    double wartosc() const { return wartosc_; }
    // Stored always; redrawn only when it moved by more than 0.0005.
    void setWartosc(double wartosc);
    const QColor& barwa() const { return barwa_; }
    void setBarwa(const QColor& barwa);
    double grubosc() const { return grubosc_; }
    void setGrubosc(double grubosc);
    const NaZmiane& naZmiane() const { return naZmiane_; }
    void setNaZmiane(NaZmiane naZmiane) { naZmiane_ = std::move(naZmiane); }
    // A press began on the slider and has not been released.
    bool przeciagany() const { return przeciagany_; }

    // Paints the slider at the painter's origin (the widget's top-left corner), `dpr` device
    // pixels a point, from its kept picture when nothing changed.
    void malujDo(QPainter& p, double dpr) const;

protected:
    void paintEvent(QPaintEvent* zdarzenie) override;
    void mousePressEvent(QMouseEvent* zdarzenie) override;
    void mouseMoveEvent(QMouseEvent* zdarzenie) override;
    void mouseReleaseEvent(QMouseEvent* zdarzenie) override;

private:
    void krok(const QMouseEvent& zdarzenie, bool koniec);
    void rysuj(QPainter& p) const;

    struct KluczRysunku {
        QRectF granice;
        double wartosc;
        double grubosc;
        QRgb barwa;
        bool operator==(const KluczRysunku&) const = default;
    };
    mutable PamiecObrazu<KluczRysunku> pamiec_;

    double wartosc_ = 0;
    QColor barwa_ = Qt::white;
    double grubosc_ = 4;
    NaZmiane naZmiane_;
    bool przeciagany_ = false;
};

} // namespace widzet
