/*
 * Compares and searches text without regard to case, handling ASCII unit by unit to avoid building
 * lower-cased copies. As soon as a non-ASCII unit could affect the answer, the functions fall back
 * on lowerCased() for the whole text, because such a unit may change its length or turn into
 * ASCII. LowerTextKey packs the lower-cased start of a text into integers.
 */
#include "core/TextKeys.h"

#include <algorithm>

namespace {
const char16_t *unitsOf(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.constData());
}

bool isAscii(char16_t unit)
{
    return unit < 0x80;
}

char16_t lowerAscii(char16_t unit)
{
    // One unsigned comparison tests both ends: "Z" gives 25 and is lowered, while "@", just below
    // "A", wraps to 65535 and is left alone.
    return char16_t(unit - u'A') < 26 ? char16_t(unit + (u'a' - u'A')) : unit;
}
}

QString lowerCased(const QString &text)
{
    const char16_t *units = unitsOf(text);
    const qsizetype size = text.size();
    bool hasUpper = false;
    for (qsizetype unit = 0; unit < size; ++unit) {
        if (!isAscii(units[unit]))
            return text.toLower();
        hasUpper |= lowerAscii(units[unit]) != units[unit];
    }
    // Returning the text itself shares its data, so text already in lower case costs no
    // allocation.
    if (!hasUpper)
        return text;
    QString lower(size, Qt::Uninitialized);
    char16_t *lowerUnits = reinterpret_cast<char16_t *>(lower.data());
    for (qsizetype unit = 0; unit < size; ++unit)
        lowerUnits[unit] = lowerAscii(units[unit]);
    return lower;
}

bool containsLowerCased(const QString &text, const QString &lowerQuery)
{
    const char16_t *units = unitsOf(text);
    const qsizetype size = text.size();
    // The Kelvin sign lower-cases to a plain "k", so even an ASCII query can match non-ASCII text
    // that a unit comparison would miss.
    if (!std::all_of(units, units + size, isAscii))
        return lowerCased(text).contains(lowerQuery);
    const char16_t *query = unitsOf(lowerQuery);
    const qsizetype querySize = lowerQuery.size();
    // The query must already be in lower case, as only the text is lowered here. An empty query
    // matches at once; one longer than the text never enters the loop.
    for (qsizetype start = 0; start + querySize <= size; ++start) {
        qsizetype matched = 0;
        while (matched < querySize && lowerAscii(units[start + matched]) == query[matched])
            ++matched;
        if (matched == querySize)
            return true;
    }
    return false;
}

int compareLowerCased(const QString &left, const QString &right)
{
    const char16_t *leftUnits = unitsOf(left);
    const char16_t *rightUnits = unitsOf(right);
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype unit = 0; unit < common; ++unit) {
        // A difference found before this point is final, because ASCII units lower-case one to
        // one.
        if (!isAscii(leftUnits[unit]) || !isAscii(rightUnits[unit]))
            return lowerCased(left).compare(lowerCased(right));
        const char16_t leftLower = lowerAscii(leftUnits[unit]);
        const char16_t rightLower = lowerAscii(rightUnits[unit]);
        if (leftLower != rightLower)
            return leftLower < rightLower ? -1 : 1;
    }
    // A non-ASCII rest may lower-case to another length.
    const QString &longer = left.size() > right.size() ? left : right;
    for (qsizetype unit = common; unit < longer.size(); ++unit)
        if (!isAscii(unitsOf(longer)[unit]))
            return lowerCased(left).compare(lowerCased(right));
    // Here the shorter text begins the longer one: "File" sorts before "files". Callers should use
    // only the sign of the result.
    return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}

// Keeps the address of the text, not a copy, so the text must outlive the key.
LowerTextKey::LowerTextKey(const QString &text) : m_text(&text)
{
    const bool asciiHead = std::all_of(text.cbegin(), text.cbegin() + std::min(text.size(), headUnits),
                                       [](QChar unit) { return isAscii(unit.unicode()); });
    const QString lower = asciiHead ? text : lowerCased(text);
    m_lowerSize = lower.size();
    // Four units fill one integer, the first in the highest bits, so comparing integers follows
    // text order: "AB" becomes 0x0061006200000000.
    const char16_t *units = unitsOf(lower);
    // Missing code units count as 0, so a text sorts before every longer text it begins.
    for (qsizetype unit = 0; unit < std::min(lower.size(), headUnits); ++unit)
        m_head[size_t(unit / 4)] |= quint64(lowerAscii(units[unit])) << (16 * (3 - unit % 4));
}
