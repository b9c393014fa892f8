/*
 * Generates the controls for one style from its option descriptions, in the order sliders,
 * choices, toggles, reset link. Each control's callback writes straight to the settings, and the
 * lists filled along the way pair an option with its widgets. odswiez() walks those lists and
 * copies the stored values back into the widgets. Callbacks do not call it, so the owner has to
 * refresh the editor after a change.
 */
#include "Tandorn/panels/WygladEdytorOpcji.h"

#include "Tandorn/panels/Kafel.h"
#include "Tandorn/panels/NapisPanelu.h"
#include "Tandorn/panels/OdnosnikPanelu.h"
#include "Tandorn/panels/SegmentyPanelu.h"
#include "Tandorn/panels/SuwakPanelu.h"
#include "Tandorn/panels/WygladWybory.h"
#include "Tandorn/platform/Teksty.h"
#include "Tandorn/settings/Ustawienia.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The option's id forms the text key, so a new option needs a text under "opcja." plus that id.
QString tytulOpcji(const OpcjaDostosowania& opcja) {
    return platforma::tekst(QStringLiteral("opcja.") + opcja.id);
}

// Adds a row to the column and returns its inner layout. Widgets created without a parent become
// children of the row when they are added to that layout.
QHBoxLayout* wiersz(QWidget* rodzic, QVBoxLayout* pion, int odstep) {
    auto* w = new QWidget(rodzic);
    auto* uklad = new QHBoxLayout(w);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(odstep);
    pion->addWidget(w);
    return uklad;
}

} // namespace

WygladEdytorOpcji::WygladEdytorOpcji(Styl styl, Ustawienia& ustawienia, QWidget* rodzic)
    : QWidget(rodzic), styl_(styl), ustawienia_(ustawienia) {
    auto* pion = new QVBoxLayout(this);
    pion->setContentsMargins(0, 8, 0, 0);
    pion->setSpacing(7);

    // The option pointers are kept in the lists and captured by the callbacks, so the descriptions
    // must outlive this widget.
    for (const OpcjaDostosowania* o : opcjeStylu(styl_, RodzajOpcji::suwak)) {
        auto* uklad = wiersz(this, pion, 8);
        const QString opis = tytulOpcji(*o);
        uklad->addWidget(etykieta(opis));
        auto* s = new SuwakPanelu(o->zakres.dolna, o->zakres.gorna);
        // Each option brings its own keyboard step along with its range.
        s->krokKlawisza = o->krok;
        s->setAccessibleName(opis);
        s->naZmiane = [this, o](double v) {
            ustawienia_.ustaw(*o, styl_, wartoscSuwakaOpcji(*o, v));
        };
        uklad->addWidget(s, 1);
        auto* w = liczba(QString());
        uklad->addWidget(w);
        suwaki_.append({o, s, w});
    }

    for (const OpcjaDostosowania* o : opcjeStylu(styl_, RodzajOpcji::wybor)) {
        auto* uklad = wiersz(this, pion, 8);
        uklad->addWidget(etykieta(tytulOpcji(*o)));
        QStringList tytuly;
        for (const WartoscOpcji& w : o->wartosci) {
            // A choice's title key has three parts: option "a" with value "b" looks up
            // "opcja.a.b".
            tytuly.append(platforma::tekst(QStringLiteral("opcja.") + o->id + u'.' + w.id));
        }
        auto* seg = new SegmentyPanelu(tytuly);
        seg->naWybor = [this, o](int i) {
            // Segments are built in the order of wartosci, so the index finds the value directly;
            // one outside the list writes nothing.
            if (i >= 0 && i < o->wartosci.size()) {
                ustawienia_.ustaw(*o, styl_, o->wartosci[i].w);
            }
        };
        uklad->addWidget(seg, 1);
        wybory_.append({o, seg});
    }

    const auto przel = opcjeStylu(styl_, RodzajOpcji::przelacznik);
    // A style without toggles gets no row, as even an empty one would take the column's spacing of
    // 7.
    if (!przel.isEmpty()) {
        auto* uklad = wiersz(this, pion, 6);
        for (const OpcjaDostosowania* o : przel) {
            auto* k = new Kafel(tytulOpcji(*o), false, [this, o] {
                // Read again at click time: the value may have changed since the last refresh.
                ustawienia_.ustaw(*o, styl_, wartosc(*o) == 1 ? 0 : 1);
            });
            uklad->addWidget(k, 1);
            przelaczniki_.append({o, k});
        }
    }

    domyslne_ = new OdnosnikPanelu(platforma::tekst(QStringLiteral("panel.domyslne")), 11.5, this);
    domyslne_->akcja = [this] { ustawienia_.przywroc(styl_); };
    pion->addWidget(domyslne_, 0, Qt::AlignLeft);

    // The controls were created with empty texts and unselected tiles; this first refresh gives
    // them the stored values.
    odswiez();
}

double WygladEdytorOpcji::wartosc(const OpcjaDostosowania& opcja) const {
    return ustawienia_.wartosc(opcja, styl_);
}

void WygladEdytorOpcji::odswiez() {
    for (const Suwak& s : suwaki_) {
        const double v = wartosc(*s.opcja);
        s.suwak->setWartosc(v);
        s.wartosc->setTekst(s.opcja->tekst(v));
    }
    for (const Wybor& w : wybory_) {
        const double v = wartosc(*w.opcja);
        // Stays -1, meaning no segment, when the stored value matches no choice: with choices 0, 1
        // and 2, a stored 1.5 selects none. The comparison is exact, and if two choices shared a
        // value the later one would win.
        int indeks = -1;
        for (int i = 0; i < w.opcja->wartosci.size(); ++i) {
            if (w.opcja->wartosci[i].w == v) {
                indeks = i;
            }
        }
        w.segmenty->setWybrany(indeks);
    }
    for (const Przelacznik& p : przelaczniki_) {
        // Exactly 1 counts as on; any other stored value shows as off, and the next click turns it
        // into 1.
        p.kafel->setWybrany(wartosc(*p.opcja) == 1);
    }
    // The reset link works only while the settings report this style as changed.
    domyslne_->setEnabled(ustawienia_.zmienione(styl_));
}
