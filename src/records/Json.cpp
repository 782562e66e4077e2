/*
 * Holds the JSON helpers that the records share. Writers turn an absent value into null; readers
 * look a key up through `member`, check its type and report a wrong one through wrongType as a
 * JsonFormatError that names the key.
 */
#include "records/Json.h"

#include <cmath>

namespace JsonFields {
namespace {
const Json &member(const Json &object, const char *key)
{
    // The result is a reference, so the null for a missing key must outlive the call.
    static const Json null;
    const auto found = object.find(key);
    return found == object.end() ? null : *found;
}

// Being noreturn, it can end a function that returns a value without a return after it.
[[noreturn]] void wrongType(const char *key, const char *expected)
{
    throw JsonFormatError(std::string("\"") + key + "\" must be " + expected);
}
}

Json text(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

Json integer(const std::optional<qint64> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

// The value must already be known to be a text: get_ref throws the library's own exception for
// other types, not JsonFormatError.
QString toQString(const Json &text)
{
    return QString::fromStdString(text.get_ref<const std::string &>());
}

QString requiredText(const Json &object, const char *key)
{
    const Json &value = member(object, key);
    if (!value.is_string())
        wrongType(key, "a text");
    return toQString(value);
}

std::optional<QString> optionalText(const Json &object, const char *key)
{
    const Json &value = member(object, key);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        wrongType(key, "a text or null");
    return toQString(value);
}

std::optional<QString> optionalLocation(const Json &object, const char *key)
{
    auto value = optionalText(object, key);
    if (value && value->isEmpty())
        return std::nullopt;
    return value;
}

std::optional<qint64> optionalInteger(const Json &object, const char *key)
{
    const Json &value = member(object, key);
    if (value.is_null())
        return std::nullopt;
    if (value.is_number_integer())
        return value.get<qint64>();
    wrongType(key, "an integer or null");
}

std::optional<qint64> optionalTruncatedNumber(const Json &object, const char *key)
{
    const Json &value = member(object, key);
    if (value.is_null())
        return std::nullopt;
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // 2.9 becomes 2 and -2.9 becomes -2. The bound lies just below the qint64 limit of about
        // 9.22e18, because converting a larger double is undefined; infinities and NaN fail as a
        // wrong type.
        if (std::isfinite(number) && std::fabs(number) < 9.2e18)
            return qint64(std::trunc(number));
    }
    wrongType(key, "a number or null");
}

const Json &requireObject(const Json &value, const char *what)
{
    if (!value.is_object())
        throw JsonFormatError(std::string(what) + " must be an object");
    return value;
}

Json parse(const QByteArray &utf8)
{
    try {
        return Json::parse(utf8.constBegin(), utf8.constEnd());
    } catch (const Json::exception &error) {
        throw JsonFormatError(error.what());
    }
}

QByteArray dump(const Json &value)
{
    // Writes one compact line. Invalid UTF-8 is replaced with U+FFFD, where the default handler
    // would throw and the whole write would be lost.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

} // namespace JsonFields
