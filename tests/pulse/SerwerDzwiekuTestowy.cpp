#include "SerwerDzwiekuTestowy.h"

#include "tests/support/KoniecZRodzicem.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>

#include <csignal>
#include <optional>

namespace {

const QString nazwaZmiennej = QStringLiteral("TANDORN_TEST_SERWER_DZWIEKU");

// WirePlumber without a desktop session: no session bus to ask the portal,
// no sound cards, cameras or Bluetooth of the machine, and no remembered
// stream targets (every test starts from the server's own defaults). Files
// sort before the stock 90-enable-all.lua, which reads these settings.
constexpr const char* kWirePlumberGlowny =
    R"(default_access.properties["enable-flatpak-portal"] = false
alsa_monitor.enabled = false
v4l2_monitor.enabled = false
libcamera_monitor.enabled = false
stream_defaults.properties["restore-props"] = false
stream_defaults.properties["restore-target"] = false
)";
constexpr const char* kWirePlumberBluetooth = "bluez_monitor.enabled = false\n";

bool zapisz(const QString& sciezka, const QByteArray& tresc) {
    QDir().mkpath(QFileInfo(sciezka).absolutePath());
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly) && f.write(tresc) == tresc.size();
}

} // namespace

SerwerDzwiekuTestowy::SerwerDzwiekuTestowy()
    : runtime_(katalog_.filePath(QStringLiteral("run"))),
      dom_(katalog_.filePath(QStringLiteral("home"))) {
    const QString nazwa = qEnvironmentVariable(nazwaZmiennej.toUtf8().constData()).toLower();
    rodzaj_ = nazwa == QStringLiteral("pipewire") ? Rodzaj::PipeWire : Rodzaj::PulseAudio;
    znanyRodzaj_ = nazwa.isEmpty() || nazwa == QStringLiteral("pulseaudio") ||
                   nazwa == QStringLiteral("pipewire");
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
    // Nothing may lead a client to the user's own servers.
    for (const char* zmienna :
         {"PULSE_SERVER", "PULSE_RUNTIME_PATH", "PIPEWIRE_REMOTE", "PIPEWIRE_RUNTIME_DIR"}) {
        env.remove(QString::fromLatin1(zmienna));
    }
    return env;
}

