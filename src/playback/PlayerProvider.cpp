/*
 * Derives the values the views show and tells them what changed. announceChanges takes a snapshot
 * through the virtual getters, compares it with the last one and emits a signal for each
 * difference, so the concrete player calls it once its state has settled. The entry points for the
 * views return nothing and run the matching coroutine under the error guard.
 */
#include "playback/PlayerProvider.h"

#include "core/Frequencies.h"
#include "core/TaskGuard.h"
#include "records/SongFields.h"

#include <utility>


QVariantMap PlayerProvider::currentSongFields() const
{
    return currentSong() ? SongFields::map(*currentSong()) : QVariantMap();
}

QString PlayerProvider::currentSongArtwork() const
{
    return currentSong() ? refreshSongArtwork(*currentSong(), m_artworkLookup).value_or(QString()) : QString();
}

void PlayerProvider::onArtworkFound()
{
    const SongPtr &song = currentSong();
    if (!song || !m_artworkLookup)
        return;
    // Nothing is written to the song here: the signal makes the views read currentSongArtwork
    // again, and that read brings the artwork up to date.
    if (const auto artwork = m_artworkLookup(*song); artwork && artwork != song->imageUrl)
        Q_EMIT currentSongArtworkChanged();
}

void PlayerProvider::announceChanges()
{
    const PlaylistPtr &queue = currentPlaylist();
    const Announced now{.song = currentSong(),
                        .queue = queue,
                        .queueSize = queue ? queue->songList->size() : 0,
                        .index = currentIndex(),
                        .playMode = playMode(),
                        .webViewReady = isWebViewReady(),
                        .playing = isPlaying(),
                        .loading = isLoading(),
                        .frequencyIndex = frequencyIndex(),
                        .volume = volume(),
                        .levelingMode = levelingMode(),
                        .albumPlaylist = albumPlaylist(),
                        .artistPlaylist = artistPlaylist()};
    // The new snapshot is stored before the first signal, so a slot that leads back into this
    // method compares with it and does not repeat these signals. The first call compares with the
    // defaults of Announced, whose volume of -1 makes even a muted player announce its 0.
    const Announced before = std::exchange(m_announced, now);
    if (now.song != before.song) {
        Q_EMIT currentSongChanged();
        Q_EMIT currentSongArtworkChanged();
    }
    // The size is compared as well because songs can join the same playlist object: 10 songs
    // growing to 11 leave the pointer equal but still emit queueChanged.
    if (now.queue != before.queue || now.queueSize != before.queueSize)
        Q_EMIT queueChanged();
    if (now.index != before.index)
        Q_EMIT currentIndexChanged();
    if (now.playMode != before.playMode)
        Q_EMIT playModeChanged();
    if (now.webViewReady != before.webViewReady)
        Q_EMIT isWebViewReadyChanged();
    if (now.playing != before.playing)
        Q_EMIT isPlayingChanged();
    if (now.loading != before.loading)
        Q_EMIT isLoadingChanged();
    if (now.frequencyIndex != before.frequencyIndex)
        Q_EMIT frequencyChanged();
    if (now.volume != before.volume)
        Q_EMIT volumeChanged();
    if (now.levelingMode != before.levelingMode)
        Q_EMIT levelingModeChanged();
    if (now.albumPlaylist != before.albumPlaylist)
        Q_EMIT albumPlaylistChanged();
    if (now.artistPlaylist != before.artistPlaylist)
        Q_EMIT artistPlaylistChanged();
}

QString PlayerProvider::currentPlaylistName() const
{
    return currentPlaylist() ? currentPlaylist()->name : QString();
}

namespace {
QString hertzText(int hertz)
{
    return QString::number(hertz) + QStringLiteral(" Hz");
}
}

QString PlayerProvider::frequencyText() const
{
    // The table is read without a range check, so frequencyIndex() must be a valid position in it.
    return hertzText(Frequencies::hertz[size_t(frequencyIndex())]);
}

QStringList PlayerProvider::frequencyTexts()
{
    QStringList texts;
    for (const int hertz : Frequencies::hertz)
        texts.append(hertzText(hertz));
    return texts;
}

void PlayerProvider::selectFrequency(int index)
{
    // An index outside the table is ignored by setPitch, so none is checked here.
    spawnGuarded(setPitch(index));
}

void PlayerProvider::playOrPause()
{
    spawnGuarded(togglePlay());
}
