// Prints where the widget's layout puts its buttons and its wave for one size,
// so the end-to-end run clicks where a user would see the buttons:
//   tandorn-uklad <width> <height> [bezFali] [samaFala]
// One line per element: "<name> <x> <y> <width> <height>", then "tryb <mode>".

#include "Tandorn/widget/Uklad.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* nazwa(widzet::IdPrzycisku id) {
    using widzet::IdPrzycisku;
    switch (id) {
    case IdPrzycisku::zamknij:
        return "zamknij";
    case IdPrzycisku::wyglad:
        return "wyglad";
    case IdPrzycisku::przygaszanie:
        return "przygaszanie";
    case IdPrzycisku::korektor:
        return "korektor";
    case IdPrzycisku::losowo:
        return "losowo";
    case IdPrzycisku::poprzedni:
        return "poprzedni";
    case IdPrzycisku::graj:
        return "graj";
    case IdPrzycisku::nastepny:
        return "nastepny";
    case IdPrzycisku::powtarzaj:
        return "powtarzaj";
    }
    return "?";
}

void wypisz(const char* co, const QRectF& r) {
    std::printf("%s %.2f %.2f %.2f %.2f\n", co, r.x(), r.y(), r.width(), r.height());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <width> <height> [bezFali] [samaFala]\n", argv[0]);
        return 2;
    }
    bool bezFali = false;
    bool samaFala = false;
    for (int i = 3; i < argc; ++i) {
        bezFali = bezFali || std::strcmp(argv[i], "bezFali") == 0;
        samaFala = samaFala || std::strcmp(argv[i], "samaFala") == 0;
    }
    const widzet::Uklad u(std::atof(argv[1]), std::atof(argv[2]), bezFali, samaFala);
    for (const auto& p : u.przyciski) {
        wypisz(nazwa(p.id), p.r);
    }
    if (u.fala) {
        wypisz("fala", *u.fala);
    }
    wypisz("okladka", u.okl);
    wypisz("tytul", u.tytul.r);
    wypisz("wykonawca", u.wyk.r);
    if (u.album) {
        wypisz("album", u.album->r);
    }
    if (u.glos) {
        wypisz("glos", *u.glos);
    }
    std::printf("tryb %s\n", std::string(widzet::tekst(u.tryb)).c_str());
    return 0;
}
