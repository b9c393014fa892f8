#include "Tandorn/platform/mpris/PlikOkladki.h"

#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cerrno>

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

} // namespace

std::optional<QByteArray> wczytajOkladke(const QString& adres, qint64 limit) {
    const auto sciezka = sciezkaLokalna(adres);
    if (!sciezka) {
        return std::nullopt;
    }
    // O_NOFOLLOW: a link planted in place of the file is refused; O_NONBLOCK:
    // opening a FIFO or a device must not hang the script thread.
    const UchwytPliku plik{::open(QFile::encodeName(*sciezka).constData(),
                                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (plik.fd < 0) {
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(plik.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit) {
        return std::nullopt;
    }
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
        const ssize_t n = ::read(plik.fd, dane.data() + przeczytane,
                                 static_cast<size_t>(dane.size() - przeczytane));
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

} // namespace platforma::mpris
