#include "Tandorn/app/Aktualizacje.h"
#include "Tandorn/app/Delegat.h"
#include "Tandorn/app/ElementyPowloki.h"
#include "Tandorn/app/JednaInstancja.h"
#include "Tandorn/app/Kompozytor.h"
#include "Tandorn/app/PlatformaLinux.h"
#include "Tandorn/app/Wyswietlacz.h"
#include "Tandorn/nowplaying/SilnikProcesu.h"
#include "Tandorn/nowplaying/Stan.h"
#include "Tandorn/platform/OtwieranieAdresow.h"
#include "Tandorn/platform/Zegar.h"
#include "Tandorn/settings/Ustawienia.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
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

    // Made in order, torn down in reverse when main returns.
    const PlatformaLinux platforma;
    Ustawienia& ustawienia = Ustawienia::wspolne();
    Stan stan(ustawienia, silnikProcesu());
    Kompozytor kompozytor;
    Delegat delegat(stan, ustawienia, Aktualizacje::wspolne(), platforma::zegar(), kompozytor);
    // The tray item, the menu and the popovers hook into the delegate.
    ElementyPowloki elementy(stan, Aktualizacje::wspolne(), platforma::otwieraczAdresow(),
                             platforma::zegar(), ElementyPowloki::dzialaniaDelegata(delegat));
    elementy.podlacz(delegat);
    instancja.naPonowneOtwarcie = [&delegat] { delegat.ponowneOtwarcie(); };
    delegat.poUruchomieniu();
    return QApplication::exec();
}
