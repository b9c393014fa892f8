#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

#include <optional>

// Where the menu's help and sound-settings entries lead on Linux.
namespace pomoc {

// The first folder of `katalogi` holding `plik`, as a file:// address.
std::optional<QUrl> adresPliku(const QString& plik, const QStringList& katalogi);
// Where Tandorn's README may be: beside the binary, in the installed
// documentation folder, in the source tree it was built from.
QStringList katalogiPomocy();

// A program to start, with its fixed arguments.
struct Program {
    QString nazwa;
    QStringList argumenty;
    bool operator==(const Program&) const = default;
};
// The desktop's sound settings, the current desktop's own first
// (`pulpit`: XDG_CURRENT_DESKTOP), among those installed (`jestProgram`).
std::optional<Program> ustawieniaDzwieku(const QString& pulpit,
                                         const std::function<bool(const QString&)>& jestProgram);
// The same for this session, looked up on PATH.
std::optional<Program> ustawieniaDzwieku();

} // namespace pomoc
