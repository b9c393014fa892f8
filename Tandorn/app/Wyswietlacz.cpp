#include "Tandorn/app/Wyswietlacz.h"

#include <QByteArray>

#include <xcb/xcb.h>

namespace wyswietlacz {

std::optional<QString> przygotuj() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    const QByteArray platforma = qgetenv("QT_QPA_PLATFORM");
    if (platforma != "xcb" && !platforma.startsWith("xcb:")) {
        return std::nullopt;
    }
    // Qt hands a window's pixels to the X server through shared memory, and then,
    // before painting a region it handed over last time, waits for the server to
    // confirm it read them: a round trip every frame of an animation, which
    // repaints the same region each time. Sent over the connection instead, a
    // frame's pixels cost the server one more copy and nobody a wait.
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    xcb_connection_t* polaczenie = xcb_connect(nullptr, nullptr);
    const bool otwarty = xcb_connection_has_error(polaczenie) == 0;
    xcb_disconnect(polaczenie);
    if (otwarty) {
        return std::nullopt;
    }
    const QString ekran = qEnvironmentVariable("DISPLAY");
    return ekran.isEmpty()
               ? QStringLiteral("Tandorn: no display (DISPLAY is not set); Tandorn runs in an X11 "
                                "desktop session, or under Wayland through XWayland")
               : QStringLiteral("Tandorn: cannot open the X11 display \"%1\"; Tandorn runs in an "
                                "X11 desktop session, or under Wayland through XWayland")
                     .arg(ekran);
}

} // namespace wyswietlacz
