#include "Tandorn/platform/mpris/PlikOkladki.h"

#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platforma::mpris {

namespace {

std::optional<QString> sciezkaLokalna(const QString& adres) {
    const QUrl url(adres);
    if (!url.isValid() || url.scheme() != QLatin1String("file")) {
        return std::nullopt;
    }
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    if (url.hasQuery() || url.hasFragment()) {
        return std::nullopt;
    }
    const QString sciezka = url.path(QUrl::FullyDecoded);
    if (!sciezka.startsWith(QLatin1Char('/')) || sciezka.contains(QChar(0))) {
        return std::nullopt;
    }
    return sciezka;
}

// An open file descriptor, closed on every way out.
struct UchwytPliku {
    int fd;
    ~UchwytPliku() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

// The bytes of an open regular file of at most `limit` bytes.
std::optional<QByteArray> przeczytaj(int fd, const struct stat& st, qint64 limit) {
    // Read to the end, but never more than one byte past the cap, so a file
    // that grew since fstat is refused rather than read without bound.
    QByteArray dane;
    qsizetype przeczytane = 0;
    for (;;) {
        if (przeczytane == dane.size()) {
            const qint64 nowy =
                std::min<qint64>(std::max<qint64>(dane.size() * 2, st.st_size + 1), limit + 1);
            if (nowy <= dane.size()) {
                return std::nullopt;
            }
            dane.resize(static_cast<qsizetype>(nowy));
        }
        const ssize_t n =
            ::read(fd, dane.data() + przeczytane, static_cast<size_t>(dane.size() - przeczytane));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        przeczytane += n;
    }
    dane.resize(przeczytane);
    return dane;
}

// File times move in steps of a clock tick: a file written during the last
// second may be written again with the same times, so it is not remembered.
bool ustalony(const struct stat& st) {
    const auto zmiana = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(st.st_mtim.tv_sec) +
            std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    return std::chrono::system_clock::now() - zmiana > std::chrono::seconds(1);
}

bool tenSamPlik(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// Opens the file of a cover address and checks it is a regular file within
// the cap; `fd` is -1 when it is not one.
struct OtwartaOkladka {
    UchwytPliku plik{-1};
    struct stat st {};
};

void otworz(const QString& adres, qint64 limit, OtwartaOkladka& wynik) {
    const auto sciezka = sciezkaLokalna(adres);
    if (!sciezka) {
        return;
    }
    // O_NOFOLLOW: a link planted in place of the file is refused; O_NONBLOCK:
    // opening a FIFO or a device must not hang the script thread.
    wynik.plik.fd = ::open(QFile::encodeName(*sciezka).constData(),
                           O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (wynik.plik.fd < 0) {
        return;
    }
    if (::fstat(wynik.plik.fd, &wynik.st) != 0 || !S_ISREG(wynik.st.st_mode) ||
        wynik.st.st_size > limit) {
        ::close(wynik.plik.fd);
        wynik.plik.fd = -1;
    }
}

} // namespace

std::optional<QByteArray> OstatniaOkladka::wczytaj(const QString& adres, qint64 limit) {
    OtwartaOkladka o;
    otworz(adres, limit, o);
    if (o.plik.fd < 0) {
        return std::nullopt;
    }
    if (adres == adres_ && tenSamPlik(o.st, plik_)) {
        return dane_;
    }
    auto dane = przeczytaj(o.plik.fd, o.st, limit);
    if (dane && ustalony(o.st)) {
        adres_ = adres;
        plik_ = o.st;
        dane_ = *dane;
    } else {
        adres_.clear();
        dane_.clear();
    }
    return dane;
}

std::optional<QByteArray> wczytajOkladke(const QString& adres, qint64 limit) {
    OtwartaOkladka o;
    otworz(adres, limit, o);
    if (o.plik.fd < 0) {
        return std::nullopt;
    }
    return przeczytaj(o.plik.fd, o.st, limit);
}

} // namespace platforma::mpris
