#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

// The widget window's rules, apart from any window: the frame it is built
// with, when it is shown, and how its height follows the wave being switched
// off and on. Frames are in screen coordinates with y growing upwards (the
// bottom-left corner of the primary screen at 0, 0); EkranyQt translates.
namespace zasady_okna {

// The visible frame assumed when there is no screen at all.
inline constexpr QRectF kEkranZastepczy{0, 0, 1440, 900};
inline constexpr QSizeF kRozmiarDomyslny{520, 180};
// The default frame's distance from the right and bottom edges of the visible frame.
inline constexpr double kOdstepPrawy = 16;
inline constexpr double kOdstepDolny = 40;

// The screens as the rules see them: every screen's visible frame, and the
// main screen's, when there is one.
struct Ekrany {
    QList<QRectF> widoczne;
    std::optional<QRectF> glowny;
};

// A frame of the given size in the main screen's default corner.
QRectF wRoguDomyslnym(QSizeF rozmiar, const std::optional<QRectF>& glowny);

// The frame the window is built with: the saved one (else the default),
// moved to the default corner with its size kept when it meets none of the
// screens' visible frames. Then it is fitted to the screen it lands on (the
// one it overlaps most; the main screen after the move): its size within that
// visible frame and at least `najmniejszy` (the widget's minimum wins), then
// moved fully onto it; a frame larger than the screen keeps its left and top
// edges on it, where the widget has its cover and buttons. A saved frame with
// a value that is not a finite number counts as none.
QRectF ramkaStartowa(const std::optional<QRectF>& zapisana, const Ekrany& ekrany,
                     QSizeF najmniejszy = {});

// The show rule: the user wants the widget and either the shell has shown it
// in this process or there is something to show.
bool pokazac(bool widoczny, bool jestCoPokazac, bool pierwszaSesja);

// What a switch of the wave asks of the window.
struct ZmianaWysokosci {
    // The height to keep for switching the wave back on (switching off only).
    std::optional<double> zapamietaj;
    // The new height, the width unchanged; none keeps the size.
    std::optional<double> nowa;
};

// The wave was switched off (`bezFali`) or back on in a window of `rozmiar`;
// `zapisana` is the height kept at the last switch-off (0 when none).
ZmianaWysokosci poZmianieFali(bool bezFali, QSizeF rozmiar, double zapisana);

} // namespace zasady_okna
