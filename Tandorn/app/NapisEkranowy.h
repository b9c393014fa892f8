#pragma once

#include "Tandorn/app/PrzebiegNapisu.h"

#include <QString>
#include <QTimer>
#include <QWidget>

class Kompozytor;
class QScreen;
namespace platforma {
class Zegar;
}

// The on-screen caption: a translucent two-line panel in the middle of a
// screen that fades in, stays for a given time and fades out. It never takes
// focus and lets every click through to the windows below. Made once and
// reused; main thread only.
class NapisEkranowy : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kRozmiar{560, 86};
    static constexpr double kPromien = 18;

    NapisEkranowy(const platforma::Zegar& zegar, Kompozytor& kompozytor);

    // Shows the two lines centred on the screen (or the primary screen) for
    // `przez` seconds, then fades them out; a caption already showing is
    // replaced and its time starts again. No screen at all: nothing.
    void pokaz(const QString& gora, const QString& dol, const QScreen* ekran, double przez);

    const QString& gora() const { return gora_; }
    const QString& dol() const { return dol_; }
    const PrzebiegNapisu& przebieg() const { return przebieg_; }
    // Brings the window in line with the clock (the timer runs it; tests too).
    void krok();
    const QTimer& zegarKrokow() const { return krok_; }

protected:
    void paintEvent(QPaintEvent* zdarzenie) override;

private:
    const platforma::Zegar& zegar_;
    Kompozytor& kompozytor_;
    QString gora_;
    QString dol_;
    PrzebiegNapisu przebieg_;
    QTimer krok_;
};
