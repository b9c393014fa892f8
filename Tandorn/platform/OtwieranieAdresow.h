#pragma once

#include <QUrl>

// Opening an address with the desktop's handler for it (a settings page, a web
// page). Main thread only.
namespace platforma {

class OtwieraczAdresow {
public:
    virtual ~OtwieraczAdresow() = default;
    // True when the desktop accepted the address.
    virtual bool otworz(const QUrl& adres) = 0;
};

// The opener in force; until one is installed, the desktop's own
// (QDesktopServices).
OtwieraczAdresow& otwieraczAdresow();
// Installs an opener (not owned); nullptr restores the desktop's own.
void ustawOtwieraczAdresow(OtwieraczAdresow* nowy);

} // namespace platforma
