#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

// A small tmpfs mounted on a temporary folder, so a test can fill a real
// filesystem to its last byte or make it read-only. It is mounted in a mount
// namespace of the test program's own: nobody else sees it, and it goes away
// with the program even if the test dies. Needs root (CAP_SYS_ADMIN); blad()
// says why it could not be mounted.
class MalyTmpfs {
public:
    explicit MalyTmpfs(int kilobajty = 64) {
        if (!wlasnaPrzestrzen()) {
            blad_ = QStringLiteral("no private mount namespace: %1").arg(bladSystemu());
            return;
        }
        const QByteArray opcje = "size=" + QByteArray::number(kilobajty) + "k";
        if (::mount("tmpfs", sciezkaC().constData(), "tmpfs", 0, opcje.constData()) != 0) {
            blad_ = QStringLiteral("cannot mount a tmpfs: %1").arg(bladSystemu());
            return;
        }
        zamontowany_ = true;
    }
    ~MalyTmpfs() {
        if (zamontowany_) {
            ::umount2(sciezkaC().constData(), MNT_DETACH);
        }
    }
    MalyTmpfs(const MalyTmpfs&) = delete;
    MalyTmpfs& operator=(const MalyTmpfs&) = delete;

    bool zamontowany() const { return zamontowany_; }
    QString blad() const { return blad_; }
    QString sciezka(const QString& nazwa) const { return katalog_.filePath(nazwa); }

    // Remounts read-only or back writable; false when the kernel refused.
    bool tylkoDoOdczytu(bool tak) {
        unsigned long flagi = MS_REMOUNT;
        if (tak) {
            flagi |= MS_RDONLY;
        }
        return ::mount(nullptr, sciezkaC().constData(), nullptr, flagi, nullptr) == 0;
    }

    // Fills the filesystem to its last byte with one file and gives its path.
    QString wypelnij() {
        const QString plik = sciezka(QStringLiteral("wypelnienie"));
        const int fd =
            ::open(QFile::encodeName(plik).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const QByteArray blok(4096, 'x');
        while (::write(fd, blok.constData(), blok.size()) > 0) {
        }
        while (::write(fd, blok.constData(), 1) > 0) {
        }
        ::close(fd);
        return plik;
    }

private:
    // The first call moves the program into a mount namespace of its own whose
    // mounts do not propagate back.
    static bool wlasnaPrzestrzen() {
        static const bool gotowa =
            ::unshare(CLONE_NEWNS) == 0 &&
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        return gotowa;
    }
    static QString bladSystemu() { return QString::fromLocal8Bit(std::strerror(errno)); }
    QByteArray sciezkaC() const { return QFile::encodeName(katalog_.path()); }

    QTemporaryDir katalog_;
    bool zamontowany_ = false;
    QString blad_;
};
