#pragma once

#include "Tandorn/platform/OpoznionaPraca.h"
#include "Tandorn/widget/IdPrzycisku.h"
#include "Tandorn/widget/PrzygaszenieWidzetu.h"
#include "Tandorn/widget/RozmiarOkna.h"
#include "Tandorn/widget/TrescWidzetu.h"
#include "Tandorn/widget/Uklad.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QMenu;
class QScreen;
class Stan;
class TDWidokFali;

namespace widzet {

class Etykieta;
class IkonaSymbolu;
class PrzyciskPodpowiedzi;
class PrzyciskWidzetu;
class Suwak;
class UchwytyRogow;
class WidokObrazu;

// The content of the floating widget window: the current reading of the state (title,
// artist, album, cover, progress, volume), the live wave, nine buttons and the permission
// hint. It turns clicks and slider drags into player commands, settings changes and calls
// to the shell; dims itself while the pointer is away; moves its window when dragged in the
// middle and resizes it from its edges and corners. Every frame comes from Uklad. Made once
// by the shell as the child of the widget window; it fills that window and follows its
// size. Main thread only.
class WidokWidzetu : public QWidget {
    Q_OBJECT
public:
    // `ramka`: the initial frame (the window's size at 0, 0).
    WidokWidzetu(Stan& stan, const QRectF& ramka, QWidget* rodzic = nullptr);
    ~WidokWidzetu() override;

    // Set by the shell; an absent callback makes its control do nothing. The anchors are the
    // pressed buttons. menuKontekstowe builds a fresh menu for each right click; the view
    // shows it at the pointer and deletes it once it closes.
    std::function<void(QWidget* kotwica)> naWyglad;
    std::function<void(QWidget* kotwica)> naKorektor;
    std::function<void()> naZamknij;
    std::function<std::unique_ptr<QMenu>()> menuKontekstowe;

    // The equalizer button while it is shown, else nothing.
    QWidget* przyciskKorektora() const;

    // Resizes the window to the size within the limits, around its centre, 8 points inside
    // the screen's visible frame where it fits; a short animation. Nothing without a window.
    void ustawRozmiar(QSizeF rozmiar);
    QSizeF rozmiarMin() const;
    // The visible frame's size of `ekran`, else of the primary screen, else 1440 x 900.
    static QSizeF rozmiarMaks(const QScreen* ekran);

    // Recomputes the opacity and fades to it (0.25 s) or sets it at once.
    void ustawPrzygaszenie(bool animuj);
    // The double click: to the full-size preset and back.
    void przelaczPelny();
    // Entry of every change of the state: a layout pass when the layout kind changed, else
    // a content refresh.
    void odswiez();

    // What tests and the window code read.
    const Uklad& uklad() const { return uklad_; }
    const QString& kluczUkladu() const { return kluczUkladu_; }
    double alfa() const { return alfa_; }
    // The opacity being painted now (moves during a fade).
    double krycie() const;
    bool myszNad() const { return myszNad_; }
    bool zmianaRozmiaru() const { return zmianaRozmiaru_; }
    bool zegarPostepuDziala() const { return zegarPostepu_ != nullptr; }
    // A fade or an animated resize is running.
    bool animacjaTrwa() const { return zegarAnimacji_.isActive(); }
    platforma::OpoznionaPraca& odroczonePrzygaszenie() { return odroczonePrzygaszenie_; }

