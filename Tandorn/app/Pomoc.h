#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// Where the menu's help entry leads on Linux.
namespace pomoc {

// The first folder of `katalogi` holding `plik`, as a file:// address.
std::optional<QUrl> adresPliku(const QString& plik, const QStringList& katalogi);
// Where Tandorn's README may be: beside the binary, in the installed
// documentation folder, in the source tree it was built from.
QStringList katalogiPomocy();

} // namespace pomoc
