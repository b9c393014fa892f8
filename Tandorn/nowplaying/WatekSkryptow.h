#pragma once

#include "Tandorn/platform/UruchamiaczSkryptow.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// The one thread that runs player scripts, so a slow player never stalls the
// main thread. Jobs queued from the main thread run one at a time, in queue
// order, on that thread; each job hands its own outcome back to the main
// thread. Holds the system's only lock, around the queue alone.
class WatekSkryptow {
public:
    using Praca = std::function<void()>;

    // The outcome of running one script: the reply (may be absent) and the
    // error number (0 no error, -1 an error without a number or no script).
    struct Wynik {
        std::optional<platforma::WartoscSkryptu> odpowiedz;
        int blad = 0;
    };

    // The thread's name; the kernel keeps only its first 15 characters.
    static constexpr char nazwa[] = "app.tandorn.skrypty";

    // Starts the thread at once. Main thread.
    explicit WatekSkryptow(platforma::UruchamiaczSkryptow& uruchamiacz);
    // The application keeps its one instance until the process ends; tests
    // destroy theirs: jobs not yet started are dropped, a running one ends.
    ~WatekSkryptow();
    WatekSkryptow(const WatekSkryptow&) = delete;
    WatekSkryptow& operator=(const WatekSkryptow&) = delete;

    // Queues a job and returns without waiting for anything. Main thread.
    void wykonaj(Praca praca);

    // Runs a script from its source text; with `zapamietaj` the compiled script
    // is kept for the next run of exactly the same text. Script thread only
    // (called from jobs).
    Wynik uruchom(const QString& tekst, bool zapamietaj);

    std::thread::id idWatku() const { return watek_.get_id(); }

private:
    void petla();

    platforma::UruchamiaczSkryptow& uruchamiacz_;
    std::mutex zamek_; // guards kolejka_ and koniec_ only
    std::condition_variable budzik_;
    std::deque<Praca> kolejka_;
    bool koniec_ = false;
    // Compiled scripts by source text; touched only on the script thread.
    std::map<QString, std::unique_ptr<platforma::Skrypt>> skrypty_;
    std::thread watek_; // last: started once everything above exists
};
