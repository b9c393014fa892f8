// The composition root on doubles of every service: the objects it makes use
// the services they were given, and its teardown never leaves an object
// using a service that is already gone.
#include "Tandorn/app/KorzenAplikacji.h"
#include "Tandorn/nowplaying/SkryptyOdtwarzaczy.h"
#include "Tandorn/platform/RejestrAplikacji.h"
#include "tests/nowplaying/Atrapy.h"
#include "tests/nowplaying/OdpowiedziOdtwarzaczy.h"
#include "tests/support/ZegarTestowy.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// What the test still sees once the platform is gone.
struct Swiadek {
    std::atomic<int> wykonuje{0};  // scripts running right now
    std::atomic<int> wykonania{0}; // scripts run in all
    std::atomic<bool> uruchamiaczZyje{true};
    std::atomic<int> poUruchamiaczu{0};     // scripts run after the runner went
    std::atomic<int> wTrakcieNiszczenia{0}; // scripts running when the runner went
};

// A runner whose every script takes a while, as a slow player does, and that
// records whether anything still used it once it was destroyed.
class PowolnyUruchamiacz final : public platforma::UruchamiaczSkryptow {
public:
    explicit PowolnyUruchamiacz(std::shared_ptr<Swiadek> s) : s_(std::move(s)) {}
    ~PowolnyUruchamiacz() override {
        s_->wTrakcieNiszczenia = s_->wykonuje.load();
        s_->uruchamiaczZyje = false;
    }
    std::unique_ptr<platforma::Skrypt> utworz(const QString&) override {
        return std::make_unique<Skrypt>(s_);
    }

private:
    class Skrypt final : public platforma::Skrypt {
    public:
        explicit Skrypt(std::shared_ptr<Swiadek> s) : s_(std::move(s)) {}
        platforma::WynikWykonania wykonaj() override {
            if (!s_->uruchamiaczZyje) {
                ++s_->poUruchamiaczu;
            }
            ++s_->wykonuje;
            ++s_->wykonania;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            --s_->wykonuje;
            return odpowiedzi::wynik({});
        }

    private:
        std::shared_ptr<Swiadek> s_;
    };
    std::shared_ptr<Swiadek> s_;
};

// Every service a double, owned here and destroyed with the platform.
class PlatformaTestowa final : public Platforma {
public:
    explicit PlatformaTestowa(std::shared_ptr<Swiadek> s) : uruchamiacz(std::move(s)) {
        rejestr.ustawDziala(QString::fromLatin1(platforma::idSpotify), true);
    }
    const platforma::Uslugi& uslugi() const override { return uslugi_; }
    platforma::SprzetAudio* sprzet() override { return nullptr; }

    ZegarTestowy zegar;
    AtrapaRejestru rejestr;
    PowolnyUruchamiacz uruchamiacz;
    AtrapaPobieracza pobieracz;
    RejestratorAdresow adresy;

private:
    platforma::Uslugi uslugi_{zegar, rejestr, uruchamiacz, pobieracz, adresy};
};

class KorzenAplikacjiTest : public ::testing::Test {
protected:
    std::unique_ptr<KorzenAplikacji> utworz() {
        auto p = std::make_unique<PlatformaTestowa>(swiadek);
        platforma = p.get();
        return std::make_unique<KorzenAplikacji>(
            std::move(p), katalog.filePath(QStringLiteral("ustawienia.json")));
    }

    QTemporaryDir katalog;
    std::shared_ptr<Swiadek> swiadek = std::make_shared<Swiadek>();
    PlatformaTestowa* platforma = nullptr;
};

TEST_F(KorzenAplikacjiTest, ObiektyDostajaUslugiPlatformy) {
    auto korzen = utworz();
    EXPECT_EQ(&korzen->uslugi().rejestr, &platforma->rejestr);
    EXPECT_EQ(&korzen->stan().zegar(), &platforma->zegar);
    EXPECT_EQ(&korzen->ustawienia().d(), &korzen->magazyn());
    EXPECT_EQ(korzen->magazyn().sciezka(), katalog.filePath(QStringLiteral("ustawienia.json")));
    // Without audio hardware the engine's start fails instead of reaching for
    // some other hardware.
    korzen->silnik().uruchom();
    EXPECT_EQ(korzen->silnik().stan(), 2);

    // The state polls the players through the platform's runner.
    korzen->stan().start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return korzen->stan().odczyt().has_value(); }, 5000));
    EXPECT_GE(swiadek->wykonania.load(), 1);
}

TEST_F(KorzenAplikacjiTest, ZamkniecieZOdczytemWTokuCzekaNaWatekSkryptow) {
    auto korzen = utworz();
    korzen->stan().start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return swiadek->wykonuje.load() > 0; }, 5000));
    // Quit while a player is being read: the script thread finishes that
    // script and is joined before the runner goes, and nothing runs after.
    korzen.reset();
    EXPECT_FALSE(swiadek->uruchamiaczZyje);
    EXPECT_EQ(swiadek->wTrakcieNiszczenia.load(), 0);
    EXPECT_EQ(swiadek->poUruchamiaczu.load(), 0);
    EXPECT_EQ(swiadek->wykonuje.load(), 0);
    // Results still queued for the main thread are dropped with their objects.
    QTest::qWait(50);
}

} // namespace
