#pragma once

#include <QString>

#include <optional>

// Opening at login through the desktop's XDG autostart: one entry,
// <config>/autostart/tandorn.desktop, that starts this program. It is enabled
// when the file exists and does not say Hidden=true. No other file is touched.
class ElementLogowania {
public:
    // The entry under `katalogKonfiguracji` starting `program` (an absolute path).
    ElementLogowania(QString katalogKonfiguracji, QString program);
    // The user's entry starting the running binary.
    static ElementLogowania dlaProcesu();

    QString sciezka() const { return sciezka_; }
    bool wlaczony() const;
    // Write or remove the entry; a failure gives the error's description.
    std::optional<QString> zarejestruj();
    std::optional<QString> wyrejestruj();

    // The Exec value that starts `program` with no arguments: always quoted,
    // with the quoting and the string escapes of the desktop entry format.
    static QString wartoscExec(const QString& program);
    // The whole entry.
    static QByteArray tresc(const QString& program);

private:
    QString sciezka_;
    QString program_;
};
