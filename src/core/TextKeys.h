#pragma once

#include <QString>

#include <array>

// Lower-cased text as QString::toLower gives it, with a fast path for ASCII text: Qt's general case
// mapping costs about 400 ns a title, which a 100 000-song sort or search cannot afford.
QString lowerCased(const QString &text);

// Whether lowerCased(text) contains `lowerQuery`, without allocating while the text is ASCII: what
// a search of every title per keystroke needs.
bool containsLowerCased(const QString &text, const QString &lowerQuery);

// Orders two texts by their lower-cased code units (negative, 0 or positive), without allocating
// while both are ASCII.
int compareLowerCased(const QString &left, const QString &right);

// A sort key for ordering texts by their lower-cased code units. The first 32 code units, packed
// into integers, decide nearly every comparison (most titles fit whole, and titles that share a
// long prefix, such as numbered tracks, would otherwise fall back to reading both texts); longer
// texts that tie compare themselves, so the text must outlive its key.
class LowerTextKey
{
public:
    explicit LowerTextKey(const QString &text);

    friend bool operator<(const LowerTextKey &left, const LowerTextKey &right)
    {
        for (size_t word = 0; word < left.m_head.size(); ++word)
            if (left.m_head[word] != right.m_head[word])
                return left.m_head[word] < right.m_head[word];
        // Equal heads: when both texts fit in their heads, the shorter one is first.
        if (left.m_lowerSize <= headUnits && right.m_lowerSize <= headUnits)
            return left.m_lowerSize < right.m_lowerSize;
        return compareLowerCased(*left.m_text, *right.m_text) < 0;
    }

private:
    static constexpr qsizetype headUnits = 32;

    std::array<quint64, headUnits / 4> m_head{};
    qsizetype m_lowerSize;
    const QString *m_text;
};
