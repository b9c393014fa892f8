#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QWidget;

// Whether a compositing manager runs: on X11 the owner of the selection
// _NET_WM_CM_S<screen>, watched through XFixes so a compositor that starts or
// stops later is noticed. With one, windows can be translucent with rounded
// corners; without one, they get a rounded mask so the corners are not black
// squares. On another platform (the tests' offscreen one) the answer is
// fixed at construction. Main thread only.
class Kompozytor : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit Kompozytor(bool bezX11 = true, QObject* rodzic = nullptr);
    ~Kompozytor() override;

    bool dziala() const { return dziala_; }
    // For tests on the offscreen platform.
    void ustawDziala(bool dziala);

    // Rounds a top-level window's corners: translucent with a compositor,
    // masked without. Call before the window is first shown; the window then
    // follows its own resizing and later changes of the compositor.
    void zaokraglaj(QWidget& okno, double promien);

    bool nativeEventFilter(const QByteArray& typ, void* zdarzenie, qintptr* wynik) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

Q_SIGNALS:
    void zmiana(bool dziala);

private:
    bool odczytajX11();
    void zastosuj(QWidget& okno) const;

    bool dziala_ = true;
    bool x11_ = false;
    unsigned atom_ = 0;
    unsigned zdarzenieXFixes_ = 0;
};
