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

// The desktop's own opener: QDesktopServices, and for the privacy pages the
// desktop's sound settings (recording) or nothing.
class OtwieraczPulpitu final : public OtwieraczAdresow {
public:
    bool otworz(const QUrl& adres) override;
};

} // namespace platforma
