/*
 * Routes an address either to a sound settings program or to the desktop's URL handler.
 */
#include "Tandorn/platform/OtwieranieAdresow.h"

#include "Tandorn/platform/UstawieniaDzwieku.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace platforma {

bool OtwieraczPulpitu::otworz(const QUrl& adres) {
    // The privacy pages: the sound settings for recording, nothing for the rest.
    if (const auto kotwica = kotwicaUstawienZgody(adres)) {
        if (*kotwica != QLatin1String("Privacy_AudioCapture")) {
            return false;
        }
        const auto program = programUstawienDzwieku(
            [](const QString& nazwa) { return QStandardPaths::findExecutable(nazwa); });
        // False when no program was found; otherwise true means only that the process started, not
        // that its window appeared.
        return program && QProcess::startDetached(program->program, program->argumenty);
    }
    // Reached only when kotwicaUstawienZgody gave no anchor for the address.
    return QDesktopServices::openUrl(adres);
}

} // namespace platforma
