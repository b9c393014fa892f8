/*
 * Builds a private X display step by step and runs programs and short-lived X tools on it. The
 * constructor starts the server, learns its display number, starts the window manager and, if
 * asked, the compositor; the ready flag is set only at the end, so callers must check it first.
 * Long-running processes are kept in one list in order of start, which the destructor walks
 * backwards. Window lookup, geometry and screenshots all go through one helper that runs a tool to
 * its end and reads its output.
 */
#include "tests/app/x11/EkranX11.h"
#include "tests/support/KoniecZRodzicem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <csignal>

namespace {

// The condition is tested at least once, and the time only after it has failed, so a slow
// condition can run past the limit. The sleep runs no Qt event loop.
bool czekaj(const std::function<bool()>& warunek, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!warunek()) {
        if (t.elapsed() > ms) {
            return false;
        }
        QThread::msleep(30);
    }
    return true;
}

} // namespace

EkranX11::EkranX11(bool kompozytor) {
    // The server gets the plain environment, as there is no display number to put into it yet.
    QProcessEnvironment bez = QProcessEnvironment::systemEnvironment();
    // Xvfb picks a free display and writes its number on descriptor 1.
    QProcess& x =
        start(QStringLiteral("Xvfb"),
              {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
               QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kSzerokosc).arg(kWysokosc),
               QStringLiteral("-nolisten"), QStringLiteral("tcp")},
              bez);
    if (!x.waitForStarted(5000)) {
        return;
    }
    // The number may arrive in pieces, so this waits for a whole line. It also ends when the
    // server exits or stays silent for 10 s; the line is then empty and the object stays not
    // ready.
    while (!x.canReadLine() && x.waitForReadyRead(10000)) {
    }
    const QString numer = QString::fromUtf8(x.readLine()).trimmed();
    if (numer.isEmpty()) {
        return;
    }
    ekran_ = QLatin1Char(':') + numer;
    start(QStringLiteral("openbox"), {}, srodowisko());
    // The window manager is up once it names itself on the root window.
    if (!czekaj([this] {
            return wynik(QStringLiteral("xprop"),
                         {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QStringLiteral("window id"));
        })) {
        return;
    }
    if (kompozytor) {
        start(QStringLiteral("xcompmgr"), {}, srodowisko());
        // A fixed pause, as nothing is polled for the compositor.
        QThread::msleep(300);
    }
    gotowy_ = true;
}

EkranX11::~EkranX11() {
    // Clients first, the server last.
    for (auto it = procesy_.rbegin(); it != procesy_.rend(); ++it) {
        QProcess& p = **it;
        // Tests may stop a program themselves, so those already ended are passed over.
        if (p.state() != QProcess::NotRunning) {
            p.terminate();
            if (!p.waitForFinished(3000)) {
                p.kill();
                p.waitForFinished(3000);
            }
        }
    }
}

QProcessEnvironment EkranX11::srodowisko() const {
    QProcessEnvironment s = QProcessEnvironment::systemEnvironment();
    s.insert(QStringLiteral("DISPLAY"), ekran_);
    s.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Without this, a Qt program started from a Wayland session could open its window there.
    s.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return s;
}

// Returns without waiting for the program to run. The reference stays valid until this object
// goes, because the list holds pointers.
QProcess& EkranX11::start(const QString& program, const QStringList& argumenty,
                          const QProcessEnvironment& srodowisko) {
    auto p = std::make_unique<QProcess>();
    p->setProgram(program);
    p->setArguments(argumenty);
    p->setProcessEnvironment(srodowisko);
    konczZRodzicem(*p);
    p->start();
    procesy_.push_back(std::move(p));
    return *procesy_.back();
}

QProcess& EkranX11::uruchom(const QString& program, const QStringList& argumenty,
                            QProcessEnvironment srodowisko) {
    // Overrides any display in the caller's environment.
    srodowisko.insert(QStringLiteral("DISPLAY"), ekran_);
    return start(program, argumenty, srodowisko);
}

QString EkranX11::wynik(const QString& program, const QStringList& argumenty) const {
    QProcess p;
    p.setProcessEnvironment(srodowisko());
    p.start(program, argumenty);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        // A tool that hangs gives the same empty result as one that found nothing.
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString EkranX11::okno(const QString& tytul) const {
    QString id;
    czekaj([&] {
        id = wynik(QStringLiteral("xdotool"),
                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"),
                    QStringLiteral("^%1$").arg(QRegularExpression::escape(tytul))})
                 .trimmed()
                 .section(QLatin1Char('\n'), 0, 0);
        return !id.isEmpty();
    });
    return id;
}

QRect EkranX11::ramka(const QString& okno) const {
    const QString opis = wynik(QStringLiteral("xwininfo"), {QStringLiteral("-id"), okno});
    const auto liczba = [&](const char* etykieta) {
        const QRegularExpression wzor(
            QStringLiteral("%1:\\s*(-?\\d+)").arg(QLatin1String(etykieta)));
        // A missing label gives 0, so an unknown window yields an empty rectangle. Case matters:
        // "Width" does not match "Border width".
        return wzor.match(opis).captured(1).toInt();
    };
    return {liczba("Absolute upper-left X"), liczba("Absolute upper-left Y"), liczba("Width"),
            liczba("Height")};
}

QImage EkranX11::zrzut(const QString& nazwa) const {
    const QString katalog = qEnvironmentVariable("TANDORN_TEST_OUTPUT");
    QDir().mkpath(katalog);
    const QString plik = katalog + QLatin1Char('/') + nazwa;
    wynik(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), plik});
    // One fixed pixel format, whatever the file was saved in, keeps comparisons uniform.
    return QImage(plik).convertToFormat(QImage::Format_RGB32);
}
