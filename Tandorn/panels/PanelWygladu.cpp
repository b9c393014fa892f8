/*
 * Lays out the appearance panel and keeps its controls in step with the settings. The constructor
 * builds the sections once, top to bottom; their callbacks write only to the settings, the model
 * or the size callback and leave the controls' marks alone. A change announced by the state, the
 * settings or the model queues one odswiez, which takes a fresh snapshot of the choices and
 * applies it to all the controls. Showing or hiding parts makes Qt send a layout request, and
 * event then fits the panel's fixed height again.
 */
#include "Tandorn/panels/PanelWygladu.h"

#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/panels/Kafel.h"
#include "Tandorn/panels/ModelPanelu.h"
#include "Tandorn/panels/NapisPanelu.h"
#include "Tandorn/panels/PrzelacznikPanelu.h"
#include "Tandorn/panels/StylPaneli.h"
#include "Tandorn/panels/WygladEdytorBarw.h"
#include "Tandorn/panels/WygladEdytorOpcji.h"
#include "Tandorn/panels/WygladProbkaPalety.h"
#include "Tandorn/panels/WygladPrzyciskDostosowania.h"
#include "Tandorn/platform/Teksty.h"
#include "Tandorn/settings/Ustawienia.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int odstepSiatki = 6;

QString tekst(const char* klucz) {
    return platforma::tekst(QString::fromLatin1(klucz));
}

// Equal columns 6 pt apart, rows 6 pt apart, filled in reading order.
QGridLayout* siatka(int kolumny, const QList<QWidget*>& elementy) {
    auto* g = new QGridLayout;
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(odstepSiatki);
    g->setVerticalSpacing(odstepSiatki);
    // Equal stretch with a small minimum shares the width evenly, so a long title does not claim a
    // wider column.
    for (int k = 0; k < kolumny; ++k) {
        g->setColumnStretch(k, 1);
        g->setColumnMinimumWidth(k, 10);
    }
    for (int i = 0; i < elementy.size(); ++i) {
        // Division gives the row and the remainder the column: with 7 columns, element 8 lands in
        // row 1, column 1.
        g->addWidget(elementy[i], i / kolumny, i % kolumny);
    }
    return g;
}

// Tiles side by side sharing the row, 6 pt apart.
QWidget* rzad(const QList<QWidget*>& elementy) {
    // A widget rather than a bare layout, so a whole row can be hidden with one call, as odswiez
    // does with the widths. It has no parent until the caller adds it to a layout.
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(odstepSiatki);
    for (QWidget* e : elementy) {
        h->addWidget(e, 1);
    }
    return w;
}

} // namespace

PanelWygladu::PanelWygladu(Stan& stan, Ustawienia& ustawienia,
                           std::function<void(const Rozmiar&)> naRozmiar, ModelPanelu& model,
                           QWidget* rodzic)
    : QWidget(rodzic), stan_(stan), ustawienia_(ustawienia), naRozmiar_(std::move(naRozmiar)),
      model_(model), odswiezanie_(*this, [this] { odswiez(); }) {
    stylPaneli::ustawCiemnyWyglad(*this);
    setFont(stylPaneli::czcionka(12));
    setAccessibleName(tekst("panel.wyglad"));

    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(16, 16, 16, 16);
    panel->setSpacing(13);
    sekcjaStylu(panel);
    sekcjaKolorow(panel);
    sekcjaDostosowania(panel);
    sekcjaRozmiaru(panel);
    sekcjaPaska(panel);
    sekcjaPrzygaszania(panel);
    sekcjaTrybu(panel);

    // These come after the sections because odswiez uses the controls they create without checking
    // for null.
    odswiezanie_.obserwuj(stan_);
    odswiezanie_.obserwuj(ustawienia_);
    odswiezanie_.obserwuj(model_);

    // The observers report only later changes, so the first state is filled in directly, and the
    // height is measured once the right parts are visible.
    odswiez();
    dopasujWysokosc();
}

PanelWygladu::~PanelWygladu() = default;

// Adds an empty section to the panel and hands its inner layout back through wnetrze for the
// caller to fill. An empty klucz leaves the header out.
QWidget* PanelWygladu::sekcja(QVBoxLayout* panel, const QString& klucz, QVBoxLayout** wnetrze) {
    auto* s = new QWidget(this);
    auto* pion = new QVBoxLayout(s);
    pion->setContentsMargins(0, 0, 0, 0);
    pion->setSpacing(6);
    if (!klucz.isEmpty()) {
        pion->addWidget(naglowek(klucz), 0, Qt::AlignLeft);
    }
    panel->addWidget(s);
    *wnetrze = pion;
    return s;
}

