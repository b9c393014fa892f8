#pragma once

#include "Tandorn/widget/KontrolkaWidzetu.h"
#include "Tandorn/widget/PamiecObrazu.h"
#include "Tandorn/widget/RodzajPrzycisku.h"

#include <QColor>
#include <QString>

#include <functional>

namespace widzet {

// The hand-drawn button of the widget: one symbol in one of four looks, hover and press
// states, and its action run when a click is released inside it. A press that leaves the
// button is cancelled (a later release does nothing, even back inside); a release without a
// press does nothing; a completed click first redraws the unpressed look, then runs the
// action once. Only the left button presses it: other buttons reach the view behind it.
// Accessibility presents it as a button whose press runs the action.
class PrzyciskWidzetu : public KontrolkaWidzetu {
    Q_OBJECT
public:
    using Akcja = std::function<void()>;

    explicit PrzyciskWidzetu(QWidget* rodzic = nullptr);

    // Setting an equal value does not redraw.
    RodzajPrzycisku rodzaj() const { return rodzaj_; }
    void setRodzaj(RodzajPrzycisku rodzaj);
    const QString& symbol() const { return symbol_; }
    void setSymbol(const QString& symbol);
    bool wlaczony() const { return wlaczony_; }
    void setWlaczony(bool wlaczony);
    const QColor& barwaAkcentu() const { return barwaAkcentu_; }
    void setBarwaAkcentu(const QColor& barwa);
    const Akcja& akcja() const { return akcja_; }
    void setAkcja(Akcja akcja) { akcja_ = std::move(akcja); }

    bool najechany() const { return najechany_; }
    bool wcisniety() const { return wcisniety_; }

    // The accessibility press: runs the action when there is one.
    void nacisnijDostepnie();

    // Paints the button at the painter's origin (the widget's top-left corner), `dpr` device
    // pixels a point, from its kept picture when nothing changed.
    void malujDo(QPainter& p, double dpr) const;

protected:
    void paintEvent(QPaintEvent* zdarzenie) override;
    void enterEvent(QEnterEvent* zdarzenie) override;
    void leaveEvent(QEvent* zdarzenie) override;
    void mousePressEvent(QMouseEvent* zdarzenie) override;
    void mouseMoveEvent(QMouseEvent* zdarzenie) override;
    void mouseReleaseEvent(QMouseEvent* zdarzenie) override;

private:
    void wejscie();
    void wyjscie();
    // Inside the bounds; a point on the right or bottom edge is outside.
    bool wewnatrz(QPointF punkt) const;
    void rysuj(QPainter& p, double dpr) const;

    // Everything a picture of the button depends on.
    struct KluczRysunku {
        RodzajPrzycisku rodzaj;
        QRectF granice;
        QString symbol;
        QRgb akcent;
        bool najechany;
        bool wcisniety;
        bool wlaczony;
        bool operator==(const KluczRysunku&) const = default;
    };
    mutable PamiecObrazu<KluczRysunku> pamiec_;

    RodzajPrzycisku rodzaj_ = RodzajPrzycisku::okragly;
    QString symbol_;
    bool wlaczony_ = false;
    QColor barwaAkcentu_ = Qt::white;
    Akcja akcja_;
    bool najechany_ = false;
    bool wcisniety_ = false;
};

} // namespace widzet
