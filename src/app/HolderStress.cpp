/*
 * Acts on the holders at random for a set time, reports each step on the console and then closes
 * the window. The run starts once the library is loaded; from there `act` runs one entry of the
 * action table and arms a single-shot timer for the next. When the end timer fires, `finish` stops
 * the actions and the player, and `quitOnceBuilt` holds the close back while the library still
 * scans. Each action returns a short detail for its report line, and one that finds nothing to act
 * on says so instead of failing. The actions share one random generator, seeded in the
 * constructor.
 */
#include "app/HolderStress.h"

#include "app/Composition.h"
#include "app/HookReport.h"
#include "desktop/WindowControl.h"
#include "library/LibraryProvider.h"
#include "playback/AudioFileServer.h"
#include "playback/PlayerProviderWindows.h"
#include "playlists/PlaylistProvider.h"
#include "ui/PlaylistActions.h"
#include "ui/SongActions.h"
#include "ui/ThemeProvider.h"

#include <QFileInfo>

#include <algorithm>

namespace {
// Short enough that the player is often still starting a song when the next action comes.
constexpr int kShortestPauseMs = 80;
// This pause can itself be drawn; see the + 1 in `act`.
constexpr int kLongestPauseMs = 600;
// Bounds the drawn index to 0 to 10.
constexpr int kFrequencies = 11;
// The drawn number, 0 to 3, is cast to `PlayMode` unchecked, so this must not exceed the number of
// modes.
constexpr int kPlayModes = 4;

void report(const QString &line)
{
    HookReport::print("holder-stress", line);
}

QString fileName(const SongPtr &song)
{
    return song ? QFileInfo(song->path).fileName() : QStringLiteral("(none)");
}
}

// `m_round` holds indexes into this table, so adding or moving an entry changes the sequence that
// a given seed produces.
const std::vector<HolderStress::Action> &HolderStress::actions()
{
    static const std::vector<Action> table{
        {"play", &HolderStress::play},
        {"play-playlist", &HolderStress::playFromPlaylist},
        {"pause", &HolderStress::pause},
        {"seek", &HolderStress::seek},
        {"next", &HolderStress::next},
        {"previous", &HolderStress::previous},
        {"frequency", &HolderStress::frequency},
        {"play-mode", &HolderStress::playMode},
        {"theme", &HolderStress::theme},
        {"list-view", &HolderStress::listView},
        {"rescan", &HolderStress::rescan},
        {"new-playlist", &HolderStress::newPlaylist},
        {"add-song", &HolderStress::addSong},
        {"remove-song", &HolderStress::removeSong},
        {"remove-playlist", &HolderStress::removePlaylist},
        {"like", &HolderStress::like},
    };
    return table;
}

QStringList HolderStress::actionNames()
{
    QStringList names;
    for (const Action &action : actions())
        names.append(QString::fromLatin1(action.name));
    return names;
}

HolderStress::HolderStress(Composition &holders, std::chrono::seconds length, quint32 seed, QObject *parent)
    : QObject(parent), m_holders(holders), m_length(length), m_random(seed)
{
    // Reported first, so that even a run that breaks off early tells which seed to pass again.
    report(QStringLiteral("seed %1").arg(seed));
    m_actionTimer.setSingleShot(true);
    connect(&m_actionTimer, &QTimer::timeout, this, &HolderStress::act);
    m_endTimer.setSingleShot(true);
    connect(&m_endTimer, &QTimer::timeout, this, &HolderStress::finish);
    PlayerProvider &player = m_holders.player();
    connect(&player, &PlayerProvider::isPlayingChanged, this, [&player] {
        if (player.isPlaying())
            report(QStringLiteral("playing ") + fileName(player.currentSong()));
    });
    connect(&m_holders.library(), &LibraryProvider::libraryLoadedChanged, this, &HolderStress::onLibraryLoaded);
    // The library may have loaded before the connection above was made, and then no signal would
    // start the run.
    onLibraryLoaded();
}

// The length counts from the library's load: before it, no action has anything to act on.
void HolderStress::onLibraryLoaded()
{
    // A later load signal must not start the run again: it would restart the end timer and add an
    // extra action.
    if (m_started || !m_holders.library().libraryLoaded())
        return;
    m_started = true;
    m_endTimer.start(m_length);
    act();
}

