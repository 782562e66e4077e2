#pragma once

#include "records/Playlist.h"

#include <QObject>
#include <QRandomGenerator>
#include <QTimer>

#include <chrono>
#include <optional>
#include <vector>

class Composition;

// Acts at random on the holders, through the operations the views call, for a given length from the
// library's load: plays songs of the library and of playlists, pauses, seeks, skips, changes the
// frequency, the play mode, the theme and the list view, rescans the library, makes, fills, empties
// and removes playlists and likes the playing song. Then it stops the player, lets a build under way
// end and quits through the window's close, as a user's quit does. It reports on the standard
// output, one line each:
//   "holder-stress: seed <seed>"            first, so that a failing run can be replayed
//   "holder-stress: <action> <detail>"      each action, named as in `actionNames`
//   "holder-stress: playing <file name>"    the page reported that it plays
//   "holder-stress: done <n> actions, <k> ranges served"   the audio server's partial answers
// Every action runs once in each round, in an order of the seed's, so a short run still tries all.
// Off unless the command line asks for it (CommandLine::holderStress).
class HolderStress : public QObject
{
    Q_OBJECT

public:
    static QStringList actionNames();

    HolderStress(Composition &holders, std::chrono::seconds length, quint32 seed, QObject *parent = nullptr);

private:
    struct Action
    {
        const char *name;
        QString (HolderStress::*run)(); // answers the report's detail
    };
    static const std::vector<Action> &actions();

    void onLibraryLoaded();
    void act();
    void finish();
    void quitOnceBuilt();

    QString play();
    QString playFromPlaylist();
    QString pause();
    QString seek();
    QString next();
    QString previous();
    QString frequency();
    QString playMode();
    QString theme();
    QString listView();
    QString rescan();
    QString newPlaylist();
    QString addSong();
    QString removeSong();
    QString removePlaylist();
    QString like();

    int randomBelow(int bound) { return int(m_random.bounded(quint32(bound))); }
    // Which stored playlists an action picks from: those with songs, favourites included (to play
    // or remove one), or all but the favourites (what the add-to menu and removal offer).
    enum class PlaylistChoice { withSongs, madeByUser };
    // A random row of `playlists()` of that choice; -1 when there is none.
    int randomPlaylistRow(PlaylistChoice choice);
    // Shows a random playlist with songs, as its screen does, and picks one of its rows.
    struct ShownRow
    {
        PlaylistPtr playlist;
        int songRow;
    };
    std::optional<ShownRow> showRandomPlaylistSong();

    Composition &m_holders;
    const std::chrono::seconds m_length;
    QRandomGenerator m_random;
    std::vector<size_t> m_round; // the actions left in this round, by index
    qint64 m_actionCount = 0;
    int m_nextPlaylist = 1;
    bool m_started = false;
    bool m_finishing = false;
    QTimer m_actionTimer;
    QTimer m_endTimer;
};
