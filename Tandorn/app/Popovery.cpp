/*
 * Keeps one current popover and mirrors its state into the shared Stan. Opening builds the panel,
 * connects the close notice and only then shows the popover; the queued notice later clears the
 * state and frees it.
 */
#include "Tandorn/app/Popovery.h"

#include "Tandorn/app/Dymek.h"
#include "Tandorn/nowplaying/Stan.h"

#include <QCursor>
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
        // The kind is compared before closing, while the old popover is still held.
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

    // Without an anchor widget (the tray's menu): at the pointer.
    dymek->pokazPrzy(kotwica, QRect(QCursor::pos(), QSize(1, 1)));
}

void Popovery::poZamknieciu(Dymek* dymek) {
    // A replaced popover fails this test, leaving the new one's state alone, but is still freed
    // below.
    if (dymek == popover_) {
        stan_.ustawPanelOtwarty(false);
        popover_ = nullptr;
    }
    dymek->deleteLater();
}
