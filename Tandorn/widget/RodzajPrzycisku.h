#pragma once

namespace widzet {

// The four looks of a widget button; the layout picks one for each button it places.
enum class RodzajPrzycisku {
    ikona,   // symbol on a translucent rounded square: the toolbar icons
    okragly, // symbol on a translucent circle: previous and next
    glowny,  // dark symbol on an opaque light circle: play/pause
    maly,    // bare symbol with a small accent dot when on: shuffle and repeat
};

} // namespace widzet
