// The genre normaliser on tag texts. A text changes only when it is exactly a key "(N)", N from 0
// to 191 written without leading zeros, and a name it gives stays as it is.
#include "FuzzCheck.h"

#include "library/GenreNames.h"

namespace {
bool isKey(const QString &text)
{
    if (text.size() < 3 || !text.startsWith(u'(') || !text.endsWith(u')'))
        return false;
    bool isNumber = false;
    const uint number = QStringView(text).mid(1, text.size() - 2).toUInt(&isNumber);
    return isNumber && number < 192 && text == QStringLiteral("(%1)").arg(number);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QString> normalized = GenreNames::normalize(text);
    fuzzCheck(normalized.has_value(), "a text keeps a genre");
    fuzzCheck((*normalized != text) == isKey(text), "only a key is renamed");
    fuzzCheck(GenreNames::nameOfNumberText(text).has_value() == isKey(text), "the keys are exactly (0) to (191)");
    fuzzCheck(GenreNames::normalize(normalized) == normalized, "a genre name is no key");
    return 0;
}