void PanelWygladu::sekcjaStylu(QVBoxLayout* panel) {
    QVBoxLayout* pion = nullptr;
    sekcja(panel, QStringLiteral("panel.styl"), &pion);
    QList<QWidget*> kafle;
    for (Styl s : wszystkie<Styl>()) {
        // The click only stores the style; the tile's mark moves when the settings' announcement
        // brings on odswiez. The value s is captured by copy since the loop variable is gone by
        // then.
        auto* k = new Kafel(nazwa(s), false, [this, s] { ustawienia_.setStyl(s); });
        k->setObjectName(QStringLiteral("styl.") + tekstWartosci(s));
        // Kept by style so that odswiez can mark the chosen one; the list serves only to fill the
        // grid.
        kafleStylu_[s] = k;
        kafle.append(k);
    }
    pion->addLayout(siatka(2, kafle));
}

void PanelWygladu::sekcjaKolorow(QVBoxLayout* panel) {
    QVBoxLayout* pion = nullptr;
    // No key is passed because this header shares its row with the palette's name, which the
    // stretch pushes to the right edge.
    sekcja(panel, QString(), &pion);
    auto* gora = new QHBoxLayout;
    gora->setContentsMargins(0, 0, 0, 0);
    gora->addWidget(naglowek(QStringLiteral("panel.kolory")));
    gora->addStretch(1);
    nazwaPalety_ = new NapisPanelu(QString(), stylPaneli::czcionka(11), stylPaneli::biel(0.7));
    nazwaPalety_->setObjectName(QStringLiteral("nazwaPalety"));
    gora->addWidget(nazwaPalety_);
    pion->addLayout(gora);

    QList<Paleta> palety = Konfig::palety();
    // The user's palette goes last. odswiez builds the same list again and matches it to probki_
    // by index, so both places must keep this order.
    palety.append(Konfig::paletaWlasna());
    QList<QWidget*> probki;
    for (const Paleta& p : palety) {
        auto* probka = new WygladProbkaPalety(platforma::tekst(QStringLiteral("paleta.") + p.id));
        probka->setObjectName(QStringLiteral("paleta.") + p.id);
        const QString id = p.id;
        probka->akcja = [this, id] { ustawienia_.setPaleta(id); };
        probki_.append(probka);
        probki.append(probka);
    }
    pion->addLayout(siatka(7, probki));

    edytorBarw_ = new WygladEdytorBarw(ustawienia_, model_, this);
    edytorBarw_->setObjectName(QStringLiteral("edytorBarw"));
    edytorBarw_->setContentsMargins(0, 4, 0, 0);
    pion->addWidget(edytorBarw_);
}

void PanelWygladu::sekcjaDostosowania(QVBoxLayout* panel) {
    dostosowanie_ = new QWidget(this);
    dostosowanie_->setObjectName(QStringLiteral("dostosowanie"));
    auto* pion = new QVBoxLayout(dostosowanie_);
    pion->setContentsMargins(0, 0, 0, 0);
    pion->setSpacing(0);
    przyciskDostosowania_ = new WygladPrzyciskDostosowania(dostosowanie_);
    przyciskDostosowania_->setObjectName(QStringLiteral("dostosuj"));
    // Flips the model and not the view: the announcement leads to odswiez, which shows or hides
    // the editor.
    przyciskDostosowania_->akcja = [this] { model_.setDostosujOtwarte(!model_.dostosujOtwarte()); };
    pion->addWidget(przyciskDostosowania_);
    // Starts empty; edytorOpcji adds an editor when a style's block is first opened.
    edytoryOpcji_ = new QVBoxLayout;
    edytoryOpcji_->setContentsMargins(0, 0, 0, 0);
    edytoryOpcji_->setSpacing(0);
    pion->addLayout(edytoryOpcji_);
    panel->addWidget(dostosowanie_);
}

void PanelWygladu::sekcjaRozmiaru(QVBoxLayout* panel) {
    QVBoxLayout* pion = nullptr;
    sekcja(panel, QStringLiteral("panel.rozmiar"), &pion);
    QList<QWidget*> kafle;
    for (const Rozmiar& r : Konfig::rozmiary()) {
        auto* k = new Kafel(platforma::tekst(QStringLiteral("rozmiar.") + r.id), false, [this, r] {
            // An empty std::function throws when called, so without a size callback the tile does
            // nothing. These tiles are not kept in a member, as odswiez marks none of them.
            if (naRozmiar_) {
                naRozmiar_(r);
            }
        });
        k->setObjectName(QStringLiteral("rozmiar.") + r.id);
        kafle.append(k);
    }
    pion->addLayout(siatka(3, kafle));
}

