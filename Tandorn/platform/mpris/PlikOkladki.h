#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reads the artwork a player points at. The address comes from another
// program, so only a local regular file is read, a symbolic link is not
// followed, and no more than the cap is ever read.
namespace platforma::mpris {

inline constexpr qint64 najwiekszaOkladka = 20 * 1024 * 1024;

// The bytes of the file of a "file://" address (no host, or "localhost");
// nothing for any other address, a file that is not regular, unreadable, or
// larger than the cap.
std::optional<QByteArray> wczytajOkladke(const QString& adres, qint64 limit = najwiekszaOkladka);

} // namespace platforma::mpris
