#include "Tandorn/platform/pulse/Straznik.h"

#include "Tandorn/platform/Dziennik.h"
#include "Tandorn/platform/pulse/PracaStraznika.h"
#include "Tandorn/platform/pulse/ZapytaniaPulse.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platforma::pulse {
namespace {

constexpr const char* kNazwaProgramu = "tandorn-straznik";

// Starts the guardian with `gniazdo` as its standard input, in a session of
// its own (a terminal's Ctrl-C to this process's group does not reach it),
// with default signal dispositions and nothing on its standard output.
// Gives 0 or an errno value.
int uruchom(const QByteArray& program, int gniazdo, pid_t* pid) {
    const QByteArray wlasciciel = QByteArray::number(static_cast<qlonglong>(getpid()));
    const QByteArray start = QByteArray::number(static_cast<qlonglong>(startProcesu(getpid())));
    char* argumenty[] = {const_cast<char*>(kNazwaProgramu), const_cast<char*>(wlasciciel.data()),
                         const_cast<char*>(start.data()), nullptr};
    posix_spawn_file_actions_t akcje;
    posix_spawnattr_t atrybuty;
    posix_spawn_file_actions_init(&akcje);
    posix_spawnattr_init(&atrybuty);
    posix_spawn_file_actions_adddup2(&akcje, gniazdo, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&akcje, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    sigset_t sygnaly;
    sigemptyset(&sygnaly);
    posix_spawnattr_setsigmask(&atrybuty, &sygnaly);
    sigfillset(&sygnaly);
    posix_spawnattr_setsigdefault(&atrybuty, &sygnaly);
    posix_spawnattr_setflags(&atrybuty,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const int blad = posix_spawn(pid, program.constData(), &akcje, &atrybuty, argumenty, environ);
    posix_spawnattr_destroy(&atrybuty);
    posix_spawn_file_actions_destroy(&akcje);
    return blad;
}

// The guardian never writes: its end readable means it has closed, that is
// ended. (Its exit status may be gone already: a parent that ignores
// SIGCHLD leaves none.)
bool zakonczonyStraznik(int gniazdo) {
    pollfd p{gniazdo, POLLIN, 0};
    return poll(&p, 1, 0) != 0;
}

} // namespace

Straznik::Straznik() : program_(programObok()) {}

Straznik::~Straznik() {
    zwolnij();
}

QString Straznik::programObok() {
    const QString wlasny = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (wlasny.isEmpty()) {
        return {};
    }
    return QFileInfo(wlasny).absolutePath() + QLatin1Char('/') + QLatin1String(kNazwaProgramu);
}

bool Straznik::pilnuj() {
    pochowaj();
    if (gniazdo_ >= 0) {
        if (!zakonczonyStraznik(gniazdo_)) {
            return true;
        }
        // It was killed: a new one takes over.
        close(gniazdo_);
        gniazdo_ = -1;
        zwolnione_.push_back(pid_);
        pid_ = -1;
        pochowaj();
    }
    int para[2];
    // Close-on-exec: no program this process starts later holds the owner's
    // end, or the guardian would not see this process end.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, para) != 0) {
        logujf("Tandorn: nie uruchomiono strażnika wyjść (%s)", std::strerror(errno));
        return false;
    }
    pid_t pid = -1;
    const int blad = program_.isEmpty() ? ENOENT : uruchom(program_.toLocal8Bit(), para[1], &pid);
    close(para[1]);
    if (blad != 0) {
        close(para[0]);
        logujf("Tandorn: nie uruchomiono strażnika wyjść %s (%s)",
               program_.toLocal8Bit().constData(), std::strerror(blad));
        return false;
    }
    gniazdo_ = para[0];
    pid_ = pid;
    return true;
}

void Straznik::zwolnij() {
    if (gniazdo_ >= 0) {
        // MSG_NOSIGNAL: a guardian that is gone must not take this process
        // with it through SIGPIPE.
        send(gniazdo_, &kZwolnienieStraznika, 1, MSG_NOSIGNAL);
        close(gniazdo_);
        gniazdo_ = -1;
        zwolnione_.push_back(pid_);
        pid_ = -1;
    }
    pochowaj();
}

void Straznik::zostaw() {
    // The descriptor stays open on purpose: it closes when this process
    // ends, and that is the guardian's signal.
    gniazdo_ = -1;
    pid_ = -1;
}

void Straznik::pochowaj() {
    std::erase_if(zwolnione_, [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; });
}

} // namespace platforma::pulse