void PanelWygladu::sekcjaPaska(QVBoxLayout* panel) {
    QVBoxLayout* pion = nullptr;
    sekcja(panel, QStringLiteral("panel.pasek"), &pion);
    // The position in this list is the index that odswiez compares with kafelPaska: 0 and 1 are
    // the fixed entries, and the first style from stylePaska() is 2. Inserting an entry shifts the
    // ones after it.
    QList<std::pair<QString, QString>> kafle{
        {tekst("menu.pasek.jakWidzet"), QStringLiteral("widzet")},
        {tekst("menu.pasek.ikona"), QStringLiteral("none")},
    };
    for (Styl s : stylePaska()) {
        kafle.append({nazwa(s), tekstWartosci(s)});
    }
    QList<QWidget*> widoki;
    for (int i = 0; i < kafle.size(); ++i) {
        // Copied out because the list is local and the callback runs long after it is gone.
        const QString wartosc = kafle[i].second;
        auto* k = new Kafel(kafle[i].first, false,
                            [this, wartosc] { ustawienia_.setStylPaska(wartosc); });
        k->setObjectName(QStringLiteral("pasek.%1").arg(i));
        kafelkiPaska_.append(k);
        widoki.append(k);
    }
    pion->addLayout(siatka(3, widoki));

    QList<QWidget*> szerokosci;
    for (SzerokoscPaska s : wszystkie<SzerokoscPaska>()) {
        auto* k = new Kafel(nazwa(s), false, [this, s] { ustawienia_.setSzerokoscPaska(s); });
        k->setObjectName(QStringLiteral("szerokosc.") + tekstWartosci(s));
        kafleSzerokosci_[s] = k;
        szerokosci.append(k);
    }
    // Held as one widget so that odswiez can hide the row when the bar's extra rows do not apply.
    szerokosci_ = rzad(szerokosci);
    pion->addWidget(szerokosci_);

    barwyPaska_ = new PrzelacznikPanelu(tekst("menu.pasek.widzet"), false);
    barwyPaska_->setObjectName(QStringLiteral("barwyPaska"));
    barwyPaska_->naZmiane = [this](bool wl) {
        ustawienia_.setBarwyPaska(wl ? BarwyPaska::widzet : BarwyPaska::jednobarwna);
    };
    pion->addWidget(barwyPaska_);
}

void PanelWygladu::sekcjaPrzygaszania(QVBoxLayout* panel) {
    QVBoxLayout* pion = nullptr;
    sekcja(panel, QStringLiteral("panel.przygaszanie"), &pion);
    przygaszanie_ = new PrzelacznikPanelu(tekst("panel.przygaszanie.auto"), false);
    przygaszanie_->setObjectName(QStringLiteral("przygaszanie"));
    przygaszanie_->naZmiane = [this](bool wl) {
        ustawienia_.setPrzygaszanie(wl ? Przygaszanie::auto_ : Przygaszanie::nigdy);
    };
    pion->addWidget(przygaszanie_);
    QList<QWidget*> sily;
    for (std::size_t i = 0; i < silyPrzygaszenia().size(); ++i) {
        // The tile stores the strength itself, while odswiez marks it by its index in the same
        // table, so kafleSily_ must stay in table order.
        const double sila = silyPrzygaszenia()[i];
        auto* k = new Kafel(tytulSily(sila), false,
                            [this, sila] { ustawienia_.setSilaPrzygaszenia(sila); });
        k->setObjectName(QStringLiteral("sila.%1").arg(i));
        kafleSily_.append(k);
        sily.append(k);
    }
    pion->addWidget(rzad(sily));
}

void PanelWygladu::sekcjaTrybu(QVBoxLayout* panel) {
    QVBoxLayout* pion = nullptr;
    sekcja(panel, QStringLiteral("panel.tryb"), &pion);
    odtwarzacz_ = new Kafel(tekst("tryb.odtwarzacz"), false,
                            [this] { ustawienia_.setTryb(Tryb::odtwarzacz); });
    odtwarzacz_->setObjectName(QStringLiteral("tryb.odtwarzacz"));
    samaFala_ =
        new Kafel(tekst("tryb.samaFala"), false, [this] { ustawienia_.setTryb(Tryb::samaFala); });
    samaFala_->setObjectName(QStringLiteral("tryb.samaFala"));
    // The two tiles act as one choice: odswiez marks them from a single flag, so exactly one is
    // marked.
    pion->addWidget(rzad({odtwarzacz_, samaFala_}));
    napis_ = new PrzelacznikPanelu(tekst("panel.napis"), false);
    napis_->setObjectName(QStringLiteral("napis"));
    napis_->naZmiane = [this](bool wl) { ustawienia_.setNapisUtworu(wl); };
    pion->addWidget(napis_);
}

