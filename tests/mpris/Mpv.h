/*
 * Fixture that generates a tagged audio file, plays it in a real mpv and waits until the registry
 * gives mpv the Music role. Tests then run reading scripts through czekajNaOdczyt, which repeats
 * the reading until a condition holds, and pick items out of the reply with tekst and liczba. The
 * base SetUp has to come first, since mpv needs the bus and the wait needs the registry.
 */
#pragma once

#include "Tandorn/platform/mpris/RozpoznanieSkryptu.h"
#include "tests/mpris/SrodowiskoMpris.h"
#include "tests/support/KoniecZRodzicem.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

// mpv with its MPRIS plugin playing 30 s of a generated, tagged tone through
// the null audio output, addressed by the registry in the Music role.
inline const QString wtyczkaMpris = QStringLiteral("/usr/lib/mpv-mpris/mpris.so");

class Mpv : public SrodowiskoMpris {
protected:
    void SetUp() override {
        SrodowiskoMpris::SetUp();
        // A fatal assertion only leaves this function, so a derived SetUp must check
        // HasFatalFailure before it goes on.
        ASSERT_TRUE(katalog.isValid());
        ASSERT_TRUE(QFile::exists(wtyczkaMpris)) << "mpv-mpris is not installed";
        plik = katalog.filePath(QStringLiteral("sinus.ogg"));
        // 30 s of a quiet 440 Hz tone with title, artist and album tags.
        const int sox = QProcess::execute(
            QStringLiteral("sox"),
            {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
             QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("--comment"),
             QStringLiteral("TITLE=Sinus testowy"), QStringLiteral("--add-comment"),
             QStringLiteral("ARTIST=Tandorn"), QStringLiteral("--add-comment"),
             QStringLiteral("ALBUM=Próby"), plik, QStringLiteral("synth"), QStringLiteral("30"),
             QStringLiteral("sine"), QStringLiteral("440"), QStringLiteral("vol"),
             QStringLiteral("0.1")});
        // QProcess::execute gives a negative number when sox is missing or crashes, so this check
        // covers those cases too.
        ASSERT_EQ(sox, 0) << "sox could not write the test file";

        mpv.setProgram(QStringLiteral("mpv"));
        // --keep-open=yes stops mpv from quitting when the 30 s run out, which would take the
        // player off the bus in a slow test.
        mpv.setArguments({QStringLiteral("--no-config"), QStringLiteral("--script=") + wtyczkaMpris,
                          QStringLiteral("--ao=null"), QStringLiteral("--no-video"),
                          QStringLiteral("--no-terminal"), QStringLiteral("--keep-open=yes"),
                          plik});
        mpv.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        konczZRodzicem(mpv);
        mpv.start();
        ASSERT_TRUE(mpv.waitForStarted(5000)) << "mpv did not start";
        // qWaitFor runs the event loop, which lets bus notifications be handled meanwhile. The
        // prefix match also accepts a name with a suffix after "mpv".
        ASSERT_TRUE(QTest::qWaitFor(
            [this] {
                return rejestr->adresy()
                    ->nazwa(platforma::mpris::Rola::music)
                    .startsWith(QStringLiteral("org.mpris.MediaPlayer2.mpv"));
            },
            10000))
            << "mpv did not appear on the bus";
    }
    void TearDown() override {
        mpv.terminate();
        if (!mpv.waitForFinished(5000)) {
            mpv.kill();
            mpv.waitForFinished(5000);
        }
        SrodowiskoMpris::TearDown();
    }

    // Reads Music until `warunek` holds for the reply's items (1-based), or 5 s pass.
    std::optional<platforma::WartoscSkryptu>
    czekajNaOdczyt(const std::function<bool(const platforma::WartoscSkryptu&)>& warunek) {
        std::optional<platforma::WartoscSkryptu> ostatni;
        // The last reading is returned either way; the caller's checks say what was wrong.
        [[maybe_unused]] const bool spelniony = QTest::qWaitFor(
            [&] {
                const auto wynik =
                    wykonaj(platforma::mpris::skryptOdczytu(platforma::mpris::Rola::music));
                // Errors and shorter replies, such as the single item of a stopped player, are
                // skipped, so a returned reading has items 1 to 11. If no such reply comes within
                // 5 s, the result is empty.
                if (wynik.blad || !wynik.odpowiedz || wynik.odpowiedz->numberOfItems() != 11) {
                    return false;
                }
                ostatni = wynik.odpowiedz;
                return warunek(*ostatni);
            },
            5000);
        return ostatni;
    }
    static QString tekst(const platforma::WartoscSkryptu& d, int i) {
        return d.descriptorAtIndex(i)->stringValue().value_or(QString());
    }
    // Units depend on the item: the 30 s track gives about 30000 in item 7, while a seek to 20 s
    // gives about 20 in item 8.
    static double liczba(const platforma::WartoscSkryptu& d, int i) {
        return d.descriptorAtIndex(i)->doubleValue();
    }

    QTemporaryDir katalog;
    QString plik;
    QProcess mpv;
};
