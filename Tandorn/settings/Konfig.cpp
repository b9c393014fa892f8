/*
 * Builds the constant tables of palettes, sizes, drawing options and equalizer presets and hands
 * them out by const reference. Helpers in the unnamed namespace assemble the rows, and the
 * accessors keep the finished tables in statics. Tables are tied together by position and by text:
 * gain i + 1 of a preset belongs to band i of korektorPasma(), and the style names in the option
 * defaults must equal what tekstWartosci() returns, or the lookup in domyslnaDla() misses them.
 */
#include "Tandorn/settings/Konfig.h"

#include <initializer_list>

namespace Konfig {
namespace {

// Colours are written as #RRGGBB: sRGB, each component the byte over 255, alpha 1.
QList<QColor> barwy(std::initializer_list<QRgb> rgb) {
    QList<QColor> wynik;
    for (QRgb k : rgb) {
        // The literals carry no alpha byte, and fromRgb() ignores alpha and makes the colour
        // opaque. With fromRgba() they would all come out fully transparent. 0x3DE0A8 gives red
        // 61, green 224, blue 168.
        wynik.append(QColor::fromRgb(k));
    }
    return wynik;
}

// Default values for the five styles, in the order wave, bars, retro, line, led.
QMap<QString, double> wszystkimStylom(double wave, double bars, double retro, double line,
                                      double led) {
    // All five styles get an entry, so an option built with this map applies to each of them, even
    // where the default is 0.
    return {{QStringLiteral("wave"), wave},
            {QStringLiteral("bars"), bars},
            {QStringLiteral("retro"), retro},
            {QStringLiteral("line"), line},
            {QStringLiteral("led"), led}};
}

// The step is not a rule for stored values: dopuszcza() tests only the range, so 0.55 passes for a
// slider with step 0.1.
OpcjaDostosowania suwak(const char* id, Zakres zakres, double krok, const char* jednostka,
                        QMap<QString, double> domyslne) {
    return {QString::fromLatin1(id),
            RodzajOpcji::suwak,
            zakres,
            krok,
            QString::fromLatin1(jednostka),
            {},
            std::move(domyslne)};
}

// The range and step are fillers here, since dopuszcza() compares with the listed values instead:
// "opadanie" accepts 2.5 although the range ends at 1.
OpcjaDostosowania wybor(const char* id, QList<WartoscOpcji> wartosci,
                        QMap<QString, double> domyslne) {
    return {QString::fromLatin1(id), RodzajOpcji::wybor, Zakres{0, 1}, 1, QString(),
            std::move(wartosci),     std::move(domyslne)};
}

OpcjaDostosowania przelacznik(const char* id, QMap<QString, double> domyslne) {
    return {QString::fromLatin1(id), RodzajOpcji::przelacznik, Zakres{0, 1}, 1, QString(), {},
            std::move(domyslne)};
}

QList<Paleta> zbudujPalety() {
    const auto p = [](const char* id, std::initializer_list<QRgb> rgb, bool dynamiczna = false) {
        // The values follow the field order of Paleta: id, dynamiczna, barwy, wlasna. The last is
        // false throughout this table, as the user's palette lives in paletaWlasna().
        return Paleta{QString::fromLatin1(id), dynamiczna, barwy(rgb), false};
    };
    // Order matters at the top: domyslne() and paletaWybrana() take front(), so another first row
    // would change the palette of everyone with no stored or no known id.
    return {
        p("mint", {0x3DE0A8, 0x28C8E8}),
        p("ice", {0x1A40B3, 0x4DB3FF, 0xEBF7FF}),
        p("graphite", {0x595961, 0xB3B3BD, 0xFAFAFF}),
        p("meter", {0x00C71A, 0xEBD90D, 0xF21F0D}),
        p("fire", {0xB30A0A, 0xFF7300, 0xFFE04D}),
        p("neon", {0x7333F2, 0xF240BF, 0x33D9FF}),
        p("rainbow", {0xF22633, 0xFF9900, 0xFAE61A, 0x33D94D, 0x2699FF, 0x994DF2}),
        p("sunset", {0x4D1A80, 0xE64073, 0xFF9933}),
        p("ocean", {0x082666, 0x008099, 0x66F2E6}),
        p("forest", {0x0D4D26, 0x40A633, 0xBFF24D}),
        p("cyber", {0x00E6FF, 0x8C4DFF, 0xFF1AA6}),
        p("gold", {0x8C4D05, 0xF2A61A, 0xFFEB8C}),
        p("vfd", {0x007366, 0x33F2D9, 0xBFFFF2}),
        // The cover palette: its colours in use come from the cover; these two
        // (the first palette's) stand in until one is loaded.
        p("cover", {0x3DE0A8, 0x28C8E8}, true),
    };
}

QList<OpcjaDostosowania> zbudujDostosowanie() {
    const auto s = [](const char* styl, double v) {
        return std::pair{QString::fromLatin1(styl), v};
    };
    // A style left out is not the same as a default of 0. "szczyty" is 0 for bars and can be
    // switched on there, while for wave, which is missing, ustaw() ignores the call and wartosc()
    // reads 0.
    const auto tylko = [](std::initializer_list<std::pair<QString, double>> pary) {
        return QMap<QString, double>(pary);
    };
    // The ids are also the inner keys of the stored overrides, so renaming one cuts users off from
    // their saved value. Only deviations are stored, so a changed default reaches everyone without
    // an override. Each default must itself pass dopuszcza(), or ustaw() could not return to it.
    return {
        suwak("gestosc", {0.5, 2.0}, 0.1, "%", wszystkimStylom(1, 1, 1, 1, 1)),
        suwak("czulosc", {0.5, 2.0}, 0.1, "%", wszystkimStylom(1, 1, 1, 1, 1)),
        suwak("przerwa", {0, 2.0}, 0.1, "%", tylko({s("bars", 1), s("retro", 1), s("led", 1)})),
        suwak("grubosc", {1, 6}, 0.5, "px", tylko({s("line", 2)})),
        wybor("opadanie",
              {{QStringLiteral("szybkie"), 0.5},
               {QStringLiteral("zwykle"), 1.0},
               {QStringLiteral("wolne"), 2.5}},
              wszystkimStylom(1, 1, 1, 1, 1)),
        wybor("os",
              {{QStringLiteral("srodek"), 0},
               {QStringLiteral("dol"), 1},
               {QStringLiteral("gora"), 2}},
              wszystkimStylom(0, 0, 1, 1, 1)),
        wybor("kierunek", {{QStringLiteral("poziomy"), 0}, {QStringLiteral("pionowy"), 1}},
              wszystkimStylom(0, 0, 1, 0, 1)),
        wybor("zaokraglenie",
              {{QStringLiteral("proste"), 0},
               {QStringLiteral("zaokraglone"), 1},
               {QStringLiteral("okragle"), 2}},
              tylko({s("bars", 1), s("led", 0)})),
        przelacznik("szczyty", tylko({s("bars", 0), s("retro", 1), s("led", 1)})),
        przelacznik("wypelnienie", tylko({s("line", 1)})),
        przelacznik("obrys", tylko({s("wave", 1)})),
        przelacznik("poswiata", wszystkimStylom(0, 0, 0, 0, 0)),
    };
}

// Each row needs eleven gains within -12...12, because loading rejects any other stored list. In
// "bas", -5 is the preamp, 7 the gain at 60 Hz and 6 the gain at 170 Hz.
QList<UstawienieKorektora> zbudujKorektorUstawienia() {
    const auto u = [](const char* id, QList<double> db) {
        return UstawienieKorektora{QString::fromLatin1(id), std::move(db)};
    };
    // Preamp first, then the bands of korektorPasma() in order.
    return {
        u("plasko", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        u("bas", {-5, 7, 6, 4, 2, 0, -1, -2, -2, -2, -2}),
        u("bas-soprany", {-5, 5, 3.5, 0, -4.5, -3, 1, 5, 7, 7.5, 7.5}),
        u("soprany", {-6, -4, -4, -3, -1, 1, 4, 7, 8, 8, 8.5}),
        u("rock", {-4, 5, 3, -3, -5, -2, 2.5, 5.5, 7, 7, 7}),
        u("pop", {-3, -1, 3, 4.5, 5, 3.5, 0, -1.5, -1.5, -1, -1}),
        u("dance", {-3, 6, 4.5, 1.5, 0, 0, -3.5, -4.5, -4.5, 0, 0}),
        u("impreza", {-3, 4.5, 4.5, 0, 0, 0, 0, 0, 0, 4.5, 4.5}),
        u("wokal", {-2, -2, -3, -2, 1, 4, 4, 2.5, 0, -1, -1}),
        u("na-zywo", {-2, -3, 0, 2.5, 3.5, 3.5, 3.5, 2.5, 1.5, 1.5, 1.5}),
        u("klasyczna", {0, 0, 0, 0, 0, 0, 0, -4.5, -4.5, -4.5, -6}),
        u("elektronika", {-6, 3, 7, 3.5, -2, -1.5, 1, 3, 6, 8, 9}),
    };
}

} // namespace

// Function-local statics: built on first use, once, even from two threads.
const QList<Paleta>& palety() {
    static const QList<Paleta> tabela = zbudujPalety();
    return tabela;
}

const Paleta& paletaWlasna() {
    // These colours are only the starting point: domyslne() converts them to the triples of
    // barwyWlasne, and barwyWlasneKolory() reads those from then on.
    static const Paleta paleta{QStringLiteral("custom"), false,
                               barwy({0x2B59FF, 0xB44DFF, 0xFF4FA0}), true};
    return paleta;
}

const QList<Rozmiar>& rozmiary() {
    static const QList<Rozmiar> tabela{
        {QStringLiteral("mini"), 420, 120},     {QStringLiteral("standard"), 520, 180},
        {QStringLiteral("large"), 680, 300},    {QStringLiteral("full"), 1000, 520},
        {QStringLiteral("vertical"), 440, 680},
    };
    return tabela;
}

const QList<OpcjaDostosowania>& dostosowanie() {
    static const QList<OpcjaDostosowania> tabela = zbudujDostosowanie();
    return tabela;
}

const OpcjaDostosowania* opcja(const QString& id) {
    // The list is const, so the loop does not detach it and the returned address is that of the
    // table's own element. The caller must not delete it.
    for (const OpcjaDostosowania& o : dostosowanie()) {
        if (o.id == id) {
            return &o;
        }
    }
    return nullptr;
}

// "wlasne" has no row here, so a check of a stored preset id has to accept it separately.
const QList<UstawienieKorektora>& korektorUstawienia() {
    static const QList<UstawienieKorektora> tabela = zbudujKorektorUstawienia();
    return tabela;
}

const QList<double>& korektorPasma() {
    // Adding or removing a band also means changing every preset row and the count of eleven that
    // loading expects.
    static const QList<double> tabela{60, 170, 310, 600, 1000, 3000, 6000, 12000, 14000, 16000};
    return tabela;
}

} // namespace Konfig
