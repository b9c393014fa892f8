/*
 * Drives the wave view frame by frame: a tick reads the clock, fetches levels from the source,
 * smooths them into bands, rebuilds the shapes and asks for a repaint. Setters store an input and
 * refresh what depends on it, such as the band count, the LED grid or the look. The painter
 * receives the look, the shapes and a version number that rises with each visible change. The
 * ticker exists while the view is active and either shown or drawn into images, and after
 * deactivation it runs on until the bands have faded.
 */
#include "Tandorn/wave/TDWidokFali.h"

#include "Tandorn/engine/SilnikFali.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <limits>

TDWidokFali::ZrodloPoziomow TDWidokFali::zSilnika(TDSilnik& silnik) {
    return [&silnik](double czas, bool pomocniczy, float* poziomy) {
        // The levels are copied out at once, so the view holds no pointer into the engine; the
        // array must have at least maksPasm floats.
        const float* p = pomocniczy ? silnik.poziomyPomocniczeDla(czas) : silnik.poziomyDla(czas);
        std::copy(p, p + stylfali::maksPasm, poziomy);
    };
}

TDWidokFali::TDWidokFali(QWidget* rodzic)
    : QWidget(rodzic), barwy_(domyslneBarwyFali()), tlo_(new TloFali(*this)) {
    // Clicks pass to the view below; nothing behind the wave is painted over.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    ustawGradient();
}

TDWidokFali::~TDWidokFali() {
    // Deleted here and not left to QObject's child cleanup, so the ticker, whose action calls
    // klatka(), is gone before the view's members are destroyed.
    delete takt_.data();
}

void TDWidokFali::setStyl(qint64 styl) {
    if (styl == styl_) {
        return;
    }
    styl_ = styl;
    // Set directly, not through nowaLiczbaPasm(), because a new style clears the bands even when
    // their count stays the same.
    n_ = pasmaDlaSzerokosci(width());
    siatkaNieaktualna_ = true;
    zeruj();
    ustawGradient();
}

void TDWidokFali::setOpcje(const TDOpcjeFali& opcje) {
    if (opcje == opcje_) {
        return;
    }
    opcje_ = opcje;
    if (opcje_.szczyty == 0) {
        pasma_.zerujSzczyty();
    }
    nowaLiczbaPasm();
    siatkaNieaktualna_ = true;
    ustawGradient();
}

void TDWidokFali::setBarwy(const QList<QColor>& barwy) {
    if (barwy.isEmpty()) {
        return;
    }
    barwy_ = barwy;
    ustawGradient();
}

void TDWidokFali::setKryciaTla(double krycia) {
    // The field feeds the next full rebuild in ustawGradient(); the look is patched in place,
    // which avoids that rebuild now.
    kryciaTla_ = krycia;
    wyglad_.kryciaTla = krycia;
    zmiana();
}

void TDWidokFali::setStalaLiczbaPasm(qint64 liczba) {
    if (liczba == stalaLiczbaPasm_) {
        return;
    }
    stalaLiczbaPasm_ = liczba;
    nowaLiczbaPasm();
    siatkaNieaktualna_ = true;
}

void TDWidokFali::setBarwaSzczytow(const std::optional<QColor>& barwa) {
    barwaSzczytow_ = barwa;
    wyglad_.barwaSzczytow = barwa.value_or(domyslnaBarwaSzczytow());
    zmiana();
}

void TDWidokFali::setAktywny(bool aktywny) {
    aktywny_ = aktywny;
    ustawTakt();
}

void TDWidokFali::setMaksFps(qint64 maksFps) {
    maksFps_ = maksFps;
    if (takt_) {
        ustawZakresFps();
    }
}

void TDWidokFali::setRysowanyDoObrazow(bool tak) {
    rysowanyDoObrazow_ = tak;
    ustawTakt();
}

void TDWidokFali::zeruj() {
    pasma_.zeruj();
}

QColor TDWidokFali::akcent() const {
    return akcentWidoku(barwy_);
}

int TDWidokFali::pasmaDlaSzerokosci(double szerokosc) const {
    return pasmafali::liczbaPasm(static_cast<int>(styl_), szerokosc, stalaLiczbaPasm_,
                                 opcje_.gestosc);
}

void TDWidokFali::nowaLiczbaPasm() {
    const int n = pasmaDlaSzerokosci(width());
    // State smoothed for one band count does not fit another, so it is cleared; an unchanged count
    // lets the animation carry on through a resize.
    if (n != n_) {
        n_ = n;
        zeruj();
    }
}

void TDWidokFali::ustawGradient() {
    wyglad_ = wygladFali(static_cast<int>(styl_), barwy_, opcje_, kryciaTla_, barwaSzczytow_);
    zmiana();
}

TaktEkranu::Zakres TDWidokFali::zakresFps(qint64 maksFps) {
    // A limit of 0 gives {30, 480, 480}, 24 gives {24, 24, 24} and 5 is raised to 10. Lowering the
    // minimum along with the limit keeps min <= max, which the std::clamp in TaktEkranu needs.
    const int m = maksFps <= 0 ? 480 : static_cast<int>(std::clamp<qint64>(maksFps, 10, 480));
    return {std::min(m, 30), m, m};
}

void TDWidokFali::ustawZakresFps() {
    takt_->ustawZakres(zakresFps(maksFps_));
    takt_->ustawOdswiezanieEkranu(screen() != nullptr ? screen()->refreshRate() : 60);
}

bool TDWidokFali::wOknie() const {
    return isVisible() || rysowanyDoObrazow_;
}

