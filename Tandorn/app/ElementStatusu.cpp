/*
 * Drives a tray item that shows either an icon or images of a live wave. odswiezPasek() applies
 * the settings and decides between the two, while each frame the wave reports goes through
 * poKlatce(), which sends it at once or holds it back, and wyslij() drops it when the picture has
 * not changed. Two deferred actions run beside this: one brings back the icon after the sound
 * stops, the other sends a held-back frame. ikonaWPasku_ is the shared switch: while it is set,
 * frames are ignored.
 */
#include "Tandorn/app/ElementStatusu.h"

#include "Tandorn/app/PowierzchniaPaska.h"
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/Zegar.h"
#include "Tandorn/settings/Ustawienia.h"
#include "Tandorn/wave/FalaPaska.h"

#include <QPointer>

#include <cstring>

WejsciePaska WejsciePaska::z(const Stan& stan) {
    WejsciePaska w;
    w.styl = stan.stylPaska();
    w.szerokosc = stan.ustawienia().szerokoscPaska();
    w.opcje = stan.opcjeDla(w.styl);
    w.barwy = stan.barwyPaska();
    w.gra = stan.falaPaskaGra();
    return w;
}

int ElementStatusu::szerokosc(SzerokoscPaska s) {
    switch (s) {
    case SzerokoscPaska::waska:
        return 24;
    case SzerokoscPaska::zwykla:
        return 34;
    case SzerokoscPaska::szeroka:
        return 54;
    }
    return 34;
}

ElementStatusu::ElementStatusu(PowierzchniaPaska& pasek, const platforma::Zegar& zegar,
                               std::unique_ptr<Odroczenie> powrot,
                               std::unique_ptr<Odroczenie> wysylka, QObject* rodzic)
    : QObject(rodzic), pasek_(pasek), zegar_(zegar), powrotIkony_(std::move(powrot)),
      wysylka_(std::move(wysylka)) {}

ElementStatusu::~ElementStatusu() = default;

// The source is kept as well as passed on, because the wave is destroyed with the "none" style and
// a later one needs it again.
void ElementStatusu::ustawZrodloPoziomow(TDWidokFali::ZrodloPoziomow zrodlo) {
    zrodlo_ = std::move(zrodlo);
    if (falaPaska_) {
        falaPaska_->fala()->setZrodloPoziomow(zrodlo_);
    }
}

// The wave counts as returning to the icon only while that deferred action is pending; the picture
// in the tray is a wave in both cases.
ElementStatusu::Stan3 ElementStatusu::stan() const {
    if (ikonaWPasku_) {
        return Stan3::ikona;
    }
    return powrotIkony_->czeka() ? Stan3::powrot : Stan3::fala;
}

