/*
 * Supplies display values drawn from the current song, playlist and frequency, and starts the play
 * toggle and pitch change as guarded tasks. Without a current song or playlist, the song and
 * playlist getters return empty values.
 */
#include "interfaces/PlayerProvider.h"

#include "app/QmlInstance.h"
#include "app/TaskGuard.h"
#include "core/Frequencies.h"
#include "models/SongFields.h"

PlayerProvider *PlayerProvider::create(QQmlEngine *, QJSEngine *)
{
    return QmlInstance<PlayerProvider>::create();
}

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
    // Views are told to read again only when the lookup has an answer that differs from the song's
    // stored image. Finding nothing emits nothing.
    if (const auto artwork = m_artworkLookup(*song); artwork && artwork != song->imageUrl)
        Q_EMIT changed();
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
    // The index must lie within the table; it is not checked here.
    return hertzText(Frequencies::hertz[size_t(frequencyIndex())]);
}

// Keeps the table's order, so entry n is the text frequencyText() gives when frequencyIndex() is
// n. An entry of 440 reads "440 Hz".
QStringList PlayerProvider::frequencyTexts()
{
    QStringList texts;
    for (const int hertz : Frequencies::hertz)
        texts.append(hertzText(hertz));
    return texts;
}

void PlayerProvider::selectFrequency(int index)
{
    spawnGuarded(setPitch(index));
}

void PlayerProvider::playOrPause()
{
    spawnGuarded(togglePlay());
}
