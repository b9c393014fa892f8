#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/stat.h>

// Reads the artwork a player points at. The address comes from another
// program, so only a local regular file is read, a symbolic link is not
// followed, and no more than the cap is ever read.
namespace platforma::mpris {

inline constexpr qint64 najwiekszaOkladka = 20 * 1024 * 1024;

// The bytes of the file of a "file://" address (no host, or "localhost");
// nothing for any other address, a file that is not regular, unreadable, or
// larger than the cap.
std::optional<QByteArray> wczytajOkladke(const QString& adres, qint64 limit = najwiekszaOkladka);

// The same read, remembering the last file read: while the address names the
// same file, unchanged (same device, inode, size and change times) and not
// written in the second before it was read, its bytes are handed out again
// without reading it, so a player that points every track at one large
// picture costs one read. One thread at a time.
class OstatniaOkladka {
public:
    std::optional<QByteArray> wczytaj(const QString& adres, qint64 limit = najwiekszaOkladka);

private:
    QString adres_;
    struct stat plik_ {};
    QByteArray dane_;
};

} // namespace platforma::mpris
