/*
 * Builds the widget's view and connects it to the state. The constructor creates the controls as
 * children, wires their callbacks and fills them once; after that, an announcement from the state
 * schedules a refresh. In the other direction, clicks and slider values become player commands,
 * settings changes or calls to the shell's callbacks. Events of the parent window and of the
 * children come through one event filter, and the view paints its own rounded background beneath
 * the controls.
 */
#include "Tandorn/widget/WidokWidzetu.h"

#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/Teksty.h"
#include "Tandorn/platform/Zegar.h"
#include "Tandorn/settings/Ustawienia.h"
#include "Tandorn/wave/TDWidokFali.h"
#include "Tandorn/widget/ElementyWidoku.h"
#include "Tandorn/widget/Etykieta.h"
#include "Tandorn/widget/Krycie.h"
#include "Tandorn/widget/PrzyciskPodpowiedzi.h"
#include "Tandorn/widget/PrzyciskWidzetu.h"
#include "Tandorn/widget/Suwak.h"
#include "Tandorn/widget/UchwytyRogow.h"
#include "Tandorn/widget/WidokObrazu.h"

#include <QEvent>
#include <QMenu>
#include <QPainter>

namespace widzet {

namespace {

// Accessibility key and tooltip key of each button, in IdPrzycisku order.
struct OpisPrzycisku {
    const char* dostepnosc;
    // Null leaves the button without a tooltip; the accessible name is set for each button.
    const char* podpowiedz;
};
// A row is picked by the numeric value of the id, so adding or moving an id means the same change
// here.
constexpr OpisPrzycisku opisy[] = {
    {"widzet.zamknij", "widzet.zamknijPodpowiedz"},
    {"widzet.wyglad", nullptr},
    {"widzet.przygaszanie", nullptr},
    {"widzet.korektor", "widzet.korektor"},
    {"widzet.losowo", nullptr},
    {"widzet.poprzedni", nullptr},
    {"widzet.grajPauza", nullptr},
    {"widzet.nastepny", nullptr},
    {"widzet.powtarzaj", nullptr},
};

QString tekstKlucza(const char* klucz) {
    return platforma::tekst(QString::fromLatin1(klucz));
}

} // namespace

// bezFali() runs while the members are still being built. stan_ is declared first and is already
// bound, but the control pointers and uklad_ are not set yet, so bezFali() must not read them.
WidokWidzetu::WidokWidzetu(Stan& stan, const QRectF& ramka, QWidget* rodzic)
    : QWidget(rodzic), stan_(stan),
      uklad_(ramka.width(), ramka.height(), bezFali(), stan.samaFala()) {
    setGeometry(ramka.toRect());
    if (rodzic) {
        rodzic->installEventFilter(this);
    }
    // Without tracking, moves with no button held would not arrive, and the cursor and corner
    // highlight would not follow the pointer.
    setMouseTracking(true);
    setProperty(wlasnoscKrycia, 1.0);
    setAttribute(Qt::WA_NoSystemBackground);

    // Back to front.
    tloOkladki_ = new WidokObrazu(this);
    tloOkladki_->setPromien(promienWidzetu);
    // Without a picture this view must paint nothing, so that the background from paintEvent shows
    // instead of the default grey.
    tloOkladki_->setBarwaTla(Qt::transparent);
    okladka_ = new WidokObrazu(this);
    tytul_ = new Etykieta(this);
    wykonawca_ = new Etykieta(this);
    album_ = new Etykieta(this);
    czas_ = new Etykieta(this);
    czasL_ = new Etykieta(this);
    czasP_ = new Etykieta(this);
    pasek_ = new Suwak(this);
    glos_ = new Suwak(this);
    ikonaGlosu_ = new IkonaSymbolu(QStringLiteral("speaker.wave.2.fill"), 11,
                                   QColor::fromRgbF(1, 1, 1, 0.86), this);
    for (IdPrzycisku id : wszystkiePrzyciski) {
        auto* b = new PrzyciskWidzetu(this);
        b->hide();
        przyciski_[id] = b;
    }
    fala_ = new TDWidokFali(this);
    fala_->setGeometry(0, 0, 0, 0);
    // The live wave reads the state's engine on the state's clock.
    fala_->setZegar(stan_.zegar());
    fala_->setZrodloPoziomow([this](double czas, bool pomocniczy, float* poziomy) {
        stan_.poziomyFali(czas, pomocniczy, poziomy);
    });
    podpowiedz_ = new PrzyciskPodpowiedzi(this);
    podpowiedz_->hide();
    uchwyty_ = new UchwytyRogow(this);

    zegarAnimacji_.setTimerType(Qt::PreciseTimer);
    // About 60 frames a second. klatkaAnimacji starts and stops the timer and takes its values
    // from the clock, so a late tick skips ahead and does not lengthen the animation.
    zegarAnimacji_.setInterval(16);
    connect(&zegarAnimacji_, &QTimer::timeout, this, [this] { klatkaAnimacji(); });

    podlaczAkcje();
    // Walks the direct children once, so it has to follow the creation of every control.
    sledzDzieci();

    // Announcements come before the values change: read them on a later turn.
    connect(&stan_, &Stan::objectWillChange, this, [this] { zaplanujOdswiezenie(); });
    odswiez();
}

WidokWidzetu::~WidokWidzetu() = default;

void WidokWidzetu::podlaczAkcje() {
    for (IdPrzycisku id : wszystkiePrzyciski) {
        PrzyciskWidzetu* b = przyciski_.at(id);
        const OpisPrzycisku& o = opisy[static_cast<int>(id)];
        b->setAccessibleName(tekstKlucza(o.dostepnosc));
        if (o.podpowiedz) {
            b->setToolTip(tekstKlucza(o.podpowiedz));
        }
        // The controls are children of the view and go with it.
        b->setAkcja([this, id] { akcjaPrzycisku(id); });
    }
    pasek_->setAccessibleName(tekstKlucza("widzet.postep"));
    pasek_->setNaZmiane([this](double v, bool koniec) { przewin(v, koniec); });
    glos_->setAccessibleName(tekstKlucza("widzet.glosnosc"));
    glos_->setNaZmiane([this](double v, bool koniec) { glosnosc(v, koniec); });
    podpowiedz_->setAkcja([this] { akcjaPodpowiedzi(); });
}

void WidokWidzetu::akcjaPrzycisku(IdPrzycisku id) {
    const std::optional<Odczyt>& r = stan_.odczyt();
    switch (id) {
    case IdPrzycisku::zamknij:
        if (naZamknij) {
            naZamknij();
        }
        return;
    case IdPrzycisku::wyglad:
        if (naWyglad) {
            naWyglad(przyciski_.at(id));
        }
        return;
    case IdPrzycisku::korektor:
        if (naKorektor) {
            naKorektor(przyciski_.at(id));
        }
        return;
    case IdPrzycisku::przygaszanie: {
        Ustawienia& u = stan_.ustawienia();
        // Any setting other than auto_ goes to auto_.
        u.setPrzygaszanie(u.przygaszanie() == Przygaszanie::auto_ ? Przygaszanie::nigdy
                                                                  : Przygaszanie::auto_);
        return;
    }
    case IdPrzycisku::graj:
        stan_.polecenie(Polecenie::grajPauza());
        return;
    case IdPrzycisku::poprzedni:
        stan_.polecenie(Polecenie::poprzedni());
        return;
    case IdPrzycisku::nastepny:
        stan_.polecenie(Polecenie::nastepny());
        return;
    case IdPrzycisku::losowo:
        // The command carries the wanted value, the opposite of the last reading; without a
        // reading there is nothing to invert.
        if (r) {
            stan_.polecenie(Polecenie::losowo(!r->losowo));
        }
        return;
    case IdPrzycisku::powtarzaj:
        if (r) {
            stan_.polecenie(Polecenie::powtarzaj(!r->powtarzaj));
        }
        return;
    }
}

// v is a fraction of the length: 0.25 with a length of 240 gives position 60. While dragging, only
// the preview changes; the player gets a single command at the end, once the preview is cleared.
void WidokWidzetu::przewin(double v, bool koniec) {
    const std::optional<Odczyt>& r = stan_.odczyt();
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!r || !(r->dlugosc > 0)) {
        return;
    }
    if (koniec) {
        podgladPozycji_.reset();
        stan_.polecenie(Polecenie::pozycja(v * r->dlugosc));
    } else {
        podgladPozycji_ = v * r->dlugosc;
    }
    odswiezPostep();
}