// Works like a shuffled deck: the indexes of all actions are dealt from the back, so each runs
// once before a new round is shuffled. A rare action thus cannot be missed for long, though the
// last of one round may also be the first of the next.
void HolderStress::act()
{
    if (m_round.empty()) {
        for (size_t i = 0; i < actions().size(); ++i)
            m_round.push_back(i);
        std::shuffle(m_round.begin(), m_round.end(), m_random);
    }
    const Action &action = actions()[m_round.back()];
    m_round.pop_back();
    // Runs before the report, so the line can carry what the action found or chose. `action`
    // refers to the static table, not to `m_round`, and so outlives the `pop_back`.
    const QString detail = (this->*action.run)();
    ++m_actionCount;
    report(QString::fromLatin1(action.name) + u' ' + detail);
    // `bounded` leaves out its upper end, so the + 1 makes 600 ms possible. The timer is armed
    // only after the action has returned. With a mean pause of 340 ms, a run of 300 seconds makes
    // about 880 actions at most.
    m_actionTimer.start(int(m_random.bounded(kShortestPauseMs, kLongestPauseMs + 1)));
}

// The action timer stops first, so no further rescan can start while the quit waits. The direct
// call at the end covers the case of no build running, when `isScanningChanged` might not come.
void HolderStress::finish()
{
    m_actionTimer.stop();
    m_finishing = true;
    m_holders.player().stop();
    connect(&m_holders.library(), &LibraryProvider::isScanningChanged, this, &HolderStress::quitOnceBuilt);
    quitOnceBuilt();
}

// A build under way saves the database and the metadata cache at its end: the quit waits for it.
void HolderStress::quitOnceBuilt()
{
    if (!m_finishing || m_holders.library().isScanning())
        return;
    // Cleared before the close, so that another change of the scanning state cannot close the
    // window a second time.
    m_finishing = false;
    report(QStringLiteral("done %1 actions, %2 ranges served")
               .arg(m_actionCount)
               .arg(m_holders.player().audioServer().partialAnswerCount()));
    m_holders.window().onWindowClose();
}

QString HolderStress::play()
{
    const SongList &songs = m_holders.library().filteredSongList();
    if (songs.empty())
        return QStringLiteral("(no song)");
    const int row = randomBelow(int(songs.size()));
    m_holders.songActions().playLibrarySong(row);
    return fileName(songs[size_t(row)]);
}

// Shows the playlist before drawing the song, because the callers then act by row on the playlist
// that is shown. The choice `withSongs` keeps the draw's bound above 0.
std::optional<HolderStress::ShownRow> HolderStress::showRandomPlaylistSong()
{
    const int row = randomPlaylistRow(PlaylistChoice::withSongs);
    if (row < 0)
        return std::nullopt;
    PlaylistProvider &playlists = m_holders.playlists();
    playlists.showPlaylistAt(row);
    PlaylistPtr shown = playlists.selectedPlaylist();
    const int songRow = randomBelow(int(shown->songList->size()));
    return ShownRow{std::move(shown), songRow};
}

QString HolderStress::playFromPlaylist()
{
    const auto shown = showRandomPlaylistSong();
    if (!shown)
        return QStringLiteral("(no playlist with songs)");
    m_holders.playlistActions().tryToPlay(shown->songRow);
    return shown->playlist->name + u' ' + QString::number(shown->songRow);
}

QString HolderStress::pause()
{
    // Read before the call, which changes it.
    const bool wasPlaying = m_holders.player().isPlaying();
    m_holders.player().playOrPause();
    return wasPlaying ? QStringLiteral("from playing") : QStringLiteral("from paused");
}

QString HolderStress::seek()
{
    const SongPtr &song = m_holders.player().currentSong();
    // Turns the duration from milliseconds into whole seconds and draws below that: 215400 gives
    // 215, so 0 to 214. A song shorter than a second counts as 1, which keeps the bound above 0
    // and gives position 0. No song, or one of unknown length, seeks to 0 as well.
    const int seconds = song && song->trackDuration ? randomBelow(int(std::max<qint64>(*song->trackDuration / 1000, 1))) : 0;
    m_holders.player().seekPosition(seconds);
    return QString::number(seconds);
}

QString HolderStress::next()
{
    m_holders.player().playNext();
    return fileName(m_holders.player().currentSong());
}

