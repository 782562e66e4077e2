/*
 * Answers substring searches over many titles with one pass through a joined buffer. rebuild()
 * fills the text, the row starts and the song pointers together, and rowsContaining() maps each
 * hit back to its row.
 */
#include "library/TitleIndex.h"

#include "core/TextKeys.h"

#include <QStringMatcher>

#include <algorithm>
#include <numeric>

namespace {
// Never typed into a search field; a query that holds it is matched title by title.
constexpr QChar separator = QChar(u'\0');
}

bool TitleIndex::covers(const SongList &songs) const
{
    // Compares record addresses in order, so a record whose title was edited in place still counts
    // as covered.
    return songs.size() == m_songs.size()
           && std::equal(songs.begin(), songs.end(), m_songs.begin(),
                         [](const SongPtr &song, const Song *indexed) { return song.get() == indexed; });
}

void TitleIndex::rebuild(const SongList &songs)
{
    m_text.clear();
    m_starts.clear();
    m_songs.clear();
    m_starts.reserve(songs.size() + 1);
    m_songs.reserve(songs.size());
    for (const SongPtr &song : songs) {
        m_starts.push_back(m_text.size());
        m_songs.push_back(song.get());
        m_text += lowerCased(song->trackName);
        m_text += separator;
    }
    // The extra entry gives the last row an end, so m_starts[row + 1] is valid for each row.
    m_starts.push_back(m_text.size());
}

std::vector<size_t> TitleIndex::rowsContaining(const QString &lowerQuery) const
{
    std::vector<size_t> rows;
    const size_t count = m_songs.size();
    if (lowerQuery.contains(separator)) {
        for (size_t row = 0; row < count; ++row)
            if (QStringView(m_text).sliced(m_starts[row], m_starts[row + 1] - m_starts[row] - 1).contains(lowerQuery))
                rows.push_back(row);
        return rows;
    }
    if (lowerQuery.isEmpty()) {
        rows.resize(count);
        std::iota(rows.begin(), rows.end(), size_t(0));
        return rows;
    }
    const QStringMatcher matcher(lowerQuery);
    // For "ab" and "cab" the starts are 0, 3 and 7. The query "ab" hits at 0, which is row 0, and
    // resumes at 3; it hits at 4, which is row 1, and resumes at 7. Jumping to the next title
    // lists a row once.
    for (qsizetype at = matcher.indexIn(m_text); at >= 0;) {
        const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), at);
        rows.push_back(size_t(next - m_starts.begin() - 1));
        at = matcher.indexIn(m_text, *next);
    }
    return rows;
}
