// The tray item on a real X server: Xvfb, the openbox window manager and the
// trayer system tray, started here on a display of their own and stopped by
// process id. The item appears in the tray, its menu opens on a click, an
// entry acts, and the wave's picture moves while the (synthetic) sound plays.

#include "tests/app/pulpit/ObserwatorSni.h"
#include "tests/mpris/BusSesji.h"
#include "tests/support/KoniecZRodzicem.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Falls back to the system's temporary folder when the variable is not set. The folder is created
// here, before a path in it goes to import, which writes the picture but makes no folders.
QString wyjscieTestow() {
    const QString k = qEnvironmentVariable("TANDORN_TEST_OUTPUT", QDir::tempPath());
    QDir().mkpath(k);
    return k;
}

class PulpitTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* program :
             {"Xvfb", "openbox", "trayer", "xdotool", "xwininfo", "xprop", "import"}) {
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                << program << " is not installed (scripts/debian-packages.txt)";
        }
        ASSERT_TRUE(dom.isValid());
        // A display nobody uses.
        for (int n = 100 + getpid() % 300;; ++n) {
            // Both the socket and the lock file must be absent, since a server that is starting or
            // has crashed may have left only one of them. The search begins at a number taken from
            // the process id, so test programs running side by side mostly begin apart: process
            // 12345 gives 12345 % 300 = 45 and starts at :145.
            if (!QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) &&
                !QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))) {
                ekran = QStringLiteral(":%1").arg(n);
                break;
            }
        }
        // uruchom and polecenie copy this environment into each process they start, so it has to
        // be complete before the first start below. A later change reaches only processes started
        // after it; the D-Bus test relies on this to put a bus address back.
        srodowisko = QProcessEnvironment::systemEnvironment();
        srodowisko.insert(QStringLiteral("DISPLAY"), ekran);
        srodowisko.insert(QStringLiteral("XDG_CONFIG_HOME"), dom.filePath(QStringLiteral("cfg")));
        srodowisko.insert(QStringLiteral("HOME"), dom.path());
        srodowisko.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // No session bus: the tray is the X11 one.
        srodowisko.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

        uruchom(QStringLiteral("Xvfb"), {ekran, QStringLiteral("-screen"), QStringLiteral("0"),
                                         QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                         QStringLiteral("tcp")});
        // The server is started but not yet listening, and openbox would exit if it could not
        // connect. mid(1) drops the colon, so ":145" is looked up as X145.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return QFile::exists(QStringLiteral("/tmp/.X11-unix/X") + ekran.mid(1)); },
            10000));
        uruchom(QStringLiteral("openbox"), {});
        // The window manager is ready once it names its check window on the root.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Until the property is set, xprop prints a message without "window id", so the
                // text itself tells whether openbox is up.
                return polecenie(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"})
                    .contains(QStringLiteral("window id"));
            },
            10000));
    }

    // The X11 system tray, along the top right of the screen.
    void uruchomTace() {
        // The strip is 28 pixels high at the top edge. The tests find the item by that, taking
        // only windows whose y lies from 0 to 27, so a change of edge or height here must be made
        // there too.
        uruchom(QStringLiteral("trayer"),
                {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                 QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                 QStringLiteral("--width"), QStringLiteral("200"), QStringLiteral("--height"),
                 QStringLiteral("28"), QStringLiteral("--SetDockType"), QStringLiteral("true"),
                 QStringLiteral("--transparent"), QStringLiteral("false"), QStringLiteral("--tint"),
                 QStringLiteral("0x333333")});
        QProcess& taca = *procesy.back();
        // The tray counts as up once its window, listed under the name "panel", is in the window
        // tree. Its error output is added to the failure message.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return drzewo().contains(QStringLiteral("\"panel\"")); }, 10000))
            << taca.readAllStandardError().toStdString();
    }

    void TearDown() override {
        // In reverse order, each by its own process id.
        for (auto it = procesy.rbegin(); it != procesy.rend(); ++it) {
            (*it)->terminate();
            // Each process gets 3 s to end by itself before it is killed. For one that has already
            // ended, as after "koniec", waitForFinished returns false at once and the kill has no
            // effect.
            if (!(*it)->waitForFinished(3000)) {
                (*it)->kill();
                (*it)->waitForFinished(3000);
            }
        }
    }

    // The process is owned by procesy and lives on the heap behind a unique_ptr, so the returned
    // reference stays valid while later starts make the vector grow. Tests hold such references to
    // the end.
    QProcess& uruchom(const QString& program, const QStringList& argumenty) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(srodowisko);
        p->setProgram(program);
        p->setArguments(argumenty);
        // Standard output carries the answers zapytaj looks for and standard error the messages a
        // test may count, so the two must not be merged.
        p->setProcessChannelMode(QProcess::SeparateChannels);
        konczZRodzicem(*p);
        p->start();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile
        // in a function that returns one.
        EXPECT_TRUE(p->waitForStarted(5000)) << program.toStdString();
        procesy.push_back(std::move(p));
        return *procesy.back();
    }

    // Runs a tool to its end, for at most 10 s, and gives what it printed. The exit code is not
    // looked at: a tool that could not start gives an empty string, which callers see as "not
    // found yet" and poll again or fail on.
    QString polecenie(const QString& program, const QStringList& argumenty) {
        QProcess p;
        p.setProcessEnvironment(srodowisko);
        p.start(program, argumenty);
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    QString drzewo() { return polecenie(QStringLiteral("xwininfo"), {"-root", "-tree"}); }

    // The absolute rectangles of the program's windows with a WM_CLASS.
    QList<QRect> oknaProgramu() {
        // A line of the tree ends with the size and position within the parent, then the absolute
        // position. For ("pokaz_tacy" "pokaz_tacy")  54x24+2+2  +1090+2 the \S* skips "+2+2", and
        // the result is QRect(1090, 2, 54, 24). The sign is optional because a window may begin
        // left of or above the screen.
        static const QRegularExpression wzor(QStringLiteral(
            R"(\("pokaz_tacy" "pokaz_tacy"\)\s+(\d+)x(\d+)\S*\s+\+(-?\d+)\+(-?\d+))"));
        QList<QRect> okna;
        auto it = wzor.globalMatch(drzewo());
        while (it.hasNext()) {
            const auto m = it.next();
            okna << QRect(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(),
                          m.captured(2).toInt());
        }
        return okna;
    }

    // The rectangle is cut out of the root window, so the picture holds what is visible there,
    // whichever window drew it. QRect(1090, 2, 54, 24) becomes the geometry 54x24+1090+2. The
    // image is null when the file can't be read.
    QImage zrzut(const QRect& obszar, const QString& nazwa) {
        const QString plik = wyjscieTestow() + u'/' + nazwa;
        polecenie(QStringLiteral("import"),
                  {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"),
                   QStringLiteral("%1x%2+%3+%4")
                       .arg(obszar.width())
                       .arg(obszar.height())
                       .arg(obszar.x())
                       .arg(obszar.y()),
                   plik});
        return QImage(plik);
    }

    // Sends a command line and waits for an answer line starting with `odpowiedz`.
    QString zapytaj(QProcess& p, const QByteArray& linia, const QString& odpowiedz) {
        // An empty linia still sends a bare newline. The tests use that when they have no command
        // to give and only wait for a line such as "gotowy" or "poZmianieStanu".
        p.write(linia + '\n');
        QString znalezione;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // Output arrives in pieces of any length, so it is collected in bufor and the
                // whole text is searched again on each poll. What did not match stays there for
                // the next call.
                bufor += QString::fromLocal8Bit(p.readAllStandardOutput());
                for (const QString& l : bufor.split(u'\n')) {
                    if (l.startsWith(odpowiedz)) {
                        znalezione = l;
                        // Everything read so far is dropped, including lines around the match, so
                        // an old answer can't satisfy a later question.
                        bufor.clear();
                        return true;
                    }
                }
                return false;
            },
            5000))
            << linia.toStdString();
        // Empty after a timeout, so a caller that compares the answer reports a second failure.
        return znalezione;
    }

    // CPU seconds the process has used since it started, over all its threads; callers subtract
    // two readings to get the use in between. Gives 0 if the process is gone.
    static double cpu(qint64 pid) {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!f.open(QIODevice::ReadOnly)) {
            return 0;
        }
        // The program name stands in parentheses and may itself hold spaces or a ")", so counting
        // begins after the last one. The rest starts with a space, which makes element 0 empty and
        // element 1 field 3; element 12 is therefore field 14. With 100 ticks a second, 120 and 30
        // ticks give 1.5 s.
        const QList<QByteArray> pola = f.readAll().split(')').last().split(' ');
        // utime and stime are fields 14 and 15; after ")" the list starts at field 3.
        return (pola.value(12).toDouble() + pola.value(13).toDouble()) / sysconf(_SC_CLK_TCK);
    }

    // Removed with the fixture, after TearDown has stopped the programs that keep their settings
    // in it.
    QTemporaryDir dom;
    QString ekran;
    QProcessEnvironment srodowisko;
    std::vector<std::unique_ptr<QProcess>> procesy;
    // Output read by zapytaj but not yet matched. There is one buffer for the fixture, so it
    // serves one questioned program per test.
    QString bufor;
};

