/*
 * Translates between the player and the MPRIS interface: getters build MPRIS values from the
 * player's current state, and requests become calls on the player or window. Player signals lead
 * to announceChanges(), which compares a fresh property map with the last one announced and emits
 * just the differences. The one piece of playback state kept here is m_isStopped, which tells
 * "Stopped" from "Paused" while a track is loaded. Position stays out of that map and is fetched
 * from the page by a coroutine.
 */
#include "desktop/mpris/MprisService.h"

#include "desktop/WindowControl.h"
#include "playback/PlayerProvider.h"
#include "playback/VolumeCurve.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {
constexpr qlonglong microsecondsPerMillisecond = 1000;
constexpr double microsecondsPerSecond = 1e6;

// A file's artwork as a file URI; a web address as it is.
QString artUrl(const QString &artwork)
{
    if (artwork.isEmpty())
        return {};
    return QDir::isAbsolutePath(artwork) ? QUrl::fromLocalFile(artwork).toString() : artwork;
}
}

MprisService::MprisService(PlayerProvider &player, WindowControl &window, QObject *parent)
    : QObject(parent), m_player(player), m_window(window)
{
    // What the bus properties are made of; announceChanges sends only those that differ.
    for (const auto signal : {&PlayerProvider::currentSongChanged, &PlayerProvider::currentSongArtworkChanged,
                              &PlayerProvider::isPlayingChanged, &PlayerProvider::playModeChanged,
                              &PlayerProvider::queueChanged, &PlayerProvider::currentIndexChanged,
                              &PlayerProvider::volumeChanged})
        connect(&player, signal, this, &MprisService::announceChanges);
    // The player reports whole seconds. Both factors are 64-bit: 3000 s becomes 3000000000, more
    // than a 32-bit int holds.
    connect(&player, &PlayerProvider::seeked, this,
            [this](int seconds) { Q_EMIT seeked(qlonglong(seconds) * qlonglong(microsecondsPerSecond)); });
    // The starting state is the baseline, so the first announcement carries what changed since
    // construction and not the whole map.
    m_announced = playerProperties();
    m_announcedTrack = trackId();
}

void MprisService::raise()
{
    m_window.raise();
}

void MprisService::quit()
{
    m_window.onWindowClose();
}

QString MprisService::playbackStatus() const
{
    if (m_player.isPlaying())
        return QStringLiteral("Playing");
    // The flag counts only while nothing plays: a playing track has already returned above, and
    // without a track the answer is "Stopped" whatever the flag holds.
    return hasTrack() && !m_isStopped ? QStringLiteral("Paused") : QStringLiteral("Stopped");
}

QString MprisService::loopStatus() const
{
    switch (m_player.playMode()) {
    case PlayMode::repeatOne:
        return QStringLiteral("Track");
    case PlayMode::repeatAll:
        return QStringLiteral("Playlist");
    // Shuffle also reports "None", since one play mode holds both looping and shuffling.
    default:
        return QStringLiteral("None");
    }
}

// Choosing "Track" or "Playlist" replaces the current mode, so it also ends a shuffle. An unknown
// status leaves the mode untouched.
bool MprisService::setLoopStatus(const QString &status)
{
    if (status == QLatin1String("Track"))
        m_player.setPlayMode(PlayMode::repeatOne);
    else if (status == QLatin1String("Playlist"))
        m_player.setPlayMode(PlayMode::repeatAll);
    else if (status != QLatin1String("None"))
        return false;
    // Shuffle stands apart from looping: "None" ends a repeat, not the shuffle.
    else if (m_player.playMode() != PlayMode::shuffle)
        m_player.setPlayMode(PlayMode::normal);
    return true;
}

bool MprisService::shuffle() const
{
    return m_player.playMode() == PlayMode::shuffle;
}

void MprisService::setShuffle(bool on)
{
    // Without this check, turning shuffle off while a playlist repeats would reset the mode to
    // normal and lose the repeat.
    if (on != shuffle())
        m_player.setPlayMode(on ? PlayMode::shuffle : PlayMode::normal);
}

double MprisService::volume() const
{
    return double(m_player.volume()) / VolumeCurve::maximum;
}

void MprisService::setVolume(double volume)
{
    // Clamped first, so 1.7 gives the maximum and -0.2 gives 0. Rounding to the nearest step, not
    // down, lets a value read from volume() map back to the step it came from.
    m_player.setVolume(int(std::lround(std::clamp(volume, 0.0, 1.0) * VolumeCurve::maximum)));
}

bool MprisService::hasTrack() const
{
    return bool(m_player.currentSong());
}

QDBusObjectPath MprisService::trackId() const
{
    const SongPtr &song = m_player.currentSong();
    if (!song)
        return QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
    // A path may hold only [A-Za-z0-9_]: the file's path goes in as a digest.
    const QByteArray key = QCryptographicHash::hash(song->path.toUtf8(), QCryptographicHash::Sha1).toHex();
    // The id depends on the path alone: it stays the same when a song's title or artwork changes,
    // and two queue entries for one file share it.
    return QDBusObjectPath(QStringLiteral("/io/github/lumetra/Lumetra/track/") + QString::fromLatin1(key));
}

std::optional<qint64> MprisService::lengthMicroseconds() const
{
    const SongPtr &song = m_player.currentSong();
    if (!song || !song->trackDuration)
        return std::nullopt;
    return *song->trackDuration * microsecondsPerMillisecond;
}

