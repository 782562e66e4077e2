/*
 * Runs a chain of steps, each of which changes playlists and settings, reports itself and arms a
 * single-shot timer for the next. Apart from that chain, the library's signals lead to one build
 * request and to a report of the file names when a scan ends.
 */
#include "app/SaveChurn.h"

#include "app/HookReport.h"
#include "artwork/ArtworkService.h"
#include "library/LibraryProvider.h"
#include "playback/PlayerProvider.h"
#include "playlists/PlaylistProvider.h"
#include "ui/ThemeProvider.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

namespace {
// Step 9 makes "Churn 9" and removes "Churn 5", so 6 to 9 stay.
constexpr qint64 kPlaylistsKept = 4;
}

SaveChurn::StepSettings SaveChurn::stepSettings(qint64 step)
{
    // Step 13 gives play mode 1, dark mode on (13 / 4 = 3, odd) and list view on (13 / 8 = 1);
    // step 16 starts over with the values of step 0.
    return {int(step % 4), (step / 4) % 2 == 1, (step / 8) % 2 == 1};
}

QString SaveChurn::playlistName(qint64 step)
{
    return QStringLiteral("Churn %1").arg(step);
}

SaveChurn::SaveChurn(Holders holders, qint64 firstStep, QObject *parent)
    : QObject(parent), m_holders(holders), m_nextStep(firstStep)
{
    m_stepTimer.setSingleShot(true);
    connect(&m_stepTimer, &QTimer::timeout, this, &SaveChurn::step);
    // The library's present state is not looked at here, so the build request waits for the next
    // of these two signals.
    connect(&m_holders.library, &LibraryProvider::libraryLoadedChanged, this, &SaveChurn::onLibraryChanged);
    connect(&m_holders.library, &LibraryProvider::isScanningChanged, this, &SaveChurn::onLibraryChanged);
    connect(&m_holders.artwork, &ArtworkService::albumArtworkFound, this,
            [](const AlbumPtr &album) {
                report(QStringLiteral("artwork ") + ArtworkService::_generateArtworkKey(album->albumName, album->artistNames));
            });
    connect(&m_holders.artwork, &ArtworkService::artistImageFound, this,
            [](const ArtistPtr &artist) { report(QStringLiteral("artist ") + artist->name); });
    report(QStringLiteral("started"));
    step();
}

void SaveChurn::step()
{
    const qint64 n = m_nextStep++;
    PlaylistProvider &playlists = m_holders.playlists;
    const QString name = playlistName(n);
    playlists.newPlaylist(name);
    // The index wraps round: with 3 songs, step 7 adds song 1. An empty library leaves the new
    // playlist empty.
    if (const SongList &songs = m_holders.library.allSongList(); !songs.empty())
        playlists.addSongtoPlaylist(name, songs[size_t(n) % songs.size()]);
    const PlaylistList &stored = playlists.playlists();
    const auto old = std::find_if(stored.cbegin(), stored.cend(), [old = playlistName(n - kPlaylistsKept)](const PlaylistPtr &playlist) {
        return playlist->name == old;
    });
    // Removal goes by row, so the name is looked up first; when no playlist has it, as in a first
    // run's early steps, nothing is removed.
    if (old != stored.cend())
        playlists.removePlaylistAt(int(old - stored.cbegin()));
    const StepSettings settings = stepSettings(n);
    m_holders.player.setPlayMode(PlayMode(settings.playMode));
    m_holders.theme.setDarkMode(settings.darkMode);
    m_holders.theme.setListView(settings.listView);
    // 11 and the 16 combinations above share no factor, so the full set of values repeats only
    // after 176 steps.
    m_holders.player.selectFrequency(int(n % 11));
    report(QStringLiteral("step %1").arg(n));
    // Armed last, for 150 to 399 ms, so one step's work has ended before the next is timed.
    m_stepTimer.start(QRandomGenerator::global()->bounded(150, 400));
}

void SaveChurn::onLibraryChanged()
{
    LibraryProvider &library = m_holders.library;
    if (!library.libraryLoaded())
        return;
    // Folder watching starts with the first build of a run, as when the user refreshes.
    if (!std::exchange(m_buildRequested, true))
        library.startBuild(true);
    const bool scanning = library.isScanning();
    // The exchange records the state on each call, so only a change from scanning to not scanning
    // reports.
    if (std::exchange(m_wasScanning, scanning) && !scanning) {
        QStringList names;
        for (const SongPtr &song : library.allSongList())
            names.append(QFileInfo(song->path).fileName());
        // Sorting makes the line independent of the library's own order.
        names.sort();
        report(QStringLiteral("library ") + names.join(u','));
    }
}

void SaveChurn::report(const QString &line)
{
    HookReport::print("save-churn", line);
}
