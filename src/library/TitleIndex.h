#pragma once

#include "records/Song.h"

#include <QString>

#include <vector>

// The lower-cased titles of a song list in one buffer, so that a substring search reads one block
// of memory instead of visiting every song's record and title.
class TitleIndex
{
public:
    // Whether the index was made from exactly these songs.
    bool covers(const SongList &songs) const;
    void rebuild(const SongList &songs);
    // The rows whose lower-cased title contains `lowerQuery`, in order.
    std::vector<size_t> rowsContaining(const QString &lowerQuery) const;

private:
    // The titles one after another, each followed by the separator.
    QString m_text;
    // Where each row's title starts in `m_text`, and one more entry for the end.
    std::vector<qsizetype> m_starts;
    std::vector<const Song *> m_songs;
};
