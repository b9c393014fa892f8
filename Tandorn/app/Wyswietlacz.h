#pragma once

#include <QString>

#include <optional>

// The display Tandorn runs on, chosen before the application object exists.
// Tandorn places its own windows, which Wayland forbids to clients, so it
// runs on X11 (under Wayland through XWayland): QT_QPA_PLATFORM becomes
// "xcb" when it is unset; a platform the user set is kept. On X11 without a
// display that opens, the result is the one line to print before ending,
// instead of Qt's abort. On X11 the windows' pixels go to the server over the
// connection rather than through shared memory (QT_XCB_NO_MITSHM, unless set).
namespace wyswietlacz {

std::optional<QString> przygotuj();

} // namespace wyswietlacz
