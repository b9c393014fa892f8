// The widget view's dimming, hover, dragging, resizing and sizes. Window frames are turned
// into y-up frames (odwrocOsY) where the size rules are applied, and back where the window
// is set, so every rule keeps its meaning.
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/TekstGeometrii.h"
#include "Tandorn/platform/Zegar.h"
#include "Tandorn/settings/Ustawienia.h"
#include "Tandorn/wave/TDWidokFali.h"
#include "Tandorn/widget/Krycie.h"
#include "Tandorn/widget/UchwytyRogow.h"
#include "Tandorn/widget/WidokWidzetu.h"

#include "Tandorn/platform/MagazynUstawien.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleHints>
#include <QWindow>

#include <cmath>

namespace widzet {

namespace {

constexpr double czasAnimacjiRamki = 0.2; // s

int posrednia(int od, int cel, double t) {
    return static_cast<int>(std::lround(od + (cel - od) * t));
}

} // namespace

// ---- Dimming ----

double WidokWidzetu::krycie() const {
    return animacjaKrycia_.wartosc(stan_.zegar().monotoniczne());
}

void WidokWidzetu::ustawPrzygaszenie(bool animuj) {
    const Ustawienia& u = stan_.ustawienia();
    const double a = alfaDocelowa(u.przygaszanie(), u.silaPrzygaszenia(), myszNad_,
                                  stan_.panelOtwarty(), zmianaRozmiaru_);
    if (a == alfa_) {
        return;
    }
    alfa_ = a;
    animacjaKrycia_.start(a, animuj ? czasPrzygaszania : 0, stan_.zegar().monotoniczne());
    klatkaAnimacji();
    // The wave is never faded as a whole: it takes the opacity for its background.
    fala_->setKryciaTla(a);
}

void WidokWidzetu::klatkaAnimacji() {
    const double teraz = stan_.zegar().monotoniczne();
    const double krycie = animacjaKrycia_.wartosc(teraz);
    if (property(wlasnoscKrycia).toDouble() != krycie) {
        setProperty(wlasnoscKrycia, krycie);
        // One repaint of the view repaints every control over it; the wave repaints itself.
        update();
    }
    if (animacjaRamki_) {
        const AnimacjaRamki& a = *animacjaRamki_;
        const double t = postepAnimacji(a.poczatek, czasAnimacjiRamki, teraz);
        const QRect r(posrednia(a.od.x(), a.cel.x(), t), posrednia(a.od.y(), a.cel.y(), t),
                      posrednia(a.od.width(), a.cel.width(), t),
                      posrednia(a.od.height(), a.cel.height(), t));
        if (t >= 1) {
            animacjaRamki_.reset();
        }
        if (QWidget* w = okno()) {
            w->setGeometry(r);
        }
    }
    if (animacjaKrycia_.trwa(teraz) || animacjaRamki_) {
        if (!zegarAnimacji_.isActive()) {
            zegarAnimacji_.start();
        }
    } else {
        zegarAnimacji_.stop();
    }
}

// ---- Hover ----

void WidokWidzetu::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    wejscie();
}

void WidokWidzetu::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    wyjscie();
}

void WidokWidzetu::wejscie() {
    odroczonePrzygaszenie_.anuluj();
    myszNad_ = true;
    uchwyty_->setWidoczne(true);
    ustawPrzygaszenie(true);
    przyciskiSamejFali();
}

void WidokWidzetu::wyjscie() {
    unsetCursor();
    odroczonePrzygaszenie_.anuluj();
    // The view owns the work; it cannot run once the view is gone.
    odroczonePrzygaszenie_.zaplanuj(opoznienieWyjscia, [this] { poWyjsciu(); });
}

void WidokWidzetu::poWyjsciu() {
    myszNad_ = false;
    uchwyty_->setWidoczne(false);
    uchwyty_->setAktywny(std::nullopt);
    ustawPrzygaszenie(true);
    przyciskiSamejFali();
}

// ---- Pointer: zones, moving, resizing ----

