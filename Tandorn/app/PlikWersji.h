#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The version file published on the maker's server, read strictly: a member
// of the wrong type makes the whole file unreadable, a member that is absent
// or null counts as absent, and members not named here are ignored.
struct PlikWersji {
    // The release for this platform.
    struct Program {
        QString version;                 // required
        std::optional<QString> url;      // the download address
        std::optional<QString> minMacos; // the lowest system version it runs on
    };
    std::optional<Program> mac;

    // None when the body is not a JSON object of this shape.
    static std::optional<PlikWersji> odczytaj(const QByteArray& cialo);
};
