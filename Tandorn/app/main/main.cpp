#include "Tandorn/app/CzasStartu.h"
#include "Tandorn/app/Delegat.h"
#include "Tandorn/app/ElementyPowloki.h"
#include "Tandorn/app/JednaInstancja.h"
#include "Tandorn/app/Kompozytor.h"
#include "Tandorn/app/KorzenAplikacji.h"
#include "Tandorn/app/Wyswietlacz.h"
#include "Tandorn/platform/Zegar.h"
#include "Tandorn/widget/WidokWidzetu.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    const double start = platforma::sekundyMonotoniczneSystemu();
    if (const auto blad = wyswietlacz::przygotuj()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(*blad));
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tandorn"));
    // No main window: the widget, the tray item and the panels come and go,
    // and only the menu's quit entry ends the process.
    QApplication::setQuitOnLastWindowClosed(false);

    // One Tandorn per session: a second start hands over and ends here.
    JednaInstancja instancja;
    if (const auto status = jednaNaSesje(instancja)) {
        return *status;
    }

    // Made in order, torn down in reverse when main returns: the services and
    // state objects first (see KorzenAplikacji.h), the shell after them.
    KorzenAplikacji korzen;
    Kompozytor kompozytor;
    Delegat delegat(korzen.stan(), korzen.ustawienia(), korzen.aktualizacje(),
                    korzen.uslugi().zegar, kompozytor);
    // The tray item, the menu and the popovers hook into the delegate.
    ElementyPowloki elementy(korzen.stan(), korzen.aktualizacje(), korzen.uslugi().adresy,
                             korzen.uslugi().zegar, ElementyPowloki::dzialaniaDelegata(delegat));
    elementy.podlacz(delegat);
    instancja.naPonowneOtwarcie = [&delegat] { delegat.ponowneOtwarcie(); };
    delegat.poUruchomieniu();
    if (delegat.widok()) {
        czas_startu::mierz(*delegat.widok(), start);
    }
    return QApplication::exec();
}
