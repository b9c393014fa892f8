#include "Tandorn/app/TacaSystemowa.h"

#include "Tandorn/app/IkonaPaska.h"
#include "Tandorn/app/IkonaZBufora.h"
#include "Tandorn/platform/Dziennik.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

#include <algorithm>

namespace {
// The icon height of the usual panels, used until the tray says otherwise.
constexpr int kWysokoscDomyslna = 22;
} // namespace

TacaSystemowa::TacaSystemowa(QMenu& menu, QObject* rodzic)
    : QObject(rodzic), menu_(menu), ikona_(new QSystemTrayIcon(this)),
      ikonaFali_(new IkonaZBufora([this]() -> const QImage& { return obwodka_.wynik(); })) {
    ikona_->setToolTip(QStringLiteral("Tandorn"));
    ikona_->setContextMenu(&menu_);
    connect(ikona_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason powod) {
                // The right button opens the context menu by itself; the
                // left and middle buttons open the same menu at the pointer.
                if (powod == QSystemTrayIcon::Trigger || powod == QSystemTrayIcon::MiddleClick) {
                    menu_.popup(QCursor::pos());
                }
            });
    pokazIkone();
    // A switch between light and dark redraws the icon in the new text colour.
    qApp->installEventFilter(this);
    szukanieHosta_.setInterval(kSzukanieHostaMs);
    connect(&szukanieHosta_, &QTimer::timeout, this, &TacaSystemowa::pokazGdyJestHost);
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        pokazWTacy();
    } else {
        platforma::loguj(QStringLiteral(
            "Tandorn: brak zasobnika systemowego; ikona pojawi się, gdy zasobnik się pojawi"));
        szukanieHosta_.start();
    }
}

TacaSystemowa::~TacaSystemowa() {
    // The item goes before the buffer its wave icon shows.
    delete ikona_;
}

bool TacaSystemowa::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    if (obiekt == qApp && (zdarzenie->type() == QEvent::ApplicationPaletteChange ||
                           zdarzenie->type() == QEvent::ThemeChange)) {
        if (ikonaPokazana_) {
            ikonaPokazana_ = false;
            pokazIkone();
        }
    }
    return QObject::eventFilter(obiekt, zdarzenie);
}

void TacaSystemowa::pokazGdyJestHost() {
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        szukanieHosta_.stop();
        pokazWTacy();
    }
}

bool TacaSystemowa::widoczna() const {
    return ikona_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void TacaSystemowa::ustawDlugosc(std::optional<int> szerokosc) {
    if (dlugosc_ == szerokosc) {
        return;
    }
    dlugosc_ = szerokosc;
    poszerzOknoX11();
    if (ikonaPokazana_) {
        // The icon is centred in the new width.
        ikonaPokazana_ = false;
        pokazIkone();
    }
}

void TacaSystemowa::pokazWTacy() {
    ikona_->show();
    // Looked up once here rather than at every frame (the list of windows is
    // made anew for each look-up).
    oknoX11_ = nullptr;
    for (QWidget* okno : QApplication::topLevelWidgets()) {
        if (qstrcmp(okno->metaObject()->className(), "QSystemTrayIconSys") == 0) {
            oknoX11_ = okno;
        }
    }
    poszerzOknoX11();
}

void TacaSystemowa::poszerzOknoX11() {
    // In the X11 tray the item is a small window of Qt's own that the tray
    // embeds; it asks for a square of the tray's height. Asking for the item's
    // width lets trays that honour the request show the wave unscaled.
    if (QWidget* okno = oknoX11_.data()) {
        const int h = std::max(okno->height(), 22);
        const int w = dlugosc_.value_or(h);
        okno->setMinimumSize(w, std::min(okno->minimumHeight(), h));
        okno->resize(w, okno->height());
    }
}

int TacaSystemowa::wysokosc() const {
    const int h = ikona_->geometry().height();
    return h > 0 ? h : kWysokoscDomyslna;
}

double TacaSystemowa::skala() const {
    // The X11 tray draws at the screen's own scale; a StatusNotifier host may
    // show the item on a high-density screen, so it gets pictures at 2.
    const QWidget* okno = oknoX11_.data();
    return okno ? okno->devicePixelRatio() : 2.0;
}

void TacaSystemowa::pokazIkone() {
    if (ikonaPokazana_) {
        return;
    }
    const int h = wysokosc();
    const QSize rozmiar(dlugosc_.value_or(h), h);
    const QColor barwa = QApplication::palette().color(QPalette::Active, QPalette::WindowText);
    ikona_->setIcon(QIcon(QPixmap::fromImage(zObwodka(obrazIkonyPaska(rozmiar, barwa, skala())))));
    ikonaPokazana_ = true;
}

void TacaSystemowa::pokazObraz(const QImage& obraz) {
    ikonaPokazana_ = false;
    obwodka_.zastosuj(obraz);
    // The same icon again: the tray draws (or asks for) the buffer anew.
    ikona_->setIcon(ikonaFali_);
}
