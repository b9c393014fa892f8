// Run from an install: zainstaluj.cmake installs the build into a fresh
// prefix and copies this program beside the installed tandorn, so that the
// lookups below start where the installed program's do.
#include "Tandorn/app/ElementLogowania.h"
#include "Tandorn/app/Pomoc.h"
#include "Tandorn/platform/pulse/Straznik.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The install prefix is the parent of the directory this program runs from. The canonical form
// resolves ".." and symbolic links, so that paths built from it can be compared as text.
QString prefiks() {
    return QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/.."))
        .canonicalFilePath();
}

QString wPrefiksie(const QString& sciezka) {
    return prefiks() + u'/' + sciezka;
}

QString wpisMenu() {
    return wPrefiksie(QStringLiteral("share/applications/app.tandorn.Tandorn.desktop"));
}

// A key's value in the entry's [Desktop Entry] group, as written.
QString wartosc(const QString& plik, const QString& klucz) {
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    // Set only between the [Desktop Entry] header and the next header, so a key of the same name
    // in another group, such as an action's Exec, is passed over.
    bool wGrupie = false;
    const QStringList wiersze = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString& wiersz : wiersze) {
        if (wiersz.startsWith(u'[')) {
            wGrupie = wiersz == QStringLiteral("[Desktop Entry]");
        } else if (wGrupie && wiersz.startsWith(klucz + u'=')) {
            return wiersz.mid(klucz.size() + 1);
        }
    }
    // An absent key and an unreadable file both give an empty string.
    return {};
}

struct Wynik {
    // Stays -1 when the program did not start, ran past its time or crashed, so it matches no exit
    // code expected here.
    int kod = -1;
    QString wyjscie;
};

Wynik uruchom(const QString& program, const QStringList& argumenty,
              const QProcessEnvironment& srodowisko = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(srodowisko);
    // Messages on standard error are merged in, so they land in the one text the tests examine.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, argumenty);
    // The wait also fails when the program could not be started. After 30 s the run is given up,
    // and the QProcess destructor kills a process that is still running.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit) {
        return {};
    }
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

// desktop-file-validate prints its errors, warnings and hints; an entry it
// accepts without a word is a clean one.
void sprawdzWpis(const QString& sciezka) {
    const Wynik w = uruchom(QStringLiteral("desktop-file-validate"), {sciezka});
    EXPECT_EQ(w.kod, 0) << w.wyjscie.toStdString();
    EXPECT_EQ(w.wyjscie.toStdString(), "");
}

TEST(Zainstalowany, ProgramStraznikaJestObokProgramu) {
    const QString straznik = platforma::pulse::Straznik::programObok();
    EXPECT_EQ(straznik.toStdString(),
              wPrefiksie(QStringLiteral("bin/tandorn-straznik")).toStdString());
    EXPECT_TRUE(QFileInfo(straznik).isExecutable()) << straznik.toStdString();
    EXPECT_TRUE(QFileInfo(wPrefiksie(QStringLiteral("bin/tandorn"))).isExecutable());
}

TEST(Zainstalowany, PomocOtwieraZainstalowanyReadme) {
    const auto adres = pomoc::adresPliku(QStringLiteral("README.md"), pomoc::katalogiPomocy());
    ASSERT_TRUE(adres.has_value());
    EXPECT_EQ(QFileInfo(adres->toLocalFile()).canonicalFilePath().toStdString(),
              wPrefiksie(QStringLiteral("share/doc/tandorn/README.md")).toStdString());
}

TEST(Zainstalowany, OtwieranieZLogowaniemUruchamiaZainstalowanyProgram) {
    QTemporaryDir dom;
    ASSERT_TRUE(dom.isValid());
    // Set before the element is made, so the entry is written to the temporary directory, which is
    // deleted at the end of the test, and not to the user's own autostart directory.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dom.path()));
    ElementLogowania element = ElementLogowania::dlaProcesu();
    ASSERT_EQ(element.zarejestruj(), std::nullopt);
    EXPECT_EQ(element.sciezka().toStdString(),
              (dom.path() + QStringLiteral("/autostart/tandorn.desktop")).toStdString());
    // The entry is made for the running process, so it is expected to name this test program and
    // not bin/tandorn.
    const QString program = wPrefiksie(
        QStringLiteral("bin/") + QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(wartosc(element.sciezka(), QStringLiteral("Exec")).toStdString(),
              ElementLogowania::wartoscExec(program).toStdString());
    sprawdzWpis(element.sciezka());
}

TEST(Zainstalowany, WpisMenuUruchamiaZainstalowanyProgramZIkona) {
    ASSERT_TRUE(QFileInfo::exists(wpisMenu()));
    sprawdzWpis(wpisMenu());
    EXPECT_EQ(
        wartosc(wpisMenu(), QStringLiteral("Exec")).toStdString(),
        ElementLogowania::wartoscExec(wPrefiksie(QStringLiteral("bin/tandorn"))).toStdString());
    const QString ikona = wartosc(wpisMenu(), QStringLiteral("Icon"));
    ASSERT_FALSE(ikona.isEmpty());
    QSvgRenderer obraz(wPrefiksie(QStringLiteral("share/icons/hicolor/scalable/apps/") + ikona +
                                  QStringLiteral(".svg")));
    ASSERT_TRUE(obraz.isValid());
    // Drawn at a panel's size, for a look.
    QImage png(64, 64, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this the check of the centre pixel would prove
    // nothing.
    png.fill(Qt::transparent);
    QPainter malarz(&png);
    obraz.render(&malarz);
    malarz.end();
    const QString wyniki = qEnvironmentVariable("TANDORN_TEST_OUTPUT");
    // The picture is written only when the variable names a directory that exists or can be made;
    // saving takes no part in the result.
    if (!wyniki.isEmpty() && QDir().mkpath(wyniki)) {
        png.save(wyniki + QStringLiteral("/ikona.png"));
    }
    EXPECT_NE(png.pixel(32, 32), qRgba(0, 0, 0, 0));
}

TEST(Zainstalowany, ProgramStartujeIBezEkranuKonczySieJednymWierszem) {
    QProcessEnvironment srodowisko = QProcessEnvironment::systemEnvironment();
    // Taken out so that the child inherits neither a display from this session nor a platform
    // plugin chosen for it, such as offscreen.
    for (const char* zmienna : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        srodowisko.remove(QString::fromLatin1(zmienna));
    }
    const Wynik w = uruchom(wPrefiksie(QStringLiteral("bin/tandorn")), {}, srodowisko);
    EXPECT_EQ(w.kod, 1) << w.wyjscie.toStdString();
    EXPECT_TRUE(w.wyjscie.startsWith(QStringLiteral("Tandorn: no display")))
        << w.wyjscie.toStdString();
    // Standard error is part of this text, so one extra warning line from a library fails the test
    // too.
    EXPECT_EQ(w.wyjscie.count(u'\n'), 1);
}

} // namespace
