#include "SerwerDzwiekuTestowy.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>
#include <optional>

namespace {

// A killed daemon is not our child; until whoever adopted it reaps it, it
// lingers as a zombie, which counts as gone.
bool zyje(pid_t pid) {
    if (pid <= 0 || kill(pid, 0) != 0) {
        return false;
    }
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray linia = stat.readAll();
    const int nawias = linia.lastIndexOf(')');
    return nawias < 0 || linia.mid(nawias + 2, 1) != "Z";
}

} // namespace

SerwerDzwiekuTestowy::SerwerDzwiekuTestowy()
    : runtime_(katalog_.filePath(QStringLiteral("run"))),
      dom_(katalog_.filePath(QStringLiteral("home"))) {
    QDir().mkpath(runtime_);
    QDir().mkpath(dom_);
    QFile::setPermissions(runtime_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    poprzedniRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    // Every libpulse client of this process (and its children) finds this server.
    qputenv("XDG_RUNTIME_DIR", runtime_.toUtf8());
    qunsetenv("PULSE_SERVER");
}

SerwerDzwiekuTestowy::~SerwerDzwiekuTestowy() {
    zabij();
    qputenv("XDG_RUNTIME_DIR", poprzedniRuntime_);
}

QProcessEnvironment SerwerDzwiekuTestowy::srodowisko() const {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_);
    env.insert(QStringLiteral("HOME"), dom_);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dom_ + QStringLiteral("/.config"));
    env.remove(QStringLiteral("PULSE_SERVER"));
    return env;
}

bool SerwerDzwiekuTestowy::uruchom(QString* powod) {
    const QString plik = katalog_.filePath(QStringLiteral("serwer.pa"));
    QFile f(plik);
    if (!f.open(QIODevice::WriteOnly)) {
        *powod = QStringLiteral("cannot write ") + plik;
        return false;
    }
    f.write("load-module module-native-protocol-unix\n"
            "load-module module-null-sink sink_name=proba rate=48000 "
            "sink_properties=device.description=Proba\n"
            "set-default-sink proba\n");
    f.close();

    // A server killed before may still linger unreaped; its pid file would
    // make the new one think it already runs.
    QFile::remove(runtime_ + QStringLiteral("/pulse/pid"));
    QProcess p;
    p.setProcessEnvironment(srodowisko());
    // As root the server warns but runs in user mode; --disallow-exit keeps
    // clients from shutting it down, --exit-idle-time=-1 keeps it up idle.
    p.start(QStringLiteral("pulseaudio"),
            {QStringLiteral("-n"), QStringLiteral("-F"), plik, QStringLiteral("--daemonize=yes"),
             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--system=no"),
             QStringLiteral("--disallow-exit"), QStringLiteral("--realtime=no"),
             QStringLiteral("--high-priority=no"), QStringLiteral("--log-target=stderr")});
    if (!p.waitForFinished(10000) || p.exitCode() != 0) {
        *powod = QStringLiteral("pulseaudio did not start: ") +
                 QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    QFile pidPlik(runtime_ + QStringLiteral("/pulse/pid"));
    if (!pidPlik.open(QIODevice::ReadOnly)) {
        *powod = QStringLiteral("no pid file");
        return false;
    }
    pid_ = static_cast<pid_t>(pidPlik.readAll().trimmed().toLongLong());
    const QDeadlineTimer limit(5000);
    while (!limit.hasExpired()) {
        if (pactl({QStringLiteral("info")})) {
            return true;
        }
        QThread::msleep(50);
    }
    *powod = QStringLiteral("pulseaudio does not answer");
    return false;
}

void SerwerDzwiekuTestowy::zabij() {
    if (!zyje(pid_)) {
        pid_ = 0;
        return;
    }
    kill(pid_, SIGKILL);
    const QDeadlineTimer limit(3000);
    while (zyje(pid_) && !limit.hasExpired()) {
        QThread::msleep(10);
    }
    pid_ = 0;
}

void SerwerDzwiekuTestowy::wstrzymaj() {
    if (zyje(pid_)) {
        kill(pid_, SIGSTOP);
    }
}

void SerwerDzwiekuTestowy::wznow() {
    if (zyje(pid_)) {
        kill(pid_, SIGCONT);
    }
}

std::optional<QString> SerwerDzwiekuTestowy::pactl(const QStringList& argumenty) const {
    QProcess p;
    p.setProcessEnvironment(srodowisko());
    p.start(QStringLiteral("pactl"), argumenty);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

GraczTestowy::GraczTestowy(const SerwerDzwiekuTestowy& serwer, const QString& nazwa, double hz,
                           double amplituda) {
    proces_.setProcessEnvironment(serwer.srodowisko());
    proces_.start(QStringLiteral(TANDORN_GRACZ_TESTOWY),
                  {nazwa, QString::number(hz), QString::number(amplituda)});
    proces_.waitForStarted(5000);
}

GraczTestowy::~GraczTestowy() {
    proces_.kill();
    proces_.waitForFinished(3000);
}

bool GraczTestowy::czekajNaStrumien(int ktory) {
    const QByteArray znak = "stream " + QByteArray::number(ktory);
    const QDeadlineTimer limit(5000);
    while (!wyjscie_.contains(znak) && !limit.hasExpired()) {
        proces_.waitForReadyRead(100);
        wyjscie_ += proces_.readAllStandardOutput();
    }
    return wyjscie_.contains(znak);
}

void GraczTestowy::otworzKolejnyStrumien() {
    proces_.write("+\n");
    proces_.waitForBytesWritten(1000);
}
