/*
 * Keeps two tables behind one mutex: the addressed bus name of each role, and the process id of
 * each bus name. Both lookups, process to bundle identifier and back, go through the addressed
 * name, so a process stored for a name that no role addresses is not found until a role takes that
 * name.
 */
#include "Tandorn/platform/mpris/AdresyOdtwarzaczy.h"

namespace platforma::mpris {

QString AdresyOdtwarzaczy::nazwa(Rola rola) const {
    std::lock_guard lock(m_);
    return nazwy_[static_cast<std::size_t>(rola)];
}

void AdresyOdtwarzaczy::ustawNazwe(Rola rola, const QString& nazwa) {
    std::lock_guard lock(m_);
    nazwy_[static_cast<std::size_t>(rola)] = nazwa;
}

void AdresyOdtwarzaczy::ustawProces(const QString& nazwa, qint64 pid) {
    std::lock_guard lock(m_);
    procesy_[nazwa] = pid;
}

void AdresyOdtwarzaczy::usunProces(const QString& nazwa) {
    std::lock_guard lock(m_);
    procesy_.erase(nazwa);
}

QString AdresyOdtwarzaczy::identyfikatorProcesu(qint64 pid) const {
    std::lock_guard lock(m_);
    for (Rola rola : wszystkieRole) {
        const auto it = procesy_.find(nazwy_[static_cast<std::size_t>(rola)]);
        if (it != procesy_.end() && it->second == pid) {
            return bundleRoli(rola);
        }
    }
    return {};
}

QList<qint64> AdresyOdtwarzaczy::procesy(const QString& identyfikator) const {
    const auto rola = rolaBundla(identyfikator);
    if (!rola) {
        return {};
    }
    std::lock_guard lock(m_);
    // Name and process are stored by separate calls, so a role can be addressed while its process
    // is not known yet; the result is then an empty list.
    const auto it = procesy_.find(nazwy_[static_cast<std::size_t>(*rola)]);
    if (it == procesy_.end()) {
        return {};
    }
    return {it->second};
}

} // namespace platforma::mpris
