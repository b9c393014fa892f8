#pragma once

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// A private X server for one test: Xvfb on a display number of its own, the
// openbox window manager and, when asked, the xcompmgr compositor. Every
// process is started here and stopped by its own handle when the object
// goes, and ends with the test program should it be killed first.
class EkranX11 {
public:
    static constexpr int kSzerokosc = 1280;
    static constexpr int kWysokosc = 800;

    explicit EkranX11(bool kompozytor);
    ~EkranX11();
    EkranX11(const EkranX11&) = delete;
    EkranX11& operator=(const EkranX11&) = delete;

    bool gotowy() const { return gotowy_; }
    const QString& ekran() const { return ekran_; }
    // The environment of a program that should run on this display.
    QProcessEnvironment srodowisko() const;

    // Starts a program on this display; stopped with the others.
    QProcess& uruchom(const QString& program, const QStringList& argumenty,
                      QProcessEnvironment srodowisko);
    // Runs an X client to its end and gives its standard output.
    QString wynik(const QString& program, const QStringList& argumenty) const;

    // The visible top-level window with exactly this title, polled up to 5 s.
    QString okno(const QString& tytul) const;
    // Its frame on the screen.
    QRect ramka(const QString& okno) const;
    // The root window as an image, saved under the test output as `nazwa`.
    QImage zrzut(const QString& nazwa) const;

private:
    QProcess& start(const QString& program, const QStringList& argumenty,
                    const QProcessEnvironment& srodowisko);

    std::vector<std::unique_ptr<QProcess>> procesy_;
    QString ekran_;
    bool gotowy_ = false;
};
