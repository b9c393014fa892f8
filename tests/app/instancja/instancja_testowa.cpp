#include "Tandorn/app/JednaInstancja.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <thread>

// A process that starts under the one-instance rule as the application does
// and says on standard output what happened: "pierwsza" (it owns the
// session; then "reopen" for every hand-over it serves) or "koniec <status>"
// (it ends at once with that status).
//
// With the argument "--rozbiorka <ms>" a first process ends its loop at once,
// says "rozbiorka" and then spends <ms> in a teardown that answers nothing
// while it still holds the name, as the application does while it gives
// back the sound and joins its threads.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argumenty = QCoreApplication::arguments();
    const qsizetype i = argumenty.indexOf(QStringLiteral("--rozbiorka"));
    const int rozbiorkaMs = i >= 0 && i + 1 < argumenty.size() ? argumenty.at(i + 1).toInt() : -1;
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
    if (rozbiorkaMs >= 0) {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    }
    const int status = QCoreApplication::exec();
    if (rozbiorkaMs >= 0) {
        std::printf("rozbiorka\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(rozbiorkaMs));
    }
    return status;
}
