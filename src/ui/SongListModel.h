#pragma once

#include "records/Album.h"
#include "records/Artist.h"
#include "records/Song.h"
#include "records/SongArtwork.h"
#include "ui/RecordListModel.h"

#include <QHash>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <optional>

class PlayerProvider;
class PlaylistProvider;

// Songs as a view lists them: a role per song field, "imageUrl" brought up to date with the song's
// artwork as it is read, "isCurrent" under the highlight rule of the list, "isLiked" (in "My
// Favorites"), "isPlayable" (made on this platform), "durationText" (as rows show it), "artistLine"
// (the artists, empty when not known) and "playName" (what a screen reader says of a card that plays
// the song). Both refreshes announce only what changed; found artwork is announced on the rows it
// concerns.
class SongListModel : public RecordListModelOf<Song>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the holders")

public:
    // Where the rows come from, and under which queue they count as playing.
    struct Source
    {
        std::function<const SongList &()> songs;
        // Rows are marked only while the player's queue has this name; none: whenever their song plays.
        std::function<std::optional<QString>()> queueName = [] { return std::nullopt; };
    };
    // What marks the rows besides their fields.
    struct Marks
    {
        const PlayerProvider &player;
        const PlaylistProvider &playlists;
        ArtworkLookup artwork;
    };

    SongListModel(Source source, Marks marks, QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The rows and the marks as they are now.
    void refresh();
    // The marks alone: the rows stay as last shown, whatever their source holds meanwhile.
    void refreshMarks();
    void announceAlbumArtwork(const Album &album);
    void announceArtistImage(const Artist &artist);
    // The song's platform changed in place: its rows may have become playable.
    void announcePlatform(const Song &song);

private:
    QString playingPath() const;
    QSet<QString> likedPaths() const;
    void announcePaths(QSet<QString> paths, int role);
    // Rows by the keys their artwork is kept under; made when first needed after the rows changed.
    struct ArtworkRows
    {
        QHash<QString, QList<int>> byAlbumKey;
        QHash<QString, QList<int>> byLeadArtist;
    };
    const ArtworkRows &artworkRows();
    void announceArtworkRows(const QList<int> &rows);

    Source m_source;
    Marks m_marks;
    QString m_playingPath;
    QSet<QString> m_likedPaths;
    std::optional<ArtworkRows> m_artworkRows;
};
