#pragma once

#include "Tandorn/nowplaying/Odtwarzacze.h"
#include "Tandorn/nowplaying/SilnikStanu.h"
#include "Tandorn/platform/Skupienie.h"
#include "Tandorn/platform/Uslugi.h"
#include "Tandorn/settings/Konfig.h"
#include "Tandorn/wave/TDOpcjeFali.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>

class Ustawienia;

// The central state: polls the players, chooses and publishes the current
// reading with its cover, drives the sound engine and offers the appearance
// in effect. Every published value announces itself through objectWillChange
// just before each assignment; observers connect with queued connections and
// read the new values. Main thread only.
class Stan : public QObject {
    Q_OBJECT
public:
    // The settings, the engine and the services outlive the state object.
    Stan(Ustawienia& ustawienia, SilnikStanu& silnik, const platforma::Uslugi& uslugi,
         QObject* rodzic = nullptr);
    ~Stan() override;

    // Begins polling: the 1 s timer, the players' and applications'
    // notifications, the settings subscription and one poll at once. Once.
    void start();
    // One poll cycle (the timer and the notifications run it on a later turn).
    void takt();
    // Notifications closer together than this are answered by one poll at
    // the window's end. 50 ms: below what a person notices between a player's
    // change and the widget's, and a bound of 20 reads and refreshes a second
    // (besides the 1 s poll) whatever a player sends.
    static constexpr double kOknoPowiadomien = 0.05;
    // While the notifications keep coming, the window widens up to this.
    // 0.4 s: the usual few signals of one track change are answered within
    // the first window, and a player that never stops signalling is read 2.5
    // times a second, its changes still shown within half a second, at about
    // the cost of the signals themselves.
    static constexpr double kNajdluzszeOknoPowiadomien = 0.4;

    // A transport command for the player of the current reading.
    void polecenie(const Polecenie& p);
    // Opens the desktop's settings page for a permission ("Privacy_Automation",
    // "Privacy_AudioCapture").
    void otworzUstawieniaZgody(const QString& kotwica);
    // Hands the equalizer bands, gains and on/off wish to the engine.
    void korektorDoSilnika();

    // Published values.
    const std::optional<Odczyt>& odczyt() const { return odczyt_; }
    std::optional<Zrodlo> bezczynne() const { return bezczynne_; }
    const std::optional<QImage>& okladka() const { return okladka_; }
    const std::optional<QImage>& tloOkladki() const { return tloOkladki_; }
    const QList<QColor>& barwyOkladki() const { return barwyOkladki_; }
    std::optional<QColor> akcentOkladki() const { return akcentOkladki_; }
    std::optional<Zrodlo> brakZgodySkryptow() const { return brakZgodySkryptow_; }
    bool brakDzwieku() const { return brakDzwieku_; }
    bool falaAktywna() const { return falaAktywna_; }
    bool ciszaSamejFali() const { return ciszaSamejFali_; }
    bool korektorDziala() const { return korektorDziala_; }
    bool panelOtwarty() const { return panelOtwarty_; }
    bool korektorWstrzymany() const { return korektorWstrzymany_; }
    // Written by the shell (a popover opens or closes) and by the equalizer
    // panel (the user acted, the suspension ends).
    void ustawPanelOtwarty(bool wartosc);
    void ustawKorektorWstrzymany(bool wartosc);

    // The track-change hook installed by the shell.
    std::function<void(const Odczyt&)> poZmianieUtworu;

    // The appearance in effect, computed on each read.
    bool samaFala() const;
    bool jestCoPokazac() const;
    Styl styl() const;
    Styl stylPaska() const;
    Paleta paleta() const;
    QList<QColor> barwy() const;
    std::optional<QList<QColor>> barwyPaska() const;
    bool falaPaskaGra() const;
    bool korektorWlaczony() const;
    TDOpcjeFali opcjeDla(Styl s) const;

    // The engine's 64 display levels for a frame at host seconds `czas` (the
    // wave views' source: TDWidokFali::setZrodloPoziomow).
    void poziomyFali(double czas, bool pomocniczy, float* wynik) const {
        silnik_.poziomy(czas, pomocniczy, wynik);
    }

    Ustawienia& ustawienia() const { return ustawienia_; }
    Odtwarzacze& odtwarzacze() { return odtwarzacze_; }
    // The clock the state reads (now, for a reading's position).
    const platforma::Zegar& zegar() const { return uslugi_.zegar; }

Q_SIGNALS:
    void objectWillChange();

private:
    // Announces, then assigns (also an equal value).
    template <typename T, typename W> void przypisz(T& pole, W&& wartosc) {
        Q_EMIT objectWillChange();
        pole = std::forward<W>(wartosc);
    }
    // Assigns only a changed value, announced.
    template <typename T> void przypiszZmiane(T& pole, const T& wartosc) {
        if (pole != wartosc) {
            przypisz(pole, wartosc);
        }
    }

    void taktPozniej();
    void przyjmij(Zrodlo z, const WynikOdczytu& w);
    std::optional<Odczyt> wybierzOdczyt() const;
    void ustaw(const std::optional<Odczyt>& nowy);
    void silnikWedlugStanu();
    void wczytajOkladke(const Odczyt& o);
    void ustawOkladke(const std::optional<QImage>& obraz);

    Ustawienia& ustawienia_;
    SilnikStanu& silnik_;
    const platforma::Uslugi uslugi_;
    Odtwarzacze odtwarzacze_;
    std::optional<Odczyt> odczyt_;
    std::optional<Zrodlo> bezczynne_;
    std::optional<QImage> okladka_;
    std::optional<QImage> tloOkladki_;
    QList<QColor> barwyOkladki_;
    std::optional<QColor> akcentOkladki_;
    std::optional<Zrodlo> brakZgodySkryptow_;
    bool brakDzwieku_ = false;
    bool falaAktywna_ = false;
    bool ciszaSamejFali_ = false;
    bool korektorDziala_ = false;
    bool panelOtwarty_ = false;
    QTimer* takt_ = nullptr;
    std::map<Zrodlo, Odczyt> stanZrodel_; // iterated in source order
    std::optional<Zrodlo> ostatnieZrodlo_;
    std::optional<QDateTime> pauzaOd_;
    std::optional<QDateTime> graOd_;
    std::optional<QDateTime> nastepnaProbaSilnika_; // absent: the distant past
    std::optional<QDateTime> ostatniRestartTapu_;   // absent: the distant past
    QString kluczOkladki_;
    bool wystartowal_ = false;
    bool korektorWstrzymany_ = false;
    bool falaZInnych_ = false;
    std::optional<QDateTime> falaZInnychOd_;
    // The players' notifications, launches and quits ask for a poll through
    // this: a lone notification is polled at once, a burst at most 20 times
    // a second, and a player that signals hundreds of times a second settles
    // at 2.5 reads a second.
    platforma::Skupienie zPowiadomien_{kOknoPowiadomien, kNajdluzszeOknoPowiadomien,
                                       [this] { taktPozniej(); }};
};
