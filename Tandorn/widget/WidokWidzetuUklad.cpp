// The widget view's layout pass and content refresh.
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/Zegar.h"
#include "Tandorn/settings/Ustawienia.h"
#include "Tandorn/wave/TDWidokFali.h"
#include "Tandorn/wave/WygladFali.h"
#include "Tandorn/widget/ElementyWidoku.h"
#include "Tandorn/widget/Etykieta.h"
#include "Tandorn/widget/PrzyciskPodpowiedzi.h"
#include "Tandorn/widget/PrzyciskWidzetu.h"
#include "Tandorn/widget/Suwak.h"
#include "Tandorn/widget/UchwytyRogow.h"
#include "Tandorn/widget/WidokObrazu.h"
#include "Tandorn/widget/WidokWidzetu.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <cmath>

namespace widzet {

namespace {

// The clickable area of a slider is 7 points taller above and below than its track.
QRectF obszarSuwaka(const QRectF& tor) {
    return tor.adjusted(0, -7, 0, 7);
}

// The fixed part of a label's look. The layout supplies the rest through Napis: the font size, the
// rectangle and whether the text is centred.
struct StylNapisu {
    QFont::Weight waga;
    double alfa;
    Qt::Alignment strona; // when not centred
    double poszerzenie;   // points added on the left and on the right
};

// An empty `n` means the layout has no place for this label: it is hidden and keeps its old font
// and frame. `strona` counts only when the layout does not ask for centring. With `poszerzenie` 3,
// a box 40 points wide becomes 46 wide and starts 3 points further left.
void ustawNapis(Etykieta* e, const std::optional<Napis>& n, const StylNapisu& s) {
    if (!n) {
        e->hide();
        return;
    }
    e->setFont(czcionkaSystemu(n->rozmiar, s.waga));
    e->setBarwa(QColor::fromRgbF(1, 1, 1, s.alfa));
    e->setWyrownanie(n->srodek ? Qt::AlignHCenter : s.strona);
    e->ustawRamke(n->r.adjusted(-s.poszerzenie, 0, s.poszerzenie, 0));
    e->show();
}

// The table is indexed by the numeric value of `id`, so its order must follow the enum's, and a
// new id needs an entry here. Two buttons change symbol with the state and are answered before the
// lookup. The strings are static, which keeps the returned reference valid after the call.
const QString& symbolPrzycisku(IdPrzycisku id, bool gra, bool auto_) {
    static const QString symbole[] = {
        QStringLiteral("xmark"),       QStringLiteral("paintpalette.fill"),
        QStringLiteral("circle.fill"), QStringLiteral("slider.vertical.3"),
        QStringLiteral("shuffle"),     QStringLiteral("backward.end.fill"),
        QStringLiteral("play.fill"),   QStringLiteral("forward.end.fill"),
        QStringLiteral("repeat"),
    };
    static const QString pauza = QStringLiteral("pause.fill");
    static const QString polowa = QStringLiteral("circle.lefthalf.filled");
    if (id == IdPrzycisku::graj && gra) {
        return pauza;
    }
    if (id == IdPrzycisku::przygaszanie && auto_) {
        return polowa;
    }
    return symbole[static_cast<int>(id)];
}

} // namespace

// Both odswiez and ulozWszystko take this answer into the layout key, so the keys they compare are
// built alike.
bool WidokWidzetu::bezFali() const {
    return rodzajUkladu(stan_.styl() == Styl::none, stan_.samaFala()) == RodzajUkladu::bezFali;
}

void WidokWidzetu::zaplanujOdswiezenie() {
    // Several announcements of one turn need one refresh on the next.
    if (odswiezenieZaplanowane_) {
        return;
    }
    odswiezenieZaplanowane_ = true;
    // With `this` as the context object, Qt drops the queued call if the view is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the refresh runs, so that an announcement made during it can queue
            // another one.
            odswiezenieZaplanowane_ = false;
            odswiez();
        },
        Qt::QueuedConnection);
}

// Content is refreshed directly only while the stored layout still fits the state. When the key
// differs, `uklad_` is out of date, so a layout pass is posted instead; that pass ends in
// odswiezTresc, and nothing is lost by returning early.
void WidokWidzetu::odswiez() {
    if (widzet::kluczUkladu(bezFali(), stan_.samaFala()) != kluczUkladu_) {
        if (!ukladZamowiony_) {
            ukladZamowiony_ = true;
            // The event queue takes ownership of the event.
            QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
        }
        return;
    }
    odswiezTresc();
}

bool WidokWidzetu::event(QEvent* e) {
    // Children showing or hiding post layout requests too; only the view's own one lays out.
    if (e->type() == QEvent::LayoutRequest && ukladZamowiony_) {
        ulozWszystko();
        return true;
    }
    return QWidget::event(e);
}

