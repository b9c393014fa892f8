// tandorn-straznik <owner pid> <owner start time>: the guardian of a running
// Tandorn's private sinks (see PracaStraznika.h). Its standard input is its
// end of the owner's socket pair; the owner starts it with fixed arguments.
#include "Tandorn/platform/pulse/PracaStraznika.h"

#include <QCoreApplication>

#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace {

bool liczba(const char* tekst, int64_t* wynik) {
    const char* koniec = tekst + std::strlen(tekst);
    const auto [gdzie, blad] = std::from_chars(tekst, koniec, *wynik);
    return blad == std::errc{} && gdzie == koniec && koniec != tekst && *wynik >= 0;
}

} // namespace

int main(int argc, char** argv) {
    int64_t pid = 0;
    int64_t start = 0;
    if (argc != 3 || !liczba(argv[1], &pid) || !liczba(argv[2], &start) || pid == 0) {
        return 2;
    }
    // Nothing of the owner's stays open here but the socket, and no folder
    // is kept busy.
    close_range(3, ~0U, 0);
    if (chdir("/") != 0) {
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    using platforma::pulse::KoniecCzuwania;
    if (platforma::pulse::czuwaj(STDIN_FILENO) == KoniecCzuwania::zwolniony) {
        return 0;
    }
    QCoreApplication aplikacja(argc, argv);
    return platforma::pulse::sprzatajPoWlascicielu(pid, start) < 0 ? 1 : 0;
}
