#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <sys/types.h>

// A PulseAudio server of the test's own: a private runtime folder and home
// (no user configuration, no stored stream routes), the native protocol and
// a null sink "proba" at 48 kHz as the default. The test process's
// XDG_RUNTIME_DIR points at it while it lives; it is killed by its pid.
class SerwerDzwiekuTestowy {
public:
    SerwerDzwiekuTestowy();
    ~SerwerDzwiekuTestowy();
    SerwerDzwiekuTestowy(const SerwerDzwiekuTestowy&) = delete;
    SerwerDzwiekuTestowy& operator=(const SerwerDzwiekuTestowy&) = delete;

    // Starts the server and waits until it answers; false (with a reason)
    // when it does not.
    bool uruchom(QString* powod);
    void zabij();
    void wstrzymaj(); // SIGSTOP: the server hangs without going away
    void wznow();     // SIGCONT
    pid_t pid() const { return pid_; }

    // Runs pactl against this server; gives its standard output, or an empty
    // optional when it failed.
    std::optional<QString> pactl(const QStringList& argumenty) const;
    QProcessEnvironment srodowisko() const;

private:
    QTemporaryDir katalog_;
    QString runtime_;
    QString dom_;
    pid_t pid_ = 0;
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
