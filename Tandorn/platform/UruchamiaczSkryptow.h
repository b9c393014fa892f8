#pragma once

#include "Tandorn/platform/WartoscSkryptu.h"

#include <QString>

#include <memory>
#include <optional>

// Running the player scripts: a script is made once from its source text and
// may then be executed any number of times, each execution giving a reply
// descriptor or an error number.
//
// Threads: every call here (making, executing and destroying scripts) comes
// from the script thread "app.tandorn.skrypty" only, one call at a time, and
// never from the main thread. An implementation may block that thread while it
// waits for a player, but must bound each wait (a few seconds) and report a
// time-out as `bladCzasMinal`; it must not need the main thread's event loop
// to make progress. The main thread never waits for it.
namespace platforma {

// Error numbers handed back unchanged to the code that reads the replies.
inline constexpr int bladBrakZgody = -1743;   // this application may not control the player
inline constexpr int bladBrakObiektu = -1728; // no such object (e.g. no current track, no artwork)
inline constexpr int bladAplikacjaNieDziala = -600; // the addressed player is not running
inline constexpr int bladCzasMinal = -1712;         // the player did not answer in time
inline constexpr int bladNieobslugiwane =
    -1708; // the player does not understand or support the command

// The outcome of one execution.
struct WynikWykonania {
    // The reply; may be absent even without an error (a command returns nothing).
    std::optional<WartoscSkryptu> odpowiedz;
    // True when the script reported an error (the reply is then absent).
    bool blad = false;
    // The error's number when the error carried one; a caller uses -1 otherwise.
    std::optional<int> numerBledu;

    static WynikWykonania sukces(std::optional<WartoscSkryptu> odpowiedz = std::nullopt) {
        return {std::move(odpowiedz), false, std::nullopt};
    }
    static WynikWykonania bladNr(std::optional<int> numer) { return {std::nullopt, true, numer}; }
};

// One compiled script. Each execution asks the player afresh; nothing of an
// earlier execution is reused.
class Skrypt {
public:
    virtual ~Skrypt() = default;
    virtual WynikWykonania wykonaj() = 0;
};

class UruchamiaczSkryptow {
public:
    virtual ~UruchamiaczSkryptow() = default;
    // Makes a script from its source text, or nothing when the text is not a
    // script this runner can carry out (the caller reports that as -1).
    // Making a script never talks to a player.
    virtual std::unique_ptr<Skrypt> utworz(const QString& zrodlo) = 0;
};

} // namespace platforma
