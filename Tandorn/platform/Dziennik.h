#pragma once

#include <QString>

#include <functional>

// The system log: plain lines that begin "Tandorn: ", written to syslog and to
// standard error. There are no levels and no log file.
namespace platforma {

// Writes one line. Safe from any thread except the audio callback's.
void loguj(const QString& linia);

// printf-style convenience for the fixed log texts ("Tandorn: ... %lu ...").
void logujf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Tests install a receiver to capture the lines; an empty function restores
// syslog and standard error.
using OdbiorcaDziennika = std::function<void(const QString&)>;
void ustawOdbiorceDziennika(OdbiorcaDziennika odbiorca);

} // namespace platforma
