#include "Tandorn/app/NapisEkranowy.h"

#include "Tandorn/app/Kompozytor.h"
#include "Tandorn/app/OknoX11.h"
#include "Tandorn/platform/Zegar.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <cmath>

namespace {

// A frame tick while a fade runs.
constexpr int kKlatkaMs = 16;

void rysujLinie(QPainter& p, const QString& tekst, const QRect& pole, int piksele, bool gruba,
                const QColor& barwa) {
    QFont czcionka = p.font();
    czcionka.setPixelSize(piksele);
    czcionka.setBold(gruba);
    p.setFont(czcionka);
    p.setPen(barwa);
    const QString widoczny = p.fontMetrics().elidedText(tekst, Qt::ElideRight, pole.width());
    p.drawText(pole, Qt::AlignCenter | Qt::TextSingleLine, widoczny);
}

} // namespace

NapisEkranowy::NapisEkranowy(const platforma::Zegar& zegar, Kompozytor& kompozytor)
    // Outside the window manager's care (override-redirect): it keeps no
    // frame of the manager's that would catch the clicks its own empty input
    // region lets through, it is on every desktop and never takes focus.
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      zegar_(zegar), kompozytor_(kompozytor) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kRozmiar);
    kompozytor_.zaokraglaj(*this, kPromien);
    krok_.setSingleShot(true);
    krok_.setTimerType(Qt::PreciseTimer);
    connect(&krok_, &QTimer::timeout, this, &NapisEkranowy::krok);
}

void NapisEkranowy::pokaz(const QString& gora, const QString& dol, const QScreen* ekran,
                          double przez) {
    if (!ekran) {
        ekran = QGuiApplication::primaryScreen();
    }
    if (!ekran) {
        return;
    }
    gora_ = gora;
    dol_ = dol;
    const QPointF srodek = QRectF(ekran->availableGeometry()).center();
    move(static_cast<int>(std::lround(srodek.x() - kRozmiar.width() / 2.0)),
         static_cast<int>(std::lround(srodek.y() - kRozmiar.height() / 2.0)));
    krok_.stop();
    przebieg_ = {zegar_.monotoniczne(), przez, kompozytor_.dziala()};
    setWindowOpacity(przebieg_.alfa(przebieg_.poczatek));
    if (!isVisible()) {
        show();
    }
    if (okno_x11::dziala()) {
        raise(); // over windows mapped since it was first shown
    }
    update();
    krok();
}

void NapisEkranowy::krok() {
    const double t = zegar_.monotoniczne();
    if (przebieg_.skonczony(t)) {
        krok_.stop();
        hide();
        return;
    }
    const double alfa = przebieg_.alfa(t);
    if (alfa != windowOpacity()) {
        setWindowOpacity(alfa);
        if (!przebieg_.wRuchu(t)) {
            // The fade has ended: one repaint, so a compositor that let the
            // last opacity change pass unseen draws the panel as it now is.
            update();
        }
    }
    const double za = przebieg_.wRuchu(t) ? kKlatkaMs / 1000.0 : przebieg_.nastepnaZmiana(t) - t;
    krok_.start(std::max(1, static_cast<int>(std::ceil(za * 1000.0))));
}

void NapisEkranowy::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect(), Qt::transparent);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPainterPath tlo;
    tlo.addRoundedRect(QRectF(rect()), kPromien, kPromien);
    // The dark heads-up material; opaque where nothing shows through.
    p.fillPath(tlo, kompozytor_.dziala() ? QColor(24, 24, 26, 214) : QColor(24, 24, 26));
    rysujLinie(p, gora_, QRect(20, 16, 520, 30), 22, true, Qt::white);
    rysujLinie(p, dol_, QRect(20, 49, 520, 22), 15, false, QColor(255, 255, 255, 191));
}