void WidokWidzetu::mouseMoveEvent(QMouseEvent* e) {
    if (przeciaganie_) {
        // A release lost on the way (another program took the pointer) ends the resize at
        // the first move without the button.
        if (e->buttons() & Qt::LeftButton) {
            krokZmianyRozmiaru(e->globalPosition());
        } else {
            koniecZmianyRozmiaru(e->globalPosition());
        }
        return;
    }
    if (nacisniecie_) {
        zacznijPrzesuwanie(e->globalPosition());
    }
    if (przesuwanie_) {
        if (QWidget* w = okno()) {
            w->move((e->globalPosition() - *przesuwanie_).toPoint());
        }
        return;
    }
    if (nacisniecie_) {
        return;
    }
    wskazanie(e->position());
}

void WidokWidzetu::wskazanie(QPointF punkt) {
    const auto z = strefa(punkt, size());
    setCursor(kursor(z));
    uchwyty_->setAktywny(aktywnyRog(z));
}

void WidokWidzetu::sledzDzieci() {
    // Moves over a child reach only that child; the view watches them for its zones. A
    // child needs tracking to be told of moves without a button.
    for (QWidget* dziecko : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!dziecko->testAttribute(Qt::WA_TransparentForMouseEvents)) {
            dziecko->setMouseTracking(true);
            dziecko->installEventFilter(this);
        }
    }
}

void WidokWidzetu::ruchNadDzieckiem(QWidget* dziecko, QEvent* e) {
    if (e->type() != QEvent::MouseMove || dziecko->parentWidget() != this || przeciaganie_ ||
        nacisniecie_ || przesuwanie_) {
        return;
    }
    wskazanie(dziecko->mapToParent(static_cast<QMouseEvent*>(e)->position()));
}

void WidokWidzetu::mousePressEvent(QMouseEvent* e) {
    // A resize holds the mouse until the left button goes up: no other press acts.
    if (przeciaganie_) {
        return;
    }
    if (e->button() == Qt::RightButton) {
        if (menuKontekstowe) {
            if (std::unique_ptr<QMenu> menu = menuKontekstowe()) {
                QMenu* m = menu.release();
                m->setAttribute(Qt::WA_DeleteOnClose);
                m->popup(e->globalPosition().toPoint());
            }
        }
        return;
    }
    if (e->button() != Qt::LeftButton) {
        return;
    }
    const auto z = strefa(e->position(), size());
    if (z) {
        zacznijZmianeRozmiaru(*z, e->globalPosition());
        return;
    }
    przesuwanie_.reset();
    nacisniecie_ = e->globalPosition();
}

void WidokWidzetu::zacznijPrzesuwanie(QPointF punktEkranu) {
    QWidget* w = okno();
    if (!w || (punktEkranu - *nacisniecie_).manhattanLength() <
                  QGuiApplication::styleHints()->startDragDistance()) {
        return;
    }
    const QPointF od = *nacisniecie_;
    nacisniecie_.reset();
    // The window manager moves the window; where it will not, the view follows the pointer.
    QWindow* uchwyt = w->windowHandle();
    if (!uchwyt || !uchwyt->startSystemMove()) {
        przesuwanie_ = od - QPointF(w->pos());
    }
}

void WidokWidzetu::mouseDoubleClickEvent(QMouseEvent* e) {
    if (przeciaganie_) {
        return;
    }
    if (e->button() != Qt::LeftButton) {
        mousePressEvent(e);
        return;
    }
    const auto z = strefa(e->position(), size());
    if (z) {
        zacznijZmianeRozmiaru(*z, e->globalPosition());
        return;
    }
    przesuwanie_.reset();
    nacisniecie_.reset();
    przelaczPelny();
}

void WidokWidzetu::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        return;
    }
    przesuwanie_.reset();
    nacisniecie_.reset();
    if (przeciaganie_) {
        koniecZmianyRozmiaru(e->globalPosition());
    }
}