TEST_F(PulpitTest, TrayItemAppearsItsMenuActsAndItsWaveMoves) {
    // The tray must be up before the program starts: the number after "gotowy" is 1 with a tray
    // present and 0 in the test that starts without one.
    uruchomTace();
    const QString magazyn = dom.filePath(QStringLiteral("ustawienia.json"));
    QProcess& program = uruchom(QStringLiteral(TANDORN_POKAZ_TACY), {magazyn});
    EXPECT_EQ(zapytaj(program, "", QStringLiteral("gotowy")), QStringLiteral("gotowy 1"));

    // The item is embedded in the tray, showing the icon.
    QRect ikona;
    // Width 0 accepts anything up to 64 pixels, another value only that exact width. The rectangle
    // found is stored in ikona, which the clicks and screenshots below use, so each call also
    // moves their target.
    const auto znajdzIkone = [&](int szerokosc) {
        return QTest::qWaitFor(
            [&] {
                for (const QRect& r : oknaProgramu()) {
                    if (r.height() <= 64 && r.y() >= 0 && r.y() < 28 &&
                        (szerokosc == 0 ? r.width() <= 64 : r.width() == szerokosc)) {
                        ikona = r;
                        return true;
                    }
                }
                return false;
            },
            10000);
    };
    ASSERT_TRUE(znajdzIkone(0));
    // The window can be listed before it has painted itself.
    QTest::qWait(300);
    const QImage obrazIkony = zrzut(ikona, QStringLiteral("taca-ikona.png"));
    ASSERT_FALSE(obrazIkony.isNull());
    int ciemne = 0;
    for (int y = 0; y < obrazIkony.height(); ++y) {
        for (int x = 0; x < obrazIkony.width(); ++x) {
            // The comparison adds 1 for each dark pixel: a grey of 60 counts, one of 200 does not.
            ciemne += qGray(obrazIkony.pixel(x, y)) < 100;
        }
    }
    EXPECT_GT(ciemne, 10) << "the waveform icon is not drawn";

    // A right click opens the menu; screenshot it.
    polecenie(QStringLiteral("xdotool"), {"mousemove", QString::number(ikona.center().x()),
                                          QString::number(ikona.center().y()), "click", "3"});
    QRect menu;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QRect& r : oknaProgramu()) {
                // The menu is told from the item by size alone: the item is at most 64 pixels
                // high, the menu more than 150.
                if (r.width() > 100 && r.height() > 150) {
                    menu = r;
                    return true;
                }
            }
            return false;
        },
        5000));
    QTest::qWait(300);
    EXPECT_FALSE(zrzut(menu, QStringLiteral("taca-menu.png")).isNull());

    // "Stay on one desktop" is the seventh entry: it stores its key and asks the shell.
    polecenie(QStringLiteral("xdotool"),
              {"key", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Return"});
    zapytaj(program, "", QStringLiteral("poZmianieStanu"));
    // The program's line may come before the settings are on disk, so the file is polled. The
    // search is for plain text, with exactly one space after the colon.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile f(magazyn);
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("\"jedenPulpit\": true");
        },
        5000));

    // A left click opens the same menu at the pointer; Escape closes it.
    polecenie(QStringLiteral("xdotool"), {"click", "1"});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QRect& r : oknaProgramu()) {
                if (r.width() > 100 && r.height() > 150) {
                    return true;
                }
            }
            return false;
        },
        5000));
    // An open menu holds the pointer and keyboard, so it is closed before the measurements begin.
    polecenie(QStringLiteral("xdotool"), {"key", "Escape"});

    // With sound playing the item shows the wave and its picture moves.
    const double cpuPrzed = cpu(program.processId());
    zapytaj(program, "ile", QStringLiteral("obrazy"));
    QTest::qWait(3000); // the icon only: the baseline
    const double cpuIkona = cpu(program.processId()) - cpuPrzed;

    program.write("fala\n");
    // The wide setting: the tray gives the item the width it asks for.
    ASSERT_TRUE(znajdzIkone(54));
    QTest::qWait(500);
    const QImage a = zrzut(ikona, QStringLiteral("taca-fala-1.png"));
    // At the lowest rate accepted below, 10 pictures a second, 250 ms still spans two changes,
    // enough for the shots to differ.
    QTest::qWait(250);
    const QImage b = zrzut(ikona, QStringLiteral("taca-fala-2.png"));
    ASSERT_FALSE(a.isNull());
    EXPECT_NE(a, b) << "the wave's picture does not move";
    EXPECT_NE(a, obrazIkony);

    const auto obrazy = [&] {
        // The answer has the form "obrazy 42 widoczna 1"; element 1 after the split is the count,
        // here 42.
        return zapytaj(program, "ile", QStringLiteral("obrazy")).split(u' ').value(1).toLongLong();
    };
    const long long n0 = obrazy();
    const double c0 = cpu(program.processId());
    QElapsedTimer czas;
    czas.start();
    QTest::qWait(3000);
    // The measured time is used because qWait may take longer than asked. 90 new pictures in 3.0 s
    // give 30 a second, which passes; 24 give 8, which is below the lower limit.
    const double sekundy = czas.elapsed() / 1000.0;
    const double naSekunde = (obrazy() - n0) / sekundy;
    const double cpuFala = cpu(program.processId()) - c0;
    std::printf("tray images per second while playing: %.1f\n", naSekunde);
    // The CPU figures are only printed, not checked, since they depend on the machine.
    std::printf("CPU of the program over %.1f s: wave %.3f s (%.1f%%), icon only %.3f s (%.1f%%)\n",
                sekundy, cpuFala, 100 * cpuFala / sekundy, cpuIkona, 100 * cpuIkona / 3.0);
    EXPECT_LE(naSekunde, 31);
    EXPECT_GE(naSekunde, 10);

    // Silence: back to the icon after 0.6 s.
    program.write("cisza\n");
    // Twice the 0.6 s after which the icon returns, which leaves time for the repaint.
    QTest::qWait(1200);
    const QImage c = zrzut(ikona, QStringLiteral("taca-po-ciszy.png"));
    QTest::qWait(300);
    // Two shots 300 ms apart must be identical, the reverse of the check made while the wave was
    // playing.
    EXPECT_EQ(zrzut(ikona, QStringLiteral("taca-po-ciszy-2.png")), c) << "the icon moves";
    EXPECT_NE(c, b);
    EXPECT_EQ(ikona.width(), 54); // the item keeps its width between tracks

    program.write("koniec\n");
    EXPECT_TRUE(program.waitForFinished(5000));
}

