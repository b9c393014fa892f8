/*
 * Converts QVariant values to JSON and back, recursing through lists and dictionaries. On the way
 * out, a value JSON cannot express becomes a one-key tagged object, and one unsupported value
 * anywhere makes the whole conversion fail. On the way in, an object is first tried as a tag and
 * otherwise read as a dictionary, so reading has no failure result. The writing and reading halves
 * must agree on the tag names and on the wrapping of dictionaries that look like tags.
 */
#include "Tandorn/platform/WartosciJson.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace platforma {
namespace {

const QString kTagDaty = QStringLiteral("$date");
const QString kTagDanych = QStringLiteral("$data");
const QString kTagLiczby = QStringLiteral("$number");
const QString kTagSlownika = QStringLiteral("$map");

// Integers beyond this lose precision as doubles; they stay doubles.
constexpr double kNajwiekszaCalkowita = 9007199254740992.0; // 2^53

// JSON has no notation for NaN or the infinities, so these go out as tagged texts; finite numbers
// stay plain.
QJsonValue liczbaDoJson(double v) {
    if (std::isfinite(v)) {
        return QJsonValue(v);
    }
    const QString tekst = std::isnan(v) ? QStringLiteral("nan")
                          : v > 0       ? QStringLiteral("inf")
                                        : QStringLiteral("-inf");
    return QJsonObject{{kTagLiczby, tekst}};
}

std::optional<QJsonValue> slownikDoJson(const QVariantMap& mapa) {
    QJsonObject obiekt;
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it) {
        auto wartosc = doJson(it.value());
        if (!wartosc) {
            // Giving up on the first bad entry keeps a dictionary from being stored with keys
            // silently left out.
            return std::nullopt;
        }
        obiekt.insert(it.key(), *wartosc);
    }
    // A lone "$..." key would read back as a tag; wrap it so it stays a dictionary.
    if (obiekt.size() == 1 && obiekt.begin().key().startsWith(u'$')) {
        return QJsonObject{{kTagSlownika, obiekt}};
    }
    return obiekt;
}

QVariantMap slownikZJson(const QJsonObject& obiekt) {
    QVariantMap mapa;
    for (auto it = obiekt.begin(); it != obiekt.end(); ++it) {
        mapa.insert(it.key(), zJson(it.value()));
    }
    return mapa;
}

QVariant liczbaZJson(const QJsonValue& liczba) {
    const QVariant dokladna = liczba.toVariant();
    // A number that Qt holds as a 64-bit integer is taken as it is; going through a double could
    // change its last digits above 2^53.
    if (dokladna.typeId() == QMetaType::LongLong) {
        return dokladna;
    }
    const double v = liczba.toDouble();
    // A real without a fraction also comes back whole: 3.0 gives the integer 3, while 2.5 stays a
    // double. The limit also keeps the cast within the range of qlonglong.
    if (v == std::trunc(v) && std::fabs(v) <= kNajwiekszaCalkowita) {
        return QVariant::fromValue(static_cast<qlonglong>(v));
    }
    return QVariant(v);
}

// The tagged forms; nothing when the object is an ordinary dictionary.
std::optional<QVariant> znacznikZJson(const QJsonObject& obiekt) {
    // Tags have exactly one key, so larger dictionaries may hold "$" keys without wrapping.
    if (obiekt.size() != 1) {
        return std::nullopt;
    }
    const QString klucz = obiekt.begin().key();
    const QJsonValue w = obiekt.begin().value();
    if (klucz == kTagSlownika && w.isObject()) {
        // The inner object is read as a plain dictionary, without another tag check; otherwise a
        // wrapped {"$date": "x"} would be taken for a date after all. Its values still go through
        // the full reading.
        return QVariant(slownikZJson(w.toObject()));
    }
    if (!w.isString()) {
        return std::nullopt;
    }
    const QString tekst = w.toString();
    if (klucz == kTagDaty) {
        QDateTime data = QDateTime::fromString(tekst, Qt::ISODateWithMs);
        // A text that does not parse falls through to the end, and the object is then kept as an
        // ordinary dictionary. Bad base64 and unknown number words end the same way.
        if (data.isValid()) {
            return QVariant(data.toUTC());
        }
    } else if (klucz == kTagDanych) {
        auto wynik = QByteArray::fromBase64Encoding(tekst.toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
        if (wynik) {
            return QVariant(*wynik);
        }
    } else if (klucz == kTagLiczby) {
        if (tekst == u"nan") {
            return QVariant(std::nan(""));
        }
        if (tekst == u"inf" || tekst == u"-inf") {
            return QVariant(tekst.startsWith(u'-') ? -HUGE_VAL : HUGE_VAL);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QJsonValue> doJson(const QVariant& wartosc) {
    switch (wartosc.typeId()) {
    case QMetaType::Bool:
        return QJsonValue(wartosc.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
        // These types fit a signed 64-bit integer, so they are written without passing through a
        // double.
        return QJsonValue(wartosc.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // An unsigned 64-bit value may exceed the signed range, so it is written as a double and
        // is rounded above 2^53 where needed.
        return liczbaDoJson(wartosc.toDouble());
    case QMetaType::Double:
    case QMetaType::Float:
        return liczbaDoJson(wartosc.toDouble());
    case QMetaType::QString:
        return QJsonValue(wartosc.toString());
    case QMetaType::QByteArray:
        return QJsonObject{{kTagDanych, QString::fromLatin1(wartosc.toByteArray().toBase64())}};
    case QMetaType::QDateTime: {
        const QDateTime data = wartosc.toDateTime();
        if (!data.isValid()) {
            return std::nullopt;
        }
        // The instant is kept to the millisecond, but not the original time zone: 12:00 at +02:00
        // is written as 10:00Z.
        return QJsonObject{{kTagDaty, data.toUTC().toString(Qt::ISODateWithMs)}};
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QJsonArray tablica;
        // Both list types end up as a JSON array, so a string list is read back as a general list
        // of texts.
        for (const QVariant& element : wartosc.toList()) {
            auto w = doJson(element);
            if (!w) {
                return std::nullopt;
            }
            tablica.append(*w);
        }
        return tablica;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        // A hash is turned into a map first and also comes back as a map.
        return slownikDoJson(wartosc.toMap());
    default:
        return std::nullopt;
    }
}

QVariant zJson(const QJsonValue& wartosc) {
    switch (wartosc.type()) {
    case QJsonValue::Bool:
        return QVariant(wartosc.toBool());
    case QJsonValue::Double:
        return liczbaZJson(wartosc);
    case QJsonValue::String:
        return QVariant(wartosc.toString());
    case QJsonValue::Array: {
        QVariantList lista;
        for (const QJsonValue& element : wartosc.toArray()) {
            lista.append(zJson(element));
        }
        return lista;
    }
    case QJsonValue::Object: {
        const QJsonObject obiekt = wartosc.toObject();
        if (auto znacznik = znacznikZJson(obiekt)) {
            return *znacznik;
        }
        return slownikZJson(obiekt);
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    // Null reads as an invalid QVariant, a value that doJson itself refuses to write.
    return {};
}

} // namespace platforma
