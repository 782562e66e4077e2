#pragma once

#include "records/Album.h"
#include "records/Artist.h"

#include <QHash>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

// Tells without a scan whether a list holds a record with a given key, so that building the albums
// and artists of a large library stays linear. It follows the list through `appended`; a list
// changed by other code is noticed (another length, or an entry that no longer carries its key) and
// indexed again, so answers stay exact.
template <typename Record, typename Key, Key (*keyOf)(const Record &), bool (*hasKey)(const Record &, const Key &)>
class RecordIndex
{
public:
    using List = std::vector<std::shared_ptr<Record>>;
    static constexpr size_t npos = size_t(-1);

    // The position of the first record with `key`, or npos.
    size_t find(const List &list, const Key &key)
    {
        if (m_indexedLength != list.size())
            reindex(list);
        const auto found = m_positions.constFind(key);
        if (found == m_positions.cend())
            return npos;
        if (hasKey(*list[*found], key))
            return *found;
        reindex(list);
        return m_positions.value(key, npos);
    }

    bool contains(const List &list, const Key &key) { return find(list, key) != npos; }

    // Call right after appending one record to `list`.
    void appended(const List &list)
    {
        if (m_indexedLength + 1 != list.size()) {
            reindex(list);
            return;
        }
        insertFirst(keyOf(*list.back()), m_indexedLength);
        ++m_indexedLength;
    }

private:
    void reindex(const List &list)
    {
        m_positions.clear();
        m_positions.reserve(qsizetype(list.size()));
        for (size_t position = 0; position < list.size(); ++position)
            insertFirst(keyOf(*list[position]), position);
        m_indexedLength = list.size();
    }

    // The first record with a key is the one the list is found by.
    void insertFirst(const Key &key, size_t position)
    {
        if (!m_positions.contains(key))
            m_positions.insert(key, position);
    }

    QHash<Key, size_t> m_positions;
    size_t m_indexedLength = 0;
};

using AlbumKey = std::pair<QString, QString>;
inline AlbumKey albumKeyOf(const Album &album) { return {album.albumName, album.artistNames}; }
inline bool albumHasKey(const Album &album, const AlbumKey &key)
{
    return album.albumName == key.first && album.artistNames == key.second;
}
inline QString artistKeyOf(const Artist &artist) { return artist.name; }
inline bool artistHasKey(const Artist &artist, const QString &key) { return artist.name == key; }

using AlbumIndex = RecordIndex<Album, AlbumKey, albumKeyOf, albumHasKey>;
using ArtistIndex = RecordIndex<Artist, QString, artistKeyOf, artistHasKey>;
