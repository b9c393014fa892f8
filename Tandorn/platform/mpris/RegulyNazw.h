#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <optional>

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

// The player names that have an owner, and for each role the one addressed.
// The music role goes to the player that most recently started playing; while
// none of the living ones has played since it appeared, the addressed name is
// kept while it lives and a free role goes to the first in name order. The
// Spotify role always follows that name-order rule: a Spotify name's playback
// is of no interest and a Spotify name never takes the music role.
class WyborNazw {
public:
    // Each returns the role whose addressed name changed (possibly none).
    std::optional<Rola> dodaj(const QString& nazwa);
    std::optional<Rola> usun(const QString& nazwa);
    // The player's playback status became known or changed; `gra` when it is
    // "Playing". A change to playing counts as the player starting to play.
    std::optional<Rola> stanOdtwarzania(const QString& nazwa, bool gra);

    // The players found on the bus at start, each with whether it plays. The
    // ones playing count as started in name order, the first one last, so the
    // first in name order among them is addressed. Names already known are
    // left as they are.
    void dodajZastane(const std::map<QString, bool>& nazwy);

    bool zna(const QString& nazwa) const;
    // Empty when no name of the role has an owner.
    QString adresowana(Rola rola) const { return adres_[indeks(rola)]; }

private:
    struct Odtwarzacz {
        bool gra = false;
        // When it last started playing, in event order; 0: not since it appeared.
        std::uint64_t poczatekGry = 0;
    };

    static std::size_t indeks(Rola rola) { return static_cast<std::size_t>(rola); }
    // Recomputes the addressed name of the role; true when it changed.
    bool wybierz(Rola rola);

    std::array<std::map<QString, Odtwarzacz>, 2> nazwy_;
    std::array<QString, 2> adres_;
    std::uint64_t zdarzenia_ = 0;
};

} // namespace platforma::mpris
