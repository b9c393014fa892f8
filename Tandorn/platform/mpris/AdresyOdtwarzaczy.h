#pragma once

#include "Tandorn/platform/mpris/RegulyNazw.h"

#include <QList>
#include <QString>

#include <array>
#include <map>
#include <mutex>

// What the registry knows about the addressed players, shared with the
// script thread (which bus name to talk to) and the sound layer (which
// process plays for which player). The registry writes on the main thread;
// readers may be on any thread, so every access takes the object's lock.
namespace platforma::mpris {

class AdresyOdtwarzaczy {
public:
    // The addressed bus name of the role; empty when the role does not run.
    QString nazwa(Rola rola) const;
    void ustawNazwe(Rola rola, const QString& nazwa);

    void ustawProces(const QString& nazwa, qint64 pid);
    void usunProces(const QString& nazwa);

    // The bundle identifier whose addressed player runs in process `pid`;
    // empty when none does.
    QString identyfikatorProcesu(qint64 pid) const;
    // The process of the addressed player of a bundle identifier, when known.
    QList<qint64> procesy(const QString& identyfikator) const;

private:
    mutable std::mutex m_;
    std::array<QString, 2> nazwy_;
    std::map<QString, qint64> procesy_;
};

} // namespace platforma::mpris
