#pragma once

#include "Tandorn/settings/Wyliczenia.h"

#include <QList>
#include <QWidget>

class Kafel;
class NapisPanelu;
class OdnosnikPanelu;
class SegmentyPanelu;
class SuwakPanelu;
class Ustawienia;
struct OpcjaDostosowania;

// The drawing options of one style: a slider row per slider option, a choice
// row per choice option, one row of toggle tiles, and the link that resets
// the style to its defaults. Values are read through Ustawienia::wartosc and
// every change written through Ustawienia::ustaw, so only this style's
// overrides change.
class WygladEdytorOpcji : public QWidget {
public:
    WygladEdytorOpcji(Styl styl, Ustawienia& ustawienia, QWidget* rodzic = nullptr);

    Styl styl() const { return styl_; }
    // Shows the current values; only what changed is repainted.
    void odswiez();

    struct Suwak {
        const OpcjaDostosowania* opcja;
        SuwakPanelu* suwak;
        NapisPanelu* wartosc;
    };
    struct Wybor {
        const OpcjaDostosowania* opcja;
        SegmentyPanelu* segmenty;
    };
    struct Przelacznik {
        const OpcjaDostosowania* opcja;
        Kafel* kafel;
    };
    const QList<Suwak>& suwaki() const { return suwaki_; }
    const QList<Wybor>& wybory() const { return wybory_; }
    const QList<Przelacznik>& przelaczniki() const { return przelaczniki_; }
    OdnosnikPanelu* domyslne() const { return domyslne_; }

private:
    double wartosc(const OpcjaDostosowania& opcja) const;

    Styl styl_;
    Ustawienia& ustawienia_;
    QList<Suwak> suwaki_;
    QList<Wybor> wybory_;
    QList<Przelacznik> przelaczniki_;
    OdnosnikPanelu* domyslne_ = nullptr;
};
