/*
 * Finds a help file by bare name in a list of directories, where the first match wins.
 */
#include "Tandorn/app/Pomoc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace pomoc {

std::optional<QUrl> adresPliku(const QString& plik, const QStringList& katalogi) {
    // A slash would let the name lead out of the listed directories.
    if (plik.isEmpty() || plik.contains(u'/')) {
        return std::nullopt;
    }
    for (const QString& katalog : katalogi) {
        const QFileInfo info(QDir(katalog), plik);
        // A directory of that name does not count, and the search goes on.
        if (info.isFile()) {
            return QUrl::fromLocalFile(info.absoluteFilePath());
        }
    }
    return std::nullopt;
}

QStringList katalogiPomocy() {
    const QString binarny = QCoreApplication::applicationDirPath();
    QStringList katalogi{binarny, binarny + QStringLiteral("/../share/doc/tandorn")};
#ifdef TANDORN_KATALOG_ZRODEL
    katalogi.append(QStringLiteral(TANDORN_KATALOG_ZRODEL));
#endif
    return katalogi;
}

} // namespace pomoc
