/*
 * Puts a window on every desktop or on one, and keeps it out of the taskbar and pager, by speaking
 * EWMH over the xcb connection that Qt already holds. The path depends on whether the window is
 * visible: a hidden one has its own properties rewritten, a visible one has requests sent to its
 * root window. Both paths need atoms looked up by name first, and both end in one flush. Without
 * an X11 connection the call returns before touching the window.
 */
#include "Tandorn/app/OknoX11.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace okno_x11 {
namespace {

// The connection belongs to Qt and is only borrowed here; it is null before the application object
// exists and on platforms other than X11.
xcb_connection_t* polaczenie() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Waits for the server's answer. The 0 lets the server create a name it does not know yet, so
// XCB_ATOM_NONE comes back only when the request itself fails.
xcb_atom_t atom(xcb_connection_t* c, const char* nazwa) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> odp(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(nazwa)), nazwa), nullptr),
        &std::free);
    return odp ? odp->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Asked of the window itself, so that messages go to the root of the screen it is on.
xcb_window_t korzen(xcb_connection_t* c, xcb_window_t okno) {
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> odp(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, okno), nullptr), &std::free);
    return odp ? odp->root : xcb_window_t{XCB_WINDOW_NONE};
}

// An absent property arrives with format 0 and gives an empty list, the same as a failed request.
std::vector<xcb_atom_t> stany(xcb_connection_t* c, xcb_window_t okno, xcb_atom_t wlasciwosc) {
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> odp(
        xcb_get_property_reply(c, xcb_get_property(c, 0, okno, wlasciwosc, XCB_ATOM_ATOM, 0, 1024),
                               nullptr),
        &std::free);
    if (!odp || odp->format != 32 || odp->type != XCB_ATOM_ATOM) {
        return {};
    }
    const auto* dane = static_cast<const xcb_atom_t*>(xcb_get_property_value(odp.get()));
    // The length is in bytes and an atom takes four: 12 bytes make a list of 3.
    return {dane, dane + xcb_get_property_value_length(odp.get()) / 4};
}

// A client message to the root window, as EWMH asks for a mapped window.
void wyslij(xcb_connection_t* c, xcb_window_t korzenOkna, xcb_window_t okno, xcb_atom_t typ,
            std::array<uint32_t, 5> dane) {
    xcb_client_message_event_t z{};
    z.response_type = XCB_CLIENT_MESSAGE;
    z.format = 32;
    z.window = okno;
    z.type = typ;
    std::copy(dane.begin(), dane.end(), z.data.data32);
    // The window manager listens on the root with these two masks; the message would not reach it
    // if sent with an empty mask.
    xcb_send_event(c, 0, korzenOkna,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&z));
}

// The desktop in view (_NET_CURRENT_DESKTOP on the root window); 0 when unknown.
uint32_t biezacyPulpit(xcb_connection_t* c, xcb_window_t korzenOkna) {
    const xcb_atom_t wlasciwosc = atom(c, "_NET_CURRENT_DESKTOP");
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> odp(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, korzenOkna, wlasciwosc, XCB_ATOM_CARDINAL, 0, 1), nullptr),
        &std::free);
    if (!odp || odp->format != 32 || xcb_get_property_value_length(odp.get()) < 4) {
        return 0;
    }
    return *static_cast<const uint32_t*>(xcb_get_property_value(odp.get()));
}

// Values laid down by EWMH: the desktop number that means all of them, the two state actions, and
// the source mark of an ordinary application.
constexpr uint32_t kWszystkiePulpity = 0xFFFFFFFF;
constexpr uint32_t kUsun = 0;
constexpr uint32_t kDodaj = 1;
constexpr uint32_t kZrodloAplikacja = 1;

} // namespace

bool dziala() {
    return polaczenie() != nullptr;
}

void ustawStany(QWidget& okno, bool wszystkiePulpity) {
    xcb_connection_t* c = polaczenie();
    if (!c) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(okno.winId());
    const xcb_atom_t stan = atom(c, "_NET_WM_STATE");
    const xcb_atom_t przyklejone = atom(c, "_NET_WM_STATE_STICKY");
    const xcb_atom_t bezPaska = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    const xcb_atom_t bezPrzegladu = atom(c, "_NET_WM_STATE_SKIP_PAGER");
    const xcb_atom_t pulpit = atom(c, "_NET_WM_DESKTOP");

    if (!okno.isVisible()) {
        // An unmapped window: the window manager reads these when it maps it;
        // Qt adds its own states (above) to the list when it shows the window.
        std::vector<xcb_atom_t> lista = stany(c, id, stan);
        // Taken out first and put back only when wanted, so one pass handles both switching off
        // and switching on without a duplicate.
        std::erase(lista, przyklejone);
        for (xcb_atom_t a : {bezPaska, bezPrzegladu}) {
            if (std::find(lista.begin(), lista.end(), a) == lista.end()) {
                lista.push_back(a);
            }
        }
        if (wszystkiePulpity) {
            lista.push_back(przyklejone);
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, pulpit, XCB_ATOM_CARDINAL, 32, 1,
                                &kWszystkiePulpity);
        } else {
            xcb_delete_property(c, id, pulpit);
        }
        // This replaces the whole property, which is why the present list was read first: states
        // already set by others would otherwise be lost.
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, stan, XCB_ATOM_ATOM, 32,
                            static_cast<uint32_t>(lista.size()), lista.data());
    } else {
        const xcb_window_t k = korzen(c, id);
        // One message can carry two states but only one action, so the two that are always added
        // share this one and the sticky state goes separately.
        wyslij(c, k, id, stan, {kDodaj, bezPaska, bezPrzegladu, kZrodloAplikacja, 0});
        wyslij(c, k, id, stan,
               {wszystkiePulpity ? kDodaj : kUsun, przyklejone, 0, kZrodloAplikacja, 0});
        // Off every desktop means onto the one in view.
        const uint32_t cel = wszystkiePulpity ? kWszystkiePulpity : biezacyPulpit(c, k);
        wyslij(c, k, id, pulpit, {cel, kZrodloAplikacja, 0, 0, 0});
    }
    // xcb holds requests in a buffer; without this the last ones could stay there until something
    // else sends them.
    xcb_flush(c);
}

} // namespace okno_x11
