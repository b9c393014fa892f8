#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// The system log: plain lines that begin "Tandorn: ", written to syslog and to
// standard error. There are no levels and no log file. A line that repeats is
// written at most once every few seconds (OgranicznikPowtorzen), whatever the
// code that writes it does.
namespace platforma {

class Zegar;

// Keeps a repeating line from flooding the log: the same text is let through
// at most once every `oknoSekund`; copies in between are dropped and counted,
// and the next copy let through carries that count. Remembers at most a few
// hundred texts (the oldest go first). Not synchronised: the log holds its lock.
class OgranicznikPowtorzen {
public:
    static constexpr double domyslneOkno = 5.0;
    static constexpr int najwiecejTekstow = 256;

    explicit OgranicznikPowtorzen(const Zegar& zegar, double oknoSekund = domyslneOkno);

    // The line to write for `linia`, or nothing when it is to be dropped.
    std::optional<QString> przepusc(const QString& linia);
    // Forgets every text (a new log receiver starts afresh).
    void wyczysc() { ostatnie_.clear(); }

private:
    struct Wpis {
        double kiedy = 0; // monotonic seconds of the copy last let through
        int pominiete = 0;
    };
    void przytnij(double teraz);

    const Zegar& zegar_;
    const double okno_;
    QHash<QString, Wpis> ostatnie_;
};

// Writes one line. Safe from any thread except the audio callback's.
void loguj(const QString& linia);

// printf-style convenience for the fixed log texts ("Tandorn: ... %lu ...").
void logujf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests install a receiver to capture the lines; an empty function restores
// syslog and standard error. Either way the repetition limit starts afresh.
using OdbiorcaDziennika = std::function<void(const QString&)>;
void ustawOdbiorceDziennika(OdbiorcaDziennika odbiorca);

} // namespace platforma
