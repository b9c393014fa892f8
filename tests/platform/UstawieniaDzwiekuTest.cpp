/*
 * Maps privacy settings links to their anchor and picks the sound settings program to start. Both
 * are checked without opening anything, since the test supplies its own answer to which programs
 * are installed.
 */
#include "Tandorn/platform/UstawieniaDzwieku.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace platforma;

namespace {

TEST(UstawieniaDzwieku, ThePrivacyPagesAreKnownByTheirAnchor) {
    const QUrl nagrywanie(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?"
                                         "Privacy_AudioCapture"));
    EXPECT_EQ(kotwicaUstawienZgody(nagrywanie), QStringLiteral("Privacy_AudioCapture"));
    EXPECT_EQ(kotwicaUstawienZgody(QUrl(QStringLiteral(
                  "x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"))),
              QStringLiteral("Privacy_Automation"));
    // Both the scheme and the settings page must match: a known anchor on another page is not
    // enough.
    EXPECT_FALSE(kotwicaUstawienZgody(QUrl(QStringLiteral("https://tandorn.app/"))));
    EXPECT_FALSE(kotwicaUstawienZgody(
        QUrl(QStringLiteral("x-apple.systempreferences:com.apple.other?Privacy_AudioCapture"))));
}

TEST(UstawieniaDzwieku, TheFirstInstalledSoundSettingsProgramOpens) {
    const auto z = [](QSet<QString> zainstalowane) {
        // The set is captured by value because the returned function outlives the parameter of
        // `z`.
        return [zainstalowane](const QString& nazwa) {
            return zainstalowane.contains(nazwa) ? QStringLiteral("/usr/bin/") + nazwa : QString();
        };
    };
    // With both programs installed pavucontrol wins, whatever the order in the set. Each program
    // brings its own arguments for reaching the sound page.
    const auto pavu = programUstawienDzwieku(z({"pavucontrol", "gnome-control-center"}));
    ASSERT_TRUE(pavu);
    EXPECT_EQ(pavu->program, QStringLiteral("/usr/bin/pavucontrol"));
    EXPECT_EQ(pavu->argumenty, QStringList{QStringLiteral("--tab=2")});
    const auto gnome = programUstawienDzwieku(z({"gnome-control-center"}));
    ASSERT_TRUE(gnome);
    EXPECT_EQ(gnome->argumenty, QStringList{QStringLiteral("sound")});
    EXPECT_FALSE(programUstawienDzwieku(z({})));
}

} // namespace
