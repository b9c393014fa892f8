/*
 * Writes a file by filling a temporary neighbour and renaming it over the target. The order
 * carries the guarantee: permissions, contents, fsync and close come before the rename, and the
 * folder is synced after it. The helpers report failure through errno, which the main function
 * pairs with the name of the step. Once the temporary file exists, each failing step leaves
 * through one cleanup lambda.
 */
#include "Tandorn/platform/ZapisAtomowy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platforma {
namespace {

// A fresh name beside the target: the target's name, a dot and six random
// letters or digits.
QByteArray nazwaTymczasowa(const QByteArray& cel) {
    static constexpr char kZnaki[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray nazwa = cel + '.';
    for (int i = 0; i < 6; ++i) {
        // The size less one leaves out the closing zero byte, so the index runs from 0 to 61 over
        // the 62 characters.
        nazwa += kZnaki[QRandomGenerator::global()->bounded(int(sizeof(kZnaki) - 1))];
    }
    return nazwa;
}

// Opens a new temporary file beside the target (never an existing one).
int otworzTymczasowy(const QByteArray& cel, QByteArray& nazwa) {
    for (int proba = 0; proba < 100; ++proba) {
        nazwa = nazwaTymczasowa(cel);
        const int fd = ::open(nazwa.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name collision is worth another try, up to 100 names; any other error, such as a
        // missing folder, goes straight to the caller.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

bool zapiszWszystko(int fd, const QByteArray& tresc) {
    const char* dane = tresc.constData();
    qsizetype zostalo = tresc.size();
    while (zostalo > 0) {
        // A write may take fewer bytes than asked, so the loop moves on by what was accepted: 10
        // bytes with 4 taken leaves 6 for the next round.
        const ssize_t n = ::write(fd, dane, static_cast<size_t>(zostalo));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            // A zero result sets no errno, so one is supplied here for the caller to report.
            errno = EIO;
            return false;
        }
        dane += n;
        zostalo -= n;
    }
    return true;
}

// Makes the rename itself durable. Some filesystems cannot sync a folder;
// the file's own contents are already synced, so this is best effort.
void synchronizujKatalog(const QByteArray& cel) {
    const QByteArray katalog = QFile::encodeName(QFileInfo(QFile::decodeName(cel)).absolutePath());
    const int fd = ::open(katalog.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString BladZapisu::opis() const {
    return krok + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(kod));
}

std::optional<BladZapisu> zapiszAtomowo(const QString& sciezka, const QByteArray& tresc) {
    const QFileInfo info(sciezka);
    // Renaming over the link's own path would replace the link with a regular file, so the path it
    // points to is used from here on.
    const QString docelowa = info.isSymLink() ? info.symLinkTarget() : sciezka;
    // The result is not checked here, because a folder that could not be made shows up when the
    // temporary file is opened.
    QDir().mkpath(QFileInfo(docelowa).absolutePath());
    const QByteArray cel = QFile::encodeName(docelowa);

    struct stat stary {};
    const bool istnieje = ::stat(cel.constData(), &stary) == 0;
    // Rename needs write permission on the folder, not on the file, so without this test a
    // read-only file would be replaced.
    if (istnieje && ::access(cel.constData(), W_OK) != 0) {
        return BladZapisu{QStringLiteral("dostęp"), errno};
    }

    QByteArray tymczasowy;
    const int fd = otworzTymczasowy(cel, tymczasowy);
    if (fd < 0) {
        return BladZapisu{QStringLiteral("otwarcie"), errno};
    }
    auto porzuc = [&](const QString& krok, bool otwarty) {
        // The error number is saved first, since close and unlink may overwrite it.
        const int kod = errno;
        if (otwarty) {
            ::close(fd);
        }
        ::unlink(tymczasowy.constData());
        return BladZapisu{krok, kod};
    };
    // The mask drops the file type bits and keeps the permissions: 0100644 becomes 0644.
    if (istnieje && ::fchmod(fd, stary.st_mode & 07777) != 0) {
        return porzuc(QStringLiteral("uprawnienia"), true);
    }
    if (!zapiszWszystko(fd, tresc)) {
        return porzuc(QStringLiteral("zapis"), true);
    }
    // Contents must reach the disk before the new name does, or a crash could leave the target
    // name on an incomplete file.
    if (::fsync(fd) != 0) {
        return porzuc(QStringLiteral("synchronizacja"), true);
    }
    if (::close(fd) != 0) {
        // The descriptor is not closed a second time after a failed close, as its number may
        // already belong to another file.
        return porzuc(QStringLiteral("zamknięcie"), false);
    }
    if (::rename(tymczasowy.constData(), cel.constData()) != 0) {
        return porzuc(QStringLiteral("zamiana"), false);
    }
    synchronizujKatalog(cel);
    return std::nullopt;
}

} // namespace platforma
