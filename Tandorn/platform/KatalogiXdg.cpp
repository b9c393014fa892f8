/*
 * Finds the base folder for configuration files from the environment, with a fallback under the
 * home folder.
 */
#include "Tandorn/platform/KatalogiXdg.h"

#include <QDir>

namespace platforma {

QString katalogKonfiguracji() {
    QString baza = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (baza.isEmpty() || QDir::isRelativePath(baza)) {
        baza = QDir::homePath() + QStringLiteral("/.config");
    }
    return baza;
}

} // namespace platforma
