#pragma once

#include "Tandorn/settings/Konfig.h"
#include "Tandorn/settings/WartosciUstawien.h"

#include <QObject>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace platforma {
class MagazynUstawien;
}

// Every persistent user choice, in fifteen properties backed by the user-defaults
// store: read and validated once at construction, then each assignment announces
// itself (objectWillChange, before the value is in place), takes the value and
// writes it under its key, even when the value is unchanged. Main thread only.
class Ustawienia : public QObject {
    Q_OBJECT

public:
    // A settings object over the given store (tests use a store in a temporary folder).
    explicit Ustawienia(platforma::MagazynUstawien& magazyn, QObject* parent = nullptr);

    // The store this instance reads and writes; the shell and widget keep their own keys in it.
    platforma::MagazynUstawien& d() const { return d_; }

    Styl styl() const { return w_.styl; }
    void setStyl(Styl wartosc);
    // A palette id; one that no palette has is kept and resolved by paletaWybrana().
    QString paleta() const { return w_.paleta; }
    void setPaleta(const QString& wartosc);
    Tryb tryb() const { return w_.tryb; }
    void setTryb(Tryb wartosc);
    Przygaszanie przygaszanie() const { return w_.przygaszanie; }
    void setPrzygaszanie(Przygaszanie wartosc);
    // Opacity of the dimmed widget.
    double silaPrzygaszenia() const { return w_.silaPrzygaszenia; }
    void setSilaPrzygaszenia(double wartosc);
    bool napisUtworu() const { return w_.napisUtworu; }
    void setNapisUtworu(bool wartosc);
    bool widoczny() const { return w_.widoczny; }
    void setWidoczny(bool wartosc);
    const Dostosowanie& dostosowanie() const { return w_.dostosowanie; }
    void setDostosowanie(const Dostosowanie& wartosc);
    // Three [hue, saturation, lightness] triples of whole numbers.
    const QList<QList<double>>& barwyWlasne() const { return w_.barwyWlasne; }
    void setBarwyWlasne(const QList<QList<double>>& wartosc);
    // "widzet" or a style's text value.
    QString stylPaska() const { return w_.stylPaska; }
    void setStylPaska(const QString& wartosc);
    BarwyPaska barwyPaska() const { return w_.barwyPaska; }
    void setBarwyPaska(BarwyPaska wartosc);
    SzerokoscPaska szerokoscPaska() const { return w_.szerokoscPaska; }
    void setSzerokoscPaska(SzerokoscPaska wartosc);
    bool korektor() const { return w_.korektor; }
    void setKorektor(bool wartosc);
    // Eleven gains in dB: the preamp, then the ten bands.
    const QList<double>& korektorDb() const { return w_.korektorDb; }
    void setKorektorDb(const QList<double>& wartosc);
    // A preset id or "wlasne".
    QString korektorUstawienie() const { return w_.korektorUstawienie; }
    void setKorektorUstawienie(const QString& wartosc);

    // The widget's saved frame ("ramka"); nothing when absent, unreadable or of no width.
    std::optional<QRectF> ramka() const;
    // The widget size before the switch to the full size ("poprzedniRozmiar").
    std::optional<QSizeF> poprzedniRozmiar() const;
    // The widget height kept while the wave is off; none is stored as 0.
    void setWysokoscZFala(std::optional<double> wysokosc);

    // Sets one gain (0 = preamp, 1...10 = bands), snapped to 0.5 dB within
    // -12...12, and marks the gains as the user's own ("wlasne"). An index out of
    // range, a value that is not a number, or one that snaps to the current gain
    // changes and announces nothing.
    void ustawPasmo(int indeks, double wartosc);

    // Drawing options per style.
    // The value in effect: the override, else the style's default, else 0.
    double wartosc(const OpcjaDostosowania& opcja, Styl styl) const;
    // Sets one option for one style; a value at the default removes the
    // override. Does nothing for an option that does not apply to the style or a
    // value the option cannot take; otherwise always announces and stores.
    void ustaw(const OpcjaDostosowania& opcja, Styl styl, double wartosc);
    // Drops every override of the style; always announces and stores.
    void przywroc(Styl styl);
    // The style has at least one override.
    bool zmienione(Styl styl) const;

    // The colours of the user's palette, from barwyWlasne.
    QList<QColor> barwyWlasneKolory() const;
    // The palette named by paleta(): the user's, a table palette, or the first one.
    const Paleta& paletaWybrana() const;

Q_SIGNALS:
    // Emitted before every assignment of any of the fifteen properties.
    void objectWillChange();

private:
    // Announce, take the value, store it: the one write path of every property.
    template <typename T>
    void przypisz(T& pole, T wartosc, const QString& klucz, const QVariant& zapis);

    platforma::MagazynUstawien& d_;
    WartosciUstawien w_;
};
