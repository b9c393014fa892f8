/*
 * Maps each layout mode to a fixed literal, so the returned view stays valid for the whole run.
 */
#include "Tandorn/widget/TrybUkladu.h"

namespace widzet {

std::string_view tekst(TrybUkladu tryb) {
    switch (tryb) {
    case TrybUkladu::mini:
        return "mini";
    case TrybUkladu::standard:
        return "standard";
    case TrybUkladu::duzy:
        return "duzy";
    case TrybUkladu::pelny:
        return "pelny";
    case TrybUkladu::pionowy:
        return "pionowy";
    case TrybUkladu::samaFala:
        return "samaFala";
    }
    // Reached only by a value outside the enumerators.
    return "samaFala";
}

} // namespace widzet
