// Properties every layout has, checked over the whole range of widget sizes in all four
// combinations of the flags, without restating any mode's formulas. Where a size is one the
// widget can really take, every element also lies inside it.
#include "tests/widget/OpisUkladu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>

using namespace widzet;

namespace {

using enum IdPrzycisku;

// Depends on the enum declaring every toolbar icon before losowo; an icon added later in the enum
// would be taken for a transport button.
bool jestIkona(IdPrzycisku id) {
    return id < losowo;
}

// The expected look is written out here independently of the layout, so that transport() can
// compare the two.
RodzajPrzycisku wygladPrzycisku(IdPrzycisku id) {
    switch (id) {
    case losowo:
    case powtarzaj:
        return RodzajPrzycisku::maly;
    case poprzedni:
    case nastepny:
        return RodzajPrzycisku::okragly;
    case graj:
        return RodzajPrzycisku::glowny;
    default:
        return RodzajPrzycisku::ikona;
    }
}

// A plain membership test: it answers whether tryb is in the given list and knows nothing else
// about the modes.
bool trybGracza(TrybUkladu tryb, std::initializer_list<TrybUkladu> tryby) {
    return std::find(tryby.begin(), tryby.end(), tryb) != tryby.end();
}

// Collects the broken properties of one layout as readable lines.
class Sprawdzenie {
public:
    // Only a reference to the layout is kept, so the layout has to outlive the check.
    Sprawdzenie(const Uklad& u, bool bezFali, bool samaFala)
        : u_(u), bezFali_(bezFali), samaFala_(samaFala) {}

    // The frames are gathered first because wymiary() and pasekNarzedzi() read ramki_. Errors are
    // only ever appended, so each object is meant for a single call.
    std::vector<std::string> naruszenia() {
        ramki_ = ramki();
        wymiary();
        tryb();
        pola();
        fala();
        pasekNarzedzi();
        transport();
        return bledy_;
    }

private:
    // Puts the size, flags and mode before the message, so that one line is enough to rebuild the
    // failing layout.
    void blad(const std::string& opis) {
        std::ostringstream s;
        opis::rozmiar(&s, u_.W, u_.H, "");
        s << (bezFali_ ? " bezFali" : "") << (samaFala_ ? " samaFala" : "") << " ("
          << tekst(u_.tryb) << "): " << opis;
        bledy_.push_back(s.str());
    }

    // Every frame of the record, buttons and wave included.
    std::vector<std::pair<const char*, QRectF>> ramki() const {
        // These four frames exist in every mode and are listed even when null; the optional ones
        // follow only when they hold a value. The names are string literals or come from a static
        // table, so keeping bare pointers to them is fine.
        std::vector<std::pair<const char*, QRectF>> wynik{
            {"okl", u_.okl}, {"tytul", u_.tytul.r}, {"wyk", u_.wyk.r}, {"pasek", u_.pasek}};
        for (const auto& [nazwa, napis] : {std::pair{"album", &u_.album},
                                           {"czas", &u_.czas},
                                           {"czasL", &u_.czasL},
                                           {"czasP", &u_.czasP}}) {
            if (*napis) {
                wynik.emplace_back(nazwa, (*napis)->r);
            }
        }
        if (u_.glos) {
            wynik.emplace_back("glos", *u_.glos);
        }
        if (u_.fala) {
            wynik.emplace_back("fala", *u_.fala);
        }
        for (const auto& p : u_.przyciski) {
            wynik.emplace_back(nazwa(p.id), p.r);
        }
        return wynik;
    }

    // The widget's smallest sizes: 160 x 64 in wave-only mode, 320 wide and 70 high without a
    // wave or 110 with one for the player.
    bool mozliwyRozmiar() const {
        // The test also builds player layouts narrower or lower than this. For those, the checks
        // for leaving the widget and for covering an icon are skipped, while the others still
        // apply.
        if (samaFala_) {
            return u_.W >= 160 && u_.H >= 64;
        }
        return u_.W >= 320 && u_.H >= (bezFali_ ? 70 : 110);
    }

    void wymiary() {
        // Touching the widget's edge is allowed, as QRectF counts its edges as inside. It never
        // counts a rectangle of zero width as contained, so such frames have to be left out of the
        // test below.
        const QRectF widzet(0, 0, u_.W, u_.H);
        for (const auto& [nazwa, r] : ramki_) {
            // Written as a negated condition so that a NaN size, for which every comparison is
            // false, is reported too.
            if (!(r.width() >= 0 && r.height() >= 0)) {
                blad(std::string(nazwa) + " has a negative size");
            }
            // Empty labels (a text squeezed to width 0) may stand anywhere.
            if (mozliwyRozmiar() && r.width() > 0 && !widzet.contains(r)) {
                blad(std::string(nazwa) + " reaches outside the widget");
            }
        }
    }

    void tryb() {
        // The expected mode comes from the same public function for the same size and flag. This
        // proves that the layout agrees with that choice, not that the limits themselves are
        // right.
        const TrybUkladu oczekiwany =
            samaFala_ ? TrybUkladu::samaFala : Uklad::trybDla(u_.W, u_.H, bezFali_);
        if (u_.tryb != oczekiwany) {
            blad("the mode differs from the mode choice");
        }
        if (!samaFala_ && u_.tryb == TrybUkladu::samaFala) {
            blad("the size alone chose wave-only mode");
        }
    }

