#pragma once

#include "Tandorn/platform/pulse/PetlaPulse.h"
#include "Tandorn/platform/pulse/Przechwytywanie.h"

#include <QTest>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

// Amplitude of one frequency in mono samples (Goertzel; the median over 50 ms
// windows for longer recordings): for a sine of amplitude a it gives about a.
double amplitudaTonu(const std::vector<float>& probki, double hz, double fs);

// The middle value (0 for none).
double mediana(std::vector<double> v);

// The longest run of silent samples (|x| below 1e-4), in seconds.
double najdluzszaCisza(const std::vector<float>& probki, double fs);

// Whether a process has exactly `ile` playback streams, all playing into
// the sink of that name.
bool wszystkieNa(platforma::pulse::PetlaPulse& petla, qint64 pid, const QString& nazwa,
                 std::size_t ile);

// Records a source (a sink's monitor) on its own connection, for checking
// what a sink really plays.
class Nagrywarka {
public:
    Nagrywarka();
    // Stops the recording before the members its callback writes go.
    ~Nagrywarka();
    bool uruchom(const QString& zrodlo);
    // The mono samples recorded since the last call (and forgets them).
    std::vector<float> zabierz();
    // Waits for the given number of fresh seconds and gives them.
    std::vector<float> nagraj(double sekundy);
    // When the sound crossing `prog` after at least 0.1 s of quiet reached
    // the source (host seconds), for every such onset recorded so far.
    std::vector<double> poczatki(float prog);
    // The longest time (s) between two deliveries of the source since the
    // last call, which starts it again: the server (or the whole machine)
    // delivered nothing for that long.
    double najdluzszaPrzerwa();

private:
    static void naBlok(void* dane, const platforma::pulse::Blok& blok);
    platforma::pulse::PetlaPulse petla_;
    platforma::pulse::Przechwytywanie przechwyt_{petla_};
    std::mutex m_;
    std::vector<float> probki_;
    // Every sample ever recorded, with the capture time of each block's first.
    std::vector<float> wszystkie_;
    std::vector<std::pair<std::size_t, double>> czasy_;
    double ostatniBlok_ = 0;
    double najdluzszaPrzerwa_ = 0;
};

// Every core busy while it lives: one spinning thread per core, at the
// test's own priority (a machine whose user compiles while music plays).
class Obciazenie {
public:
    Obciazenie();
    ~Obciazenie();
    Obciazenie(const Obciazenie&) = delete;
    Obciazenie& operator=(const Obciazenie&) = delete;

private:
    std::atomic<bool> dosc_{false};
    std::vector<std::thread> watki_;
};