TEST_F(PulpitTest, WithoutATrayHostItRunsAndTheItemAppearsWithTheHost) {
    QProcess& program = uruchom(QStringLiteral(TANDORN_POKAZ_TACY),
                                {dom.filePath(QStringLiteral("ustawienia.json"))});
    // SetUp starts no tray and takes the bus address away, so the program finds neither kind of
    // tray.
    EXPECT_EQ(zapytaj(program, "", QStringLiteral("gotowy")), QStringLiteral("gotowy 0"));
    QString bledy;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Each read empties the channel and a message may come in parts, so the text is added
            // up; the count below needs all of it.
            bledy += QString::fromLocal8Bit(program.readAllStandardError());
            return bledy.contains(QStringLiteral("Tandorn: brak zasobnika systemowego"));
        },
        5000));
    // One message with the program's prefix is expected, so neither a repeat nor a second
    // complaint passes.
    EXPECT_EQ(bledy.count(QStringLiteral("Tandorn: ")), 1) << bledy.toStdString();
    // Without a tray the item must not show up as a loose window on the desktop.
    EXPECT_TRUE(oknaProgramu().isEmpty());

    uruchomTace();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QRect& r : oknaProgramu()) {
                if (r.height() <= 64 && r.y() >= 0 && r.y() < 28) {
                    return true;
                }
            }
            return false;
        },
        10000));
    // The item is now visible, and no picture has been counted because no sound was played.
    EXPECT_EQ(zapytaj(program, "ile", QStringLiteral("obrazy")),
              QStringLiteral("obrazy 0 widoczna 1"));
    program.write("koniec\n");
    EXPECT_TRUE(program.waitForFinished(5000));
}

