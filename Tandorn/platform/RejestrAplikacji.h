#pragma once

#include <QObject>
#include <QString>

// The running applications, known by their bundle identifiers, and the
// notifications about them: an application launched or quit, and the two
// players' own playback notifications. Main thread only: `dziala` is called on
// the main thread and every signal is emitted on the main thread.
namespace platforma {

// The players' bundle identifiers.
inline constexpr char idSpotify[] = "com.spotify.client";
inline constexpr char idMusic[] = "com.apple.Music";
// The players' playback notifications, as `powiadomienie` names them.
inline constexpr char powiadomienieSpotify[] = "com.spotify.client.PlaybackStateChanged";
inline constexpr char powiadomienieMusic[] = "com.apple.Music.playerInfo";

class RejestrAplikacji : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // True when at least one application with this bundle identifier runs.
    // Only asks: it never launches anything. Answers from what the registry
    // already knows, without waiting long.
    virtual bool dziala(const QString& identyfikator) const = 0;

Q_SIGNALS:
    // An application was launched or quit; the identifier may be empty when
    // the application has none.
    void uruchomiona(const QString& identyfikator);
    void zakonczona(const QString& identyfikator);
    // A player posted one of the two playback notifications above (its
    // contents are of no interest, only that it came).
    void powiadomienie(const QString& nazwa);
};

} // namespace platforma
