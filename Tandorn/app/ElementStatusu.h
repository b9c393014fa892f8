#pragma once

#include "Tandorn/app/DawkowanieObrazow.h"
#include "Tandorn/panels/Odroczenie.h"
#include "Tandorn/settings/Wyliczenia.h"
#include "Tandorn/wave/TDOpcjeFali.h"
#include "Tandorn/wave/TDWidokFali.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>

class FalaPaska;
class PowierzchniaPaska;
class Stan;
class Ustawienia;

namespace platforma {
class Zegar;
}

// What the tray item follows, read from the state after each change.
struct WejsciePaska {
    Styl styl = Styl::none; // the status-bar style in effect; "none" is the icon
    SzerokoscPaska szerokosc = SzerokoscPaska::zwykla;
    TDOpcjeFali opcje;                  // the drawing options of `styl`
    std::optional<QList<QColor>> barwy; // absent: the desktop's text colour
    bool gra = false;                   // the status-bar wave should animate

    static WejsciePaska z(const Stan& stan);
};

// The tray item's three states: the icon; the live wave of a FalaPaska; and,
// after the sound stops, the still wave for 0.6 s before the icon returns, so
// short gaps between tracks do not flicker. The wave's frames go to the tray as
// images, at most DawkowanieObrazow::kNaSekunde a second. Main thread only.
class ElementStatusu : public QObject {
    Q_OBJECT
public:
    enum class Stan3 { ikona, fala, powrot };

    static constexpr double kPowrotIkony = 0.6;
    // The item's width for each width setting.
    static int szerokosc(SzerokoscPaska s);

    // `powrot` runs the return to the icon, `wysylka` a held-back frame; the
    // clock times the images.
    ElementStatusu(PowierzchniaPaska& pasek, const platforma::Zegar& zegar,
                   std::unique_ptr<Odroczenie> powrot, std::unique_ptr<Odroczenie> wysylka,
                   QObject* rodzic = nullptr);
    ~ElementStatusu() override;

    // Brings the item in line with the state; run after every state change.
    void odswiezPasek(const WejsciePaska& w);

    // Where the live wave's levels come from (the state's engine in the
    // application); without one the wave is silent.
    void ustawZrodloPoziomow(TDWidokFali::ZrodloPoziomow zrodlo);

    Stan3 stan() const;
    bool ikonaWPasku() const { return ikonaWPasku_; }
    FalaPaska* falaPaska() const { return falaPaska_.get(); }
    // Images handed to the tray so far; a frame whose picture is the one the
    // tray shows already is not handed over again.
    long long wyslaneObrazy() const { return wyslane_; }

private:
    void poKlatce();
    void wyslij(const QImage& obraz);
    void pokazIkone();
    void wrocDoIkony();

    PowierzchniaPaska& pasek_;
    const platforma::Zegar& zegar_;
    std::unique_ptr<Odroczenie> powrotIkony_;
    std::unique_ptr<Odroczenie> wysylka_;
    std::unique_ptr<FalaPaska> falaPaska_;
    TDWidokFali::ZrodloPoziomow zrodlo_;
    bool ikonaWPasku_ = true;
    DawkowanieObrazow dawkowanie_;
    long long wyslane_ = 0;
    // A copy of the picture the tray shows (buffer kept between frames);
    // null while it shows the icon.
    QImage pokazany_;
    bool obrazWPasku_ = false;
};
