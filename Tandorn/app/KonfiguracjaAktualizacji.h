#pragma once

#include <QString>
#include <QStringList>

// What the version check is pointed at: the version file's address, the
// domains a download may come from and the running system's version. The
// application uses `domyslna()`; tests point it at their own server.
struct KonfiguracjaAktualizacji {
    QString adresPliku; // https, path "/version.json"
    QStringList domeny; // accepted download domains, lower case; subdomains count
    // The running macOS version, dotted "major.minor.patch", against which a
    // release's minimum is judged; empty when there is none to judge (always
    // on Linux: the minimum is then met).
    QString wersjaSystemu;

    static KonfiguracjaAktualizacji domyslna();
};

// The version of the running application, compared with the version file.
inline constexpr char kWersjaProgramu[] = "1.0.1";

// The maker's fixed settings.
inline constexpr char kAdresPlikuWersji[] = "https://tandorn.app/version.json";
inline constexpr char kDomenaProducenta[] = "tandorn.app";

// A system version text ("12", "22.04", "unknown") as major.minor.patch in
// decimal ("12.0.0", "22.4.0", "0.0.0").
QString wersjaKropkowana(const QString& wersja);
