#include "Tandorn/platform/MagazynUstawien.h"

#include "Tandorn/platform/Dziennik.h"
#include "Tandorn/platform/KatalogiXdg.h"
#include "Tandorn/platform/KonwersjeWartosci.h"
#include "Tandorn/platform/WartosciJson.h"
#include "Tandorn/platform/ZapisAtomowy.h"
#include "Tandorn/platform/Zegar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace platforma {

struct MagazynUstawien::Dane {
    QString sciezka;
    const Zegar* zegar = nullptr; // names an unreadable file kept aside
    // The document exactly as it is (or will be) on disk.
    QJsonObject dokument;
    // Set when an unreadable file could not be moved aside: writing would
    // destroy it, so changes then stay in memory and every write fails.
    bool zapisWstrzymany = false;
    // Changes not yet on disk; zapisWTle writes them.
    bool brudny = false;
    OpoznionaPraca zapisWTle;
    // zapisWTle waits out a back-off after a failure (not a change's delay).
    bool czekaPonowienie = false;
    // The back-off before the next retry.
    double ponowienie = pierwszePonowienie;
    // The lines logged since the last good write: each failure once.
    QSet<QString> zgloszone;
    QMetaObject::Connection przyZakonczeniu;
    // The thread the store lives on: the only one whose exit() may write it.
    QThread* watek = nullptr;
    int zapisy = 0;

    void wczytaj();
    void odlozNieczytelny(const QString& powod);
    void zmieniony();
    void zaplanuj(double sekundy, bool poPorazce);
    // Writes the pending changes; the reason when they are still pending.
    std::optional<QString> zapisz();
    void zapiszWTle();
    void zapiszNaKoniec();
    void zglos(const QString& linia);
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
        if (d->watek == QThread::currentThread()) {
            d->zapiszNaKoniec();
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
    // The size is checked before reading and the read is bounded too (the file
    // may grow in between), so an oversized file is never loaded whole.
    const QByteArray tresc =
        plik.size() > najwiekszyPlik ? QByteArray() : plik.read(najwiekszyPlik + 1);
    if (plik.size() > najwiekszyPlik || tresc.size() > najwiekszyPlik) {
        odlozNieczytelny(QStringLiteral("larger than %1 bytes").arg(najwiekszyPlik));
        return;
    }
    QJsonParseError blad{};
    const QJsonDocument json = QJsonDocument::fromJson(tresc, &blad);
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
    // written every opoznienieZapisu. A change cuts a back-off short.
    if (!zapisWTle.czeka() || czekaPonowienie) {
        zaplanuj(opoznienieZapisu / 1000.0, false);
    }
}

void MagazynUstawien::Dane::zaplanuj(double sekundy, bool poPorazce) {
    czekaPonowienie = poPorazce;
    zapisWTle.zaplanuj(sekundy, [this] { zapiszWTle(); });
}

void MagazynUstawien::Dane::zglos(const QString& linia) {
    if (!zgloszone.contains(linia)) {
        zgloszone.insert(linia);
        loguj(linia);
    }
}

std::optional<QString> MagazynUstawien::Dane::zapisz() {
    zapisWTle.anuluj();
    czekaPonowienie = false;
    if (!brudny) {
        return std::nullopt;
    }
    ++zapisy;
    if (zapisWstrzymany) {
        return QStringLiteral("%1 jest nieczytelny i zostaje nietknięty").arg(sciezka);
    }
    const auto blad =
        zapiszAtomowo(sciezka, QJsonDocument(dokument).toJson(QJsonDocument::Indented));
    if (blad) {
        return blad->opis();
    }
    brudny = false;
    zgloszone.clear();
    ponowienie = pierwszePonowienie;
    return std::nullopt;
}

void MagazynUstawien::Dane::zapiszWTle() {
    const auto powod = zapisz();
    if (!powod) {
        return;
    }
    zglos(QStringLiteral("Tandorn: nie udało się zapisać ustawień do %1 (%2); zmiany czekają na "
                         "ponowny zapis")
              .arg(sciezka, *powod));
    zaplanuj(ponowienie, true);
    ponowienie = std::min(ponowienie * 2, ostatniePonowienie);
}

void MagazynUstawien::Dane::zapiszNaKoniec() {
    if (const auto powod = zapisz()) {
        zglos(QStringLiteral("Tandorn: ustawienia nie zapisane przed zakończeniem do %1 (%2); "
                             "zmiany od ostatniego zapisu przepadają")
                  .arg(sciezka, *powod));
    }
}

MagazynUstawien::MagazynUstawien(QString sciezkaPliku, const Zegar& zegar)
    : d_(std::make_shared<Dane>()) {
    d_->sciezka = std::move(sciezkaPliku);
    d_->zegar = &zegar;
    d_->wczytaj();
    Dane* d = d_.get();
    d->watek = QThread::currentThread();
    static const bool przyWyjsciu = std::atexit(zapiszPrzyWyjsciu) == 0;
    Q_UNUSED(przyWyjsciu);
    zyweMagazyny().push_back(d);
    // An orderly quit writes before the event loop ends, even when the store
    // itself outlives the loop.
    if (auto* aplikacja = QCoreApplication::instance()) {
        d_->przyZakonczeniu = QObject::connect(aplikacja, &QCoreApplication::aboutToQuit,
                                               [d] { d->zapiszNaKoniec(); });
    }
}

MagazynUstawien::~MagazynUstawien() {
    QObject::disconnect(d_->przyZakonczeniu);
    zapiszPrzedZakonczeniem();
    std::erase(zyweMagazyny(), d_.get());
}

void MagazynUstawien::zapiszTeraz() {
    d_->zapiszWTle();
}

void MagazynUstawien::zapiszPrzedZakonczeniem() {
    d_->zapiszNaKoniec();
}

OpoznionaPraca& MagazynUstawien::zapisWTle() {
    return d_->zapisWTle;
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
