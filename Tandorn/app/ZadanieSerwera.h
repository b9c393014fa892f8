#pragma once

#include "Tandorn/app/Serwer.h"

#include <QObject>

namespace platforma {
struct OdpowiedzHttps;
}

// The server's answer as the version check reads it: the body for 200,
// otherwise a refusal ("not_found" for 404, the "error" text of a JSON error
// body, else "http_" and the status); a body past the cap is "too_large" for
// 200 and keeps its status's refusal otherwise; no answer is `brakSieci`.
WynikZadania wynikSerwera(const platforma::OdpowiedzHttps& odpowiedz);

// Carries one request's outcome back to its caller. Made on the caller's
// thread, so the connection to the caller's object dies with that object;
// then moved to the client's thread, where the fetch runs and the outcome is
// read.
class ZadanieSerwera : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    void gotowe(const WynikZadania& wynik);
};
