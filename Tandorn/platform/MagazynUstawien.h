#pragma once

#include "Tandorn/platform/OpoznionaPraca.h"
#include "Tandorn/platform/Zegar.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// The typed user-defaults store: texts, numbers (integer and double),
// Booleans, dates, data, arrays (QVariantList) and dictionaries (QVariantMap)
// under text keys. Typed reads give the platform's result for a missing key
// (nothing, 0, false); a read of another type converts where the platform
// store converts (a number read as a double, a numeric text read as a number,
// a number read as a Boolean) and otherwise gives the missing-key result.
//
// The application's store lives in one JSON document under
// $XDG_CONFIG_HOME/Tandorn/ (default ~/.config/Tandorn/). The document is
// kept in memory; changes are written behind: the first change after a write
// starts a short timer (opoznienieZapisu) and one write then takes every
// change made meanwhile. The store also writes when the application is about
// to quit, when it is destroyed, when the process ends through exit() (main's
// objects are then never destroyed) and when asked to (zapiszTeraz). Each write is
// atomic (zapiszAtomowo), so a killed process loses at most the changes of the
// last half second, never the file.
//
// A write that fails (a full disk, a quota, a read-only file or folder, a file
// size limit) leaves the file as it was and keeps the changes pending: they are
// tried again after a back-off (pierwszePonowienie, doubling up to
// ostatniePonowienie), half a second after any later change, and once more at
// quit. The log gets one line per distinct reason until a write succeeds, and
// one line when the changes are lost at quit.
//
// Dates and data are tagged in the file so their types survive a restart.
// A file that cannot be parsed, or one larger than najwiekszyPlik, is renamed
// aside (kept) with one log line and the store starts empty. Main thread only.
namespace platforma {

class MagazynUstawien {
public:
    // A store backed by the given file (created on the first write); the clock
    // (which outlives the store) dates an unreadable file kept aside.
    explicit MagazynUstawien(QString sciezkaPliku, const Zegar& zegar = platforma::zegarSystemu());
    // Writes what is still unwritten.
    ~MagazynUstawien();
    MagazynUstawien(const MagazynUstawien&) = delete;
    MagazynUstawien& operator=(const MagazynUstawien&) = delete;

    // The application's store file, in $XDG_CONFIG_HOME/Tandorn/.
    static QString sciezkaStandardowa();

    QString sciezka() const;

    // Reads. objectForKey gives an invalid QVariant for a missing key.
    QVariant objectForKey(const QString& klucz) const;
    std::optional<QString> stringForKey(const QString& klucz) const;
    double doubleForKey(const QString& klucz) const;
    qint64 integerForKey(const QString& klucz) const;
    bool boolForKey(const QString& klucz) const;
    std::optional<QVariantList> arrayForKey(const QString& klucz) const;
    std::optional<QVariantMap> dictionaryForKey(const QString& klucz) const;
    std::optional<QByteArray> dataForKey(const QString& klucz) const;
    std::optional<QDateTime> dateForKey(const QString& klucz) const;

    // Writes: in memory at once, on disk within opoznienieZapisu.
    // An invalid QVariant removes the key.
    void setObject(const QVariant& wartosc, const QString& klucz);
    void setString(const QString& wartosc, const QString& klucz);
    void setDouble(double wartosc, const QString& klucz);
    void setInteger(qint64 wartosc, const QString& klucz);
    void setBool(bool wartosc, const QString& klucz);
    void removeObjectForKey(const QString& klucz);

    // How long a change waits for others before they are written together.
    static constexpr int opoznienieZapisu = 500; // ms
    // The first retry after a failed write; each failure doubles the wait, up
    // to the last.
    static constexpr double pierwszePonowienie = 0.5;  // s
    static constexpr double ostatniePonowienie = 30.0; // s
    // The largest file read. Real documents are a few kilobytes (every key,
    // every option of every style overridden: under 10 KB); a file above this bound
    // is not one this program wrote, and keeping it would mean holding and
    // rewriting all of it on every change.
    static constexpr qint64 najwiekszyPlik = 1024 * 1024; // bytes

    // Writes now if anything is unwritten.
    void zapiszTeraz();
    // The last write before the process ends (quit, a termination signal): as
    // zapiszTeraz, but a failure is logged as changes lost and not retried.
    void zapiszPrzedZakonczeniem();
    // A change is waiting for its write.
    bool czekaNaZapis() const;
    // Attempts to write the file so far (each one a whole, synced document or
    // nothing).
    int liczbaZapisow() const;
    // The pending write: the write-behind after a change, or the retry after a
    // failed write. Tests read its delay and run it at once instead of waiting.
    OpoznionaPraca& zapisWTle();

    // The store's state, defined in the implementation only.
    struct Dane;

private:
    std::shared_ptr<Dane> d_;
};

} // namespace platforma