    // Which fields each kind of layout fills.
    void pola() {
        using enum TrybUkladu;
        const TrybUkladu t = u_.tryb;
        const bool dwaCzasy = trybGracza(t, {duzy, pelny, pionowy});
        // Comparing presence with expectation by != catches both a missing label and one that
        // should not be there.
        if (u_.czas.has_value() != trybGracza(t, {mini, standard})) {
            blad("czas shown in the wrong modes");
        }
        if (u_.czasL.has_value() != dwaCzasy || u_.czasP.has_value() != dwaCzasy ||
            u_.album.has_value() != dwaCzasy) {
            blad("album or the two time labels shown in the wrong modes");
        }
        if (u_.tlo != trybGracza(t, {pelny, pionowy})) {
            blad("blurred background in the wrong modes");
        }
        // Without a slider the icon position must be exactly 0, so a leftover position from an
        // earlier calculation counts as an error.
        if (!u_.glos && u_.glosIkonaX != 0) {
            blad("speaker icon without a volume slider");
        }
        if (u_.glos && u_.glosIkonaX >= u_.glos->x()) {
            blad("speaker icon not left of the volume slider");
        }
        // The player's frames are not optional, so their absence in wave-only mode shows as null
        // rectangles, with width and height both 0.
        if (t == samaFala && (!u_.okl.isNull() || !u_.pasek.isNull() || !u_.tytul.r.isNull() ||
                              !u_.wyk.r.isNull() || u_.glos || u_.tlo)) {
            blad("wave-only mode shows player elements");
        }
        if (t != samaFala && (u_.okl.width() <= 0 || u_.okl.width() != u_.okl.height())) {
            blad("the cover is not a square");
        }
    }

    void fala() {
        // Wave-only mode outranks the flag that removes the wave: with both flags set a wave is
        // still expected.
        const bool pokazana = samaFala_ || !bezFali_;
        if (u_.fala.has_value() != pokazana) {
            blad(pokazana ? "the wave is missing" : "a wave without a wave style");
        } else if (u_.fala && u_.fala->height() < 16) {
            blad("the wave is lower than 16");
        }
    }

    void pasekNarzedzi() {
        // Listed from the right edge leftwards. A layout may stop early, but may not skip or swap
        // icons: zamknij, wyglad, przygaszanie passes, while zamknij, przygaszanie does not.
        static const std::vector<IdPrzycisku> kolejnosc{zamknij, wyglad, przygaszanie, korektor};
        std::size_t ikony = 0;
        while (ikony < u_.przyciski.size() && jestIkona(u_.przyciski[ikony].id)) {
            const auto& p = u_.przyciski[ikony];
            if (ikony >= kolejnosc.size() || p.id != kolejnosc[ikony]) {
                blad("toolbar icons out of order");
                // Stops here because the later checks take the counted icons to be a correct
                // beginning of the list.
                return;
            }
            if (p.rodzaj != RodzajPrzycisku::ikona) {
                blad("a toolbar icon without the icon look");
            }
            if (p.r.left() < 0 || p.r.right() > u_.W || p.r.top() < 0) {
                blad("a toolbar icon outside the widget");
            }
            if (ikony > 0) {
                // The previous icon in the list is the neighbour on the right. Icons may touch,
                // but must share one top edge and one size.
                const QRectF& prawa = u_.przyciski[ikony - 1].r;
                if (p.r.right() > prawa.left() || p.r.y() != prawa.y() ||
                    p.r.size() != prawa.size()) {
                    blad("toolbar icons not in one row right to left");
                }
            }
            ++ikony;
        }
        // The order has already been checked, so a count of two can only mean zamknij and wyglad.
        if (ikony < 2) {
            blad("close or appearance missing from the toolbar");
        }
        // The count ended at the first button that is no icon, so any icon found from here on
        // stands among the transport buttons.
        for (std::size_t i = ikony; i < u_.przyciski.size(); ++i) {
            if (jestIkona(u_.przyciski[i].id)) {
                blad("a toolbar icon after the transport buttons");
            }
        }
        // Nothing but the wave (wave-only mode draws under the toolbar) covers an icon, at every
        // size a widget can have.
        if (!mozliwyRozmiar()) {
            return;
        }
        for (const auto& [nazwa, r] : ramki_) {
            for (std::size_t i = 0; i < ikony; ++i) {
                const QRectF& ikona = u_.przyciski[i].r;
                // The list of frames contains the icons themselves, hence the comparison that
                // skips an icon's own frame. Two icons sharing one frame would slip through here,
                // but the row check above reports them. The name is compared as a string_view
                // because comparing the bare pointers would compare addresses. Frames that merely
                // touch do not intersect.
                if (std::string_view(nazwa) != "fala" && r != ikona && r.intersects(ikona)) {
                    blad(std::string(nazwa) + " overlaps a toolbar icon");
                }
            }
        }
    }

