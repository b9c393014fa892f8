#pragma once

// The wave view's style numbers: the case numbers of the visualisation style
// ("none" is sent as 0, the wave).
namespace stylfali {
constexpr int fala = 0;
constexpr int slupki = 1;
constexpr int retro = 2;
constexpr int linia = 3;
constexpr int led = 4;

// The most bands a view shows: one per engine level.
constexpr int maksPasm = 64;
} // namespace stylfali
