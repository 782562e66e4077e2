#pragma once

#include <QCoroTask>
#include <QDBusObjectPath>
#include <QObject>
#include <QVariantMap>

class PlayerProvider;
class WindowControl;

// The player as MPRIS sees it: its state in MPRIS terms, and the desktop's requests carried out
// through the player's own operations, so its busy guard and seek lock hold.
class MprisService : public QObject
{
    Q_OBJECT

public:
    MprisService(PlayerProvider &player, WindowControl &window, QObject *parent = nullptr);

    // --- org.mpris.MediaPlayer2 ---
    void raise();
    void quit();

    // --- org.mpris.MediaPlayer2.Player ---
    QString playbackStatus() const;
    QString loopStatus() const;
    // False when `status` is none of "None", "Track" and "Playlist".
    bool setLoopStatus(const QString &status);
    bool shuffle() const;
    void setShuffle(bool on);
    // The volume slider's position, 0.0 to 1.0; a request outside is held to that range.
    double volume() const;
    void setVolume(double volume);
    QVariantMap metadata() const;
    QDBusObjectPath trackId() const;
    bool hasTrack() const;
    // Where the page is in the current track, asked now; microseconds.
    QCoro::Task<qlonglong> position();

    void next();
    void previous();
    void play();
    void pause();
    void playPause();
    // Pauses and goes back to the start of the track: "Play" starts it from the beginning.
    void stop();
    QCoro::Task<> seekBy(qlonglong offsetMicroseconds);
    void setPosition(const QDBusObjectPath &track, qlonglong positionMicroseconds);
    // A file:// URI to play as a file handed to the app is.
    void openUri(const QString &uri) { Q_EMIT openRequested({uri}); }

    // The player's properties as they are now, by their MPRIS names (Position aside: it changes
    // continuously and is never announced).
    QVariantMap playerProperties() const;

Q_SIGNALS:
    // Player properties whose values differ from the last announcement.
    void propertiesChanged(const QVariantMap &changed);
    // The player sought: from here or from anywhere else.
    void seeked(qlonglong positionMicroseconds);
    void openRequested(const QStringList &uris);

private:
    void announceChanges();
    std::optional<qint64> lengthMicroseconds() const;

    PlayerProvider &m_player;
    WindowControl &m_window;
    QVariantMap m_announced;
    QDBusObjectPath m_announcedTrack;
    bool m_isStopped = false;
};
