#include "Tandorn/platform/MagazynUstawien.h"

#include "Tandorn/platform/Dziennik.h"
#include "Tandorn/platform/KatalogiXdg.h"
#include "Tandorn/platform/KonwersjeWartosci.h"
#include "Tandorn/platform/WartosciJson.h"
#include "Tandorn/platform/Zegar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

#include <cstdlib>
#include <vector>

namespace platforma {

struct MagazynUstawien::Dane {
    QString sciezka;
    const Zegar* zegar = nullptr; // names an unreadable file kept aside
    // The document exactly as it is (or will be) on disk.
    QJsonObject dokument;
    // Set when an unreadable file could not be moved aside: writing would
    // destroy it, so changes then stay in memory (and each write says so).
    bool zapisWstrzymany = false;
    // Changes not yet on disk; the timer writes them.
    bool brudny = false;
    QTimer zapisWTle;
    int zapisy = 0;

    void wczytaj();
    void odlozNieczytelny(const QString& powod);
    void zmieniony();
    void zapisz();
};

namespace {

const QString kNazwaPliku = QStringLiteral("ustawienia.json");

// A name beside the original that no file has yet, so nothing earlier set aside
// is ever replaced.
QString nazwaOdlozona(const QString& sciezka, const Zegar& zegar) {
    const QString podstawa = sciezka + QStringLiteral(".nieczytelny-") +
                             zegar.teraz().toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString nazwa = podstawa;
    for (int n = 2; QFileInfo::exists(nazwa); ++n) {
        nazwa = podstawa + u'-' + QString::number(n);
    }
    return nazwa;
}

// The reads that never convert: the value when it has exactly this type.
template <typename T> std::optional<T> tylkoTypu(const QVariant& wartosc) {
    if (wartosc.typeId() != QMetaType::fromType<T>().id()) {
        return std::nullopt;
    }
    return wartosc.value<T>();
}

// The stores alive in the process. A process ended by exit() (a library
// that gives up, such as Qt's X11 platform when the X server goes away) runs
// no destructors of the objects on main's stack, so its stores are written
// from an exit handler instead. Changed on the main thread only.
std::vector<MagazynUstawien::Dane*>& zyweMagazyny() {
    static auto* zywe = new std::vector<MagazynUstawien::Dane*>;
    return *zywe;
}

void zapiszPrzyWyjsciu() {
    for (MagazynUstawien::Dane* d : zyweMagazyny()) {
        // Only where the store lives: another thread calling exit() would race
        // the main thread's changes.
        if (d->zapisWTle.thread() == QThread::currentThread()) {
            d->zapisz();
        }
    }
}

} // namespace

void MagazynUstawien::Dane::wczytaj() {
    QFile plik(sciezka);
    if (!plik.exists()) {
        return;
    }
    if (!plik.open(QIODevice::ReadOnly)) {
        odlozNieczytelny(plik.errorString());
        return;
    }
    QJsonParseError blad{};
    const QJsonDocument json = QJsonDocument::fromJson(plik.readAll(), &blad);
    if (blad.error != QJsonParseError::NoError) {
        odlozNieczytelny(blad.errorString());
        return;
    }
    if (!json.isObject()) {
        odlozNieczytelny(QStringLiteral("not a JSON object"));
        return;
    }
    dokument = json.object();
}

void MagazynUstawien::Dane::odlozNieczytelny(const QString& powod) {
    const QString nowa = nazwaOdlozona(sciezka, *zegar);
    if (QFile::rename(sciezka, nowa)) {
        loguj(QStringLiteral("Tandorn: plik ustawień %1 jest nieczytelny (%2), odłożony jako %3; "
                             "ustawienia zaczynają się od nowa")
                  .arg(sciezka, powod, nowa));
    } else {
        zapisWstrzymany = true;
        loguj(QStringLiteral("Tandorn: plik ustawień %1 jest nieczytelny (%2) i nie dał się "
                             "odłożyć; zmiany ustawień nie będą zapisywane")
                  .arg(sciezka, powod));
    }
}

void MagazynUstawien::Dane::zmieniony() {
    brudny = true;
    // Started by the first change only: a steady stream of changes is still
    // written every opoznienieZapisu.
    if (!zapisWTle.isActive()) {
        zapisWTle.start();
    }
}

void MagazynUstawien::Dane::zapisz() {
    zapisWTle.stop();
    if (!brudny) {
        return;
    }
    brudny = false;
    if (zapisWstrzymany) {
        loguj(QStringLiteral("Tandorn: ustawienia nie zapisane: %1 jest nieczytelny").arg(sciezka));
        return;
    }
    QDir().mkpath(QFileInfo(sciezka).absolutePath());
    // QSaveFile writes a temporary file beside the target and renames it over
    // the target only after everything is flushed, so a crash leaves either the
    // old or the new document, never half of one.
    QSaveFile plik(sciezka);
    const QByteArray tresc = QJsonDocument(dokument).toJson(QJsonDocument::Indented);
    ++zapisy;
    if (!plik.open(QIODevice::WriteOnly) || plik.write(tresc) != tresc.size() || !plik.commit()) {
        loguj(QStringLiteral("Tandorn: nie udało się zapisać ustawień do %1: %2")
                  .arg(sciezka, plik.errorString()));
    }
}

MagazynUstawien::MagazynUstawien(QString sciezkaPliku, const Zegar& zegar)
    : d_(std::make_shared<Dane>()) {
    d_->sciezka = std::move(sciezkaPliku);
    d_->zegar = &zegar;
    d_->wczytaj();
    d_->zapisWTle.setSingleShot(true);
    d_->zapisWTle.setInterval(opoznienieZapisu);
    Dane* d = d_.get();
    QObject::connect(&d_->zapisWTle, &QTimer::timeout, [d] { d->zapisz(); });
    static const bool przyWyjsciu = std::atexit(zapiszPrzyWyjsciu) == 0;
    Q_UNUSED(przyWyjsciu);
    zyweMagazyny().push_back(d);
    // An orderly quit writes before the event loop ends, even when the store
    // itself outlives the loop.
    if (auto* aplikacja = QCoreApplication::instance()) {
        QObject::connect(aplikacja, &QCoreApplication::aboutToQuit, &d_->zapisWTle,
                         [d] { d->zapisz(); });
    }
}

MagazynUstawien::~MagazynUstawien() {
    zapiszTeraz();
    std::erase(zyweMagazyny(), d_.get());
}

void MagazynUstawien::zapiszTeraz() {
    d_->zapisz();
}

bool MagazynUstawien::czekaNaZapis() const {
    return d_->brudny;
}

int MagazynUstawien::liczbaZapisow() const {
    return d_->zapisy;
}

QString MagazynUstawien::sciezkaStandardowa() {
    return katalogKonfiguracji() + QStringLiteral("/Tandorn/") + kNazwaPliku;
}

QString MagazynUstawien::sciezka() const {
    return d_->sciezka;
}

QVariant MagazynUstawien::objectForKey(const QString& klucz) const {
    const auto it = d_->dokument.constFind(klucz);
    return it == d_->dokument.constEnd() ? QVariant() : zJson(*it);
}

std::optional<QString> MagazynUstawien::stringForKey(const QString& klucz) const {
    return jakoTekst(objectForKey(klucz));
}

double MagazynUstawien::doubleForKey(const QString& klucz) const {
    return jakoDouble(objectForKey(klucz));
}

qint64 MagazynUstawien::integerForKey(const QString& klucz) const {
    return jakoInteger(objectForKey(klucz));
}

bool MagazynUstawien::boolForKey(const QString& klucz) const {
    return jakoBool(objectForKey(klucz));
}

std::optional<QVariantList> MagazynUstawien::arrayForKey(const QString& klucz) const {
    return tylkoTypu<QVariantList>(objectForKey(klucz));
}

std::optional<QVariantMap> MagazynUstawien::dictionaryForKey(const QString& klucz) const {
    return tylkoTypu<QVariantMap>(objectForKey(klucz));
}

std::optional<QByteArray> MagazynUstawien::dataForKey(const QString& klucz) const {
    return tylkoTypu<QByteArray>(objectForKey(klucz));
}

std::optional<QDateTime> MagazynUstawien::dateForKey(const QString& klucz) const {
    return tylkoTypu<QDateTime>(objectForKey(klucz));
}

void MagazynUstawien::setObject(const QVariant& wartosc, const QString& klucz) {
    if (!wartosc.isValid()) {
        removeObjectForKey(klucz);
        return;
    }
    const auto json = doJson(wartosc);
    if (!json) {
        loguj(QStringLiteral("Tandorn: ustawienie %1 nie zapisane: typ %2 nie da się przechować")
                  .arg(klucz, QString::fromLatin1(wartosc.typeName())));
        return;
    }
    d_->dokument.insert(klucz, *json);
    d_->zmieniony();
}

void MagazynUstawien::setString(const QString& wartosc, const QString& klucz) {
    setObject(QVariant(wartosc), klucz);
}

void MagazynUstawien::setDouble(double wartosc, const QString& klucz) {
    setObject(QVariant(wartosc), klucz);
}

void MagazynUstawien::setInteger(qint64 wartosc, const QString& klucz) {
    setObject(QVariant::fromValue(static_cast<qlonglong>(wartosc)), klucz);
}

void MagazynUstawien::setBool(bool wartosc, const QString& klucz) {
    setObject(QVariant(wartosc), klucz);
}

void MagazynUstawien::removeObjectForKey(const QString& klucz) {
    d_->dokument.remove(klucz);
    d_->zmieniony();
}

} // namespace platforma
