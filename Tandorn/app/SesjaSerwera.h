#pragma once

#include "Tandorn/app/Serwer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QTimer>

// The network session of a `Serwer`, living on the client's thread: one
// access manager that stores no cookies and supplies no credentials.
class SesjaSerwera : public QObject {
    Q_OBJECT
public:
    explicit SesjaSerwera(const UstawieniaSerwera& ustawienia);

    const UstawieniaSerwera& ustawienia() const { return ustawienia_; }
    // Created on first use, on the session's thread.
    QNetworkAccessManager& menedzer();

private:
    UstawieniaSerwera ustawienia_;
    QNetworkAccessManager* menedzer_ = nullptr;
};

// One request in flight on the session's thread. Made on the caller's thread
// (so its result reaches the caller through a connection that dies with the
// caller's object), then moved to the session's thread and started there.
class ZadanieSerwera : public QObject {
    Q_OBJECT
public:
    explicit ZadanieSerwera(QNetworkRequest zadanie);

    // Runs on the session's thread; the task then belongs to the session.
    void rozpocznij(SesjaSerwera* sesja);

Q_SIGNALS:
    void gotowe(const WynikZadania& wynik);

private:
    void czytaj();
    void zakoncz();
    void przerwij(WynikZadania wynik);
    // The outcome of an answer whose body goes past the cap.
    WynikZadania zaDuzeCialo() const;
    WynikZadania ocen();

    QNetworkRequest zadanie_;
    QNetworkReply* odpowiedz_ = nullptr;
    QTimer calkowity_;
    QByteArray cialo_;
    qint64 limitCiala_ = 0;
    std::optional<WynikZadania> przerwane_;
    bool zakonczone_ = false;
};
