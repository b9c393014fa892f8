#pragma once

#include <QAccessible>

// Makes assistive tools see every `Widok` through a `Dostep` built on it. The
// factory is installed once, the first time a view of the kind asks.
template <typename Widok, typename Dostep> void zainstalujDostep() {
    static const bool zainstalowana =
        (QAccessible::installFactory([](const QString&, QObject* obiekt) -> QAccessibleInterface* {
             if (auto* widok = dynamic_cast<Widok*>(obiekt)) {
                 return new Dostep(widok);
             }
             return nullptr;
         }),
         true);
    Q_UNUSED(zainstalowana);
}
