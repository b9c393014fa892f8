/*
 * Sets and compares the wave options through one table that pairs each name with a pointer to its
 * member, so both operations walk the same twelve entries.
 */
#include "Tandorn/wave/TDOpcjeFali.h"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

namespace {

using Pole = double TDOpcjeFali::*;

// Field names in declaration order; the names are the option ids of the tables.
const std::array<std::pair<QStringView, Pole>, 12>& pola() {
    // A field left out of this table could not be set by name, and a change to it would go
    // unnoticed by the comparison.
    static const std::array<std::pair<QStringView, Pole>, 12> tabela{{
        {u"gestosc", &TDOpcjeFali::gestosc},
        {u"czulosc", &TDOpcjeFali::czulosc},
        {u"przerwa", &TDOpcjeFali::przerwa},
        {u"grubosc", &TDOpcjeFali::grubosc},
        {u"opadanie", &TDOpcjeFali::opadanie},
        {u"os", &TDOpcjeFali::os},
        {u"kierunek", &TDOpcjeFali::kierunek},
        {u"zaokraglenie", &TDOpcjeFali::zaokraglenie},
        {u"szczyty", &TDOpcjeFali::szczyty},
        {u"wypelnienie", &TDOpcjeFali::wypelnienie},
        {u"obrys", &TDOpcjeFali::obrys},
        {u"poswiata", &TDOpcjeFali::poswiata},
    }};
    return tabela;
}

} // namespace

void TDOpcjeFali::ustaw(QStringView klucz, double wartosc) {
    for (const auto& [nazwa, pole] : pola()) {
        // Exact, case-sensitive comparison of the whole name.
        if (nazwa == klucz) {
            this->*pole = wartosc;
            return;
        }
    }
}

bool TDOpcjeFali::operator==(const TDOpcjeFali& inny) const {
    for (const auto& wpis : pola()) {
        const Pole pole = wpis.second;
        // With a plain comparison a record holding NaN would differ even from itself, and
        // setOpcje() would rebuild the look on every call.
        if (std::bit_cast<std::uint64_t>(this->*pole) != std::bit_cast<std::uint64_t>(inny.*pole)) {
            return false;
        }
    }
    return true;
}
