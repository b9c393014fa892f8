#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>

// Turns SIGTERM, SIGINT and SIGHUP into a call on the main thread, so a
// session ending or a `kill` lets the application write its settings and quit
// in order instead of dying mid-change. The signal handler only writes a byte
// to a pipe; the main thread's event loop reads it and runs `reakcja`. A
// second signal of the same kind while the first is still unanswered ends the
// process the default way (a hung application can still be stopped).
//
// SIGXFSZ, which would end the process when a write passes the file size
// limit (RLIMIT_FSIZE), is ignored meanwhile: the write then fails with EFBIG
// and the writer keeps what it had, as after a full disk.
//
// Signal dispositions are process-wide: make at most one, on the main thread
// (the composition root does); its destructor restores the previous ones.
namespace platforma {

class SygnalyZakonczenia {
public:
    explicit SygnalyZakonczenia(std::function<void(int sygnal)> reakcja);
    ~SygnalyZakonczenia();
    SygnalyZakonczenia(const SygnalyZakonczenia&) = delete;
    SygnalyZakonczenia& operator=(const SygnalyZakonczenia&) = delete;

    // The handlers are in place (a pipe could be made).
    bool dziala() const { return czytnik_ != nullptr; }

private:
    void odczytaj();

    std::function<void(int)> reakcja_;
    int rura_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> czytnik_;
};

} // namespace platforma
