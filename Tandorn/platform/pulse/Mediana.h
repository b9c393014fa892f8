#pragma once

#include <algorithm>
#include <cstddef>
#include <span>

namespace platforma::pulse {

// The median of the values (reordered on the way; the mean of the middle two
// for an even count). 0 for none.
inline double mediana(std::span<double> wartosci) {
    if (wartosci.empty()) {
        return 0;
    }
    const auto srodek = wartosci.begin() + static_cast<std::ptrdiff_t>(wartosci.size() / 2);
    std::nth_element(wartosci.begin(), srodek, wartosci.end());
    const double m = *srodek;
    return wartosci.size() % 2 == 0 ? (m + *std::max_element(wartosci.begin(), srodek)) / 2 : m;
}

} // namespace platforma::pulse
