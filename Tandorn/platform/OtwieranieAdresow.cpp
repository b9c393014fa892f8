#include "Tandorn/platform/OtwieranieAdresow.h"

#include <QDesktopServices>

namespace platforma {

bool OtwieraczPulpitu::otworz(const QUrl& adres) {
    return QDesktopServices::openUrl(adres);
}

} // namespace platforma
