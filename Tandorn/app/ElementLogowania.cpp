/*
 * Keeps one desktop entry file that starts a given program at login, and reads the same file back
 * to tell whether that is on. No state is cached: each query or change goes to the disk, so edits
 * made by other programs are seen. Registering builds the whole text in memory, with the program's
 * path escaped for the Exec line, and then replaces the file in one step.
 */
#include "Tandorn/app/ElementLogowania.h"

#include "Tandorn/platform/KatalogiXdg.h"
#include "Tandorn/platform/ZapisAtomowy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

ElementLogowania::ElementLogowania(QString katalogKonfiguracji, QString program)
    : sciezka_(katalogKonfiguracji + QStringLiteral("/autostart/tandorn.desktop")),
      program_(std::move(program)) {}

ElementLogowania ElementLogowania::dlaProcesu() {
    return ElementLogowania(platforma::katalogKonfiguracji(),
                            QCoreApplication::applicationFilePath());
}

// A file that cannot be opened counts as off. A file with no Hidden key counts as on, whatever
// program it starts.
bool ElementLogowania::wlaczony() const {
    QFile plik(sciezka_);
    if (!plik.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Hidden=true in the main group means "deleted" to the desktop.
    bool wGrupieGlownej = false;
    while (!plik.atEnd()) {
        const QByteArray wiersz = plik.readLine(64 * 1024).trimmed();
        if (wiersz.startsWith('[')) {
            // Keys in other groups must not count: a Hidden=true below a different header is
            // skipped.
            wGrupieGlownej = wiersz == "[Desktop Entry]";
            continue;
        }
        const qsizetype rowne = wiersz.indexOf('=');
        if (!wGrupieGlownej || rowne < 0) {
            continue;
        }
        if (wiersz.left(rowne).trimmed() == "Hidden" && wiersz.mid(rowne + 1).trimmed() == "true") {
            return false;
        }
    }
    return true;
}

std::optional<QString> ElementLogowania::zarejestruj() {
    // A relative path would depend on the directory the desktop starts programs from, so nothing
    // is written for one.
    if (!QDir::isAbsolutePath(program_)) {
        return QStringLiteral("the program's path is not known");
    }
    const QFileInfo info(sciezka_);
    if (!QDir().mkpath(info.absolutePath())) {
        return QStringLiteral("cannot create %1").arg(info.absolutePath());
    }
    // The atomic write goes through a symbolic link to its target; a link put
    // in our place is replaced, never followed.
    if (info.isSymLink() && !QFile::remove(sciezka_)) {
        return QStringLiteral("cannot replace the link %1").arg(sciezka_);
    }
    if (const auto blad = platforma::zapiszAtomowo(sciezka_, tresc(program_))) {
        return blad->opis();
    }
    return std::nullopt;
}

std::optional<QString> ElementLogowania::wyrejestruj() {
    QFile plik(sciezka_);
    // exists() follows links, so a link whose target is gone would look like a missing entry; the
    // separate link test lets it be removed as well. An entry already absent is a success.
    if (!QFileInfo(sciezka_).isSymLink() && !plik.exists()) {
        return std::nullopt;
    }
    if (!plik.remove()) {
        return plik.errorString();
    }
    return std::nullopt;
}

// Two passes, and their order matters: the quoting comes first, then its backslashes are doubled.
// The path /opt/a$b becomes "/opt/a\$b" and then "/opt/a\\$b"; /opt/50% becomes "/opt/50%%". A
// line break in the path turns into \n, so it cannot end the Exec line early.
QString ElementLogowania::wartoscExec(const QString& program) {
    // Inside double quotes the format escapes ", `, $ and \ with a backslash;
    // a literal % is written %% (the rest are field codes).
    QString cytat = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
            cytat += u'\\';
        } else if (c == u'%') {
            cytat += u'%';
        }
        cytat += c;
    }
    cytat += u'"';
    // Then the string value's own escapes, which a reader undoes first.
    QString wartosc;
    for (const QChar c : cytat) {
        if (c == u'\\') {
            wartosc += QStringLiteral("\\\\");
        } else if (c == u'\n') {
            wartosc += QStringLiteral("\\n");
        } else if (c == u'\t') {
            wartosc += QStringLiteral("\\t");
        } else if (c == u'\r') {
            wartosc += QStringLiteral("\\r");
        } else {
            wartosc += c;
        }
    }
    return wartosc;
}

QByteArray ElementLogowania::tresc(const QString& program) {
    QByteArray t = "[Desktop Entry]\n"
                   "Type=Application\n"
                   "Name=Tandorn\n"
                   "Comment=Now playing and the live sound wave\n"
                   "Exec=";
    t += wartoscExec(program).toUtf8();
    t += "\nTerminal=false\n";
    return t;
}
