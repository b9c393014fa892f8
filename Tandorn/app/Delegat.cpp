/*
 * Takes the shell from start-up to shutdown. poUruchomieniu() builds the window, connects the
 * state and ends in startWidzetu(), which shows either the welcome or the widget. powitanieDalej()
 * stores the flag that startWidzetu() and ponowneOtwarcie() read. The paths that bring up the
 * widget first set the visible setting and pierwszaSesja_, then call poZmianieStanu() to apply
 * them.
 */
#include "Tandorn/app/Delegat.h"

#include "Tandorn/app/Aktualizacje.h"
#include "Tandorn/app/Kompozytor.h"
#include "Tandorn/app/SkrotyEdycji.h"
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/panels/WidokPowitania.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/Teksty.h"
#include "Tandorn/settings/Ustawienia.h"
#include "Tandorn/widget/OknoWidzetu.h"

#include <QApplication>
#include <QScreen>
#include <QVBoxLayout>

Delegat::Delegat(Stan& stan, Ustawienia& ustawienia, Aktualizacje& aktualizacje,
                 const platforma::Zegar& zegar, Kompozytor& kompozytor, QObject* rodzic)
    : QObject(rodzic), stan_(stan), ustawienia_(ustawienia), aktualizacje_(aktualizacje),
      zegar_(zegar), kompozytor_(kompozytor) {}

Delegat::~Delegat() {
    // Nothing the state calls may reach a delegate that is gone.
    stan_.poZmianieUtworu = nullptr;
    if (skroty_) {
        qApp->removeEventFilter(skroty_);
    }
    // The welcome window has no parent, so it is deleted here; the pointer is null if it has
    // already gone.
    if (oknoPowitania_) {
        delete oknoPowitania_.data();
    }
}

void Delegat::poUruchomieniu() {
    // 1. The widget window and its view.
    zbudujOkno();
    // 2. The first state change must not resize the widget.
    bylBezFali_ = bezFali();
    // 3. The status item.
    if (czesci.utworzElementStatusu) {
        czesci.utworzElementStatusu();
    }
    // 4. The track caption.
    stan_.poZmianieUtworu = [ten = QPointer<Delegat>(this)](const Odczyt& odczyt) {
        if (ten) {
            ten->napisUtworu(odczyt.tytul, odczyt.wykonawca);
        }
    };
    // 5. Every announced change, on a later turn of the loop (the values are in place).
    connect(&stan_, &Stan::objectWillChange, this, &Delegat::poZmianieStanu, Qt::QueuedConnection);
    // 6. The editing keys.
    skroty_ = new SkrotyEdycji(this);
    skroty_->nieZamykaj = [this](const QWidget& okno) { return &okno == okno_.get(); };
    qApp->installEventFilter(skroty_);
    // 7. The version check.
    aktualizacje_.start();
    // 8.
    startWidzetu(true);
}

// On a first run `odpytuj` has no effect: the state is started by powitanieDalej() instead.
void Delegat::startWidzetu(bool odpytuj) {
    if (!ustawienia_.d().boolForKey(QString::fromLatin1(kPowitanieZakonczone))) {
        pokazPowitanie();
        poZmianieStanu();
        return;
    }
    ustawienia_.setWidoczny(true);
    pierwszaSesja_ = true;
    poZmianieStanu();
    if (odpytuj) {
        stan_.start();
    }
    // The change signal is queued, so this call applies at once whatever start() changed.
    poZmianieStanu();
}

void Delegat::pokazPowitanie() {
    auto* okno = new QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    okno->setWindowTitle(QStringLiteral("Tandorn"));
    auto* uklad = new QVBoxLayout(okno);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSizeConstraint(QLayout::SetFixedSize);
    uklad->addWidget(new WidokPowitania(
        [ten = QPointer<Delegat>(this)] {
            if (ten) {
                ten->powitanieDalej();
            }
        },
        okno));
    // Sized before centring, since the corner depends on the size: in an area 1920 wide starting
    // at 0, a window 400 wide lands at about x = 760.
    okno->adjustSize();
    if (const QScreen* ekran = QGuiApplication::primaryScreen()) {
        QRect r = okno->frameGeometry();
        r.moveCenter(ekran->availableGeometry().center());
        okno->move(r.topLeft());
    }
    oknoPowitania_ = okno;
    okno->show();
    okno->raise();
    okno->activateWindow();
}

void Delegat::powitanieDalej() {
    ustawienia_.d().setBool(true, QString::fromLatin1(kPowitanieZakonczone));
    if (oknoPowitania_) {
        oknoPowitania_->close();
        // This runs inside the window's own button.
        oknoPowitania_->deleteLater();
        // deleteLater() leaves the pointer set until the loop runs, and a reopen in between would
        // bring the closed window back.
        oknoPowitania_ = nullptr;
    }
    ustawienia_.setWidoczny(true);
    pierwszaSesja_ = true;
    poZmianieStanu();
    stan_.start();
    poZmianieStanu();
}

void Delegat::ponowneOtwarcie() {
    // Closing the welcome from its title bar only hides it, so the same window can be shown again.
    if (oknoPowitania_) {
        oknoPowitania_->show();
        oknoPowitania_->raise();
        oknoPowitania_->activateWindow();
        return;
    }
    // The welcome is unfinished and has no window, so the widget must not appear yet.
    if (!ustawienia_.d().boolForKey(QString::fromLatin1(kPowitanieZakonczone))) {
        return;
    }
    ustawienia_.setWidoczny(true);
    pierwszaSesja_ = true;
    poZmianieStanu();
}

NapisEkranowy& Delegat::napis() {
    if (!napis_) {
        napis_ = std::make_unique<NapisEkranowy>(zegar_, kompozytor_);
    }
    return *napis_;
}

void Delegat::napisUtworu(const QString& gora, const QString& dol) {
    // This tests the user's setting, not whether the window is on screen at the moment.
    if (!ustawienia_.napisUtworu() || !ustawienia_.widoczny()) {
        return;
    }
    napis().pokaz(gora, dol, okno_ ? okno_->screen() : nullptr, 1.5);
}
