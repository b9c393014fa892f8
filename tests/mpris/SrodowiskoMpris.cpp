/*
 * Gives bus tests a registry and a script runner, and turns script outcomes into text that can be
 * compared. A test starts a player with uruchom, which returns once the registry addresses it,
 * then passes a script text to wykonaj. The script works on a second thread while the calling
 * thread keeps the event loop turning.
 */
#include "tests/mpris/SrodowiskoMpris.h"

#include <QTest>

#include <atomic>
#include <optional>
#include <thread>

using namespace platforma;
using namespace platforma::mpris;

void SrodowiskoMpris::SetUp() {
    ASSERT_FALSE(bus_sesji::adres().isEmpty()) << "no private session bus";
    rejestr = std::make_unique<RejestrMpris>(QDBusConnection::sessionBus());
    // The registry becomes ready through the event loop, so the loop has to turn while waiting,
    // for at most 5 s. If this fails, GoogleTest skips the test body but still calls TearDown,
    // where resetting an empty pointer does nothing.
    ASSERT_TRUE(QTest::qWaitFor([this] { return rejestr->gotowy(); }, 5000));
    uruchamiacz = std::make_unique<UruchamiaczMpris>(rejestr->adresy());
}

void SrodowiskoMpris::TearDown() {
    // The runner was built on the registry's addresses, so it goes first.
    uruchamiacz.reset();
    rejestr.reset();
}

WynikWykonania SrodowiskoMpris::wykonaj(const QString& tekst) {
    auto skrypt = uruchamiacz->utworz(tekst);
    if (!skrypt) {
        ADD_FAILURE() << "not a script: " << tekst.toStdString();
        return WynikWykonania::bladNr(-1);
    }
    std::optional<WynikWykonania> wynik;
    std::atomic<bool> gotowe{false};
    std::thread watek([&] {
        // The result is stored before the flag is raised, so a raised flag means the result is
        // there.
        wynik = skrypt->wykonaj();
        gotowe = true;
    });
    const bool zdazyl = QTest::qWaitFor([&] { return gotowe.load(); }, 15000);
    // Joined even after a timeout, because the thread writes to locals of this function. Only
    // after the join is the result read.
    watek.join();
    EXPECT_TRUE(zdazyl);
    return *wynik;
}

std::unique_ptr<GospodarzOdtwarzacza> SrodowiskoMpris::uruchom(const QString& nazwa,
                                                               const QVariantMap& wlasciwosci,
                                                               GospodarzOdtwarzacza::Opis opis) {
    auto gospodarz = std::make_unique<GospodarzOdtwarzacza>(nazwa, wlasciwosci, opis);
    EXPECT_TRUE(gospodarz->zarejestrowany()) << nazwa.toStdString();
    // The name must have a role, as the optional is dereferenced unchecked. The role must also be
    // free: the first name keeps it, so a second music player would not be addressed and this wait
    // would fail after 5 s.
    EXPECT_TRUE(czekajNaAdres(*rolaNazwy(nazwa), nazwa)) << nazwa.toStdString();
    return gospodarz;
}

bool SrodowiskoMpris::czekajNaAdres(Rola rola, const QString& nazwa) {
    return QTest::qWaitFor([&] { return rejestr->adresy()->nazwa(rola) == nazwa; }, 5000);
}

// An error takes precedence over a reply. A list of the text "playing" and the integer 46 becomes
// "t:playing | i:46", and a list inside a list is shown just as "list".
QString opisOdpowiedzi(const WynikWykonania& wynik) {
    if (wynik.blad) {
        return QStringLiteral("error %1").arg(wynik.numerBledu.value_or(-1));
    }
    if (!wynik.odpowiedz) {
        return QStringLiteral("nothing");
    }
    const auto opis = [](const WartoscSkryptu& d) {
        switch (d.rodzaj()) {
        case WartoscSkryptu::Rodzaj::tekst:
            return QStringLiteral("t:") + d.stringValue().value_or(QString());
        case WartoscSkryptu::Rodzaj::calkowita:
            return QStringLiteral("i:%1").arg(d.int32Value());
        case WartoscSkryptu::Rodzaj::rzeczywista:
            return QStringLiteral("r:%1").arg(d.doubleValue(), 0, 'g', 12);
        case WartoscSkryptu::Rodzaj::logiczna:
            return QStringLiteral("b:") +
                   (d.booleanValue() ? QStringLiteral("true") : QStringLiteral("false"));
        case WartoscSkryptu::Rodzaj::dane:
            return QStringLiteral("d:%1 bytes").arg(d.data().size());
        case WartoscSkryptu::Rodzaj::lista:
            break;
        }
        return QStringLiteral("list");
    };
    const WartoscSkryptu& d = *wynik.odpowiedz;
    if (d.rodzaj() != WartoscSkryptu::Rodzaj::lista) {
        return opis(d);
    }
    QStringList elementy;
    for (int i = 1; i <= d.numberOfItems(); ++i) {
        elementy.append(opis(*d.descriptorAtIndex(i)));
    }
    return elementy.join(QStringLiteral(" | "));
}

QString polecenie(const char* identyfikator, const QString& czesc) {
    // Both values go in with one call, so a "%1" inside czesc is not replaced in turn.
    return QStringLiteral("tell application id \"%1\" to %2")
        .arg(QLatin1String(identyfikator), czesc);
}
