#pragma once

#include <QIconEngine>
#include <QImage>

#include <functional>

// An icon that shows whatever picture a buffer holds when it is drawn or
// asked for: the tray item keeps one such icon for the wave and redraws its
// buffer every frame, so no pixmap or icon is made for a frame. Sizes and
// scaling are those of an icon made from that picture.
class IkonaZBufora : public QIconEngine {
public:
    // `obraz` gives the picture (it must outlive the icon and its copies).
    explicit IkonaZBufora(std::function<const QImage&()> obraz);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    // The picture at `piksele`: the buffer itself (shared, not copied) when
    // it has that size, else a scaled copy.
    QImage wRozmiarze(const QSize& piksele) const;

    std::function<const QImage&()> obraz_;
};
