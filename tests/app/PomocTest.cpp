/*
 * Checks that a help file is looked up by plain name through a list of folders, and that the
 * tray's input follows the style, width and colours set in the fixture's settings.
 */
#include "Tandorn/app/Pomoc.h"
#include "Tandorn/app/ElementStatusu.h"
#include "tests/app/PowlokaTestowa.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(Pomoc, HelpFileIsAPlainNameFoundInTheFirstFolderHoldingIt) {
    QTemporaryDir a;
    QTemporaryDir b;
    QFile(b.filePath(QStringLiteral("README.md"))).open(QIODevice::WriteOnly);
    // Folder a is empty, so the search has to go on to b instead of stopping at the first folder.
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
    // Needed beside the comparison above, which two empty optionals would satisfy.
    EXPECT_TRUE(w.barwy.has_value());
    EXPECT_EQ(w.gra, stan.falaPaskaGra());
    EXPECT_EQ(w.opcje.gestosc, stan.opcjeDla(Styl::retro).gestosc);

    ustawienia.setStylPaska(QStringLiteral("widzet"));
    ustawienia.setStyl(Styl::none);
    ustawienia.setBarwyPaska(BarwyPaska::jednobarwna);
    // Taken again after the setters, so the checks below see the second set of choices.
    w = WejsciePaska::z(stan);
    EXPECT_EQ(w.styl, Styl::none);
    EXPECT_FALSE(w.barwy.has_value());
}

} // namespace