// A resize lays out at once and clears `ukladZamowiony_`, so a request still in the queue then
// goes to QWidget instead of causing a second pass.
void WidokWidzetu::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    ulozWszystko();
}

void WidokWidzetu::ulozWszystko() {
    ukladZamowiony_ = false;
    const double W = width();
    const double H = height();
    const bool bez = bezFali();
    const bool sama = stan_.samaFala();
    // The layout and its key are stored together and before any child is touched, because
    // odswiezTresc, called at the end, reads `uklad_`.
    uklad_ = Uklad(W, H, bez, sama);
    kluczUkladu_ = widzet::kluczUkladu(bez, sama);
    const bool trybSamaFala = uklad_.tryb == TrybUkladu::samaFala;

    tloOkladki_->setGeometry(rect());
    uchwyty_->setGeometry(rect());

    okladka_->setVisible(!trybSamaFala);
    okladka_->ustawRamke(uklad_.okl);
    // Outside mini mode the radius depends on the cover's width: 200 points gives 18, 199 gives
    // 10.
    const double promien =
        uklad_.tryb == TrybUkladu::mini ? 7 : (uklad_.okl.width() >= 200 ? 18 : 10);
    okladka_->setPromien(promien);

    if (trybSamaFala) {
        tytul_->hide();
        wykonawca_->hide();
    } else {
        ustawNapis(tytul_, uklad_.tytul, {QFont::Bold, 1.0, Qt::AlignLeft, 0});
        ustawNapis(wykonawca_, uklad_.wyk, {QFont::Normal, 0.72, Qt::AlignLeft, 0});
    }
    ustawNapis(album_, uklad_.album, {QFont::Normal, 0.5, Qt::AlignLeft, 0});
    ustawNapis(czas_, uklad_.czas, {QFont::Normal, 0.92, Qt::AlignRight, 3});
    ustawNapis(czasL_, uklad_.czasL, {QFont::Normal, 0.92, Qt::AlignLeft, 3});
    ustawNapis(czasP_, uklad_.czasP, {QFont::Normal, 0.92, Qt::AlignRight, 3});

    pasek_->setVisible(!trybSamaFala);
    // The thickness is the track's own height, while the frame also holds the clickable margin: a
    // 4-point track sits in an 18-point frame.
    pasek_->setGrubosc(uklad_.pasek.height());
    pasek_->ustawRamke(obszarSuwaka(uklad_.pasek));

    if (!uklad_.glos) {
        glos_->hide();
        ikonaGlosu_->hide();
    } else {
        glos_->show();
        ikonaGlosu_->show();
        glos_->setGrubosc(uklad_.glos->height());
        glos_->ustawRamke(obszarSuwaka(*uklad_.glos));
        // Centres the 16-point-high icon box on the volume track: a centre at y = 100 gives 92 to
        // 108. toAlignedRect then grows the box outwards to whole coordinates.
        ikonaGlosu_->setGeometry(
            QRectF(uklad_.glosIkonaX, uklad_.glos->center().y() - 8, 18, 16).toAlignedRect());
    }

    // Everything is hidden first, so a button that the new layout leaves out does not stay visible
    // from the previous one.
    for (auto& [id, b] : przyciski_) {
        b->hide();
    }
    for (const PrzyciskUkladu& p : uklad_.przyciski) {
        PrzyciskWidzetu* b = przyciski_.at(p.id);
        b->setRodzaj(p.rodzaj);
        b->ustawRamke(p.r);
        b->show();
    }

    if (!uklad_.fala) {
        fala_->hide();
        // A strip 36 points high that ends 8 above the bottom edge. In a very low view its top
        // stops at 4: H = 40 would otherwise give -4.
        podpowiedz_->ustawRamke(QRectF(12, std::max(H - 44, 4.0), W - 24, 36));
    } else {
        const QRectF& f = *uklad_.fala;
        fala_->setGeometry(f.toAlignedRect());
        fala_->show();
        // A wave at least 34 points high holds the hint itself; a lower one only lends its left
        // edge and width to the bottom strip.
        podpowiedz_->ustawRamke(f.height() >= 34 ? f : QRectF(f.left(), H - 44, f.width(), 36));
    }

    odswiezTresc();
}

