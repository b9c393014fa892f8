#pragma once

#include <QJsonValue>
#include <QVariant>

#include <optional>

// The JSON form of the user-defaults values. Texts, numbers, Booleans, arrays
// and dictionaries map onto their JSON counterparts; the types JSON lacks are
// tagged as one-key objects so they survive a restart: {"$date": ISO-8601 UTC
// text}, {"$data": base64 text}, {"$number": "nan"|"inf"|"-inf"}. A dictionary
// that could be mistaken for a tag (exactly one key starting with "$") is
// wrapped as {"$map": {...}}.
namespace platforma {

// Nothing for a value the store cannot hold (an unsupported QVariant type).
std::optional<QJsonValue> doJson(const QVariant& wartosc);

// Whole numbers come back as qlonglong (up to 2^53), other numbers as double,
// so a value reads the same before and after a restart.
QVariant zJson(const QJsonValue& wartosc);

} // namespace platforma
