#include "Tandorn/platform/Dziennik.h"

#include <syslog.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace platforma {
namespace {

std::mutex& blokadaOdbiorcy() {
    static std::mutex m;
    return m;
}

OdbiorcaDziennika& odbiorca() {
    static OdbiorcaDziennika o;
    return o;
}

} // namespace

void loguj(const QString& linia) {
    {
        std::lock_guard lock(blokadaOdbiorcy());
        if (odbiorca()) {
            odbiorca()(linia);
            return;
        }
    }
    const QByteArray utf8 = linia.toUtf8();
    syslog(LOG_NOTICE, "%s", utf8.constData());
    std::fprintf(stderr, "%s\n", utf8.constData());
}

void logujf(const char* format, ...) {
    char bufor[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(bufor, sizeof bufor, format, args);
    va_end(args);
    loguj(QString::fromUtf8(bufor));
}

void ustawOdbiorceDziennika(OdbiorcaDziennika nowy) {
    std::lock_guard lock(blokadaOdbiorcy());
    odbiorca() = std::move(nowy);
}

} // namespace platforma
