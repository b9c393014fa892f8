#pragma once

#include "Tandorn/wave/TDWidokFali.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

#include <optional>

// The status-bar host of a wave view: places the wave inside the tray item,
// colours it with the widget's colours or the desktop's text colour, and, since
// a tray item shows an image rather than a live view, hands out each frame as
// an image of the item's size.
class FalaPaska : public QWidget {
    Q_OBJECT
public:
    explicit FalaPaska(const QRect& ramka = QRect(), QWidget* rodzic = nullptr);

    TDWidokFali* fala() const { return fala_; }

    const std::optional<QList<QColor>>& barwyWidzetu() const { return barwyWidzetu_; }
    // Absent or empty: the desktop's text colour. Every assignment re-applies the colours.
    void setBarwyWidzetu(const std::optional<QList<QColor>>& barwy);

    // Fixed band count for a wave `szerokosc` points wide in `styl` (case number).
    static int pasma(int styl, double szerokosc, double gestosc);
    // The wave's frame inside an item of `rozmiar` (y down, as the widget places it).
    static QRect ramkaFali(const QSize& rozmiar);

    // The current frame as an image of the item's size, at `skala` pixels a
    // point (0: the wave view's own). The image is drawn again in the same buffer
    // for every frame: a copy taken of it keeps its frame.
    const QImage& obraz(double skala = 0);

Q_SIGNALS:
    // Emitted after every frame of the wave with the picture for the tray item.
    void nowyObraz(const QImage& obraz);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void uklad();
    void ustawBarwy();

    TDWidokFali* fala_;
    std::optional<QList<QColor>> barwyWidzetu_;
    QImage obraz_;
};