void WidokWidzetu::zacznijZmianeRozmiaru(const Strefa& z, QPointF punktEkranu) {
    QWidget* w = okno();
    if (!w) {
        return;
    }
    animacjaRamki_.reset();
    // Every mouse event of the application comes here until the resize ends, also over the
    // buttons and outside the window.
    grabMouse(kursor(z));
    przeciaganie_ = Przeciaganie{z, odwrocOsY(QRectF(w->geometry())), odwrocOsY(punktEkranu),
                                 rozmiarMin(), rozmiarMaks(w->screen())};
    zmianaRozmiaru_ = true;
    uchwyty_->setAktywny(aktywnyRog(z));
    ustawPrzygaszenie(true);
}

void WidokWidzetu::krokZmianyRozmiaru(QPointF punktEkranu) {
    const Przeciaganie& p = *przeciaganie_;
    const QPointF d = odwrocOsY(punktEkranu) - p.M;
    const QRectF nowa = ramkaPrzeciagania(p.z, p.F, d, p.mn, p.mx);
    ustawRamkeOkna(odwrocOsY(nowa), false);
}

void WidokWidzetu::koniecZmianyRozmiaru(QPointF punktEkranu) {
    przeciaganie_.reset();
    releaseMouse();
    zmianaRozmiaru_ = false;
    // The grab kept the leaving from the view: a resize ended away from the widget dims it
    // as leaving does.
    if (!rect().contains(mapFromGlobal(punktEkranu).toPoint())) {
        wyjscie();
    }
    ustawPrzygaszenie(true);
}

// ---- Sizes ----

QWidget* WidokWidzetu::okno() const {
    QWidget* w = window();
    return w == this ? nullptr : w;
}

QSizeF WidokWidzetu::rozmiarMin() const {
    return widzet::rozmiarMin(rodzajUkladu(stan_.styl() == Styl::none, stan_.samaFala()));
}

QSizeF WidokWidzetu::rozmiarMaks(const QScreen* ekran) {
    if (!ekran) {
        ekran = QGuiApplication::primaryScreen();
    }
    if (!ekran) {
        return widzet::rozmiarMaks(std::nullopt);
    }
    return widzet::rozmiarMaks(QSizeF(ekran->availableGeometry().size()));
}

void WidokWidzetu::ustawRozmiar(QSizeF rozmiar) {
    QWidget* w = okno();
    if (!w) {
        return;
    }
    const QScreen* ekran = w->screen();
    if (!ekran) {
        ekran = QGuiApplication::primaryScreen();
    }
    const QRectF F = odwrocOsY(QRectF(w->geometry()));
    // Without any screen the window is kept inside its own frame.
    const QRectF V = ekran ? odwrocOsY(QRectF(ekran->availableGeometry())) : F;
    const QRectF nowa = ramkaRozmiaru(F, rozmiar, V, rozmiarMin(), rozmiarMaks(w->screen()));
    ustawRamkeOkna(odwrocOsY(nowa), w->isVisible());
}

void WidokWidzetu::ustawRamkeOkna(const QRectF& ramkaQt, bool animuj) {
    QWidget* w = okno();
    if (!w) {
        return;
    }
    const QRect cel = ramkaQt.toRect();
    animacjaRamki_.reset();
    if (!animuj || cel == w->geometry()) {
        w->setGeometry(cel);
        return;
    }
    animacjaRamki_ = AnimacjaRamki{w->geometry(), cel, stan_.zegar().monotoniczne()};
    klatkaAnimacji();
}

void WidokWidzetu::przelaczPelny() {
    if (!okno()) {
        return;
    }
    std::optional<QSizeF> pelny;
    for (const Rozmiar& r : Konfig::rozmiary()) {
        if (r.id == QLatin1String("full")) {
            pelny = QSizeF(r.w, r.h);
        }
    }
    Ustawienia& u = stan_.ustawienia();
    const auto p = przelaczeniePelnego(stan_.samaFala(), uklad_.tryb, u.poprzedniRozmiar(), pelny);
    if (!p) {
        return;
    }
    if (p->zapamietaj) {
        u.d().setString(platforma::tekstRozmiaru(QSizeF(okno()->size())),
                        QStringLiteral("poprzedniRozmiar"));
    }
    ustawRozmiar(p->rozmiar);
}

} // namespace widzet
