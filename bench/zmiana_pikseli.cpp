// Watches a rectangle of the screen for the sound-to-screen lag benchmark
// (bench/wave_lag.py): takes the rectangle's pixels as they are now, prints
// "ready", then reads them back from the X server every `okres` ms until they
// differ (the mean absolute byte difference above `prog`) or `limit` seconds
// pass, and prints the CLOCK_MONOTONIC time of the first read that differed
// (or "none") and the number of reads a second it made.
//
//     zmiana_pikseli x y w h [prog 2.0] [limit 3] [okres 2]
#include <xcb/xcb.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

namespace {

double teraz() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

bool czytaj(xcb_connection_t* c, xcb_window_t okno, int x, int y, int w, int h,
            std::vector<unsigned char>& cel) {
    const auto odp =
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, okno,
                                          static_cast<int16_t>(x), static_cast<int16_t>(y),
                                          static_cast<uint16_t>(w), static_cast<uint16_t>(h), ~0u),
                            nullptr);
    if (odp == nullptr) {
        return false;
    }
    const unsigned char* d = xcb_get_image_data(odp);
    cel.assign(d, d + xcb_get_image_data_length(odp));
    std::free(odp);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: zmiana_pikseli x y w h [prog] [limit s] [okres ms]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    const double prog = argc > 5 ? std::atof(argv[5]) : 2.0;
    const double limit = argc > 6 ? std::atof(argv[6]) : 3.0;
    const double okres = argc > 7 ? std::atof(argv[7]) : 2.0;
    int ekran = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &ekran);
    if (xcb_connection_has_error(c) != 0) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < ekran; ++i) {
        xcb_screen_next(&it);
    }
    const xcb_window_t korzen = it.data->root;
    std::vector<unsigned char> wzor, biezacy;
    if (!czytaj(c, korzen, x, y, w, h, wzor)) {
        std::fprintf(stderr, "GetImage failed\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    const double start = teraz();
    int odczyty = 0;
    double zmiana = -1;
    double nastepny = start;
    while (teraz() - start < limit) {
        const double t = teraz();
        if (!czytaj(c, korzen, x, y, w, h, biezacy)) {
            break;
        }
        ++odczyty;
        double suma = 0;
        for (size_t i = 0; i < biezacy.size() && i < wzor.size(); ++i) {
            suma += std::abs(static_cast<int>(biezacy[i]) - static_cast<int>(wzor[i]));
        }
        if (!wzor.empty() && suma / static_cast<double>(wzor.size()) > prog) {
            zmiana = t;
            break;
        }
        nastepny += okres / 1000;
        const double czekaj = nastepny - teraz();
        if (czekaj > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(czekaj));
        }
    }
    const double czas = teraz() - start;
    if (zmiana < 0) {
        std::printf("none %.1f\n", odczyty / czas);
    } else {
        std::printf("%.6f %.1f\n", zmiana, odczyty / czas);
    }
    xcb_disconnect(c);
    return 0;
}