void WidokWidzetu::glosnosc(double v, bool koniec) {
    // The throttle may return nothing, and then no command goes out; otherwise its value is sent,
    // not v.
    if (const auto n = dlawik_.wartosc(v, koniec, stan_.zegar().monotoniczne())) {
        stan_.polecenie(Polecenie::glosnosc(*n));
    }
}

void WidokWidzetu::akcjaPodpowiedzi() {
    stan_.otworzUstawieniaZgody(stan_.brakZgodySkryptow() ? QStringLiteral("Privacy_Automation")
                                                          : QStringLiteral("Privacy_AudioCapture"));
}

// The parent's resize sets this view's geometry. Other events go to ruchNadDzieckiem, which
// ignores widgets that are not direct children. The base class's result is returned, so watching
// does not swallow an event.
bool WidokWidzetu::eventFilter(QObject* obiekt, QEvent* e) {
    if (obiekt == parentWidget() && e->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    } else if (obiekt->isWidgetType()) {
        ruchNadDzieckiem(static_cast<QWidget*>(obiekt), e);
    }
    return QWidget::eventFilter(obiekt, e);
}

QWidget* WidokWidzetu::przyciskKorektora() const {
    PrzyciskWidzetu* b = przyciski_.at(IdPrzycisku::korektor);
    // isHidden() looks at the button's own state, so a button in a window not yet shown still
    // counts as shown.
    return b->isHidden() ? nullptr : b;
}

QWidget* WidokWidzetu::ikonaGlosu() const {
    // The conversion to QWidget needs the full type, which the header only forward-declares.
    return ikonaGlosu_;
}

void WidokWidzetu::paintEvent(QPaintEvent*) {
    const double a = krycie();
    // Under an undimmed opaque cover background nothing of this one would show.
    if (!tloOkladki_->isHidden() && a >= 1 && tloKryje_) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The dimming goes into the colour's alpha: at 0.5 the background is half transparent.
    p.setBrush(QColor::fromRgbF(0.07, 0.07, 0.07, a));
    p.drawRoundedRect(QRectF(rect()), promienWidzetu, promienWidzetu);
}

} // namespace widzet