// Expects `uklad_` to match the current state, since the background, accent, wave and progress
// texts depend on it.
void WidokWidzetu::odswiezTresc() {
    const std::optional<Odczyt>& r = stan_.odczyt();

    const TekstyOdczytu t = tekstyOdczytu(r, stan_.bezczynne());
    tytul_->setTekst(t.tytul);
    wykonawca_->setTekst(t.wykonawca);
    album_->setTekst(t.album);

    okladka_->setObraz(stan_.okladka().value_or(QImage()));
    const QImage tloStanu = stan_.tloOkladki().value_or(QImage());
    // Copies of one image share a cache key, so the veiled background and its opacity check are
    // computed again only when the picture changes.
    if (tloStanu.cacheKey() != kluczTla_) {
        kluczTla_ = tloStanu.cacheKey();
        zaslonieteTlo_ = zaslonieteTlo(tloStanu);
        tloKryje_ = kryjacy(zaslonieteTlo_);
    }
    tloOkladki_->setObraz(zaslonieteTlo_);
    tloOkladki_->setVisible(uklad_.tlo && !tloStanu.isNull());

    const QList<QColor> barwy = stan_.barwy();
    const QColor akcentUkladu =
        uklad_.tlo && stan_.akcentOkladki() ? *stan_.akcentOkladki() : akcent(barwy);
    pasek_->setBarwa(akcentUkladu);
    glos_->setBarwa(Qt::white);
    // A slider being dragged keeps the user's value. Otherwise a volume of 35 becomes 0.35, and no
    // reading gives 0.
    if (!glos_->przeciagany()) {
        glos_->setWartosc(r ? r->glosnosc / 100.0 : 0.0);
    }

    const bool gra = r && r->gra;
    const bool auto_ = stan_.ustawienia().przygaszanie() == Przygaszanie::auto_;
    for (auto& [id, b] : przyciski_) {
        b->setSymbol(symbolPrzycisku(id, gra, auto_));
    }
    przyciski_.at(IdPrzycisku::korektor)->setWlaczony(stan_.korektorWlaczony());
    przyciski_.at(IdPrzycisku::losowo)->setWlaczony(r && r->losowo);
    przyciski_.at(IdPrzycisku::powtarzaj)->setWlaczony(r && r->powtarzaj);
    for (IdPrzycisku id : {IdPrzycisku::korektor, IdPrzycisku::losowo, IdPrzycisku::powtarzaj}) {
        przyciski_.at(id)->setBarwaAkcentu(akcentUkladu);
    }

    // Without a wave in the layout these settings are left alone; the layout pass that brings the
    // wave back ends here and applies them.
    if (uklad_.fala) {
        const Styl styl = stan_.styl();
        fala_->setStyl(numerStylu(styl));
        fala_->setOpcje(stan_.opcjeDla(styl));
        fala_->setBarwy(barwy);
    }
    // isHidden reports the view's own hidden flag, so a hidden window alone does not make it true.
    fala_->setAktywny(uklad_.fala.has_value() && stan_.falaAktywna() && !fala_->isHidden());

    if (const auto napis = tekstPodpowiedzi(stan_.brakZgodySkryptow(), stan_.brakDzwieku())) {
        podpowiedz_->napis()->setTekst(*napis);
        podpowiedz_->show();
    } else {
        podpowiedz_->hide();
    }
    podpowiedz_->ulozNapis();

    odswiezPostep();
    ustawPrzygaszenie(true);
    // Must follow the layout pass, which shows every button it places; in wave-only mode this
    // hides them again unless they are wanted.
    przyciskiSamejFali();
    zegarPostepuWedlug(gra);
}

// The timer exists only while something plays, and repeated calls with the same `gra` change
// nothing. It ticks four times a second and moves only the progress slider and the time texts.
void WidokWidzetu::zegarPostepuWedlug(bool gra) {
    if (gra && !zegarPostepu_) {
        zegarPostepu_ = new QTimer(this);
        zegarPostepu_->setInterval(250);
        connect(zegarPostepu_, &QTimer::timeout, this, [this] { odswiezPostep(); });
        zegarPostepu_->start();
    } else if (!gra && zegarPostepu_) {
        delete zegarPostepu_;
        zegarPostepu_ = nullptr;
    }
}

void WidokWidzetu::odswiezPostep() {
    const std::optional<Odczyt>& r = stan_.odczyt();
    const Postep p = postep(r, podgladPozycji_, uklad_.czasKrotki, stan_.zegar().teraz());
    // A dragged slider is not overwritten, except when there is no reading left to seek in.
    if (!r || !pasek_->przeciagany()) {
        pasek_->setWartosc(p.wartosc);
    }
    czas_->setTekst(p.czas);
    czasL_->setTekst(p.czasL);
    czasP_->setTekst(p.czasP);
}

// Wave-only mode shows its buttons only under the mouse or while a panel is open. In other modes
// the visibility set by the layout pass stands.
void WidokWidzetu::przyciskiSamejFali() {
    if (uklad_.tryb != TrybUkladu::samaFala) {
        return;
    }
    const bool widoczne = myszNad_ || stan_.panelOtwarty();
    for (const PrzyciskUkladu& p : uklad_.przyciski) {
        przyciski_.at(p.id)->setVisible(widoczne);
    }
}

} // namespace widzet