QProcessEnvironment SerwerDzwiekuTestowy::srodowiskoSerwera() const {
    auto env = srodowisko();
    env.insert(QStringLiteral("XDG_STATE_HOME"),
               dom_ + QStringLiteral("/.local/state-%1").arg(uruchomienia_));
    // No desktop session: the servers find no display and no session bus
    // (the test's own bus is for its players).
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

bool SerwerDzwiekuTestowy::uruchom(QString* powod) {
    if (!znanyRodzaj_) {
        *powod = nazwaZmiennej + QStringLiteral(" names no sound server this test knows "
                                                "(pulseaudio or pipewire)");
        return false;
    }
    zabij();
    ++uruchomienia_; // a fresh state folder per start
    const bool dziala = pipeWire() ? uruchomPipeWire(powod) : uruchomPulseAudio(powod);
    if (!dziala) {
        *powod += QStringLiteral("\n") + dziennik();
        zabij();
    }
    return dziala;
}

bool SerwerDzwiekuTestowy::uruchomPulseAudio(QString* powod) {
    const QString plik = katalog_.filePath(QStringLiteral("serwer.pa"));
    if (!zapisz(plik, "load-module module-native-protocol-unix\n"
                      "load-module module-null-sink sink_name=proba rate=48000 "
                      "sink_properties=device.description=Proba\n"
                      "set-default-sink proba\n")) {
        *powod = QStringLiteral("cannot write ") + plik;
        return false;
    }
    // A server killed before leaves its pid file; the new one would think it
    // already runs.
    QFile::remove(runtime_ + QStringLiteral("/pulse/pid"));
    // As root the server warns but runs in user mode; --disallow-exit keeps
    // clients from shutting it down, --exit-idle-time=-1 keeps it up idle.
    // Real-time priority, as a desktop's server gets it (from RealtimeKit):
    // otherwise the server's own threads, not the code under test, fall
    // behind on a busy machine.
    startuj(QStringLiteral("pulseaudio"),
            {QStringLiteral("-n"), QStringLiteral("-F"), plik, QStringLiteral("--daemonize=no"),
             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--system=no"),
             QStringLiteral("--disallow-exit"), QStringLiteral("--realtime=yes"),
             QStringLiteral("--high-priority=yes"), QStringLiteral("--log-target=stderr")});
    if (!czekaj([&] { return pactl({QStringLiteral("info")}).has_value(); }, 5000)) {
        *powod = QStringLiteral("pulseaudio does not answer");
        return false;
    }
    return true;
}

bool SerwerDzwiekuTestowy::uruchomPipeWire(QString* powod) {
    const QString konfiguracja = dom_ + QStringLiteral("/.config/wireplumber/");
    if (!zapisz(konfiguracja + QStringLiteral("main.lua.d/60-bez-sesji.lua"), kWirePlumberGlowny) ||
        !zapisz(konfiguracja + QStringLiteral("bluetooth.lua.d/60-bez-sesji.lua"),
                kWirePlumberBluetooth)) {
        *powod = QStringLiteral("cannot write the WirePlumber configuration");
        return false;
    }
    // None of the three daemonizes. The order matters: the session manager
    // and the pulse server both need the graph's socket, and without the
    // session manager no stream is ever linked to a sink.
    startuj(QStringLiteral("pipewire"), {});
    if (!czekaj([&] { return QFile::exists(runtime_ + QStringLiteral("/pipewire-0")); }, 5000)) {
        *powod = QStringLiteral("pipewire did not open its socket");
        return false;
    }
    startuj(QStringLiteral("wireplumber"), {});
    // Made here with the right mode: pipewire-pulse fails when a client
    // probing for it (pactl below) creates the folder at the same moment.
    QDir().mkpath(runtime_ + QStringLiteral("/pulse"));
    QFile::setPermissions(runtime_ + QStringLiteral("/pulse"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    startuj(QStringLiteral("pipewire-pulse"), {});
    if (!czekaj([&] { return pactl({QStringLiteral("info")}).has_value(); }, 5000)) {
        *powod = QStringLiteral("pipewire-pulse does not answer");
        return false;
    }
    if (!pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                QStringLiteral("sink_name=proba"), QStringLiteral("rate=48000"),
                QStringLiteral("sink_properties=device.description=Proba")})) {
        *powod = QStringLiteral("pipewire-pulse did not load the null sink");
        return false;
    }
    // The default is kept by WirePlumber: it is there once it shows.
    if (!czekaj(
            [&] {
                pactl({QStringLiteral("set-default-sink"), QStringLiteral("proba")});
                const auto domyslny = pactl({QStringLiteral("get-default-sink")});
                return domyslny && domyslny->trimmed() == QStringLiteral("proba");
            },
            5000)) {
        *powod = QStringLiteral("wireplumber did not make the null sink the default");
        return false;
    }
    return true;
}

QProcess* SerwerDzwiekuTestowy::startuj(const QString& program, const QStringList& argumenty) {
    auto proces = std::make_unique<QProcess>();
    proces->setProcessEnvironment(srodowiskoSerwera());
    proces->setStandardOutputFile(QProcess::nullDevice());
    proces->setStandardErrorFile(katalog_.filePath(program + QStringLiteral(".log")),
                                 QIODevice::Append);
    konczZRodzicem(*proces, SIGKILL);
    proces->start(program, argumenty);
    proces->waitForStarted(5000);
    procesy_.push_back(std::move(proces));
    return procesy_.back().get();
}

bool SerwerDzwiekuTestowy::czekaj(const std::function<bool()>& warunek, int ms) const {
    const QDeadlineTimer limit(ms);
    while (!limit.hasExpired()) {
        for (const auto& p : procesy_) {
            if (p->state() == QProcess::NotRunning) {
                return false; // exited or never started: nothing to wait for
            }
        }
        if (warunek()) {
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

QString SerwerDzwiekuTestowy::dziennik() const {
    QString tekst;
    for (const auto& p : procesy_) {
        QFile f(katalog_.filePath(p->program() + QStringLiteral(".log")));
        const QString stan = p->state() == QProcess::NotRunning
                                 ? QStringLiteral("not running (%1)").arg(p->exitCode())
                                 : QStringLiteral("running");
        tekst += p->program() + QStringLiteral(", ") + stan + QStringLiteral(":\n");
        if (f.open(QIODevice::ReadOnly)) {
            tekst += QString::fromLocal8Bit(f.readAll().right(1500));
        }
    }
    return tekst;
}

pid_t SerwerDzwiekuTestowy::pid() const {
    return procesy_.empty() ? 0 : static_cast<pid_t>(procesy_.back()->processId());
}

void SerwerDzwiekuTestowy::zabij() {
    // The pulse server first, the graph last, as a crash of the whole stack.
    for (auto it = procesy_.rbegin(); it != procesy_.rend(); ++it) {
        (*it)->kill();
        (*it)->waitForFinished(3000);
    }
    procesy_.clear();
}

void SerwerDzwiekuTestowy::wstrzymaj() {
    for (auto it = procesy_.rbegin(); it != procesy_.rend(); ++it) {
        if ((*it)->state() != QProcess::NotRunning) {
            kill(static_cast<pid_t>((*it)->processId()), SIGSTOP);
        }
    }
}

void SerwerDzwiekuTestowy::wznow() {
    for (const auto& p : procesy_) {
        if (p->state() != QProcess::NotRunning) {
            kill(static_cast<pid_t>(p->processId()), SIGCONT);
        }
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

bool SerwerDzwiekuTestowy::przeniesWejscie(uint32_t wejscie, const QString& odbiornik) const {
    // Short listings give the sink's index; find it by name first.
    const auto indeksOdbiornika = [&]() -> QString {
        const auto lista =
            pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
        for (const QString& linia : lista.value_or(QString()).split(u'\n')) {
            const QStringList pola = linia.split(u'\t');
            if (pola.size() > 1 && pola[1] == odbiornik) {
                return pola[0];
            }
        }
        return {};
    }();
    const auto jestNaMiejscu = [&] {
        const auto lista =
            pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
        for (const QString& linia : lista.value_or(QString()).split(u'\n')) {
            const QStringList pola = linia.split(u'\t');
            if (pola.size() > 1 && pola[0] == QString::number(wejscie)) {
                return pola[1] == indeksOdbiornika;
            }
        }
        return false;
    };
    if (indeksOdbiornika.isEmpty()) {
        return false;
    }
    for (int proba = 0; proba < 5; ++proba) {
        pactl({QStringLiteral("move-sink-input"), QString::number(wejscie), odbiornik});
        if (QTest::qWaitFor(jestNaMiejscu, 500)) {
            return true;
        }
    }
    return false;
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