// One entry of a dbusmenu layout: its id, label and children.
struct WezelMenu {
    int id = 0;
    QString etykieta;
    // Empty for an ordinary entry, "separator" for a dividing line.
    QString typ;
    QList<WezelMenu> dzieci;
};

// Reads one node: a structure of id, property map and array of children. A QDBusArgument is read
// strictly in sequence, so the calls must follow that order and each begin needs its end. A
// property that was not sent leaves an empty string.
WezelMenu czytajWezel(const QDBusArgument& arg) {
    WezelMenu w;
    arg.beginStructure();
    QVariantMap wlasciwosci;
    arg >> w.id >> wlasciwosci;
    w.etykieta = wlasciwosci.value(QStringLiteral("label")).toString();
    w.typ = wlasciwosci.value(QStringLiteral("type")).toString();
    arg.beginArray();
    while (!arg.atEnd()) {
        // Each child is wrapped in a variant holding another structure of the same form. Qt has no
        // registered type for it and hands it over as a QDBusArgument, which the recursion reads;
        // an empty array ends it.
        QDBusVariant dziecko;
        arg >> dziecko;
        w.dzieci << czytajWezel(dziecko.variant().value<QDBusArgument>());
    }
    arg.endArray();
    arg.endStructure();
    return w;
}

TEST_F(PulpitTest, StatusNotifierHostGetsTheItemAndItsMenuOverDBus) {
    ASSERT_FALSE(bus_sesji::adres().isEmpty());
    QDBusConnection bus = QDBusConnection::sessionBus();
    ObserwatorSni obserwator;
    // The observer must be on the bus before the program starts, which then finds a tray host at
    // once and answers "gotowy 1". No trayer runs in this test.
    ASSERT_TRUE(obserwator.zarejestruj(bus)) << bus.lastError().message().toStdString();
    // Undoes the removal in SetUp for the program started next.
    srodowisko.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus_sesji::adres());

    const QString magazyn = dom.filePath(QStringLiteral("ustawienia.json"));
    QProcess& program = uruchom(QStringLiteral(TANDORN_POKAZ_TACY), {magazyn});
    EXPECT_EQ(zapytaj(program, "", QStringLiteral("gotowy")), QStringLiteral("gotowy 1"));
    // qWaitFor keeps this process's event loop running, which the observer needs to receive calls
    // from the bus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !obserwator.elementy().isEmpty(); }, 10000));
    const QString usluga = obserwator.elementy().first();

    // The item's menu, as a host reads it: AboutToShow, then the layout.
    QDBusMessage wlasciwosc = QDBusMessage::createMethodCall(
        usluga, QStringLiteral("/StatusNotifierItem"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    wlasciwosc << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("Menu");
    const QDBusMessage menuOdp = bus.call(wlasciwosc, QDBus::Block, 5000);
    ASSERT_EQ(menuOdp.type(), QDBusMessage::ReplyMessage) << menuOdp.errorMessage().toStdString();
    // Get returns the value inside a variant, so it is unwrapped before the object path is taken
    // out. A value of another type gives an empty path, caught by the check that follows.
    const QString sciezkaMenu = menuOdp.arguments()
                                    .value(0)
                                    .value<QDBusVariant>()
                                    .variant()
                                    .value<QDBusObjectPath>()
                                    .path();
    ASSERT_FALSE(sciezkaMenu.isEmpty());
    const auto wywolaj = [&](const QString& metoda, const QVariantList& argumenty) {
        QDBusMessage m = QDBusMessage::createMethodCall(
            usluga, sciezkaMenu, QStringLiteral("com.canonical.dbusmenu"), metoda);
        m.setArguments(argumenty);
        return bus.call(m, QDBus::Block, 5000);
    };
    wywolaj(QStringLiteral("AboutToShow"), {0});
    // Parent 0 is the root, depth -1 asks for all levels and the empty list for all properties.
    // The reply holds a revision number first and the layout second, hence value(1) below.
    const QDBusMessage uklad = wywolaj(QStringLiteral("GetLayout"), {0, -1, QStringList{}});
    ASSERT_EQ(uklad.type(), QDBusMessage::ReplyMessage) << uklad.errorMessage().toStdString();
    const WezelMenu korzen = czytajWezel(uklad.arguments().value(1).value<QDBusArgument>());
    QStringList etykiety;
    int jedenPulpit = -1;
    for (const WezelMenu& w : korzen.dzieci) {
        // Separators are kept as "--", so the 14 expected further down counts them along with the
        // entries.
        etykiety << (w.typ == QLatin1String("separator") ? QStringLiteral("--") : w.etykieta);
        if (w.etykieta == QLatin1String("Stay on One Desktop")) {
            // The program gives out the ids, so the entry is found by its label. If no label
            // matches, -1 remains and the test stops before sending a click.
            jedenPulpit = w.id;
        }
    }
    EXPECT_EQ(etykiety.first(), QStringLiteral("Hide Widget")) << etykiety.join(u'|').toStdString();
    EXPECT_EQ(etykiety.last(), QStringLiteral("Quit Tandorn"));
    EXPECT_EQ(etykiety.size(), 14) << etykiety.join(u'|').toStdString();
    ASSERT_GE(jedenPulpit, 0);

    // The host reports a click on an entry: its action runs.
    const QDBusMessage zdarzenie =
        wywolaj(QStringLiteral("Event"),
                {jedenPulpit, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
    EXPECT_EQ(zdarzenie.type(), QDBusMessage::ReplyMessage)
        << zdarzenie.errorMessage().toStdString();
    zapytaj(program, "", QStringLiteral("poZmianieStanu"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QFile f(magazyn);
            return f.open(QIODevice::ReadOnly) && f.readAll().contains("\"jedenPulpit\": true");
        },
        5000));

    // The wave's picture, as a host reads it after NewIcon: the item's one
    // icon shows what the wave drew last.
    program.write("fala\n");
    // Reads the icon as a list of pictures, each a width, a height and the raw bytes, and reduces
    // each one to its size and its number of nearly opaque pixels.
    const auto obrazy = [&] {
        QDBusMessage m = QDBusMessage::createMethodCall(
            usluga, QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        m << QStringLiteral("org.kde.StatusNotifierItem") << QStringLiteral("IconPixmap");
        const QDBusMessage odp = bus.call(m, QDBus::Block, 5000);
        std::vector<std::pair<QSize, int>> wynik; // size, opaque pixels
        const QDBusArgument a =
            odp.arguments().value(0).value<QDBusVariant>().variant().value<QDBusArgument>();
        a.beginArray();
        while (!a.atEnd()) {
            int w = 0;
            int h = 0;
            QByteArray dane;
            a.beginStructure();
            a >> w >> h >> dane;
            a.endStructure();
            int kryte = 0;
            // Four bytes make a pixel, so a 22x22 picture has 1936 bytes and 484 steps. The i + 3
            // limit keeps an incomplete last pixel out. The cast matters where char is signed:
            // 0xFF would be -1 and never count as opaque.
            for (qsizetype i = 0; i + 3 < dane.size(); i += 4) {
                kryte += static_cast<uchar>(dane[i]) > 200; // ARGB, big-endian: alpha first
            }
            wynik.emplace_back(QSize(w, h), kryte);
        }
        a.endArray();
        return wynik;
    };
    zapytaj(program, "ile", QStringLiteral("obrazy"));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto o = obrazy();
            // all_of is true for an empty list, so having at least one picture is checked
            // separately.
            return !o.empty() && std::all_of(o.begin(), o.end(), [](const auto& p) {
                return p.first.width() > 0 && p.second > 10;
            });
        },
        5000));

    program.write("koniec\n");
    EXPECT_TRUE(program.waitForFinished(5000));
}

} // namespace
