#pragma once

#include <QProcess>
#include <QString>

// The private session bus of the test program: a dbus-daemon started before
// the first test and stopped after the last. DBUS_SESSION_BUS_ADDRESS points
// at it, so every connection of the program (and every player it starts)
// uses it.
namespace bus_sesji {

// The bus's address; empty when it could not be started.
QString adres();

} // namespace bus_sesji
