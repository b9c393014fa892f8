#pragma once

class QWidget;

// Window properties that Qt's flags do not cover, set through xcb on X11
// (EWMH): the window is on every virtual desktop (sticky) or on one, and
// has no taskbar or pager entry. Elsewhere (the offscreen platform of the
// tests) nothing happens. Main thread only.
namespace okno_x11 {

// The application runs on the X11 platform.
bool dziala();

// Sets the states on a top-level window: on a window not yet shown they are
// written for the window manager to read when it maps the window; on a shown
// one they are asked of the window manager (EWMH client messages), which
// moves it onto every desktop or onto the one in view.
void ustawStany(QWidget& okno, bool wszystkiePulpity);

} // namespace okno_x11
