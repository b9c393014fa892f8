#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <set>

// Which MPRIS bus names stand for which player. Pure rules, no bus.
namespace platforma::mpris {

// The two roles a bus name can play: the Spotify client, or the desktop's
// other music player standing in for "com.apple.Music".
enum class Rola { spotify = 0, music = 1 };

inline constexpr std::array<Rola, 2> wszystkieRole{Rola::spotify, Rola::music};

inline const QString prefiksMpris = QStringLiteral("org.mpris.MediaPlayer2.");

QString bundleRoli(Rola rola);
std::optional<Rola> rolaBundla(const QString& bundle);

// "org.mpris.MediaPlayer2.spotify" and that name followed by "." and an
// instance suffix are Spotify; any other "org.mpris.MediaPlayer2.<x>" is the
// music role; everything else is no player.
std::optional<Rola> rolaNazwy(const QString& nazwa);

// The player names that have an owner, and for each role the one addressed:
// the first in name order when the role gained it, kept while it lives.
class WyborNazw {
public:
    // Both return the roles whose addressed name changed (possibly none).
    std::optional<Rola> dodaj(const QString& nazwa);
    std::optional<Rola> usun(const QString& nazwa);

    bool zna(const QString& nazwa) const;
    // Empty when no name of the role has an owner.
    QString adresowana(Rola rola) const { return adres_[indeks(rola)]; }

private:
    static std::size_t indeks(Rola rola) { return static_cast<std::size_t>(rola); }

    std::array<std::set<QString>, 2> nazwy_;
    std::array<QString, 2> adres_;
};

} // namespace platforma::mpris
