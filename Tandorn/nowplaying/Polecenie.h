#pragma once

// One transport command for a player. Only the payload field its kind names
// is meaningful.
struct Polecenie {
    enum class Rodzaj { pozycja, losowo, powtarzaj, glosnosc, grajPauza, nastepny, poprzedni };

    Rodzaj rodzaj = Rodzaj::grajPauza;
    double sekundy = 0.0; // pozycja: seek to these seconds
    bool wlacz = false;   // losowo, powtarzaj: on or off
    int wartosc = 0;      // glosnosc: the volume (sent clamped to 0...100)

    static Polecenie pozycja(double s) { return {Rodzaj::pozycja, s, false, 0}; }
    static Polecenie losowo(bool b) { return {Rodzaj::losowo, 0.0, b, 0}; }
    static Polecenie powtarzaj(bool b) { return {Rodzaj::powtarzaj, 0.0, b, 0}; }
    static Polecenie glosnosc(int v) { return {Rodzaj::glosnosc, 0.0, false, v}; }
    static Polecenie grajPauza() { return {Rodzaj::grajPauza, 0.0, false, 0}; }
    static Polecenie nastepny() { return {Rodzaj::nastepny, 0.0, false, 0}; }
    static Polecenie poprzedni() { return {Rodzaj::poprzedni, 0.0, false, 0}; }

    bool operator==(const Polecenie&) const = default;
};