    void transport() {
        // Collects the buttons in the layout's order, which is also the order from left to right
        // that the spacing check needs.
        std::vector<PrzyciskUkladu> rzad;
        for (const auto& p : u_.przyciski) {
            if (!jestIkona(p.id)) {
                rzad.push_back(p);
            }
        }
        using enum TrybUkladu;
        if (u_.tryb == samaFala) {
            if (!rzad.empty()) {
                blad("transport buttons in wave-only mode");
            }
            return;
        }
        std::vector<IdPrzycisku> ids;
        for (const auto& p : rzad) {
            ids.push_back(p.id);
        }
        static const std::vector<IdPrzycisku> trzy{poprzedni, graj, nastepny};
        static const std::vector<IdPrzycisku> piec{losowo, poprzedni, graj, nastepny, powtarzaj};
        // Mini must have the three buttons and standard may have three or five, depending on its
        // width; every other player mode must have all five.
        if (u_.tryb == mini
                ? ids != trzy
                : (ids != trzy && ids != piec) || (u_.tryb != standard && ids != piec)) {
            blad("wrong transport buttons or order");
            // Going on would be unsafe with an unknown row: both accepted lists contain poprzedni,
            // and that is what guarantees srodkowy is set before it is dereferenced below.
            return;
        }
        const QRectF* srodkowy = nullptr; // previous track: the row's reference height
        for (std::size_t i = 0; i < rzad.size(); ++i) {
            const auto& p = rzad[i];
            if (p.rodzaj != wygladPrzycisku(p.id)) {
                blad("a transport button with the wrong look");
            }
            // The gap is measured from the right edge of the button before, so a swapped pair
            // fails here as well as a tight one.
            if (i > 0 && p.r.left() < rzad[i - 1].r.right() + 4) {
                blad("transport buttons less than 4 apart or not left to right");
            }
            if (p.id == poprzedni) {
                srodkowy = &p.r;
            }
        }
        for (const auto& p : rzad) {
            // A positive offset means the button's centre lies lower than that of poprzedni. Only
            // graj may be lower, by at most 0.5, and no button may be higher, not even by half a
            // point.
            const double przesuniecie = p.r.center().y() - srodkowy->center().y();
            // The play button's odd extra point lies below; everything else is centred.
            const double dopuszczalne = p.id == graj ? 0.5 : 0;
            if (przesuniecie < 0 || przesuniecie > dopuszczalne) {
                blad("transport row not centred vertically");
            }
        }
    }

    const Uklad& u_;
    bool bezFali_;
    bool samaFala_;
    std::vector<std::pair<const char*, QRectF>> ramki_;
    std::vector<std::string> bledy_;
};

// Evenly spaced values with a fractional step, plus the limits where something changes.
std::vector<double> wartosci(double od, double doWartosci, double krok,
                             std::initializer_list<double> granice) {
    // The limits come first and the result is not sorted; a value that appears twice only repeats
    // a check.
    std::vector<double> wynik(granice);
    // Each value is computed from the start instead of by adding krok repeatedly, so rounding
    // errors do not build up over hundreds of steps.
    for (int i = 0; od + i * krok <= doWartosci; ++i) {
        wynik.push_back(od + i * krok);
    }
    return wynik;
}

TEST(NiezmiennikiUkladu, HoldForEverySizeAndFlag) {
    // The pairs such as 379.9 and 380 put a size on either side of a limit, which the even steps
    // could miss. The steps give 428 widths and 431 heights; with the 10 and 14 limits that makes
    // 438 x 445 = 194,910 sizes, each laid out for four flag combinations.
    const auto szerokosci =
        wartosci(160, 2000, 4.3, {379.9, 380, 399, 400, 439.9, 440, 479.9, 480, 699.9, 700});
    const auto wysokosci = wartosci(
        64, 1400, 3.1,
        {99.9, 100, 149.9, 150, 199.9, 200, 249.9, 250, 339.9, 340, 399.9, 400, 459.9, 460});
    std::vector<std::string> bledy;
    std::size_t ile = 0;
    std::set<TrybUkladu> tryby;
    for (const bool samaFala : {false, true}) {
        for (const bool bezFali : {false, true}) {
            for (const double W : szerokosci) {
                for (const double H : wysokosci) {
                    const Uklad u(W, H, bezFali, samaFala);
                    // Wave-only mode gets in through its flag; the other five modes have to come
                    // from the sizes alone.
                    tryby.insert(u.tryb);
                    for (auto& b : Sprawdzenie(u, bezFali, samaFala).naruszenia()) {
                        ++ile;
                        // Every violation is counted but only the first 20 are kept, as one broken
                        // rule can fail for thousands of sizes and would flood the report.
                        if (bledy.size() < 20) {
                            bledy.push_back(std::move(b));
                        }
                    }
                }
            }
        }
    }
    std::string lista;
    for (const auto& b : bledy) {
        lista += b + "\n";
    }
    EXPECT_EQ(ile, 0u) << lista;
    // The range really reaches every mode.
    EXPECT_EQ(tryby.size(), 6u);
}

} // namespace
