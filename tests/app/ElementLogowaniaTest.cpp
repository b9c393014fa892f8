/*
 * Checks the desktop entry that starts the program at login: registering, reading the state back,
 * removing, quoting the program path and reporting failures. wlaczony follows what is on the disk,
 * even when a test wrote the file itself. zarejestruj and wyrejestruj return nullopt on success
 * and a description of the error otherwise. The fixture gives each test a temporary config folder
 * of its own, and the full-disk test uses a small tmpfs that it can fill.
 */
#include "Tandorn/app/ElementLogowania.h"
#include "tests/support/MalyTmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

class LogowanieTest : public ::testing::Test {
protected:
    QString config() const { return dom.filePath(QStringLiteral("config")); }
    QString autostart() const { return config() + QStringLiteral("/autostart"); }
    static QByteArray czytaj(const QString& sciezka) {
        QFile f(sciezka);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Makes the parent folders too, since the fixture starts with an empty directory. A failed
    // ASSERT leaves only this helper, not the test that called it.
    static void zapisz(const QString& sciezka, const QByteArray& tresc) {
        QDir().mkpath(QFileInfo(sciezka).absolutePath());
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tresc);
    }

    QTemporaryDir dom;
};

TEST_F(LogowanieTest, WrittenReadBackAndRemoved) {
    ElementLogowania e(config(), QStringLiteral("/usr/bin/tandorn"));
    EXPECT_EQ(e.sciezka(), autostart() + QStringLiteral("/tandorn.desktop"));
    EXPECT_FALSE(e.wlaczony());

    EXPECT_EQ(e.zarejestruj(), std::nullopt);
    EXPECT_TRUE(e.wlaczony());
    const QByteArray tresc = czytaj(e.sciezka());
    EXPECT_TRUE(tresc.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(tresc.contains("\nType=Application\n"));
    EXPECT_TRUE(tresc.contains("\nExec=\"/usr/bin/tandorn\"\n")) << tresc.toStdString();

    EXPECT_EQ(e.wyrejestruj(), std::nullopt);
    EXPECT_FALSE(e.wlaczony());
    EXPECT_FALSE(QFile::exists(e.sciezka()));
    // Removing what is not there is no failure.
    EXPECT_EQ(e.wyrejestruj(), std::nullopt);
}

TEST_F(LogowanieTest, HiddenTrueCountsAsDisabled) {
    ElementLogowania e(config(), QStringLiteral("/usr/bin/tandorn"));
    // Hidden counts only inside the [Desktop Entry] group, with or without spaces around the
    // equals sign, so the key under [Desktop Action x] changes nothing. An empty file counts as
    // switched on, which is why a failed write must not leave one.
    const struct {
        const char* tresc;
        bool wlaczony;
    } przypadki[] = {
        {"[Desktop Entry]\nExec=tandorn\nHidden=true\n", false},
        {"[Desktop Entry]\nExec=tandorn\nHidden = true\n", false},
        {"[Desktop Entry]\nExec=tandorn\nHidden=false\n", true},
        {"[Desktop Entry]\nExec=tandorn\n", true},
        {"[Desktop Entry]\nExec=tandorn\n[Desktop Action x]\nHidden=true\n", true},
        {"", true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tresc);
        zapisz(e.sciezka(), p.tresc);
        EXPECT_EQ(e.wlaczony(), p.wlaczony);
    }
    // Turning it on over a hidden entry writes ours.
    zapisz(e.sciezka(), "[Desktop Entry]\nHidden=true\n");
    EXPECT_EQ(e.zarejestruj(), std::nullopt);
    EXPECT_TRUE(e.wlaczony());
}

TEST_F(LogowanieTest, ExecIsQuotedAndEscaped) {
    // Two layers of escaping meet here. The quoted argument puts a backslash before a quote,
    // backtick, dollar or backslash, and the value of the key then doubles each backslash: a quote
    // becomes \" and then \\", and a single backslash ends as four. The line break skips the first
    // layer and becomes \n, and the percent sign is doubled so that it is not read as a field
    // code.
    const struct {
        const char* program;
        const char* exec;
    } przypadki[] = {
        {"/usr/bin/tandorn", R"("/usr/bin/tandorn")"},
        {"/home/a b/tandorn", R"("/home/a b/tandorn")"},
        {"/x/\"q\"/t", R"("/x/\\"q\\"/t")"},
        {"/x/$HOME/`id`", R"("/x/\\$HOME/\\`id\\`")"},
        {"/x/back\\slash", R"("/x/back\\\\slash")"},
        {"/x/100%/t", R"("/x/100%%/t")"},
        {"/x/new\nline", R"("/x/new\nline")"},
        {"/x/zażółć;&|<>", R"("/x/zażółć;&|<>")"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.program);
        EXPECT_EQ(ElementLogowania::wartoscExec(QString::fromUtf8(p.program)),
                  QString::fromUtf8(p.exec));
        // Nothing that ends the line or the key.
        EXPECT_FALSE(ElementLogowania::wartoscExec(QString::fromUtf8(p.program)).contains(u'\n'));
    }
}

TEST_F(LogowanieTest, ALinkInItsPlaceIsReplacedNotFollowed) {
    const QString cel = dom.filePath(QStringLiteral("inny.desktop"));
    zapisz(cel, "[Desktop Entry]\nName=Other\n");
    QDir().mkpath(autostart());
    ElementLogowania e(config(), QStringLiteral("/usr/bin/tandorn"));
    // link takes the target first; from here the entry's path leads to cel, and a plain write
    // through it would overwrite the other program's file.
    ASSERT_TRUE(QFile::link(cel, e.sciezka()));

    EXPECT_EQ(e.zarejestruj(), std::nullopt);
    EXPECT_EQ(czytaj(cel), QByteArray("[Desktop Entry]\nName=Other\n"));
    EXPECT_FALSE(QFileInfo(e.sciezka()).isSymLink());
    EXPECT_TRUE(e.wlaczony());

    // The registered file has to go first, as link fails when the name is taken.
    ASSERT_TRUE(QFile::remove(e.sciezka()));
    ASSERT_TRUE(QFile::link(cel, e.sciezka()));
    EXPECT_EQ(e.wyrejestruj(), std::nullopt);
    EXPECT_TRUE(QFile::exists(cel));
}

TEST_F(LogowanieTest, FailuresAreDescribed) {
    // A relative program path cannot be started at login.
    EXPECT_TRUE(ElementLogowania(config(), QStringLiteral("tandorn")).zarejestruj().has_value());
    // A file where the folder should be.
    zapisz(autostart(), "");
    ElementLogowania e(config(), QStringLiteral("/usr/bin/tandorn"));
    const auto blad = e.zarejestruj();
    ASSERT_TRUE(blad.has_value());
    EXPECT_FALSE(blad->isEmpty());
    EXPECT_FALSE(e.wlaczony());
}

TEST(LogowanieNaPelnymDysku, AFailedWriteLeavesNoEntry) {
    MalyTmpfs fs;
    if (!fs.zamontowany()) {
        GTEST_SKIP() << fs.blad().toStdString();
    }
    ElementLogowania e(fs.sciezka(QStringLiteral("config")), QStringLiteral("/usr/bin/tandorn"));
    // The folder is made while there is still room, so that the write of the entry is what fails,
    // not the making of the folder.
    QDir().mkpath(QFileInfo(e.sciezka()).absolutePath());
    fs.wypelnij();
    const auto blad = e.zarejestruj();
    ASSERT_TRUE(blad.has_value());
    EXPECT_TRUE(blad->contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << blad->toStdString();
    EXPECT_FALSE(QFileInfo::exists(e.sciezka())) << "no empty entry that reads as switched on";
    EXPECT_TRUE(QDir(QFileInfo(e.sciezka()).absolutePath()).isEmpty());
}

TEST_F(LogowanieTest, OtherAutostartFilesAreLeftAlone) {
    zapisz(autostart() + QStringLiteral("/inny.desktop"), "x");
    ElementLogowania e(config(), QStringLiteral("/usr/bin/tandorn"));
    ASSERT_EQ(e.zarejestruj(), std::nullopt);
    ASSERT_EQ(e.wyrejestruj(), std::nullopt);
    // Hidden and System widen the listing to dot files and the like, so a temporary file left
    // behind would show up too.
    EXPECT_EQ(QDir(autostart()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("inny.desktop")});
    EXPECT_EQ(czytaj(autostart() + QStringLiteral("/inny.desktop")), QByteArray("x"));
}

} // namespace