void ElementStatusu::odswiezPasek(const WejsciePaska& w) {
    // Both pending actions are cancelled along with the wave, so neither can fire after the icon
    // is back. Clearing the length drops the fixed width set for the wave.
    if (w.styl == Styl::none) {
        powrotIkony_->anuluj();
        if (falaPaska_) {
            falaPaska_->fala()->setAktywny(false);
            falaPaska_.reset();
        }
        wysylka_->anuluj();
        if (pasek_.dlugosc()) {
            pasek_.ustawDlugosc(std::nullopt);
        }
        pokazIkone();
        return;
    }

    const int szer = szerokosc(w.szerokosc);
    if (pasek_.dlugosc() != szer) {
        pasek_.ustawDlugosc(szer);
    }
    const QSize rozmiar(szer, pasek_.wysokosc());
    if (!falaPaska_) {
        // Never shown itself: it draws into the images the tray shows.
        falaPaska_ = std::make_unique<FalaPaska>(QRect(QPoint(0, 0), rozmiar));
        falaPaska_->fala()->setZrodloPoziomow(zrodlo_);
        falaPaska_->fala()->setZegar(zegar_);
        // The tray shows at most kNaSekunde pictures a second; a faster frame
        // clock would only compute frames nobody sees.
        falaPaska_->fala()->setMaksFps(static_cast<qint64>(DawkowanieObrazow::kNaSekunde));
        // A picture is made only for the frames that go to the tray.
        connect(falaPaska_->fala(), &TDWidokFali::poKlatce, this, &ElementStatusu::poKlatce);
    } else if (falaPaska_->size() != rozmiar) {
        falaPaska_->resize(rozmiar);
    }

    // The copy is changed, not the caller's options: the tray's wave is drawn with gaps at 60% of
    // the chosen size.
    TDOpcjeFali o = w.opcje;
    o.przerwa *= 0.6;
    TDWidokFali* fala = falaPaska_->fala();
    const int numer = static_cast<int>(w.styl);
    fala->setStyl(numer);
    // The band count is worked out for the item's width less 8: 16, 26 or 46 for the three widths.
    fala->setStalaLiczbaPasm(FalaPaska::pasma(numer, szer - 8, o.gestosc));
    fala->setOpcje(o);
    falaPaska_->setBarwyWidzetu(w.barwy);
    fala->setAktywny(w.gra);

    // Sound that resumes before the delay ends only cancels the return, so the wave stays in
    // place. Coming from the icon, a picture is sent at once without waiting for a frame, and is
    // recorded so the rate limit counts it.
    if (w.gra) {
        powrotIkony_->anuluj();
        if (ikonaWPasku_) {
            ikonaWPasku_ = false;
            dawkowanie_.wyslano(zegar_.monotoniczne());
            wyslij(falaPaska_->obraz(pasek_.skala()));
        }
    } else if (!ikonaWPasku_ && !powrotIkony_->czeka()) {
        const QPointer<ElementStatusu> slaby(this);
        powrotIkony_->zaplanuj(kPowrotIkony, [slaby] {
            if (slaby) {
                slaby->wrocDoIkony();
            }
        });
    }
}

// Clearing obrazWPasku_ makes the next wave picture go out even if it equals the last one sent,
// since the tray no longer shows it.
void ElementStatusu::pokazIkone() {
    pasek_.pokazIkone();
    ikonaWPasku_ = true;
    obrazWPasku_ = false;
}

void ElementStatusu::wrocDoIkony() {
    wysylka_->anuluj();
    pokazIkone();
}

void ElementStatusu::poKlatce() {
    if (ikonaWPasku_ || !falaPaska_) {
        return;
    }
    const double t = zegar_.monotoniczne();
    if (dawkowanie_.mozna(t)) {
        wysylka_->anuluj();
        wyslij(falaPaska_->obraz(pasek_.skala()));
        return;
    }
    // Too soon: the latest frame goes when its turn comes.
    if (!wysylka_->czeka()) {
        const QPointer<ElementStatusu> slaby(this);
        wysylka_->zaplanuj(dawkowanie_.czekaj(t), [slaby] {
            if (slaby && !slaby->ikonaWPasku_ && slaby->falaPaska_) {
                slaby->dawkowanie_.wyslano(slaby->zegar_.monotoniczne());
                slaby->wyslij(slaby->falaPaska_->obraz(slaby->pasek_.skala()));
            }
        });
    }
}

void ElementStatusu::wyslij(const QImage& obraz) {
    // A still wave (a held tone, silence before the icon returns) gives the
    // same picture frame after frame: the tray, and the panel that shows it,
    // redraw only a picture that changed.
    if (obrazWPasku_ && obraz == pokazany_ &&
        obraz.devicePixelRatio() == pokazany_.devicePixelRatio()) {
        return;
    }
    if (pokazany_.size() != obraz.size() || pokazany_.format() != obraz.format()) {
        pokazany_ = QImage(obraz.size(), obraz.format());
    }
    // Copying the bytes keeps pokazany_ separate from the data of obraz; the buffer is allocated
    // again only when the size or format changes.
    pokazany_.setDevicePixelRatio(obraz.devicePixelRatio());
    const auto bajty = static_cast<std::size_t>(obraz.bytesPerLine());
    for (int y = 0; y < obraz.height(); ++y) {
        std::memcpy(pokazany_.scanLine(y), obraz.constScanLine(y), bajty);
    }
    obrazWPasku_ = true;
    ++wyslane_;
    pasek_.pokazObraz(obraz);
}
