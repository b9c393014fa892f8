/*
 * Edits three colours, one component at a time. A click on a stop only changes the selection in
 * the panel model; a slider change reads the stored triples, replaces one component of the
 * selected one and writes the set back. Neither path redraws the editor: its owner passes the new
 * choices to odswiez(), which updates the stops, the preview and the rows.
 */
#include "Tandorn/panels/WygladEdytorBarw.h"

#include "Tandorn/panels/ModelPanelu.h"
#include "Tandorn/panels/NapisPanelu.h"
#include "Tandorn/panels/SuwakPanelu.h"
#include "Tandorn/panels/WygladPunktBarwy.h"
#include "Tandorn/panels/WygladWybory.h"
#include "Tandorn/platform/Teksty.h"
#include "Tandorn/settings/Ustawienia.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

WygladEdytorBarw::WygladEdytorBarw(Ustawienia& ustawienia, ModelPanelu& model, QWidget* rodzic)
    : QWidget(rodzic), ustawienia_(ustawienia), model_(model) {
    auto* pion = new QVBoxLayout(this);
    pion->setContentsMargins(0, 0, 0, 0);
    pion->setSpacing(6);

    auto* gora = new QHBoxLayout;
    gora->setSpacing(9);
    for (int i = 0; i < 3; ++i) {
        auto* punkt = new WygladPunktBarwy(i + 1, this);
        // The model counts stops from 0, while the circle is given a number from 1.
        punkt->akcja = [this, i] { model_.setPunkt(i); };
        punkty_[static_cast<std::size_t>(i)] = punkt;
        gora->addWidget(punkt, 0, Qt::AlignVCenter);
    }
    podglad_ = new WygladPodgladBarw(this);
    podglad_->setObjectName(QStringLiteral("podgladBarw"));
    gora->addWidget(podglad_, 1, Qt::AlignVCenter);
    pion->addLayout(gora);

    // The second argument is both the component's place in a triple and the row's slot in
    // wiersze_, so it must stay within 0 to 2 and differ between rows.
    pion->addWidget(suwakBarwy(QStringLiteral("panel.odcien"), 0, 360, QStringLiteral("°")));
    pion->addWidget(suwakBarwy(QStringLiteral("panel.nasycenie"), 1, 100, QStringLiteral("%")));
    pion->addWidget(suwakBarwy(QStringLiteral("panel.jasnosc"), 2, 100, QStringLiteral("%")));
}

QWidget* WygladEdytorBarw::suwakBarwy(const QString& klucz, int skladowa, double gorna,
                                      const QString& jednostka) {
    auto* wiersz = new QWidget(this);
    auto* uklad = new QHBoxLayout(wiersz);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(8);
    const QString opis = platforma::tekst(klucz);
    uklad->addWidget(etykieta(opis, wiersz));
    auto* suwak = new SuwakPanelu(0, gorna, wiersz);
    suwak->setAccessibleName(opis);
    uklad->addWidget(suwak, 1);
    auto* wartosc = liczba(QString(), wiersz);
    uklad->addWidget(wartosc);

    // The selection is read at each change, not captured, so one slider serves whichever stop is
    // selected.
    suwak->naZmiane = [this, skladowa, gorna](double v) {
        const auto& trojki = ustawienia_.barwyWlasne();
        // Holds the index within the list: with three triples, 5 becomes 2 and -1 becomes 0. An
        // empty list also gives 0.
        const int s = std::max(0, std::min(model_.punkt(), static_cast<int>(trojki.size()) - 1));
        ustawienia_.setBarwyWlasne(
            zmienionaBarwa(trojki, s, skladowa, wartoscSuwakaBarwy(v, gorna)));
    };
    wiersze_[static_cast<std::size_t>(skladowa)] = {skladowa, gorna, jednostka, suwak, wartosc};
    return wiersz;
}

void WygladEdytorBarw::odswiez(const WyboryWygladu& w) {
    for (int i = 0; i < 3; ++i) {
        auto* punkt = punkty_[static_cast<std::size_t>(i)];
        // A stop with no colour in the list gets an invalid QColor, which replaces the one it
        // showed before.
        punkt->setKolor(i < w.barwyWlasne.size() ? w.barwyWlasne[i] : QColor());
        punkt->setWybrany(i == model_.punkt());
    }
    podglad_->setBarwy(w.barwyWlasne);
    // Without a valid selection the sliders and texts keep their last values; the stops and the
    // preview are already updated.
    if (w.punkt < 0 || w.punkt >= w.trojki.size()) {
        return;
    }
    const QList<double>& trojka = w.trojki[w.punkt];
    for (Wiersz& wiersz : wiersze_) {
        // A short triple is read as if padded with zeros: with two values, component 2 shows 0.
        const double v = wiersz.skladowa < trojka.size() ? trojka[wiersz.skladowa] : 0;
        wiersz.suwak->setWartosc(v);
        wiersz.wartosc->setTekst(tekstBarwy(v, wiersz.jednostka));
    }
}
