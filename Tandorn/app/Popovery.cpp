#include "Tandorn/app/Popovery.h"

#include "Tandorn/app/Dymek.h"
#include "Tandorn/nowplaying/Stan.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

Popovery::Popovery(Stan& stan, Fabryka zbudujPanel, QObject* rodzic)
    : QObject(rodzic), stan_(stan), zbudujPanel_(std::move(zbudujPanel)) {}

Popovery::~Popovery() {
    delete popover_.data();
}

bool Popovery::otwarty() const {
    return popover_ && popover_->isVisible();
}

void Popovery::zamknij() {
    if (otwarty()) {
        popover_->close();
    }
}

void Popovery::pokaz(RodzajPanelu rodzaj, QWidget* kotwica) {
    if (otwarty()) {
        const bool ten = popover_->rodzaj() == static_cast<int>(rodzaj);
        popover_->close();
        if (ten) {
            return;
        }
    }
    auto* dymek = new Dymek(static_cast<int>(rodzaj), zbudujPanel_(rodzaj));
    // Delivered on a later turn, like the platform's close notification.
    connect(dymek, &Dymek::zamkniety, this, &Popovery::poZamknieciu, Qt::QueuedConnection);
    popover_ = dymek;
    stan_.ustawPanelOtwarty(true);

    QRect obszar;
    QScreen* ekran = nullptr;
    if (kotwica) {
        obszar = QRect(kotwica->mapToGlobal(QPoint(0, 0)), kotwica->size());
        ekran = kotwica->screen();
    } else {
        obszar = QRect(QCursor::pos(), QSize(1, 1));
        ekran = QGuiApplication::screenAt(QCursor::pos());
    }
    if (!ekran) {
        ekran = QGuiApplication::primaryScreen();
    }
    dymek->pokazPrzy(obszar, ekran ? ekran->availableGeometry() : QRect(0, 0, 1440, 900));
}

void Popovery::poZamknieciu(Dymek* dymek) {
    if (dymek == popover_) {
        stan_.ustawPanelOtwarty(false);
        popover_ = nullptr;
    }
    dymek->deleteLater();
}
