#pragma once

#include <string_view>

namespace widzet {

// The six layout modes of the widget, from the smallest to the wave-only one.
enum class TrybUkladu {
    mini,     // a single short row: small cover, texts, three transport buttons
    standard, // compact: cover 78, texts, transport row, one time label
    duzy,     // large: cover growing with the height, album line, two time labels
    pelny,    // full: big vertically centred cover, blurred background
    pionowy,  // portrait: centred cover over centred texts, blurred background
    samaFala, // wave only: the wave fills the widget, only the toolbar remains
};

// The mode's text value ("mini", "standard", "duzy", "pelny", "pionowy", "samaFala").
std::string_view tekst(TrybUkladu tryb);

} // namespace widzet
