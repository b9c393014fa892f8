#pragma once

// Test doubles of the platform services the now-playing code calls: a scripted
// script runner, a registry of running applications, an address recorder and
// a cover downloader that answers when the test says so.

#include "Tandorn/platform/OtwieranieAdresow.h"
#include "Tandorn/platform/PobieranieObrazow.h"
#include "Tandorn/platform/RejestrAplikacji.h"
#include "Tandorn/platform/UruchamiaczSkryptow.h"
#include "tests/nowplaying/DrukQt.h"

#include <QCoreApplication>
#include <QSet>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// Runs on the script thread: answers each source text with the outcome the test
// set for it (the latest one), or a time-out error for an unknown text. Can make
// a script creation fail, hold executions until released, and records what ran.
class AtrapaUruchamiacza final : public platforma::UruchamiaczSkryptow {
public:
    using Odpowiedz = std::function<platforma::WynikWykonania()>;

    void odpowiadaj(const QString& zrodlo, platforma::WynikWykonania wynik) {
        odpowiadaj(zrodlo, [wynik] { return wynik; });
    }
    void odpowiadaj(const QString& zrodlo, Odpowiedz odpowiedz) {
        std::lock_guard lock(m_);
        odpowiedzi_[zrodlo] = std::move(odpowiedz);
    }
    void nieTworz(const QString& zrodlo) {
        std::lock_guard lock(m_);
        nieTworz_.insert(zrodlo);
    }
    // While held, every execution waits until `zwolnij`.
    void wstrzymaj() {
        std::lock_guard lock(m_);
        wstrzymany_ = true;
    }
    void zwolnij() {
        {
            std::lock_guard lock(m_);
            wstrzymany_ = false;
        }
        cv_.notify_all();
    }

    int utworzone() const {
        std::lock_guard lock(m_);
        return utworzone_;
    }
    std::vector<QString> wykonane() const {
        std::lock_guard lock(m_);
        return wykonane_;
    }
    std::vector<std::thread::id> watkiWykonan() const {
        std::lock_guard lock(m_);
        return watki_;
    }
    void wyczysc() {
        std::lock_guard lock(m_);
        wykonane_.clear();
        watki_.clear();
        utworzone_ = 0;
    }

    std::unique_ptr<platforma::Skrypt> utworz(const QString& zrodlo) override {
        std::lock_guard lock(m_);
        if (nieTworz_.contains(zrodlo)) {
            return nullptr;
        }
        ++utworzone_;
        return std::make_unique<SkryptAtrapy>(*this, zrodlo);
    }

private:
    class SkryptAtrapy final : public platforma::Skrypt {
    public:
        SkryptAtrapy(AtrapaUruchamiacza& u, QString z) : u_(u), zrodlo_(std::move(z)) {}
        platforma::WynikWykonania wykonaj() override { return u_.wykonaj(zrodlo_); }

    private:
        AtrapaUruchamiacza& u_;
        QString zrodlo_;
    };

    platforma::WynikWykonania wykonaj(const QString& zrodlo) {
        Odpowiedz odpowiedz;
        {
            std::unique_lock lock(m_);
            cv_.wait(lock, [this] { return !wstrzymany_; });
            wykonane_.push_back(zrodlo);
            watki_.push_back(std::this_thread::get_id());
            auto it = odpowiedzi_.find(zrodlo);
            if (it != odpowiedzi_.end()) {
                odpowiedz = it->second;
            }
        }
        return odpowiedz ? odpowiedz()
                         : platforma::WynikWykonania::bladNr(platforma::bladCzasMinal);
    }

    mutable std::mutex m_;
    std::condition_variable cv_;
    std::map<QString, Odpowiedz> odpowiedzi_;
    QSet<QString> nieTworz_;
    bool wstrzymany_ = false;
    int utworzone_ = 0;
    std::vector<QString> wykonane_;
    std::vector<std::thread::id> watki_;
};

// The running applications as the test sets them; signals are emitted by hand.
class AtrapaRejestru final : public platforma::RejestrAplikacji {
public:
    void ustawDziala(const QString& id, bool dziala) {
        if (dziala) {
            dzialajace_.insert(id);
        } else {
            dzialajace_.remove(id);
        }
    }
    bool dziala(const QString& id) const override { return dzialajace_.contains(id); }

private:
    QSet<QString> dzialajace_;
};

// Records the addresses it is asked to open.
class RejestratorAdresow final : public platforma::OtwieraczAdresow {
public:
    bool otworz(const QUrl& adres) override {
        otwarte.push_back(adres);
        return true;
    }
    std::vector<QUrl> otwarte;
};

// Keeps each request until the test answers it.
class AtrapaPobieracza final : public platforma::PobieraczObrazow {
public:
    void pobierz(const QUrl& adres, Potem potem) override {
        zadania.push_back({adres, std::move(potem)});
    }
    // Counts the requests to give up a download.
    void przerwij() override { ++przerwania; }
    // Answers request `i` (in request order) with the image or nothing.
    void odpowiedz(std::size_t i, std::optional<QImage> obraz) {
        auto potem = std::move(zadania.at(i).potem);
        zadania.at(i).potem = nullptr;
        if (potem) {
            potem(std::move(obraz));
        }
    }

    struct Zadanie {
        QUrl adres;
        Potem potem;
    };
    std::vector<Zadanie> zadania;
    int przerwania = 0;
};
