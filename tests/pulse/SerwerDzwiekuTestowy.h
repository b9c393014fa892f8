#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>
#include <vector>

// A sound server of the test's own, speaking the pulse protocol on a private
// runtime folder: no user configuration, no stored stream routes, no sound
// card, and a null sink "proba" at 48 kHz as the default. Which server runs
// is chosen by TANDORN_TEST_SERWER_DZWIEKU: "pulseaudio" (the default) or
// "pipewire" (pipewire, wireplumber and pipewire-pulse). The test process's
// XDG_RUNTIME_DIR points at it while it lives. Its processes are children of
// the test program: they are killed by their pids and end with the program.
class SerwerDzwiekuTestowy {
public:
    enum class Rodzaj { PulseAudio, PipeWire };

    SerwerDzwiekuTestowy();
    ~SerwerDzwiekuTestowy();
    SerwerDzwiekuTestowy(const SerwerDzwiekuTestowy&) = delete;
    SerwerDzwiekuTestowy& operator=(const SerwerDzwiekuTestowy&) = delete;

    // The kind chosen for this run (PulseAudio when the variable names none
    // it knows; uruchom() then fails and says so).
    Rodzaj rodzaj() const { return rodzaj_; }
    bool pipeWire() const { return rodzaj_ == Rodzaj::PipeWire; }

    // Starts the server and waits until it answers with "proba" as its
    // default sink; false (with a reason) when it does not.
    bool uruchom(QString* powod);
    void zabij();     // SIGKILL: the server goes away at once
    void wstrzymaj(); // SIGSTOP: the server hangs without going away
    void wznow();     // SIGCONT
    // The process that speaks the pulse protocol (0 when none runs).
    pid_t pid() const;

    // Runs pactl against this server; gives its standard output, or an empty
    // optional when it failed.
    std::optional<QString> pactl(const QStringList& argumenty) const;
    // Moves a sink input with pactl until the server shows it moved (PipeWire
    // may drop a move asked by a client that leaves right after the answer).
    bool przeniesWejscie(uint32_t wejscie, const QString& odbiornik) const;
    // The environment of the test's clients (players, pactl).
    QProcessEnvironment srodowisko() const;

private:
    QProcessEnvironment srodowiskoSerwera() const;
    bool uruchomPulseAudio(QString* powod);
    bool uruchomPipeWire(QString* powod);
    // Starts one server program in the background, its output in a log file.
    QProcess* startuj(const QString& program, const QStringList& argumenty);
    bool czekaj(const std::function<bool()>& warunek, int ms) const;
    QString dziennik() const; // the end of the servers' logs, for a reason

    QTemporaryDir katalog_;
    QString runtime_;
    QString dom_;
    Rodzaj rodzaj_ = Rodzaj::PulseAudio;
    bool znanyRodzaj_ = true;
    int uruchomienia_ = 0;
    // In start order; the last one speaks the pulse protocol.
    std::vector<std::unique_ptr<QProcess>> procesy_;
    QByteArray poprzedniRuntime_;
};

// A stand-in player process (tests/pulse/gracz) playing a sine.
class GraczTestowy {
public:
    GraczTestowy(const SerwerDzwiekuTestowy& serwer, const QString& nazwa, double hz,
                 double amplituda);
    ~GraczTestowy();
    // Waits until its first stream exists on the server.
    bool czekajNaStrumien(int ktory = 1);
    void otworzKolejnyStrumien();
    qint64 pid() const { return proces_.processId(); }

private:
    QProcess proces_;
    QByteArray wyjscie_;
};
