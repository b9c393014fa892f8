#pragma once

#include "Tandorn/app/NapisEkranowy.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>

class Aktualizacje;
class Kompozytor;
class QMenu;
class SkrotyEdycji;
class Stan;
class Ustawienia;
namespace platforma {
class Zegar;
}
namespace widzet {
class OknoWidzetu;
class WidokWidzetu;
} // namespace widzet

// The shell's one long-lived object: it builds the floating widget window,
// decides on every change of the state whether the widget shows and how high
// it is, keeps its frame, runs the first-run welcome, answers a reopen and
// shows the track caption. It uses the objects it is given and owns only its
// windows. Main thread only.
//
// The tray item, its menu and the popovers hook in through `czesci`, set
// before `poUruchomieniu()`.
class Delegat : public QObject {
    Q_OBJECT
public:
    // What the tray item, the menu and the popovers add; each may stay empty.
    struct Czesci {
        // Start-up step 3: create the status item.
        std::function<void()> utworzElementStatusu;
        // Run at the end of every poZmianieStanu().
        std::function<void()> odswiezPasek;
        // The widget's appearance and equalizer buttons (the anchor is the button).
        std::function<void(QWidget* kotwica)> pokazPanel;
        std::function<void(QWidget* kotwica)> pokazKorektor;
        // A fresh menu for the widget's right click.
        std::function<std::unique_ptr<QMenu>()> zbudujMenu;
        // Closes the open popover, if any (before the widget hides).
        std::function<void()> zamknijPopover;
    };

    // Store keys owned by the shell.
    static constexpr char kPowitanieZakonczone[] = "powitanieZakonczone";
    static constexpr char kJedenPulpit[] = "jedenPulpit";
    static constexpr char kZamkniecieObjasnione[] = "zamkniecieObjasnione";
    static constexpr char kRamka[] = "ramka";
    static constexpr double kPromienOkna = 18;

    Delegat(Stan& stan, Ustawienia& ustawienia, Aktualizacje& aktualizacje,
            const platforma::Zegar& zegar, Kompozytor& kompozytor, QObject* rodzic = nullptr);
    ~Delegat() override;

    Czesci czesci;

    // The start-up sequence, once, when the application's loop is about to run.
    void poUruchomieniu();
    // The welcome on the first run; otherwise the widget, and polling when `odpytuj`.
    void startWidzetu(bool odpytuj);
    void pokazPowitanie();
    // The application is started again while it runs.
    void ponowneOtwarcie();

    // Window management.
    void zbudujOkno();
    void poZmianieStanu();
    void zapiszRamke();
    void zamknijWidzet();
    // Resizes the widget window within the widget view's size limits.
    void ustawRozmiar(QSizeF rozmiar);

    widzet::OknoWidzetu* okno() const { return okno_.get(); }
    widzet::WidokWidzetu* widok() const { return widok_; }
    QWidget* oknoPowitania() const { return oknoPowitania_; }
    // The caption panel, made on first use.
    NapisEkranowy& napis();
    bool pierwszaSesja() const { return pierwszaSesja_; }
    // The shell has shown the widget in this process (the menu's show entries).
    void oznaczPierwszaSesje() { pierwszaSesja_ = true; }
    bool bylBezFali() const { return bylBezFali_; }
    bool schowanyNaPulpicie() const { return schowanyNaPulpicie_; }
    Stan& stan() const { return stan_; }

    // The one-desktop mode's switch (the menu's entry): stores the new value,
    // makes the widget opaque and clickable, asks the window manager to put a
    // shown widget on every desktop or on the one in view, then applies the
    // show rule.
    void przelaczJedenPulpit();

    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    bool bezFali() const;
    bool jedenPulpit() const;
    void pokazNaPulpicie();
    void powitanieDalej();
    void napisUtworu(const QString& gora, const QString& dol);

    Stan& stan_;
    Ustawienia& ustawienia_;
    Aktualizacje& aktualizacje_;
    const platforma::Zegar& zegar_;
    Kompozytor& kompozytor_;
    std::unique_ptr<widzet::OknoWidzetu> okno_;
    widzet::WidokWidzetu* widok_ = nullptr; // owned by okno_
    QPointer<QWidget> oknoPowitania_;
    std::unique_ptr<NapisEkranowy> napis_;
    SkrotyEdycji* skroty_ = nullptr;
    bool pierwszaSesja_ = false;
    bool bylBezFali_ = false;
    bool schowanyNaPulpicie_ = false;
};
