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
