#pragma once

#include <QDBusMessage>
#include <QString>

// A method call to the bus daemon itself (ListNames, GetNameOwner...).
namespace platforma::mpris {

inline QDBusMessage pytanieDoBusa(const QString& metoda) {
    const QString bus = QStringLiteral("org.freedesktop.DBus");
    return QDBusMessage::createMethodCall(bus, QStringLiteral("/org/freedesktop/DBus"), bus,
                                          metoda);
}

} // namespace platforma::mpris
