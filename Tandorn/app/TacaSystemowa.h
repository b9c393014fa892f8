#pragma once

#include "Tandorn/app/IkonaPaska.h"
#include "Tandorn/app/PowierzchniaPaska.h"

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

class QMenu;
class QSystemTrayIcon;
class QWidget;

// The tray item on the desktop: a QSystemTrayIcon (a StatusNotifierItem for
// panels that host them, else an icon in the X11 system tray) showing the
// waveform icon or the wave's pictures, with the shell's menu. Either mouse
// button opens the menu. Without a tray host Tandorn runs without the item
// (one log line) and the item appears when a host does. Main thread only.
class TacaSystemowa : public QObject, public PowierzchniaPaska {
    Q_OBJECT
public:
    // `menu` (kept by the caller) is the item's menu.
    explicit TacaSystemowa(QMenu& menu, QObject* rodzic = nullptr);
    ~TacaSystemowa() override;

    std::optional<int> dlugosc() const override { return dlugosc_; }
    void ustawDlugosc(std::optional<int> szerokosc) override;
    int wysokosc() const override;
    double skala() const override;
    void pokazIkone() override;
    void pokazObraz(const QImage& obraz) override;

    // The item is in a tray now.
    bool widoczna() const;
    QSystemTrayIcon& ikona() { return *ikona_; }

    // How often a missing tray host is looked for.
    static constexpr int kSzukanieHostaMs = 2000;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void pokazGdyJestHost();
    void poszerzOknoX11();
    // Shows the item and finds Qt's window for it in an X11 tray, when that
    // is where it lives (Qt makes it when the item is shown).
    void pokazWTacy();

    QMenu& menu_;
    QSystemTrayIcon* ikona_;
    QTimer szukanieHosta_;
    QPointer<QWidget> oknoX11_;
    std::optional<int> dlugosc_;
    bool ikonaPokazana_ = false;
    // The wave's pictures: each frame's halo drawn into one buffer, which the
    // one icon of the wave shows (no pixmap or icon is made for a frame).
    ObwodkaPaska obwodka_;
    QIcon ikonaFali_;
};
