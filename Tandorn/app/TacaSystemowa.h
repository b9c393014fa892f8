#pragma once

#include "Tandorn/app/PowierzchniaPaska.h"

#include <QImage>
#include <QObject>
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
    // Qt's window for the item in an X11 tray, when that is where it lives.
    static QWidget* oknoX11();

    QMenu& menu_;
    QSystemTrayIcon* ikona_;
    QTimer szukanieHosta_;
    std::optional<int> dlugosc_;
    bool ikonaPokazana_ = false;
};
