/*
 * Tracks whether a compositor's selection has an owner and shapes the registered windows to match.
 * The constructor reads the owner once and, where XFixes answers, asks for owner changes.
 * nativeEventFilter spots those events and queues a fresh read, and ustawDziala signals only a
 * real change. A window given to zaokraglaj is tied to that signal and to its own resizing; both
 * lead to zastosuj, which clears or sets the mask using the radius stored on the window as a
 * property.
 */
#include "Tandorn/app/Kompozytor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Null without a QGuiApplication or on a platform other than X11; callers then skip their X11
// work.
xcb_connection_t* polaczenie() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The screen number of the display the application uses (":0.1" is screen 1).
int numerEkranu() {
    const QByteArray ekran = qgetenv("DISPLAY");
    // The dot is looked for after the last colon, so one in a host name does not count. For ":0.1"
    // the colon is at 0 and the dot at 2, leaving "1"; ":0" has no dot and gives 0.
    const qsizetype dwukropek = ekran.lastIndexOf(':');
    const qsizetype kropka = ekran.indexOf('.', dwukropek + 1);
    return dwukropek >= 0 && kropka > dwukropek ? ekran.mid(kropka + 1).toInt() : 0;
}

// xcb hands over replies allocated with malloc, so they are released with free, not delete.
template <typename T> using Odpowiedz = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

Kompozytor::Kompozytor(bool bezX11, QObject* rodzic) : QObject(rodzic), dziala_(bezX11) {
    xcb_connection_t* c = polaczenie();
    if (!c) {
        return;
    }
    x11_ = true;
    // For screen 0 this is "_NET_WM_CM_S0". The 0 passed as only_if_exists creates the atom even
    // when no compositor has run yet, so a later one can still be watched.
    const QByteArray nazwa = "_NET_WM_CM_S" + QByteArray::number(numerEkranu());
    const Odpowiedz<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(nazwa.size()), nazwa.constData()),
            nullptr),
        &std::free);
    atom_ = atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
    // On X11 the real state replaces the `bezX11` answer.
    dziala_ = odczytajX11();

    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (xfixes && xfixes->present && atom_ != XCB_ATOM_NONE) {
        // XFixes answers nothing until the client has said which version it speaks.
        const Odpowiedz<xcb_xfixes_query_version_reply_t> wersja(
            xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr),
            &std::free);
        if (wersja) {
            zdarzenieXFixes_ = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
            const xcb_screen_t* ekran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
            xcb_xfixes_select_selection_input(
                c, ekran->root, atom_,
                XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                    XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                    XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
            // The selection request has no reply to wait for, so without a flush it could sit in
            // xcb's output buffer.
            xcb_flush(c);
            QCoreApplication::instance()->installNativeEventFilter(this);
        }
    }
}

Kompozytor::~Kompozytor() {
    // The event number is non-zero only once the filter was installed.
    if (zdarzenieXFixes_ != 0 && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

bool Kompozytor::odczytajX11() {
    xcb_connection_t* c = polaczenie();
    if (!c || atom_ == XCB_ATOM_NONE) {
        return false;
    }
    const Odpowiedz<xcb_get_selection_owner_reply_t> wlasciciel(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom_), nullptr), &std::free);
    return wlasciciel && wlasciciel->owner != XCB_WINDOW_NONE;
}

void Kompozytor::ustawDziala(bool dziala) {
    if (dziala == dziala_) {
        return;
    }
    dziala_ = dziala;
    Q_EMIT zmiana(dziala_);
}

bool Kompozytor::nativeEventFilter(const QByteArray& typ, void* zdarzenie, qintptr*) {
    if (typ != "xcb_generic_event_t" || zdarzenieXFixes_ == 0) {
        return false;
    }
    const auto* z = static_cast<const xcb_generic_event_t*>(zdarzenie);
    // The top bit only marks events sent by another client; it is masked off before comparing.
    if ((z->response_type & ~0x80) != zdarzenieXFixes_) {
        return false;
    }
    const auto* wybor = static_cast<const xcb_xfixes_selection_notify_event_t*>(zdarzenie);
    // The owner is read again rather than taken from the event, and from the event loop rather
    // than inside the filter, so a quick stop and start settles on the current state.
    if (wybor->selection == atom_) {
        // Qt may want the same event; it is only looked at here.
        QMetaObject::invokeMethod(
            this, [this] { ustawDziala(odczytajX11()); }, Qt::QueuedConnection);
    }
    return false;
}

namespace {
constexpr char kPromien[] = "tandorn.promien";
}

void Kompozytor::zastosuj(QWidget& okno) const {
    if (dziala_) {
        okno.clearMask();
        return;
    }
    const double promien = okno.property(kPromien).toDouble();
    QPainterPath sciezka;
    sciezka.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(okno.size())), promien, promien);
    okno.setMask(QRegion(sciezka.toFillPolygon().toPolygon()));
}

void Kompozytor::zaokraglaj(QWidget& okno, double promien) {
    okno.setAttribute(Qt::WA_TranslucentBackground);
    okno.setProperty(kPromien, promien);
    okno.installEventFilter(this);
    zastosuj(okno);
    const QPointer<QWidget> wskaznik(&okno);
    // With the window as context, the connection goes when the window does.
    connect(this, &Kompozytor::zmiana, &okno, [this, wskaznik] {
        if (wskaznik) {
            zastosuj(*wskaznik);
        }
    });
}

bool Kompozytor::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    // A mask is fixed in size, so it is rebuilt at each resize; returning false lets the window
    // handle the event too.
    if (zdarzenie->type() == QEvent::Resize && obiekt->isWidgetType()) {
        zastosuj(*static_cast<QWidget*>(obiekt));
    }
    return false;
}