void TDWidokFali::ustawTakt() {
    if (aktywny_ && wOknie()) {
        if (takt_) {
            takt_->ustawWstrzymany(false);
        } else {
            takt_ = new TaktEkranu([this] { klatka(); },
                                   screen() != nullptr ? screen()->refreshRate() : 60, this);
            ustawZakresFps();
            // Zero means there is no previous frame, so klatka() starts with an interval of 1/60
            // s.
            ostatniaKlatka_ = 0;
        }
        return;
    }
    if (!takt_) {
        return;
    }
    if (!wOknie()) {
        // This can run inside the ticker's own action, when a slot of poKlatce() hides the view.
        // It is therefore paused now and deleted later by the event loop, and the cleared pointer
        // lets the next show create a new one.
        takt_->ustawWstrzymany(true);
        takt_->deleteLater();
        takt_ = nullptr;
        return;
    }
    // Inactive but shown: keep animating until the levels have decayed.
    takt_->ustawWstrzymany(false);
}

TDWidokFali::StanTaktu TDWidokFali::stanTaktu() const {
    if (!takt_) {
        return StanTaktu::brakLaczenia;
    }
    return takt_->wstrzymany() ? StanTaktu::wstrzymany : StanTaktu::dziala;
}

void TDWidokFali::klatka() {
    const double t = zegar_->monotoniczne();
    // The clamp keeps the step positive if the clock has not moved and cuts a 2 s stall to 0.25 s.
    const double dt = ostatniaKlatka_ > 0 ? std::clamp(t - ostatniaKlatka_, 0.001, 0.25) : 1.0 / 60;
    ostatniaKlatka_ = t;
    klatkaReczna(dt, t);
    if (!aktywny_ && pasmafali::wygaslo(pasma_, n_)) {
        if (takt_) {
            takt_->ustawWstrzymany(true);
        }
        // The time spent paused must not count as a frame interval after the view is activated
        // again.
        ostatniaKlatka_ = 0;
    }
    Q_EMIT poKlatce();
}

void TDWidokFali::klatkaReczna(double dt, double czas) {
    if (zrodlo_) {
        zrodlo_(czas, pomocniczy_, poziomy_.data());
    } else {
        // Without this, levels from a source since removed would stay in the buffer.
        poziomy_.fill(0.0f);
    }
    wygladz(poziomy_.data(), dt, czas);
    rysuj();
}

void TDWidokFali::wygladz(const float* poziomy, double dt, double czas) {
    sprawdzUklad();
    pasmafali::wygladz(pasma_, poziomy, n_, static_cast<int>(styl_), opcje_, dt, czas);
}

void TDWidokFali::rysuj() {
    // Checked again although wygladz() does it too, since rysuj() can be called alone after a size
    // change.
    sprawdzUklad();
    if (sciezki_.zbuduj(pasma_, n_, static_cast<int>(styl_), opcje_, width(), height(),
                        siatkaNieaktualna_)) {
        nowaKlatka();
    }
}

void TDWidokFali::nowaKlatka() {
    if (!isVisible() || !tlo_->zachowane()) {
        zmiana();
        return;
    }
    // Over kept pixels only the rows the last frame or this one draw on change:
    // the frame is composed now to know them, and only they are repainted.
    ++wersja_;
    const double dpr = devicePixelRatioF();
    malarz_.aktualna(wyglad_, sciezki_, width(), height(), dpr, wersja_);
    const std::pair<int, int> teraz = malarz_.wierszeTresci();
    // The last frame's rows are included so that its pixels get erased. With rows 40 to 90 before
    // and 60 to 110 now, 40 to 110 are repainted; at dpr 2 that is y from 20 to 56.
    const int od = std::min(teraz.first, wierszeKlatki_.first);
    const int doWiersza = std::max(teraz.second, wierszeKlatki_.second);
    wierszeKlatki_ = teraz;
    if (od > doWiersza) {
        return;
    }
    const int y0 = static_cast<int>(std::floor(od / dpr));
    const int y1 = static_cast<int>(std::ceil((doWiersza + 1) / dpr));
    update(QRect(0, y0, width(), y1 - y0));
}

void TDWidokFali::zmiana() {
    // Repaints that show nothing new reuse the last composed frame.
    ++wersja_;
    // The whole height counts as drawn until a full paint reports the real rows. Halving the
    // maximum leaves room for the + 1 in nowaKlatka() without overflow.
    wierszeKlatki_ = {0, std::numeric_limits<int>::max() / 2};
    update();
}

void TDWidokFali::uklad() {
    ulozony_ = size();
    siatkaNieaktualna_ = true;
    nowaLiczbaPasm();
}

void TDWidokFali::sprawdzUklad() {
    // A view that is never shown gets no resize events; its size is checked here.
    if (size() != ulozony_) {
        uklad();
    }
}

void TDWidokFali::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    uklad();
}

void TDWidokFali::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    ustawTakt();
}

void TDWidokFali::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    ustawTakt();
}

void TDWidokFali::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const double dpr = devicePixelRatioF();
    // A frame repaints the wave alone, over the pixels kept from behind it.
    tlo_->przedMalowaniem(p, e->region(), dpr);
    malujDo(p, dpr);
    // Only a paint of the whole view proves that no older rows remain on screen, so a partial one
    // leaves the recorded range alone.
    if (QRegion(rect()).subtracted(e->region()).isEmpty()) {
        wierszeKlatki_ = malarz_.wierszeTresci();
    }
}

void TDWidokFali::malujDo(QPainter& p, double dpr) {
    malarz_.maluj(p, wyglad_, sciezki_, width(), height(), dpr, wersja_);
}

const QImage& TDWidokFali::obrazKlatki(double dpr) {
    return malarz_.aktualna(wyglad_, sciezki_, width(), height(), dpr, wersja_);
}

double TDWidokFali::skala() const {
    if (isVisible()) {
        const double s = devicePixelRatioF();
        return s > 0 ? s : 2;
    }
    return 2;
}
