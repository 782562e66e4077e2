/*
 * Serves songs to a view with marks computed beside their fields. `refresh` takes the rows from
 * the source and then the marks; `refreshMarks` compares the playing path and the liked paths with
 * the stored ones and announces just the rows whose mark differs. `data` answers from these stored
 * marks, so a change in the player or the favorites shows only after a refresh. Artwork changes
 * are announced through an index from artwork keys to row numbers.
 */
#include "ui/SongListModel.h"

#include "core/AppPaths.h"
#include "core/Formatters.h"
#include "playback/PlayerProvider.h"
#include "playlists/PlaylistProvider.h"
#include "records/ArtistText.h"
#include "ui/RecordRoles.h"

namespace {
// This is one of the song field roles, but `data` catches it before falling back to
// `SongRoles::data`, so that the artwork can be brought up to date first.
constexpr int kImageUrlRole = SongRoles::first + SongFields::imageUrl;
constexpr int kIsCurrentRole = SongRoles::end;
constexpr int kIsLikedRole = SongRoles::end + 1;
constexpr int kIsPlayableRole = SongRoles::end + 2;
constexpr int kDurationTextRole = SongRoles::end + 3;
constexpr int kArtistLineRole = SongRoles::end + 4;
constexpr int kPlayNameRole = SongRoles::end + 5;

// The artists as a row's second line shows them: nothing for a song whose artists are not known.
QString artistLine(const Song &song)
{
    return song.artistNames && *song.artistNames != ArtistText::unknownName() ? *song.artistNames : QString();
}
}

SongListModel::SongListModel(Source source, Marks marks, QObject *parent)
    : RecordListModelOf<Song>(parent), m_source(std::move(source)), m_marks(std::move(marks))
{
    refresh();
}

void SongListModel::refresh()
{
    // The index holds row numbers, which are stale once any row has changed; it is built again
    // when next needed.
    if (show(m_source.songs()))
        m_artworkRows.reset();
    refreshMarks();
}

void SongListModel::refreshMarks()
{
    if (QString playing = playingPath(); playing != m_playingPath) {
        // Both the song that loses the mark and the one that gains it have to be redrawn.
        const QSet<QString> changed{m_playingPath, playing};
        // Stored before announcing, because views answer the signal by reading `data`, which
        // compares with this member.
        m_playingPath = std::move(playing);
        announcePaths(changed, kIsCurrentRole);
    }
    if (QSet<QString> liked = likedPaths(); liked != m_likedPaths) {
        // The paths in exactly one of the two sets: from {a, b} to {b, c} this is {a, c}, and b is
        // not announced.
        const QSet<QString> changed = (liked - m_likedPaths) | (m_likedPaths - liked);
        m_likedPaths = std::move(liked);
        announcePaths(changed, kIsLikedRole);
    }
}

QString SongListModel::playingPath() const
{
    const SongPtr &playing = m_marks.player.currentSong();
    if (!playing)
        return {};
    const std::optional<QString> queue = m_source.queueName();
    // An empty path stands for "mark no row", also when a song plays from a queue of another name.
    return !queue || *queue == m_marks.player.currentPlaylistName() ? playing->path : QString();
}

QSet<QString> SongListModel::likedPaths() const
{
    QSet<QString> paths;
    if (const PlaylistPtr &favorites = m_marks.playlists.favorites())
        for (const auto &song : *favorites->songList)
            paths.insert(song->path);
    return paths;
}

void SongListModel::announcePaths(QSet<QString> paths, int role)
{
    paths.remove(QString()); // no song plays
    if (!paths.isEmpty())
        announceRows([&paths](const Song &song) { return paths.contains(song.path); }, {role});
}

const SongListModel::ArtworkRows &SongListModel::artworkRows()
{
    if (!m_artworkRows) {
        ArtworkRows index;
        for (int row = 0; row < rowCount(); ++row) {
            // A song lacking one of the keys is simply absent from that half of the index, and
            // rows sharing a key are collected in one list.
            const SongArtworkKeys keys = SongArtworkKeys::of(*rows()[size_t(row)]);
            if (keys.albumKey)
                index.byAlbumKey[*keys.albumKey].append(row);
            if (keys.leadArtist)
                index.byLeadArtist[*keys.leadArtist].append(row);
        }
        m_artworkRows = std::move(index);
    }
    return *m_artworkRows;
}

void SongListModel::announceAlbumArtwork(const Album &album)
{
    // An unknown key yields an empty list, so nothing is announced.
    announceArtworkRows(artworkRows().byAlbumKey.value(SongArtworkKeys::albumKeyOf(album.albumName, album.artistNames)));
}

void SongListModel::announceArtistImage(const Artist &artist)
{
    announceArtworkRows(artworkRows().byLeadArtist.value(artist.name));
}

void SongListModel::announcePlatform(const Song &song)
{
    // Rows are matched by the record's address, not its path: the caller has to pass the very
    // record the rows share, since a copy would match none.
    announceRecord(&song, {kIsPlayableRole});
}

void SongListModel::announceArtworkRows(const QList<int> &rows)
{
    // Rows sharing a key may lie far apart, so each is signalled alone instead of as one range
    // that would include unrelated rows.
    for (const int row : rows)
        Q_EMIT dataChanged(index(row), index(row), {kImageUrlRole});
}

QVariant SongListModel::data(const QModelIndex &index, int role) const
{
    const SongPtr &song = recordPtrAt(index);
    if (!song)
        return {};
    switch (role) {
    case kImageUrlRole: {
        const std::optional<QString> artwork = refreshSongArtwork(*song, m_marks.artwork);
        return artwork ? QVariant(*artwork) : QVariant();
    }
    case kIsCurrentRole:
        // The first test keeps a song with an empty path from being marked while nothing counts as
        // playing.
        return !m_playingPath.isEmpty() && song->path == m_playingPath;
    case kIsLikedRole:
        return m_likedPaths.contains(song->path);
    case kIsPlayableRole:
        return song->platform == AppPaths::hostPlatformName();
    case kDurationTextRole:
        return formatDuration(song->trackDuration);
    case kArtistLineRole:
        return artistLine(*song);
    case kPlayNameRole:
        // Both values go into one `arg` call, so a "%2" inside a track name is left as text and
        // not replaced by the artists.
        return QStringLiteral("Play %1 by %2").arg(song->trackName, song->artistNames.value_or(QStringLiteral("unknown artist")));
    default:
        return SongRoles::data(*song, role);
    }
}

QHash<int, QByteArray> SongListModel::roleNames() const
{
    QHash<int, QByteArray> names = SongRoles::names();
    names.insert(kIsCurrentRole, "isCurrent");
    names.insert(kIsLikedRole, "isLiked");
    names.insert(kIsPlayableRole, "isPlayable");
    names.insert(kDurationTextRole, "durationText");
    names.insert(kArtistLineRole, "artistLine");
    names.insert(kPlayNameRole, "playName");
    return names;
}
