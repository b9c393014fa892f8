#include "Tandorn/nowplaying/Okladka.h"
#include "Tandorn/nowplaying/Stan.h"

#include "Tandorn/platform/OtwieranieAdresow.h"
#include "Tandorn/platform/PobieranieObrazow.h"
#include "Tandorn/platform/Zegar.h"

#include <QPointer>

void Stan::polecenie(const Polecenie& p) {
    if (!odczyt_) {
        return;
    }
    // The widget answers at once; the player's own next reading corrects the guess.
    Odczyt kopia = *odczyt_;
    const QDateTime teraz = uslugi_.zegar.teraz();
    switch (p.rodzaj) {
    case Polecenie::Rodzaj::pozycja:
        kopia.pozycja = p.sekundy;
        kopia.czas = teraz;
        break;
    case Polecenie::Rodzaj::losowo:
        kopia.losowo = p.wlacz;
        break;
    case Polecenie::Rodzaj::powtarzaj:
        kopia.powtarzaj = p.wlacz;
        break;
    case Polecenie::Rodzaj::glosnosc:
        kopia.glosnosc = p.wartosc; // the script clamps, the local copy does not
        break;
    case Polecenie::Rodzaj::grajPauza:
        kopia.pozycja = kopia.pozycjaTeraz(teraz);
        kopia.czas = teraz;
        kopia.gra = !kopia.gra;
        break;
    case Polecenie::Rodzaj::nastepny:
    case Polecenie::Rodzaj::poprzedni:
        break;
    }
    przypisz(odczyt_, kopia);
    stanZrodel_[kopia.zrodlo] = kopia;
    silnikWedlugStanu();
    odtwarzacze_.polecenie(kopia.zrodlo, p, [this] { QTimer::singleShot(200, this, &Stan::takt); });
}

void Stan::wczytajOkladke(const Odczyt& o) {
    // Spotify's cover is whatever its address holds, so tracks of one album
    // share one download; Music hands over the artwork of its current track.
    const QString klucz = zrodlo::tekst(o.zrodlo) + QLatin1Char('|') +
                          (o.zrodlo == Zrodlo::spotify ? o.okladkaURL : o.id);
    if (klucz == kluczOkladki_) {
        return;
    }
    kluczOkladki_ = klucz;
    // A cover still coming belongs to an earlier track: it is given up.
    uslugi_.obrazy.przerwij();
    // A result is applied only while its track is still the current cover's.
    QPointer<Stan> ja(this);
    auto zastosuj = [ja, klucz](const std::optional<QImage>& obraz) {
        if (ja && ja->kluczOkladki_ == klucz) {
            ja->ustawOkladke(obraz);
        }
    };
    if (o.zrodlo == Zrodlo::music) {
        odtwarzacze_.okladkaMusic(zastosuj);
        return;
    }
    const QUrl adres(o.okladkaURL, QUrl::StrictMode);
    // The scheme exactly as the player wrote it ("HTTPS:" is not fetched):
    // QUrl::scheme() would report it in lower case.
    if (!adres.isValid() || !o.okladkaURL.startsWith(QLatin1String("https:"))) {
        ustawOkladke(std::nullopt);
        return;
    }
    uslugi_.obrazy.pobierz(adres, zastosuj);
}

void Stan::ustawOkladke(const std::optional<QImage>& obraz) {
    // The picture shown already (a cover shared by several tracks): nothing to redo.
    if (obraz && okladka_ && obraz->cacheKey() == okladka_->cacheKey()) {
        return;
    }
    przypisz(okladka_, obraz);
    if (obraz) {
        BarwyOkladki b = okladka::przetworz(*obraz);
        przypisz(tloOkladki_, std::move(b.tlo));
        przypisz(barwyOkladki_, std::move(b.barwy));
        przypisz(akcentOkladki_, b.akcent);
    } else {
        przypisz(tloOkladki_, std::nullopt);
        przypisz(barwyOkladki_, okladka::szare());
        przypisz(akcentOkladki_, std::nullopt);
    }
}

void Stan::otworzUstawieniaZgody(const QString& kotwica) {
    // The desktop's privacy settings page; the anchor names the permission.
    const QUrl adres(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?") +
                         kotwica,
                     QUrl::StrictMode);
    if (adres.isValid()) {
        uslugi_.adresy.otworz(adres);
    }
}
