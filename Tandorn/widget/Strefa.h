#pragma once

#include <QPointF>
#include <QSizeF>
#include <Qt>

#include <optional>

namespace widzet {

// Where a point of the widget lies with respect to its edges: in the band along the left,
// right, top or bottom edge. Two fields together are a corner.
struct Strefa {
    bool lewa = false;
    bool prawa = false;
    bool gora = false;
    bool dol = false;

    bool operator==(const Strefa&) const = default;
};

// Edges are grabbed in 8-point bands, corners in 20 x 20 squares.
inline constexpr double pasKrawedzi = 8;
inline constexpr double kwadratRogu = 20;

// The zone of a point in view coordinates (y downward) of a view of the given size; nothing
// when the point lies inside, away from every edge. All comparisons are strict.
std::optional<Strefa> strefa(QPointF punkt, QSizeF rozmiar);

// The highlighted corner handle of a zone: 0 top left, 1 top right, 2 bottom right,
// 3 bottom left; nothing for a plain edge or the inside.
std::optional<int> aktywnyRog(const std::optional<Strefa>& z);

// The pointer's shape over a zone: the arrow inside, left-right or up-down on an edge, the
// diagonal resize shapes in the corners.
Qt::CursorShape kursor(const std::optional<Strefa>& z);

} // namespace widzet
