#pragma once

#include <cstddef>
#include <vector>

// Where a recording of the periodic noise (gracz/SzumOkresowy.h) breaks:
// each short window is located in the noise's period, and wherever the
// position does not advance with the recording, the break says how much
// silence came in and how much of the source was skipped (negative: heard
// twice, as when two copies overlap).
struct Przerwa {
    double gdzie = 0;     // seconds into the recording
    double cisza = 0;     // silence inside the break, s
    double pominiete = 0; // source skipped across it, s (negative: repeated)
    double niejasne = 0;  // sound that matched no single place, s
};

struct Ciaglosc {
    std::vector<Przerwa> przerwy;
    double najdluzszaCisza = 0; // s, anywhere in the recording
    double gdzieCisza = 0;      // where it ends, s into the recording
    // Sound with half as much power again as usual: two copies at once (the
    // source's noise with itself, uncorrelated), s.
    double podwojone = 0;
    std::size_t okna = 0; // windows located
    // Source samples played beyond the recording's own count, outside the
    // breaks (a rate held off nominal shows here and nowhere else).
    double wyprzedzenie = 0;
    double probkiBezPrzerw = 0; // recorded samples across which it was counted
    // The source's samples per recorded one, less one (outside the breaks),
    // in ppm: a sound played faster than it was made is positive.
    double tempoPpm() const;
};

// `nagranie` is mono at 48 kHz; the source's amplitude does not matter.
Ciaglosc ciagloscSzumu(const std::vector<float>& nagranie);
