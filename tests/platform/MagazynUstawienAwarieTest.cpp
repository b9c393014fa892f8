// The store against filesystems that really fail: a full tmpfs, a file size
// limit, read-only and append-only files, a read-only folder.
#include "Tandorn/platform/MagazynUstawien.h"
#include "Tandorn/platform/SygnalyZakonczenia.h"
#include "tests/support/MalyTmpfs.h"
#include "tests/support/PrzechwytDziennika.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <linux/fs.h>
#include <ostream>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utility>

using platforma::MagazynUstawien;

namespace {

void zapiszPlik(const QString& nazwa, const QByteArray& tresc) {
    QDir().mkpath(QFileInfo(nazwa).absolutePath());
    QFile plik(nazwa);
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    ASSERT_EQ(plik.write(tresc), tresc.size());
}

QByteArray odczytajPlik(const QString& nazwa) {
    QFile plik(nazwa);
    return plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray();
}

QJsonObject odczytajJson(const QString& nazwa) {
    return QJsonDocument::fromJson(odczytajPlik(nazwa)).object();
}

QStringList plikiW(const QString& katalog) {
    return QDir(katalog).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

QString tekstBledu(int kod) {
    return QString::fromLocal8Bit(std::strerror(kod));
}

// Undoes a fault once, at napraw() or at the latest when it goes out of scope,
// so a failing test never leaves a read-only file or a lowered limit behind.
class Naprawa {
public:
    Naprawa() = default;
    explicit Naprawa(std::function<void()> f) : f_(std::move(f)) {}
    Naprawa(Naprawa&& inna) noexcept : f_(std::exchange(inna.f_, nullptr)) {}
    Naprawa& operator=(Naprawa&&) = delete;
    ~Naprawa() { napraw(); }
    void napraw() {
        if (auto f = std::exchange(f_, nullptr)) {
            f();
        }
    }

private:
    std::function<void()> f_;
};

// Sets or clears an inode flag (chattr +i, +a); false when the filesystem refuses.
bool flagaPliku(const QString& nazwa, int flaga, bool wlacz) {
    const int fd = ::open(QFile::encodeName(nazwa).constData(), O_RDONLY | O_CLOEXEC);
    int flagi = 0;
    bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flagi) == 0;
    flagi = wlacz ? (flagi | flaga) : (flagi & ~flaga);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flagi) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return ok;
}

struct Awaria {
    const char* opis;
    // The step of the write that fails, and its errno.
    const char* krok;
    int kod;
    // Makes the store's file (on the tmpfs) fail to be written; the result takes
    // the cause away again.
    std::function<Naprawa(MalyTmpfs&, const QString& plik)> wprowadz;
};

const Awaria kAwarie[] = {
    {"full_disk", "zapis", ENOSPC,
     [](MalyTmpfs& fs, const QString&) {
         const QString wypelnienie = fs.wypelnij();
         return Naprawa([wypelnienie] { QFile::remove(wypelnienie); });
     }},
    {"file_size_limit", "zapis", EFBIG,
     [](MalyTmpfs&, const QString&) {
         rlimit dawny{};
         ::getrlimit(RLIMIT_FSIZE, &dawny);
         rlimit niski = dawny;
         niski.rlim_cur = 16;
         EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &niski), 0);
         return Naprawa([dawny] { ::setrlimit(RLIMIT_FSIZE, &dawny); });
     }},
    // Root writes a chmod 444 file anyway; the immutable flag stops root too.
    {"read_only_file", "dostęp", EPERM,
     [](MalyTmpfs&, const QString& plik) {
         EXPECT_TRUE(flagaPliku(plik, FS_IMMUTABLE_FL, true));
         return Naprawa([plik] { flagaPliku(plik, FS_IMMUTABLE_FL, false); });
     }},
    // Writable in place but not replaceable: only the final rename fails.
    {"append_only_file", "zamiana", EPERM,
     [](MalyTmpfs&, const QString& plik) {
         EXPECT_TRUE(flagaPliku(plik, FS_APPEND_FL, true));
         return Naprawa([plik] { flagaPliku(plik, FS_APPEND_FL, false); });
     }},
    {"read_only_folder", "dostęp", EROFS,
     [](MalyTmpfs& fs, const QString&) {
         EXPECT_TRUE(fs.tylkoDoOdczytu(true));
         return Naprawa([&fs] { fs.tylkoDoOdczytu(false); });
     }},
};

void PrintTo(const Awaria& a, std::ostream* os) {
    *os << a.opis;
}

// A document from an earlier run, with a key this version does not know.
const QByteArray kDobry("{\n    \"nieznany\": [1, 2],\n    \"styl\": \"wave\"\n}\n");

class AwariaZapisu : public ::testing::TestWithParam<Awaria> {
protected:
    void SetUp() override {
        if (!fs_.zamontowany()) {
            GTEST_SKIP() << fs_.blad().toStdString();
        }
        zapiszPlik(plik(), kDobry);
    }
    QString folder() const { return fs_.sciezka(QStringLiteral("Tandorn")); }
    QString plik() const { return folder() + QStringLiteral("/ustawienia.json"); }

