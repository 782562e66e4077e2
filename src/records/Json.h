#pragma once

#include <QString>
#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

using Json = nlohmann::ordered_json;

// A JSON value of the wrong form; the reader keeps nothing of a record it cannot read whole.
class JsonFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

namespace JsonFields {
Json text(const std::optional<QString> &value);
Json integer(const std::optional<qint64> &value);

// Readers of one member of an object; a missing member reads as null.
QString requiredText(const Json &object, const char *key);
std::optional<QString> optionalText(const Json &object, const char *key);
// As optionalText, with "" read as absent.
std::optional<QString> optionalLocation(const Json &object, const char *key);
// An integer or null; a number with a fraction fails.
std::optional<qint64> optionalInteger(const Json &object, const char *key);
// An integer or null; any other number is cut toward zero.
std::optional<qint64> optionalTruncatedNumber(const Json &object, const char *key);
// The object itself; anything else fails.
const Json &requireObject(const Json &value, const char *what);

QString toQString(const Json &text);
Json parse(const QByteArray &utf8); // throws JsonFormatError
QByteArray dump(const Json &value);
}
