/*
 * Finds a help file among candidate folders and chooses an installed sound-settings program,
 * giving an empty optional when nothing matches. The overload without parameters passes the
 * session's desktop name and a PATH lookup to the general one.
 */
#include "Tandorn/app/PomocIDzwiek.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pomoc {

std::optional<QUrl> adresPliku(const QString& plik, const QStringList& katalogi) {
    // A slash could name a subfolder or an absolute path, which would bypass the folder list.
    if (plik.isEmpty() || plik.contains(u'/')) {
        return std::nullopt;
    }
    for (const QString& katalog : katalogi) {
        const QFileInfo info(QDir(katalog), plik);
        // A directory of that name does not count; the search moves on.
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

std::optional<Program> ustawieniaDzwieku(const QString& pulpit,
                                         const std::function<bool(const QString&)>& jestProgram) {
    const Program gnome{QStringLiteral("gnome-control-center"), {QStringLiteral("sound")}};
    const Program kde{QStringLiteral("systemsettings"), {QStringLiteral("kcm_pulseaudio")}};
    const Program mate{QStringLiteral("mate-volume-control"), {}};
    const Program pavu{QStringLiteral("pavucontrol"), {}};
    const Program pavuQt{QStringLiteral("pavucontrol-qt"), {}};

    QList<Program> kolejnosc;
    // The variable is a colon-separated list, so "ubuntu:GNOME" gives UBUNTU and GNOME, and whole
    // entries are compared regardless of case.
    const QStringList pulpity = pulpit.toUpper().split(u':', Qt::SkipEmptyParts);
    if (pulpity.contains(QLatin1String("GNOME")) || pulpity.contains(QLatin1String("UNITY"))) {
        kolejnosc.append(gnome);
    }
    if (pulpity.contains(QLatin1String("KDE"))) {
        kolejnosc.append(kde);
    }
    if (pulpity.contains(QLatin1String("MATE"))) {
        kolejnosc.append(mate);
    }
    // Every program follows as a fallback. KDE gives kde, pavu, pavuQt, gnome, kde, mate; the
    // repeat only retries a name already refused.
    kolejnosc += {pavu, pavuQt, gnome, kde, mate};
    for (const Program& p : kolejnosc) {
        if (jestProgram(p.nazwa)) {
            return p;
        }
    }
    return std::nullopt;
}

std::optional<Program> ustawieniaDzwieku() {
    return ustawieniaDzwieku(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), [](const QString& n) {
        return !QStandardPaths::findExecutable(n).isEmpty();
    });
}

} // namespace pomoc