QString HolderStress::previous()
{
    m_holders.player().playPrevious();
    return fileName(m_holders.player().currentSong());
}

QString HolderStress::frequency()
{
    const int index = randomBelow(kFrequencies);
    m_holders.player().selectFrequency(index);
    return QString::number(index);
}

QString HolderStress::playMode()
{
    const int mode = randomBelow(kPlayModes);
    m_holders.player().setPlayMode(PlayMode(mode));
    return QString::number(mode);
}

QString HolderStress::theme()
{
    // The draw ignores the present setting, so about half of these calls set the value that is
    // already there.
    const bool dark = randomBelow(2) == 1;
    m_holders.theme().setDarkMode(dark);
    return dark ? QStringLiteral("dark") : QStringLiteral("light");
}

QString HolderStress::listView()
{
    const bool list = randomBelow(2) == 1;
    m_holders.theme().setListView(list);
    return list ? QStringLiteral("list") : QStringLiteral("grid");
}

// The two rescans the views offer: the library dialog's, and the settings' one that reads every
// file's tags again.
QString HolderStress::rescan()
{
    const bool readTags = randomBelow(2) == 1;
    // The build may still run when the next actions come, so they also meet a library that is
    // being scanned.
    m_holders.library().startBuild(true, readTags);
    return readTags ? QStringLiteral("reading tags") : QStringLiteral("changed files");
}

QString HolderStress::newPlaylist()
{
    // The counter goes up with every call, so a name is not used twice in a run, even after its
    // playlist was removed.
    const QString name = QStringLiteral("Stress %1").arg(m_nextPlaylist++);
    m_holders.playlists().newPlaylist(name);
    return name;
}

QString HolderStress::addSong()
{
    const SongList &songs = m_holders.library().filteredSongList();
    const int row = randomPlaylistRow(PlaylistChoice::madeByUser);
    if (songs.empty() || row < 0)
        return QStringLiteral("(no song or no playlist)");
    const QString name = m_holders.playlists().playlists()[size_t(row)]->name;
    const SongPtr &song = songs[size_t(randomBelow(int(songs.size())))];
    // The playlist is named here, not given by row, so the name is looked up first.
    m_holders.playlistActions().chooseAddToPlaylist(name, song->path);
    return name + u' ' + fileName(song);
}

QString HolderStress::removeSong()
{
    const auto shown = showRandomPlaylistSong();
    if (!shown)
        return QStringLiteral("(no playlist with songs)");
    // Built before the removal: afterwards this row would hold the next song, or none if it was
    // the last.
    const QString detail = shown->playlist->name + u' ' + fileName((*shown->playlist->songList)[size_t(shown->songRow)]);
    m_holders.playlists().removeSongAt(shown->songRow);
    return detail;
}

QString HolderStress::removePlaylist()
{
    const int row = randomPlaylistRow(PlaylistChoice::madeByUser);
    if (row < 0)
        return QStringLiteral("(no playlist)");
    PlaylistProvider &playlists = m_holders.playlists();
    // Copied first, since after the removal the row no longer stands for this playlist.
    const QString name = playlists.playlists()[size_t(row)]->name;
    playlists.removePlaylistAt(row);
    return name;
}

QString HolderStress::like()
{
    m_holders.songActions().toggleCurrentSongLike();
    return fileName(m_holders.player().currentSong());
}

// Collects the fitting rows first and draws among those, so each is equally likely and no draw has
// to be repeated. With playlists of 0, 3, 0 and 5 songs, `withSongs` gives rows 1 and 3, and a
// draw of 1 returns row 3. Favourites can be chosen under `withSongs` but not under `madeByUser`,
// which in turn accepts empty playlists. The result is -1 when none fits, and callers must check
// for it before using it as an index.
int HolderStress::randomPlaylistRow(PlaylistChoice choice)
{
    const PlaylistList &stored = m_holders.playlists().playlists();
    std::vector<int> rows;
    for (size_t row = 0; row < stored.size(); ++row) {
        const bool fits = choice == PlaylistChoice::withSongs ? !stored[row]->songList->empty()
                                                              : stored[row]->name != PlaylistProvider::favoritesName;
        if (fits)
            rows.push_back(int(row));
    }
    return rows.empty() ? -1 : rows[size_t(randomBelow(int(rows.size())))];
}
