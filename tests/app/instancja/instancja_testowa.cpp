#include "Tandorn/app/JednaInstancja.h"

#include <QCoreApplication>

#include <cstdio>

// A process that starts under the one-instance rule as the application does
// and says on standard output what happened: "pierwsza" (it owns the
// session; then "reopen" for every hand-over it serves) or "koniec <status>"
// (it ends at once with that status).
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    JednaInstancja instancja;
    if (const auto status = jednaNaSesje(instancja)) {
        std::printf("koniec %d\n", *status);
        return *status;
    }
    std::printf("pierwsza\n");
    std::fflush(stdout);
    instancja.naPonowneOtwarcie = [] {
        std::printf("reopen\n");
        std::fflush(stdout);
    };
    return QCoreApplication::exec();
}