    MalyTmpfs fs_;
    // As in the application: a write past the file size limit fails with EFBIG
    // instead of ending the process.
    platforma::SygnalyZakonczenia sygnaly_{[](int) {}};
};

TEST_P(AwariaZapisu, LeavesTheFileAsItWasAndIsWrittenOnceTheCauseIsGone) {
    const Awaria& awaria = GetParam();
    PrzechwytDziennika dziennik;
    MagazynUstawien m(plik());
    m.setString(QStringLiteral("bars"), QStringLiteral("styl"));
    Naprawa naprawa = awaria.wprowadz(fs_, plik());

    // The write-behind, then its first retry: both fail, the first is logged.
    for (const double nastepna : {0.5, 1.0}) {
        m.zapisWTle().wykonajTeraz();
        EXPECT_EQ(odczytajPlik(plik()), kDobry);
        EXPECT_EQ(plikiW(folder()), QStringList{QStringLiteral("ustawienia.json")})
            << "the temporary file is removed";
        EXPECT_TRUE(m.czekaNaZapis());
        EXPECT_DOUBLE_EQ(m.zapisWTle().opoznienie(), nastepna);
    }
    ASSERT_EQ(dziennik.linie().size(), 1) << dziennik.linie().join(u'\n').toStdString();
    const QString linia = dziennik.linie().front();
    EXPECT_TRUE(linia.startsWith(QStringLiteral("Tandorn: "))) << linia.toStdString();
    EXPECT_TRUE(linia.contains(QString::fromUtf8(awaria.krok) + QStringLiteral(": ") +
                               tekstBledu(awaria.kod)))
        << linia.toStdString();

    naprawa.napraw();
    m.zapisWTle().wykonajTeraz();
    EXPECT_FALSE(m.czekaNaZapis());
    EXPECT_FALSE(m.zapisWTle().czeka());
    const QJsonObject zapisany = odczytajJson(plik());
    EXPECT_EQ(zapisany.value(QStringLiteral("styl")).toString(), QStringLiteral("bars"));
    EXPECT_EQ(zapisany.value(QStringLiteral("nieznany")).toArray().size(), 2);
    EXPECT_EQ(plikiW(folder()), QStringList{QStringLiteral("ustawienia.json")});
    EXPECT_EQ(dziennik.linie().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Przyczyny, AwariaZapisu, ::testing::ValuesIn(kAwarie),
                         [](const ::testing::TestParamInfo<Awaria>& p) { return p.param.opis; });

// The application's quit: aboutToQuit, then the store's destructor (a
// termination signal writes first too). Each is one more try; a failure at
// the end is logged once, as changes lost.
struct Zakonczenie {
    const char* opis;
    bool przyczynaUsunieta;
};

void PrintTo(const Zakonczenie& z, std::ostream* os) {
    *os << z.opis;
}

class ZapisPrzyZakonczeniu : public ::testing::TestWithParam<Zakonczenie> {};

TEST_P(ZapisPrzyZakonczeniu, TriesOnceMoreAndLogsTheLossOnce) {
    MalyTmpfs fs;
    if (!fs.zamontowany()) {
        GTEST_SKIP() << fs.blad().toStdString();
    }
    const QString plik = fs.sciezka(QStringLiteral("ustawienia.json"));
    zapiszPlik(plik, kDobry);
    PrzechwytDziennika dziennik;
    {
        MagazynUstawien m(plik);
        m.setString(QStringLiteral("bars"), QStringLiteral("styl"));
        const QString wypelnienie = fs.wypelnij();
        m.zapisWTle().wykonajTeraz();
        ASSERT_EQ(odczytajPlik(plik), kDobry);
        ASSERT_EQ(dziennik.linie().size(), 1);
        if (GetParam().przyczynaUsunieta) {
            QFile::remove(wypelnienie);
        }
        m.zapiszPrzedZakonczeniem(); // a termination signal
        QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit",
                                  Qt::DirectConnection);
        EXPECT_FALSE(m.zapisWTle().czeka()) << "nothing is retried after the end";
    }
    if (GetParam().przyczynaUsunieta) {
        EXPECT_EQ(odczytajJson(plik).value(QStringLiteral("styl")).toString(),
                  QStringLiteral("bars"));
        EXPECT_EQ(dziennik.linie().size(), 1);
    } else {
        EXPECT_EQ(odczytajPlik(plik), kDobry);
        ASSERT_EQ(dziennik.linie().size(), 2) << dziennik.linie().join(u'\n').toStdString();
        EXPECT_TRUE(dziennik.linie().back().contains(tekstBledu(ENOSPC)));
        EXPECT_TRUE(dziennik.linie().back().contains(QStringLiteral("przepadają")));
    }
}

INSTANTIATE_TEST_SUITE_P(Przypadki, ZapisPrzyZakonczeniu,
                         ::testing::Values(Zakonczenie{"cause_removed", true},
                                           Zakonczenie{"still_failing", false}),
                         [](const ::testing::TestParamInfo<Zakonczenie>& p) {
                             return p.param.opis;
                         });

