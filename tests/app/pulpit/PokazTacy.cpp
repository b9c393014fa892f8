// The tray item, its menu and its wave in a program of their own, for the
// desktop test: a real X server with a tray host shows it. Commands arrive on
// standard input, one a line: "fala" (a wave style with sound playing),
// "cisza" (the sound stops), "ikona" (style "none"), "ile" (prints the images
// sent so far), "koniec". Levels come from a synthetic moving tone.

#include "Tandorn/app/Aktualizacje.h"
#include "Tandorn/app/ElementStatusu.h"
#include "Tandorn/app/ElementyPowloki.h"
#include "Tandorn/app/Serwer.h"
#include "Tandorn/app/TacaSystemowa.h"
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/OtwieranieAdresow.h"
#include "Tandorn/platform/Zegar.h"
#include "Tandorn/settings/Ustawienia.h"
#include "Tandorn/wave/TDWidokFali.h"
#include "tests/nowplaying/AtrapaSilnika.h"
#include "tests/nowplaying/UslugiTestowe.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QSystemTrayIcon>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

// Reports each address on standard output instead of opening it, so the test can read what would
// have been opened and no browser starts.
class WypiszAdresy final : public platforma::OtwieraczAdresow {
public:
    bool otworz(const QUrl& adres) override {
        std::printf("adres %s\n", qPrintable(adres.toString()));
        std::fflush(stdout);
        return true;
    }
};

void wypisz(const QString& linia) {
    std::printf("%s\n", qPrintable(linia));
    // Standard output to a pipe is normally buffered in blocks; without the flush the test could
    // wait for a line that is still held here.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Closing a window must not end the program; it ends by the "koniec" command, the zakoncz
    // callback or the end of its input.
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc < 2) {
        return 2;
    }
    platforma::MagazynUstawien magazyn(QString::fromLocal8Bit(argv[1]));
    Ustawienia ustawienia(magazyn);
    AtrapaSilnika silnik;
    UslugiTestowe uslugi;
    Stan stan(ustawienia, silnik, uslugi);
    Serwer serwer;
    KonfiguracjaAktualizacji k;
    // Points at this machine, so an update check asks no outside server.
    k.adresPliku = QStringLiteral("https://127.0.0.1:1/version.json");
    Aktualizacje aktualizacje(magazyn, serwer, platforma::zegarSystemu(), k);
    WypiszAdresy adresy;

    bool gra = false;

    DzialaniaPowloki d;
    d.poZmianieStanu = [] { wypisz(QStringLiteral("poZmianieStanu")); };
    d.zakoncz = [] {
        wypisz(QStringLiteral("zakoncz"));
        QCoreApplication::quit();
    };
    // Declared after the objects it is given, so it is destroyed before them.
    ElementyPowloki elementy(stan, aktualizacje, adresy, platforma::zegarSystemu(), std::move(d));
    elementy.utworzElementStatusu();
    // Captures gra by reference, so a command changes the levels without a new source being set.
    // While it plays, the levels run from 0.05 to 0.95, and the step of 0.4 per index shifts
    // neighbours in phase, which makes the wave travel.
    elementy.status()->ustawZrodloPoziomow([&gra](double czas, bool, float* poziomy) {
        for (int i = 0; i < 64; ++i) {
            poziomy[i] = gra ? static_cast<float>(0.5 + 0.45 * std::sin(czas * 7 + i * 0.4)) : 0.0f;
        }
    });

    WejsciePaska w;
    auto odswiez = [&] { elementy.status()->odswiezPasek(w); };
    odswiez();

    QSocketNotifier wejscie(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&wejscie, &QSocketNotifier::activated, [&] {
        char bufor[256];
        // Takes at most 255 bytes, and one read may bring several commands, which are then handled
        // in order. Zero means the input was closed, so the program does not outlive the test that
        // drives it.
        const ssize_t n = ::read(STDIN_FILENO, bufor, sizeof bufor - 1);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        const QStringList polecenia =
            QString::fromLatin1(bufor, n).split(u'\n', Qt::SkipEmptyParts);
        for (const QString& p : polecenia) {
            if (p == QLatin1String("fala")) {
                w.styl = Styl::bars;
                w.szerokosc = SzerokoscPaska::szeroka;
                w.opcje = stan.opcjeDla(Styl::bars);
                // Both are set together: gra feeds the level source, while w.gra goes to the
                // status item with the other inputs.
                w.gra = gra = true;
                odswiez();
            } else if (p == QLatin1String("cisza")) {
                w.gra = gra = false;
                odswiez();
            } else if (p == QLatin1String("ikona")) {
                w = WejsciePaska{};
                gra = false;
                odswiez();
            } else if (p == QLatin1String("ile")) {
                wypisz(QStringLiteral("obrazy %1 widoczna %2")
                           .arg(elementy.status()->wyslaneObrazy())
                           .arg(elementy.taca()->widoczna() ? 1 : 0));
            } else if (p == QLatin1String("koniec")) {
                QCoreApplication::quit();
            }
        }
    });
    // Written once the input is connected, as the sign that commands may come; 1 says that a tray
    // was found.
    wypisz(QStringLiteral("gotowy %1").arg(QSystemTrayIcon::isSystemTrayAvailable() ? 1 : 0));
    return QApplication::exec();
}