WygladEdytorOpcji* PanelWygladu::edytorOpcji(Styl styl) {
    // One editor per style, made the first time the style's block opens and
    // kept while the panel lives, so switching styles rebuilds nothing.
    auto it = edytory_.find(styl);
    if (it != edytory_.end()) {
        return it->second;
    }
    auto* e = new WygladEdytorOpcji(styl, ustawienia_, dostosowanie_);
    e->setObjectName(QStringLiteral("opcje.") + tekstWartosci(styl));
    // Hidden explicitly so that adding it to the layout does not show it; odswiez decides on its
    // visibility right afterwards.
    e->hide();
    edytoryOpcji_->addWidget(e);
    edytory_[styl] = e;
    return e;
}

void PanelWygladu::odswiez() {
    // One snapshot serves the whole refresh, so the sections cannot disagree with each other.
    wybory_ = wyboryWygladu(stan_, ustawienia_, model_);
    const WyboryWygladu& w = wybory_;

    for (auto& [s, k] : kafleStylu_) {
        k->setWybrany(s == w.styl);
    }

    nazwaPalety_->setTekst(w.nazwaPalety);
    QList<Paleta> palety = Konfig::palety();
    palety.append(Konfig::paletaWlasna());
    for (int i = 0; i < probki_.size(); ++i) {
        // value(i) falls back to a default entry if the snapshot has no colours for this swatch.
        probki_[i]->setBarwy(w.barwyProbek.value(i));
        probki_[i]->setWybrany(palety[i].id == w.paleta);
    }
    edytorBarw_->setVisible(w.edytorBarw);
    // A hidden colour editor is not refreshed; it catches up in the same pass that shows it again.
    if (w.edytorBarw) {
        edytorBarw_->odswiez(w);
    }

    dostosowanie_->setVisible(w.dostosowanie);
    przyciskDostosowania_->ustaw(w.dostosujOtwarte, w.nazwaStylu);
    // Asked for before the loop below, since edytorOpcji may add to edytory_. When the block is
    // closed or not offered, the pointer is null, no editor matches it and the loop hides them
    // all.
    WygladEdytorOpcji* biezacy =
        w.dostosowanie && w.dostosujOtwarte ? edytorOpcji(w.styl) : nullptr;
    for (auto& [s, e] : edytory_) {
        e->setVisible(e == biezacy);
    }
    if (biezacy) {
        biezacy->odswiez();
    }

    for (int i = 0; i < kafelkiPaska_.size(); ++i) {
        // If the chosen entry matches no index, all the tiles stay unmarked.
        kafelkiPaska_[i]->setWybrany(w.kafelPaska == i);
    }
    szerokosci_->setVisible(w.wierszePaska);
    barwyPaska_->setVisible(w.wierszePaska);
    for (auto& [s, k] : kafleSzerokosci_) {
        k->setWybrany(s == w.szerokoscPaska);
    }
    barwyPaska_->setWybrany(w.barwyPaskaWidzetu);

    przygaszanie_->setWybrany(w.przygaszanieAuto);
    for (int i = 0; i < kafleSily_.size(); ++i) {
        kafleSily_[i]->setWybrany(w.sila == i);
    }

    odtwarzacz_->setWybrany(!w.samaFala);
    samaFala_->setWybrany(w.samaFala);
    napis_->setWybrany(w.napisUtworu);
}

bool PanelWygladu::event(QEvent* e) {
    // The base class handles the event first; the panel then measures itself. Layout requests
    // arrive when a child is shown, hidden or changes its size hint, which is how a refresh ends
    // up changing the panel's height.
    const bool wynik = QWidget::event(e);
    if (e->type() == QEvent::LayoutRequest) {
        dopasujWysokosc();
    }
    return wynik;
}

void PanelWygladu::dopasujWysokosc() {
    QLayout* l = layout();
    // Brings the layout up to date first, so the height counts the children just shown or hidden.
    l->activate();
    // The width is constant, so where the height depends on it, it is asked for at exactly that
    // width.
    const int h =
        l->hasHeightForWidth() ? l->totalHeightForWidth(szerokosc) : l->totalSizeHint().height();
    // Skips the call when nothing would change, so repeated layout requests cost no resize. The
    // second test covers a panel that happens to have the right size but is not yet fixed to it.
    if (size() != QSize(szerokosc, h) || minimumSize() != maximumSize()) {
        setFixedSize(szerokosc, h);
    }
}