TEST(PonowienieZapisu, BacksOffToThirtySecondsAndAChangeCutsTheWaitShort) {
    // A file where the store's folder should be: every write fails at once.
    QTemporaryDir katalog;
    const QString zajete = katalog.filePath(QStringLiteral("Tandorn"));
    zapiszPlik(zajete, QByteArray("x"));
    PrzechwytDziennika dziennik;
    MagazynUstawien m(zajete + QStringLiteral("/ustawienia.json"));
    m.setBool(true, QStringLiteral("korektor"));
    EXPECT_DOUBLE_EQ(m.zapisWTle().opoznienie(), 0.5) << "the write-behind";

    QList<double> odstepy;
    for (int i = 0; i < 9; ++i) {
        m.zapisWTle().wykonajTeraz();
        odstepy.append(m.zapisWTle().opoznienie());
    }
    EXPECT_EQ(odstepy, (QList<double>{0.5, 1, 2, 4, 8, 16, 30, 30, 30}));
    EXPECT_EQ(m.liczbaZapisow(), 9);
    EXPECT_EQ(dziennik.linie().size(), 1) << "the same reason is logged once";

    // A later change is written after the usual delay, not after the back-off.
    m.setBool(false, QStringLiteral("korektor"));
    EXPECT_DOUBLE_EQ(m.zapisWTle().opoznienie(), 0.5);
    m.zapisWTle().wykonajTeraz();
    EXPECT_DOUBLE_EQ(m.zapisWTle().opoznienie(), 30);

    // The cause goes: the retry writes, and the next failure starts over.
    QFile::remove(zajete);
    m.zapisWTle().wykonajTeraz();
    EXPECT_FALSE(m.czekaNaZapis());
    EXPECT_FALSE(m.zapisWTle().czeka());
    EXPECT_FALSE(MagazynUstawien(m.sciezka()).boolForKey(QStringLiteral("korektor")));
    ASSERT_TRUE(QDir(zajete).removeRecursively());
    zapiszPlik(zajete, QByteArray("x"));
    // A fresh capture also clears the log's own limit on repeated lines, so
    // what it sees is the store's decision alone.
    PrzechwytDziennika poDobrymZapisie;
    m.setBool(true, QStringLiteral("korektor"));
    m.zapisWTle().wykonajTeraz();
    EXPECT_DOUBLE_EQ(m.zapisWTle().opoznienie(), 0.5);
    EXPECT_EQ(poDobrymZapisie.linie().size(), 1) << "after a good write the reason is news again";
}

// A document of exactly this many bytes: valid JSON with an unknown key.
QByteArray dokumentORozmiarze(qint64 rozmiar) {
    const QByteArray poczatek("{\"styl\": \"bars\", \"nieznany\": \"");
    const QByteArray koniec("\"}");
    return poczatek + QByteArray(rozmiar - poczatek.size() - koniec.size(), 'x') + koniec;
}

struct Rozmiar {
    const char* opis;
    qint64 bajty;
    bool odlozony;
};

void PrintTo(const Rozmiar& r, std::ostream* os) {
    *os << r.opis;
}

class PlikUstawienORozmiarze : public ::testing::TestWithParam<Rozmiar> {};

TEST_P(PlikUstawienORozmiarze, AboveTheBoundIsKeptAsideAndBelowItIsLoadedWhole) {
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("ustawienia.json"));
    const QByteArray tresc = dokumentORozmiarze(GetParam().bajty);
    ASSERT_EQ(tresc.size(), GetParam().bajty);
    zapiszPlik(plik, tresc);
    PrzechwytDziennika dziennik;
    MagazynUstawien m(plik);

    if (GetParam().odlozony) {
        EXPECT_FALSE(m.objectForKey(QStringLiteral("styl")).isValid());
        ASSERT_EQ(dziennik.linie().size(), 1);
        EXPECT_TRUE(dziennik.linie().front().contains(QString::number(m.najwiekszyPlik)));
        const QStringList pliki = plikiW(katalog.path());
        ASSERT_EQ(pliki.size(), 1);
        EXPECT_TRUE(pliki.front().startsWith(QStringLiteral("ustawienia.json.nieczytelny-")));
        EXPECT_EQ(odczytajPlik(katalog.filePath(pliki.front())), tresc);
    } else {
        EXPECT_EQ(m.stringForKey(QStringLiteral("styl")), QStringLiteral("bars"));
        EXPECT_TRUE(dziennik.linie().isEmpty());
        m.setBool(true, QStringLiteral("korektor"));
        m.zapiszTeraz();
        EXPECT_EQ(odczytajJson(plik).value(QStringLiteral("nieznany")),
                  QJsonDocument::fromJson(tresc).object().value(QStringLiteral("nieznany")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Granica, PlikUstawienORozmiarze,
    ::testing::Values(Rozmiar{"just_under", MagazynUstawien::najwiekszyPlik - 1, false},
                      Rozmiar{"at_the_bound", MagazynUstawien::najwiekszyPlik, false},
                      Rozmiar{"just_over", MagazynUstawien::najwiekszyPlik + 1, true}),
    [](const ::testing::TestParamInfo<Rozmiar>& p) { return p.param.opis; });

} // namespace
