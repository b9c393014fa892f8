/*
 * Checks three lookups that answer from what they are given: which sound settings program to open,
 * where a help file lies, and what the tray draws. The first two are free functions that take the
 * desktop name, install check and folders as arguments, and an empty optional means nothing opens.
 * The tray test writes to the fixture's settings, then reads the tray's input from the state built
 * on them.
 */
#include "Tandorn/app/PomocIDzwiek.h"
#include "Tandorn/app/ElementStatusu.h"
#include "tests/app/PowlokaTestowa.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(PomocIDzwiek, SoundSettingsOfTheDesktopFirstThenWhatIsInstalled) {
    // With GNOME and both programs installed the answer is gnome-control-center although
    // pavucontrol is listed first, so the desktop decides before the list order. KDE without
    // systemsettings falls back to what is there.
    const struct {
        const char* pulpit;
        QStringList zainstalowane;
        const char* oczekiwany; // nullptr: nothing opens
    } przypadki[] = {
        {"GNOME", {"pavucontrol", "gnome-control-center"}, "gnome-control-center"},
        {"ubuntu:GNOME", {"gnome-control-center"}, "gnome-control-center"},
        {"KDE", {"pavucontrol", "systemsettings"}, "systemsettings"},
        {"XFCE", {"pavucontrol", "gnome-control-center"}, "pavucontrol"},
        {"", {"pavucontrol-qt"}, "pavucontrol-qt"},
        {"KDE", {"gnome-control-center"}, "gnome-control-center"},
        {"GNOME", {}, nullptr},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.pulpit);
        const auto program =
            pomoc::ustawieniaDzwieku(QString::fromLatin1(p.pulpit),
                                     [&](const QString& n) { return p.zainstalowane.contains(n); });
        if (!p.oczekiwany) {
            EXPECT_FALSE(program.has_value());
            continue;
        }
        // Guards the dereference below; a failure here ends the whole test, not just this row.
        ASSERT_TRUE(program.has_value());
        EXPECT_EQ(program->nazwa, QString::fromLatin1(p.oczekiwany));
    }
    const auto gnome = pomoc::ustawieniaDzwieku(
        QStringLiteral("GNOME"), [](const QString& n) { return n == "gnome-control-center"; });
    EXPECT_EQ(gnome->argumenty, QStringList{"sound"});
}

TEST(PomocIDzwiek, HelpFileIsAPlainNameFoundInTheFirstFolderHoldingIt) {
    QTemporaryDir a;
    QTemporaryDir b;
    // The unnamed QFile creates an empty file and closes it at the end of the statement.
    QFile(b.filePath(QStringLiteral("README.md"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(pomoc::adresPliku(QStringLiteral("README.md"), {a.path(), b.path()}),
              QUrl::fromLocalFile(b.filePath(QStringLiteral("README.md"))));
    EXPECT_EQ(pomoc::adresPliku(QStringLiteral("README.md"), {a.path()}), std::nullopt);
    // A text that is not a plain file name opens nothing.
    EXPECT_EQ(pomoc::adresPliku(QStringLiteral("../README.md"), {b.path() + "/x"}), std::nullopt);
    EXPECT_EQ(pomoc::adresPliku(QString(), {b.path()}), std::nullopt);
}

TEST_F(PowlokaTest, TrayFollowsTheStatesAppearance) {
    ustawienia.setStylPaska(QStringLiteral("retro"));
    ustawienia.setSzerokoscPaska(SzerokoscPaska::szeroka);
    ustawienia.setBarwyPaska(BarwyPaska::widzet);
    WejsciePaska w = WejsciePaska::z(stan);
    EXPECT_EQ(w.styl, Styl::retro);
    EXPECT_EQ(w.szerokosc, SzerokoscPaska::szeroka);
    EXPECT_EQ(w.barwy, stan.barwyPaska());
    // Two empty optionals compare equal, so the line above would also pass with no colours at all.
    EXPECT_TRUE(w.barwy.has_value());
    EXPECT_EQ(w.gra, stan.falaPaskaGra());
    EXPECT_EQ(w.opcje.gestosc, stan.opcjeDla(Styl::retro).gestosc);

    // With "widzet" the tray takes the widget's own style, here none.
    ustawienia.setStylPaska(QStringLiteral("widzet"));
    ustawienia.setStyl(Styl::none);
    ustawienia.setBarwyPaska(BarwyPaska::jednobarwna);
    w = WejsciePaska::z(stan);
    EXPECT_EQ(w.styl, Styl::none);
    EXPECT_FALSE(w.barwy.has_value());
}

} // namespace
