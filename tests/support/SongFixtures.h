#pragma once

#include "records/Song.h"

#include <QStringList>

#include <functional>

// Song records made in memory for tests of lists, playlists and the queue.
namespace SongFixtures {
struct Fields
{
    std::optional<QString> artistNames;
    std::optional<QString> albumName;
    std::optional<QString> genre;
    std::optional<qint64> trackDuration;
};

// A song titled `trackName` at "/music/<trackName>.mp3".
SongPtr song(const QString &trackName, const Fields &fields = {});
// Songs titled "<prefix>0", "<prefix>1", ...
SongList numbered(int count, const QString &prefix = QStringLiteral("song"));
QStringList titles(const SongList &songs);

// One text per record of a list of shared records, e.g. `texts(artists, &Artist::name)`.
template <typename List, typename Text>
QStringList texts(const List &records, Text text)
{
    QStringList result;
    for (const auto &record : records)
        result.append(std::invoke(text, *record));
    return result;
}
}
