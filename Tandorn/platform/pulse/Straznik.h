#pragma once

#include <QString>

#include <sys/types.h>

#include <vector>

// This process's side of the guardian of its private sinks (see
// PracaStraznika.h): starts the guardian program with the first private
// sink, keeps its end of the socket pair, and releases it when the sinks
// were given back in order. Should this process die with a sink still
// loaded, the guardian repairs within moments; without a guardian (its
// program missing, or killed too) the next start repairs instead.
// Main thread only.
namespace platforma::pulse {

class Straznik {
public:
    Straznik();
    // Releases a guardian still watching (see zwolnij).
    ~Straznik();
    Straznik(const Straznik&) = delete;
    Straznik& operator=(const Straznik&) = delete;

    // The guardian program beside this process's executable
    // (/proc/self/exe), which is where the build and installs put it.
    static QString programObok();
    // Another program (tests run from their own folder).
    void ustawProgram(QString program) { program_ = std::move(program); }

    // Makes sure a guardian watches: starts one unless one already does.
    // False, with one log line, when it cannot be started.
    bool pilnuj();
    // The private sinks are gone in order: the guardian leaves without
    // touching the server.
    void zwolnij();
    // This process gives its sinks back but cannot tell whether the server
    // did it: the guardian keeps watching until this process ends.
    void zostaw();

    // The running guardian's process id, -1 when none watches.
    pid_t pid() const { return pid_; }

private:
    // Reaps the guardians that have ended (they are this process's children).
    void pochowaj();

    QString program_;
    pid_t pid_ = -1;
    int gniazdo_ = -1;
    std::vector<pid_t> zwolnione_;
};

} // namespace platforma::pulse