    PrzyciskWidzetu* przycisk(IdPrzycisku id) const { return przyciski_.at(id); }
    Etykieta* tytul() const { return tytul_; }
    Etykieta* wykonawca() const { return wykonawca_; }
    Etykieta* album() const { return album_; }
    Etykieta* czas() const { return czas_; }
    Etykieta* czasL() const { return czasL_; }
    Etykieta* czasP() const { return czasP_; }
    Suwak* pasek() const { return pasek_; }
    Suwak* glos() const { return glos_; }
    WidokObrazu* okladka() const { return okladka_; }
    WidokObrazu* tloOkladki() const { return tloOkladki_; }
    PrzyciskPodpowiedzi* podpowiedz() const { return podpowiedz_; }
    UchwytyRogow* uchwyty() const { return uchwyty_; }
    TDWidokFali* fala() const { return fala_; }
    QWidget* ikonaGlosu() const;

protected:
    bool event(QEvent* e) override;
    // Follows the size of the window it fills.
    bool eventFilter(QObject* obiekt, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // Construction and actions.
    void podlaczAkcje();
    void akcjaPrzycisku(IdPrzycisku id);
    void przewin(double v, bool koniec);
    void glosnosc(double v, bool koniec);
    void akcjaPodpowiedzi();

    // Layout pass and content refresh.
    bool bezFali() const;
    void ulozWszystko();
    void odswiezTresc();
    void odswiezPostep();
    void przyciskiSamejFali();
    void zegarPostepuWedlug(bool gra);
    void zaplanujOdswiezenie();

    // Pointer, window and sizes.
    QWidget* okno() const;
    std::optional<QRectF> widocznyObszar() const;
    void wejscie();
    void wyjscie();
    void poWyjsciu();
    // The cursor and the highlighted corner for a point of the view.
    void wskazanie(QPointF punkt);
    void sledzDzieci();
    void ruchNadDzieckiem(QWidget* dziecko, QEvent* e);
    void zacznijZmianeRozmiaru(const Strefa& z, QPointF punktEkranu);
    // A left press on the body becomes a move once the pointer has left the drag distance.
    void zacznijPrzesuwanie(QPointF punktEkranu);
    void krokZmianyRozmiaru(QPointF punktEkranu);
    void koniecZmianyRozmiaru(QPointF punktEkranu);
    void ustawRamkeOkna(const QRectF& ramkaQt, bool animuj);
    // One frame of the running animations (the fade, the window's resize).
    void klatkaAnimacji();

    Stan& stan_;
    WidokObrazu* tloOkladki_;
    WidokObrazu* okladka_;
    Etykieta* tytul_;
    Etykieta* wykonawca_;
    Etykieta* album_;
    Etykieta* czas_;
    Etykieta* czasL_;
    Etykieta* czasP_;
    Suwak* pasek_;
    Suwak* glos_;
    IkonaSymbolu* ikonaGlosu_;
    std::map<IdPrzycisku, PrzyciskWidzetu*> przyciski_;
    TDWidokFali* fala_;
    PrzyciskPodpowiedzi* podpowiedz_;
    UchwytyRogow* uchwyty_;

    Uklad uklad_;
    QString kluczUkladu_;
    QTimer* zegarPostepu_ = nullptr;
    bool myszNad_ = false;
    bool zmianaRozmiaru_ = false;
    double alfa_ = 1.0;
    platforma::OpoznionaPraca odroczonePrzygaszenie_;
    std::optional<double> podgladPozycji_;
    // The state's blurred background (its cache key) and the same under the veil.
    qint64 kluczTla_ = 0;
    QImage zaslonieteTlo_;
    bool tloKryje_ = false; // no pixel of it lets the view's own background through
    DlawikGlosnosci dlawik_;
    bool odswiezenieZaplanowane_ = false;
    bool ukladZamowiony_ = false;

    // The fade and the animated resize, read from the monotonic clock on each frame of
    // zegarAnimacji_, which runs only while one of them does.
    AnimacjaKrycia animacjaKrycia_;
    struct AnimacjaRamki {
        QRect od;
        QRect cel;
        double poczatek;
    };
    std::optional<AnimacjaRamki> animacjaRamki_;
    QTimer zegarAnimacji_;

    // An edge or corner resize: what it started from (y-up frames).
    struct Przeciaganie {
        Strefa z;
        QRectF F;
        QPointF M;
        QSizeF mn;
        QSizeF mx;
    };
    std::optional<Przeciaganie> przeciaganie_;
    // A move of the window done here where the window manager would not do it: the
    // pointer's offset from the window's top left corner.
    std::optional<QPointF> przesuwanie_;
    // Where a left press on the body was: the move starts once the pointer leaves the
    // drag distance, so a window manager's move does not swallow a double click.
    std::optional<QPointF> nacisniecie_;
};

} // namespace widzet
