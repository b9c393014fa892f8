/*
 * Carries a signal out of handler context into the Qt event loop. naSygnal marks the signal
 * pending in gCzeka and writes its number as one byte to the pipe; the notifier then wakes
 * odczytaj, which clears the mark and calls reakcja_. A handler gets no object pointer, so the
 * state it needs sits in globals.
 */
#include "Tandorn/platform/SygnalyZakonczenia.h"

#include <array>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace platforma {
namespace {

constexpr std::array<int, 3> kSygnaly{SIGTERM, SIGINT, SIGHUP};

// Read by the handler: only async-signal-safe state.
std::atomic<int> gRura{-1};
std::array<std::atomic<bool>, 3> gCzeka{};
std::array<struct sigaction, 3> gPoprzednie{};
struct sigaction gPoprzedniXfsz {};

int indeks(int sygnal) {
    for (std::size_t i = 0; i < kSygnaly.size(); ++i) {
        if (kSygnaly[i] == sygnal) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

extern "C" void naSygnal(int sygnal) {
    const int i = indeks(sygnal);
    if (i < 0) {
        return;
    }
    if (gCzeka[static_cast<std::size_t>(i)].exchange(true)) {
        // Asked twice without an answer: end the default way.
        ::signal(sygnal, SIG_DFL);
        ::raise(sygnal);
        // The raised signal stays blocked while its own handler runs, so the default action
        // strikes after this return.
        return;
    }
    const int zapis = gRura.load();
    if (zapis >= 0) {
        const auto bajt = static_cast<unsigned char>(sygnal);
        [[maybe_unused]] const ssize_t n = ::write(zapis, &bajt, 1);
    }
}

} // namespace

SygnalyZakonczenia::SygnalyZakonczenia(std::function<void(int)> reakcja)
    : reakcja_(std::move(reakcja)) {
    // Non-blocking, so a full pipe cannot stall the handler and odczytaj's loop ends once the pipe
    // is empty.
    if (::pipe2(rura_, O_CLOEXEC | O_NONBLOCK) != 0) {
        rura_[0] = rura_[1] = -1;
        return;
    }
    // Published before the handlers go in, so the first signal already finds the pipe.
    gRura.store(rura_[1]);
    czytnik_ = std::make_unique<QSocketNotifier>(rura_[0], QSocketNotifier::Read);
    QObject::connect(czytnik_.get(), &QSocketNotifier::activated, czytnik_.get(),
                     [this] { odczytaj(); });
    struct sigaction sa {};
    sa.sa_handler = naSygnal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSygnaly.size(); ++i) {
        gCzeka[i].store(false);
        ::sigaction(kSygnaly[i], &sa, &gPoprzednie[i]);
    }
    struct sigaction ignoruj {};
    ignoruj.sa_handler = SIG_IGN;
    sigemptyset(&ignoruj.sa_mask);
    ::sigaction(SIGXFSZ, &ignoruj, &gPoprzedniXfsz);
}

SygnalyZakonczenia::~SygnalyZakonczenia() {
    if (!czytnik_) {
        return;
    }
    // Handlers go back before the pipe closes, or a late signal could write to a reused
    // descriptor.
    for (std::size_t i = 0; i < kSygnaly.size(); ++i) {
        ::sigaction(kSygnaly[i], &gPoprzednie[i], nullptr);
    }
    ::sigaction(SIGXFSZ, &gPoprzedniXfsz, nullptr);
    gRura.store(-1);
    czytnik_.reset();
    ::close(rura_[0]);
    ::close(rura_[1]);
}

void SygnalyZakonczenia::odczytaj() {
    unsigned char bajt = 0;
    while (::read(rura_[0], &bajt, 1) == 1) {
        const int sygnal = bajt;
        const int i = indeks(sygnal);
        if (i >= 0) {
            // Cleared before reakcja_ runs, so a repeat during the call is queued instead of
            // ending the process.
            gCzeka[static_cast<std::size_t>(i)].store(false);
        }
        if (reakcja_) {
            reakcja_(sygnal);
        }
    }
}

} // namespace platforma
