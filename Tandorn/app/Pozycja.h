#pragma once

#include <QAction>

#include <functional>

// A menu entry that carries its own action: choosing it runs `blok`, so the
// menu needs no central dispatch.
class Pozycja : public QAction {
    Q_OBJECT
public:
    explicit Pozycja(QObject* rodzic = nullptr);
    // An entry titled `tytul`, with a check mark when `zaznaczona`, running `blok`.
    Pozycja(const QString& tytul, bool zaznaczona, std::function<void()> blok,
            QObject* rodzic = nullptr);

    std::function<void()> blok;
    // Runs `blok` when there is one.
    void wykonaj();
};
