/*
 * Writes log lines, dropping repeats of a text that come too soon. loguj() asks the limiter first,
 * then hands the line to the installed receiver or, without one, to syslog and standard error;
 * logujf() formats its text and goes the same way. One mutex guards both the receiver and the
 * limiter.
 */
#include "Tandorn/platform/Dziennik.h"

#include "Tandorn/platform/Zegar.h"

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

// Under blokadaOdbiorcy().
OgranicznikPowtorzen& ogranicznik() {
    static OgranicznikPowtorzen o(zegarSystemu());
    return o;
}

} // namespace

OgranicznikPowtorzen::OgranicznikPowtorzen(const Zegar& zegar, double oknoSekund)
    : zegar_(zegar), okno_(oknoSekund) {}

std::optional<QString> OgranicznikPowtorzen::przepusc(const QString& linia) {
    const double teraz = zegar_.monotoniczne();
    const auto it = ostatnie_.find(linia);
    if (it == ostatnie_.end()) {
        // Makes room before the insertion, so the table never holds more than najwiecejTekstow
        // texts.
        przytnij(teraz);
        ostatnie_.insert(linia, Wpis{teraz, 0});
        return linia;
    }
    // The window runs from the last copy let through, not the last one seen, so a steady repeat
    // still gets out. With 5 s and a copy each second from 0, those at 1 to 4 are dropped and the
    // one at 5 carries the count 4.
    if (teraz - it->kiedy < okno_) {
        ++it->pominiete;
        return std::nullopt;
    }
    const int pominiete = it->pominiete;
    *it = Wpis{teraz, 0};
    if (pominiete == 0) {
        return linia;
    }
    return linia + QStringLiteral(" (i %1 takich samych pominiętych)").arg(pominiete);
}

void OgranicznikPowtorzen::przytnij(double teraz) {
    if (ostatnie_.size() < najwiecejTekstow) {
        return;
    }
    // Texts whose window is over and that dropped nothing say nothing more.
    ostatnie_.removeIf([&](const auto& w) {
        return teraz - w.value().kiedy >= okno_ && w.value().pominiete == 0;
    });
    // Still full: the oldest that dropped nothing goes first, one with a count to tell last.
    while (ostatnie_.size() >= najwiecejTekstow) {
        auto ofiara = ostatnie_.begin();
        const auto wczesniej = [](const Wpis& a, const Wpis& b) {
            // A text with nothing dropped, last let through at 9 s, goes before one from 2 s with
            // 3 dropped; age decides only between equals.
            return (a.pominiete == 0) != (b.pominiete == 0) ? a.pominiete == 0 : a.kiedy < b.kiedy;
        };
        for (auto it = ostatnie_.begin(); it != ostatnie_.end(); ++it) {
            if (wczesniej(*it, *ofiara)) {
                ofiara = it;
            }
        }
        ostatnie_.erase(ofiara);
    }
}

void loguj(const QString& tresc) {
    QString linia;
    {
        std::lock_guard lock(blokadaOdbiorcy());
        auto przepuszczona = ogranicznik().przepusc(tresc);
        if (!przepuszczona) {
            return;
        }
        linia = std::move(*przepuszczona);
        // The receiver runs under the lock, which is not recursive, so it must not log or install
        // another receiver itself.
        if (odbiorca()) {
            odbiorca()(linia);
            return;
        }
    }
    // The lock is released by now, so slow output doesn't hold up other threads.
    const QByteArray utf8 = linia.toUtf8();
    syslog(LOG_NOTICE, "%s", utf8.constData());
    std::fprintf(stderr, "%s\n", utf8.constData());
}

void logujf(const char* format, ...) {
    char bufor[1024];
    va_list args;
    va_start(args, format);
    // Longer texts are cut to 1023 bytes plus the terminator.
    std::vsnprintf(bufor, sizeof bufor, format, args);
    va_end(args);
    loguj(QString::fromUtf8(bufor));
}

void ustawOdbiorceDziennika(OdbiorcaDziennika nowy) {
    std::lock_guard lock(blokadaOdbiorcy());
    odbiorca() = std::move(nowy);
    ogranicznik().wyczysc();
}

} // namespace platforma
