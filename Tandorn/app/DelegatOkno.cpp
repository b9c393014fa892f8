// The widget window's management by the delegate: building it, the show and
// height rules, keeping its frame, one-desktop mode and the close button.

#include "Tandorn/app/Delegat.h"

#include "Tandorn/app/EkranyQt.h"
#include "Tandorn/app/Kompozytor.h"
#include "Tandorn/app/OknoX11.h"
#include "Tandorn/app/ZasadyOkna.h"
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/TekstGeometrii.h"
#include "Tandorn/platform/Teksty.h"
#include "Tandorn/settings/Ustawienia.h"
#include "Tandorn/widget/OknoWidzetu.h"
#include "Tandorn/widget/RozmiarOkna.h"
#include "Tandorn/widget/WidokWidzetu.h"

#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QWindow>

bool Delegat::bezFali() const {
    return stan_.styl() == Styl::none && !stan_.samaFala();
}

bool Delegat::jedenPulpit() const {
    return ustawienia_.d().boolForKey(QString::fromLatin1(kJedenPulpit));
}

void Delegat::zbudujOkno() {
    // Fitted to the screen it lands on, within the view's own minimum for
    // the layout it starts in.
    const QRectF ramka = zasady_okna::ramkaStartowa(
        ustawienia_.ramka(), ekrany_qt::ekrany(),
        widzet::rozmiarMin(widzet::rodzajUkladu(stan_.styl() == Styl::none, stan_.samaFala())));
    // A tool window that never takes focus (the class keeps that), frameless
    // and above ordinary windows.
    okno_ =
        std::make_unique<widzet::OknoWidzetu>(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    okno_->setWindowTitle(QStringLiteral("Tandorn"));
    kompozytor_.zaokraglaj(*okno_, kPromienOkna);
    okno_->setGeometry(ekrany_qt::doQt(ramka));
    widok_ = new widzet::WidokWidzetu(stan_, QRectF(QPointF(0, 0), ramka.size()), okno_.get());
    widok_->setGeometry(0, 0, okno_->width(), okno_->height());
    // The view's callbacks reach the tray, menu and popover parts through the
    // delegate, which they hold weakly.
    const QPointer<Delegat> ten(this);
    widok_->naWyglad = [ten](QWidget* kotwica) {
        if (ten && ten->czesci.pokazPanel) {
            ten->czesci.pokazPanel(kotwica);
        }
    };
    widok_->naKorektor = [ten](QWidget* kotwica) {
        if (ten && ten->czesci.pokazKorektor) {
            ten->czesci.pokazKorektor(kotwica);
        }
    };
    widok_->naZamknij = [ten] {
        if (ten) {
            ten->zamknijWidzet();
        }
    };
    widok_->menuKontekstowe = [ten]() -> std::unique_ptr<QMenu> {
        if (ten && ten->czesci.zbudujMenu) {
            return ten->czesci.zbudujMenu();
        }
        return std::make_unique<QMenu>();
    };
    // The window's moves and resizes are stored; the view follows its size.
    okno_->installEventFilter(this);
}

bool Delegat::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    if (obiekt == okno_.get()) {
        if (zdarzenie->type() == QEvent::Resize && widok_) {
            widok_->resize(okno_->size());
        }
        if (zdarzenie->type() == QEvent::Move || zdarzenie->type() == QEvent::Resize) {
            zapiszRamke();
        }
    }
    return QObject::eventFilter(obiekt, zdarzenie);
}

void Delegat::zapiszRamke() {
    if (!okno_) {
        return;
    }
    const QRectF ramka = ekrany_qt::zQt(QRectF(okno_->geometry()));
    ustawienia_.d().setString(platforma::tekstProstokata(ramka), QString::fromLatin1(kRamka));
}

void Delegat::ustawRozmiar(QSizeF rozmiar) {
    if (widok_) {
        widok_->ustawRozmiar(rozmiar);
    }
}

void Delegat::poZmianieStanu() {
    if (!okno_) {
        return;
    }
    const bool bez = bezFali();
    if (bez != bylBezFali_) {
        bylBezFali_ = bez;
        const QSizeF rozmiar = okno_->size();
        const auto zmiana = zasady_okna::poZmianieFali(
            bez, rozmiar, ustawienia_.d().doubleForKey(QStringLiteral("wysokoscZFala")));
        if (zmiana.zapamietaj) {
            ustawienia_.setWysokoscZFala(*zmiana.zapamietaj);
        }
        if (zmiana.nowa) {
            ustawRozmiar({rozmiar.width(), *zmiana.nowa});
        }
    }

    const bool pokaz =
        zasady_okna::pokazac(ustawienia_.widoczny(), stan_.jestCoPokazac(), pierwszaSesja_);
    const bool widac = okno_->isVisible();
    if (jedenPulpit()) {
        if (pokaz && (!widac || schowanyNaPulpicie_)) {
            if (!widac) {
                pokazNaPulpicie();
            }
            okno_->setWindowOpacity(1);
            okno_->windowHandle()->setFlag(Qt::WindowTransparentForInput, false);
            schowanyNaPulpicie_ = false;
        } else if (!pokaz && widac && !schowanyNaPulpicie_) {
            if (czesci.zamknijPopover) {
                czesci.zamknijPopover();
            }
            if (kompozytor_.dziala()) {
                // Still mapped, so it keeps its desktop; invisible and let through.
                okno_->setWindowOpacity(0);
                okno_->windowHandle()->setFlag(Qt::WindowTransparentForInput, true);
                schowanyNaPulpicie_ = true;
            } else {
                // Nothing would apply the transparency: taken off the screen.
                okno_->hide();
            }
        }
    } else if (pokaz && !widac) {
        pokazNaPulpicie();
    } else if (!pokaz && widac) {
        if (czesci.zamknijPopover) {
            czesci.zamknijPopover();
        }
        okno_->hide();
    }

    if (czesci.odswiezPasek) {
        czesci.odswiezPasek();
    }
}

void Delegat::pokazNaPulpicie() {
    // The window manager reads the desktop states when it maps the window.
    okno_x11::ustawStany(*okno_, !jedenPulpit());
    okno_->show();
}

void Delegat::przelaczJedenPulpit() {
    const QString klucz = QString::fromLatin1(kJedenPulpit);
    ustawienia_.d().setBool(!jedenPulpit(), klucz);
    if (okno_) {
        okno_->setWindowOpacity(1);
        if (okno_->windowHandle()) {
            okno_->windowHandle()->setFlag(Qt::WindowTransparentForInput, false);
        }
        schowanyNaPulpicie_ = false;
        // A shown window is moved by the window manager (taking it off and
        // showing it again in one turn left the desktop properties to a
        // window being withdrawn); a hidden one gets them when shown.
        if (okno_->isVisible()) {
            okno_x11::ustawStany(*okno_, !jedenPulpit());
        }
    }
    poZmianieStanu();
}

void Delegat::zamknijWidzet() {
    if (!ustawienia_.widoczny()) {
        return;
    }
    QScreen* ekran = okno_ ? okno_->screen() : nullptr;
    ustawienia_.setWidoczny(false);
    poZmianieStanu();
    const QString klucz = QString::fromLatin1(kZamkniecieObjasnione);
    if (!ustawienia_.d().boolForKey(klucz)) {
        ustawienia_.d().setBool(true, klucz);
        napis().pokaz(platforma::tekst(QStringLiteral("zamkniecie.tytul")),
                      platforma::tekst(QStringLiteral("zamkniecie.opis")), ekran, 4);
    }
}
