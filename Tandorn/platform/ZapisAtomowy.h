#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Replaces a file with new contents so that the file is always either the old
// or the whole new contents: a temporary file in the same folder, every byte
// written and checked, fsync, close, rename over the target. Any failure
// removes the temporary file and leaves the target untouched, byte for byte.
// Each system call's result is checked itself (a buffered write that reports
// success and fails later at its flush cannot slip through).
//
// A target that is a symbolic link has the file it points to replaced; a target
// that exists but may not be written (a read-only file) is refused, as the
// user asked by making it so. A new file gets the usual 0666 less the umask, a
// replaced one keeps its permissions.
namespace platforma {

struct BladZapisu {
    // The step that failed, in the words of the log ("zapis", "zamiana", ...).
    QString krok;
    // errno of that step.
    int kod = 0;

    // "krok: the system's text for kod", for one log line.
    QString opis() const;
    bool operator==(const BladZapisu&) const = default;
};

// Nothing on success.
std::optional<BladZapisu> zapiszAtomowo(const QString& sciezka, const QByteArray& tresc);

} // namespace platforma
