#pragma once

#include <QImage>

#include <optional>

// The tray item as the status-item logic drives it: a width (or the square
// icon item) and what it shows, the icon or a picture of the wave. The
// implementation changes nothing that is already so.
class PowierzchniaPaska {
public:
    virtual ~PowierzchniaPaska() = default;
    // The item's width in points; nothing for the square item.
    virtual std::optional<int> dlugosc() const = 0;
    virtual void ustawDlugosc(std::optional<int> szerokosc) = 0;
    // The item's height in points (the tray's icon height).
    virtual int wysokosc() const = 0;
    // Pixels a point of the tray's pictures.
    virtual double skala() const = 0;
    virtual void pokazIkone() = 0;
    virtual void pokazObraz(const QImage& obraz) = 0;
};
