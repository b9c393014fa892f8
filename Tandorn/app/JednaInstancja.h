#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// One Tandorn per user session. The first process owns the well-known name
// "app.tandorn.Tandorn" on the session bus and answers its "Reopen" method; a
// later start finds the name taken, calls "Reopen" on its owner and ends.
// Without a session bus every start runs on its own. Main thread only.
class JednaInstancja : public QObject {
    Q_OBJECT
public:
    static constexpr char kNazwa[] = "app.tandorn.Tandorn";
    static constexpr char kSciezka[] = "/app/tandorn/Tandorn";

    enum class Wynik {
        pierwsza,   // this process owns the name and serves "Reopen"
        przekazana, // the running process was asked to open again: end this one
        bezBusa,    // no session bus, or the bus refused the name: run anyway
        blad,       // the name's owner did not answer: do not start a second copy
    };

    explicit JednaInstancja(QDBusConnection bus = QDBusConnection::sessionBus(),
                            QString nazwa = QString::fromLatin1(kNazwa), QObject* rodzic = nullptr);
    ~JednaInstancja() override;

    // How long a start waits for an owner that does not answer (one that is
    // ending) to let the name go.
    static constexpr int kCzasZwolnieniaMs = 10000;

    // Takes the name or hands over to its owner; `czasMs` bounds the hand-over
    // call. An owner that does not answer within it is waited for until it
    // releases the name (then this process takes it) or kCzasZwolnieniaMs pass.
    Wynik zajmij(int czasMs = 2000);
    // Why the last `zajmij` did not give `pierwsza` (for the log).
    const QString& powod() const { return powod_; }

    // Run on the main thread when another start asks this process to open again.
    std::function<void()> naPonowneOtwarcie;

public Q_SLOTS:
    // The bus method (called through the generated adaptor).
    void Reopen();

private:
    enum class Rejestracja { moja, zajeta, odmowa };
    Rejestracja zarejestruj();
    // Waits, running the event loop, until the name has no owner or `czasMs`
    // pass; whether it is free.
    bool czekajNaZwolnienie(int czasMs);

    QDBusConnection bus_;
    QString nazwa_;
    QString powod_;
    bool obiekt_ = false;
    bool nazwaMoja_ = false;
};

// The start of a process under the single-instance rule: takes the name (or
// hands over) and says whether the process should end, with which status.
// Logs why when it runs without the rule or refuses to start.
std::optional<int> jednaNaSesje(JednaInstancja& instancja);