QVariantMap MprisService::metadata() const
{
    // The track id is present even without a song, as the NoTrack path. The optional fields below
    // are left out when unknown, not sent empty.
    QVariantMap fields{{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackId())}};
    const SongPtr &song = m_player.currentSong();
    if (!song)
        return fields;
    fields.insert(QStringLiteral("xesam:title"), song->trackName);
    fields.insert(QStringLiteral("xesam:url"), QUrl::fromLocalFile(song->path).toString());
    if (const QStringList artists = song->artistParts(); !artists.isEmpty())
        fields.insert(QStringLiteral("xesam:artist"), artists);
    if (song->albumName)
        fields.insert(QStringLiteral("xesam:album"), *song->albumName);
    if (const auto length = lengthMicroseconds())
        fields.insert(QStringLiteral("mpris:length"), qlonglong(*length));
    if (const QString art = artUrl(m_player.currentSongArtwork()); !art.isEmpty())
        fields.insert(QStringLiteral("mpris:artUrl"), art);
    return fields;
}

QCoro::Task<qlonglong> MprisService::position()
{
    if (!hasTrack())
        co_return 0;
    const std::optional<double> seconds = co_await m_player.pagePosition();
    // 12.5 s becomes 12500000. No answer from the page, zero or a negative time all give 0.
    co_return seconds && *seconds > 0 ? qlonglong(*seconds * microsecondsPerSecond) : 0;
}

void MprisService::next()
{
    m_player.playNext();
}

void MprisService::previous()
{
    m_player.playPrevious();
}

void MprisService::play()
{
    // The player offers a toggle, so the state is checked first: an unchecked play() would pause a
    // track that is already playing.
    if (hasTrack() && !m_player.isPlaying())
        m_player.playOrPause();
}

void MprisService::pause()
{
    if (m_player.isPlaying())
        m_player.playOrPause();
}

void MprisService::playPause()
{
    if (hasTrack())
        m_player.playOrPause();
}

void MprisService::stop()
{
    // A second stop is ignored, so it does not seek again.
    if (!hasTrack() || m_isStopped)
        return;
    m_player.stop();
    m_player.seekPosition(0);
    // Set after the player calls because announceChanges(), which player signals also trigger,
    // clears the flag whenever the player reports that it is playing.
    m_isStopped = true;
    // No player signal covers the flag. Stopping an already paused track changes "Paused" to
    // "Stopped" through the flag alone, so it is announced here.
    announceChanges();
}

QCoro::Task<> MprisService::seekBy(qlonglong offsetMicroseconds)
{
    // Taken before the wait, so that setPosition() can compare it with the track current
    // afterwards and drop the seek on a mismatch.
    const QDBusObjectPath track = trackId();
    const QPointer<MprisService> self(this);
    const qlonglong from = co_await position();
    // The service may be destroyed while the page is being asked; members must not be touched
    // before this check.
    if (!self)
        co_return;
    // In a 200 s track at 190 s, +15 s gives 205 s and moves to the next track, while -200 s is
    // held at 0. With an unknown length there is no upper limit.
    const qlonglong target = std::max<qlonglong>(0, from + offsetMicroseconds);
    if (const auto length = lengthMicroseconds(); length && target > *length)
        next();
    else
        setPosition(track, target);
}

void MprisService::setPosition(const QDBusObjectPath &track, qlonglong positionMicroseconds)
{
    // A request for a track that is no longer current, or past either end, changes nothing.
    if (!hasTrack() || track != trackId() || positionMicroseconds < 0)
        return;
    // A position equal to the length is still accepted.
    if (const auto length = lengthMicroseconds(); length && positionMicroseconds > *length)
        return;
    // The player seeks in whole seconds and the division drops the rest: 12900000 becomes 12.
    m_player.seekPosition(int(positionMicroseconds / qlonglong(microsecondsPerSecond)));
}

// Each call returns the same set of keys, with or without a track. announceChanges() relies on
// this, as it walks the new map and would not notice a key that had gone.
QVariantMap MprisService::playerProperties() const
{
    const bool canControlTrack = hasTrack();
    return {
        {QStringLiteral("PlaybackStatus"), playbackStatus()},
        {QStringLiteral("LoopStatus"), loopStatus()},
        {QStringLiteral("Shuffle"), shuffle()},
        {QStringLiteral("Metadata"), metadata()},
        // The retuning is the product's setting, not a tempo the desktop may change.
        {QStringLiteral("Rate"), 1.0},
        {QStringLiteral("MinimumRate"), 1.0},
        {QStringLiteral("MaximumRate"), 1.0},
        {QStringLiteral("Volume"), volume()},
        // The playing bar's rule: its transport buttons work once there is a song.
        {QStringLiteral("CanGoNext"), canControlTrack},
        {QStringLiteral("CanGoPrevious"), canControlTrack},
        {QStringLiteral("CanPlay"), canControlTrack},
        {QStringLiteral("CanPause"), canControlTrack},
        {QStringLiteral("CanSeek"), canControlTrack},
        {QStringLiteral("CanControl"), true},
    };
}

void MprisService::announceChanges()
{
    const QDBusObjectPath track = trackId();
    // Playing again or moving to another track ends the stopped state. This must come before
    // playerProperties(), which reads the flag through playbackStatus().
    if (m_player.isPlaying() || track != m_announcedTrack)
        m_isStopped = false;
    m_announcedTrack = track;

    const QVariantMap now = playerProperties();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it)
        if (m_announced.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    // Stored before the signal goes out, so a slot that leads back here compares with the new
    // state and does not announce the same change twice.
    m_announced = now;
    if (!changed.isEmpty())
        Q_EMIT propertiesChanged(changed);
}
