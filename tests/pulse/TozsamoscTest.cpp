/*
 * Checks how a stream's client is turned into a player identifier, first from its properties
 * alone, then with a process registry that is asked by pid and wins over them. Plain values go in,
 * so no sound server is needed.
 */
#include "Tandorn/platform/pulse/Tozsamosc.h"

#include <gtest/gtest.h>

using namespace platforma::pulse;

TEST(Tozsamosc, WlasciwosciStrumieniaRozpoznajaSpotify) {
    struct Przypadek {
        KlientStrumienia klient;
        std::optional<QString> oczekiwany;
    };
    // One matching name is enough, in either field, and "Spotify" counts as "spotify". Names must
    // match whole: a prefix search would wrongly accept "spotifyd" or "spotify-qt".
    const std::vector<Przypadek> przypadki = {
        {{10, QStringLiteral("spotify"), QString(), QString()},
         QStringLiteral("com.spotify.client")},
        {{10, QStringLiteral("Spotify"), QString(), QString()},
         QStringLiteral("com.spotify.client")},
        {{10, QString(), QStringLiteral("spotify"), QString()},
         QStringLiteral("com.spotify.client")},
        {{10, QStringLiteral("spotifyd"), QStringLiteral("spotify-qt"), QString()}, std::nullopt},
        {{10, QStringLiteral("mpv"), QStringLiteral("mpv"), QString()}, std::nullopt},
        {{-1, QString(), QString(), QString()}, std::nullopt},
    };
    for (const auto& p : przypadki) {
        EXPECT_EQ(identyfikatorZWlasciwosci(p.klient), p.oczekiwany)
            << p.klient.aplikacja.toStdString() << " / " << p.klient.plik.toStdString();
    }
}

TEST(Tozsamosc, RejestrMaPierwszenstwoPrzedWlasciwosciami) {
    const RejestrProcesow rejestr = [](int64_t pid) -> std::optional<QString> {
        if (pid == 42) {
            return QStringLiteral("com.apple.Music");
        }
        return std::nullopt;
    };
    // Its names match nothing by themselves, so com.apple.Music can come only from the registry's
    // answer for pid 42.
    const KlientStrumienia mpv{42, QStringLiteral("mpv"), QStringLiteral("mpv"), QString()};
    const KlientStrumienia spotify{7, QStringLiteral("spotify"), QString(), QString()};
    const KlientStrumienia inny{8, QStringLiteral("firefox"), QString(), QString()};
    EXPECT_EQ(identyfikatorKlienta(mpv, rejestr), QStringLiteral("com.apple.Music"));
    // A process the registry does not know falls back on its properties.
    EXPECT_EQ(identyfikatorKlienta(spotify, rejestr), QStringLiteral("com.spotify.client"));
    // Unknown to both sources: the result stays empty instead of repeating the application's name.
    EXPECT_EQ(identyfikatorKlienta(inny, rejestr), std::nullopt);
    // With a default-constructed registry, the client recognised above yields nothing.
    EXPECT_EQ(identyfikatorKlienta(mpv, {}), std::nullopt);
}
