#pragma once

#include "library/LibraryBuild.h"
#include "library/LibraryDatabase.h"
#include "library/LibraryFolders.h"
#include "library/LibraryLists.h"
#include "library/LibraryMetadata.h"
#include "library/LibraryParts.h"
#include "library/NativeHostChannel.h"
#include "library/LibrarySnapshot.h"
#include "library/LibraryStore.h"
#include "library/MetadataCache.h"
#include "library/MetadataReader.h"
#include "library/OpenedRecords.h"
#include "library/ScanEstimate.h"
#include "records/Album.h"
#include "records/Artist.h"
#include "records/Json.h"
#include "records/Playlist.h"
#include "records/Song.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class PathRules;
class Preferences;
class QQmlEngine;
class QJSEngine;

// The music library as views and other holders see it: one holder over the parts that do the work
// (lists, the opened album and artist, folders, the store, metadata), which runs the build.
class LibraryProvider : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool libraryLoaded READ libraryLoaded NOTIFY libraryLoadedChanged)
    Q_PROPERTY(qint64 songCount READ songCount NOTIFY songCountChanged)
    Q_PROPERTY(bool hasSongs READ hasSongs NOTIFY allSongsChanged)
    Q_PROPERTY(bool hasDisplayedSongs READ hasDisplayedSongs NOTIFY displayedSongsChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(qint64 scannedFiles READ scannedFiles NOTIFY buildProgressChanged)
    Q_PROPERTY(QStringList folderPaths READ folderPaths NOTIFY folderPathsChanged)
    Q_PROPERTY(bool showLibraryDialog READ showLibraryDialog NOTIFY showLibraryDialogChanged)
    Q_PROPERTY(QString libraryStatusText READ libraryStatusText NOTIFY libraryStatusTextChanged)
    Q_PROPERTY(QString buildProgressText READ buildProgressText NOTIFY buildProgressChanged)
    Q_PROPERTY(QStringList genres READ genres NOTIFY genresChanged)
    Q_PROPERTY(bool genreFilterActive READ genreFilterActive NOTIFY genreFilterActiveChanged)
    Q_PROPERTY(bool showingAlbumSongs READ showingAlbumSongs NOTIFY showingAlbumSongsChanged)
    Q_PROPERTY(bool showingArtistSongs READ showingArtistSongs NOTIFY showingArtistSongsChanged)
    Q_PROPERTY(QString selectedAlbumName READ selectedAlbumName NOTIFY selectedAlbumChanged)
    Q_PROPERTY(QString selectedAlbumHeaderArt READ selectedAlbumHeaderArt NOTIFY selectedAlbumHeaderArtChanged)
    Q_PROPERTY(QString selectedAlbumArtistLine READ selectedAlbumArtistLine NOTIFY selectedAlbumChanged)
    Q_PROPERTY(QString selectedArtistName READ selectedArtistName NOTIFY selectedArtistChanged)

    // First, so that the timers below are made with it.
    const LibraryTiming m_timing;

public:
    // Starts the start-up load without waiting for it. The folder list and the scan figures live
    // in `preferences`.
    LibraryProvider(Preferences &preferences, LibraryParts parts, QObject *parent = nullptr);

    const SongList &allSongList() const { return m_lists.songs(); }
    // The displayed song list: the library under the genre filter, in the current order.
    const SongList &filteredSongList() const { return m_lists.displayedSongs(); }
    const ArtistList &artistList() const { return m_lists.artists(); }
    const QStringList &genres() const { return m_lists.genres(); }
    const AlbumList &albums() const { return m_lists.albums(); }
    // The library's root folders, in the order added; starts as the stored "folderPaths".
    // Change it only through setFolderPaths, which tells the audio server at once.
    const QStringList &folderPaths() const { return m_folders.paths(); }
    void setFolderPaths(const QStringList &paths);

    // The library JSON form of the legacy file.
    Json toJson() const { return m_lists.toJson(); }
    // Appends what it reads; throws JsonFormatError on the first malformed member (what was
    // appended before stays).
    void fromJson(const Json &library) { m_lists.appendJson(library); }
    // Reads the legacy "localLibrary.json" (copied from the documents folder when only there).
    QCoro::Task<bool> readLibraryFile();

    // Releases folder access grants; this system takes none.
    Q_INVOKABLE void _stopAccessingScopedDirs() {}

    // --- Lists, sorting and genre filters (LibraryLists) ---

    using ArtistsSorted = LibraryLists::ArtistsSorted;

    // The lists themselves, whose steps announce nothing: a change through them reaches views at
    // the next announcement of the list.
    LibraryLists &lists() { return m_lists; }
    const LibraryLists &lists() const { return m_lists; }

    // "LibraryPlaylist": the player's default queue, whose song list is `filteredSongList` itself.
    const PlaylistPtr &libraryPlaylist() const { return m_lists.libraryPlaylist(); }
    const ArtistList &filteredArtistList() const { return m_lists.displayedArtists(); }
    const AlbumList &filteredAlbums() const { return m_lists.displayedAlbums(); }
    bool genreFilterActive() const { return m_lists.genreFilterActive(); }

    Q_INVOKABLE void getGenres() { m_lists.getGenres(); }
    Q_INVOKABLE void sortTrackNameAscending() { m_lists.sortTrackNameAscending(); }
    Q_INVOKABLE void sortTrackNameDescending() { m_lists.sortTrackNameDescending(); }
    Q_INVOKABLE void sortDurationAscending() { m_lists.sortDurationAscending(); }
    Q_INVOKABLE void sortDurationDescending() { m_lists.sortDurationDescending(); }
    Q_INVOKABLE void sortArtists(LibraryLists::ArtistsSorted sort = LibraryLists::ArtistsSorted::ascending)
    {
        m_lists.sortArtists(sort);
    }
    // "All" shows every song; any other text the songs of exactly that genre.
    Q_INVOKABLE void filterByGenre(const QString &genre) { m_lists.filterByGenre(genre); }
    // `songs` in this order in place of the library's, as a load leaves them: unfiltered, with
    // their lists, counted, ready and announced.
    void replaceSongs(SongList songs);

    // --- Library database and start-up load (LibraryStore) ---

    // The library is ready: set by the start-up load and at the end of every build.
    bool libraryLoaded() const { return m_libraryLoaded; }
    qint64 songCount() const { return m_songCount; }
    LibraryDatabase &libraryDatabase() const { return m_store.database(); }
    const LibraryStore &store() const { return m_store; }

    // Started by the constructor: the last library from the database (or the legacy file), sorted
    // and shown, without a scan. Never fails; always ends with `libraryLoaded` and a notification.
    QCoro::Task<> loadLibrarySnapshot();

    // --- Metadata ingestion and cache (LibraryMetadata) ---

    using EmbeddedArtHandler = LibraryParts::EmbeddedArtHandler;

    const MetadataCache &metadataCache() { return m_metadata.cache(); }

    // --- Folder scan and library build (LibraryBuild.cpp) ---

    bool isScanning() const { return m_isScanning; }
    // No build has finished yet in this run.
    bool firstLoad() const { return m_firstLoad; }
    qint64 foundFolders() const { return m_build.foundFolders(); }
    qint64 foundFiles() const { return m_build.foundFiles(); }
    qint64 scannedFiles() const { return m_build.scannedFiles(); }
    // The file count the scan-estimate dialog announced for the coming build.
    std::optional<qint64> expectedFiles() const { return m_expectedFiles; }
    bool queuedScan() const { return m_queuedScan; }
    // Asks the library screen to open the Music Library dialog.
    bool showLibraryDialog() const { return m_showLibraryDialog; }

    // One build at a time; requests meanwhile fold into one follow-up build, and such a request
    // completes when the next build to start has ended. Never fails.
    QCoro::Task<> createLibrary(bool changedOnly = false, bool forceMetadata = false);

    // --- Library folders and change watching (LibraryFolders) ---

    LibraryFolders &folders() { return m_folders; }
    // The app sets the QML folder dialog, tests a scripted picker.
    void setFolderPicker(std::unique_ptr<FolderPicker> picker) { m_folders.setPicker(std::move(picker)); }
    // The chosen folder, or none when the user cancels.
    QCoro::Task<std::optional<QString>> pickFolderPath() { return m_folders.pickPath(); }
    Q_INVOKABLE void addFolderPath(const QString &path);
    QCoro::Task<> pickFolder();
    // pickFolder, started through the error guard.
    Q_INVOKABLE void chooseFolder();
    Q_INVOKABLE void removeFolder(const QString &path);
    // Stops watching and every pending timer, without running them; drops the listeners.
    void dispose();

    // --- Scan estimate (LibraryScanEstimate.cpp) ---

    using ScanEstimateProgressCallback = std::function<void(const ScanEstimateProgress &)>;
    // Walks the folders on a worker thread; progress arrives on this thread every 50 entries and
    // once at the end. Cancelling stops the walk within one entry.
    QCoro::Task<ScanEstimate> estimateScanForFolders(QStringList folders,
                                                     std::shared_ptr<ScanEstimateCancelToken> token,
                                                     ScanEstimateProgressCallback onProgress);
    // The counts of the last build when it covered the same folder set.
    std::optional<ScanEstimate> getCachedEstimateIfAvailable(const QStringList &folders) const;
    std::optional<double> _estimateSecondsForFiles(qint64 files) const;
    // The measured milliseconds per file of earlier builds; none before the first.
    std::optional<double> scanMsPerFile() const;
    Q_INVOKABLE void setExpectedScanCounts(qint64 folderCount, qint64 fileCount);

    // --- What the views read and call (LibraryViews.cpp) ---

    bool hasSongs() const { return !m_lists.songs().empty(); }
    bool hasDisplayedSongs() const { return !m_lists.displayedSongs().empty(); }
    // The Music Library dialog's status line: the build's progress while one runs, else the count.
    QString libraryStatusText() const;
    // The line over the dialog while the library is not ready.
    QString buildProgressText() const;
    QString selectedAlbumName() const { return m_opened.selectedAlbumName(); }
    // The opened album's artwork at the header's size ("480x480" becomes "1080x1080").
    QString selectedAlbumHeaderArt() const { return m_opened.selectedAlbumHeaderArt(); }
    // The opened album's artists for its header; empty when they are not known.
    QString selectedAlbumArtistLine() const { return m_opened.selectedAlbumArtistLine(); }
    QString selectedArtistName() const { return m_opened.selectedArtistName(); }

    // Starts a build through the error guard, not waited for.
    Q_INVOKABLE void startBuild(bool changedOnly, bool forceMetadata = false);
    // Clears the request for the Music Library dialog and answers whether it was set: the library
    // screen takes the one pending when it is first drawn, and each libraryDialogRequested() after.
    Q_INVOKABLE bool takeLibraryDialogRequest();
    // The sort menu's values: "title-ascending", "title-descending", "duration-ascending",
    // "duration-descending"; a title sort orders the artists the same way. Others do nothing.
    Q_INVOKABLE void sortSongs(const QString &value);
    // Opens the album (its name and artist text, as the album rows show them) or the artist.
    Q_INVOKABLE void showAlbum(const QString &albumName, const QString &artistNames)
    {
        m_opened.showAlbum(albumName, artistNames);
    }
    Q_INVOKABLE void showArtist(const QString &name) { m_opened.showArtist(name); }

    // --- Opening an album or artist (OpenedRecords) ---

    const ArtistPtr &selectedArtist() const { return m_opened.selectedArtist(); }
    bool showingAlbumSongs() const { return m_opened.showingAlbumSongs(); }
    bool showingArtistSongs() const { return m_opened.showingArtistSongs(); }
    // The strip of the artist view (OpenedRecords::searchArtistAlbums).
    AlbumList searchArtistAlbums() const { return m_opened.searchArtistAlbums(); }
    // A pass has found the album's artwork (the record changed in place).
    void onAlbumArtworkFound(const AlbumPtr &album) { m_opened.onAlbumArtworkFound(album); }
    // Opens the album and plays it from its first song.
    void showAlbumSongs(AlbumPtr album) { m_opened.showAlbumSongs(std::move(album)); }
    // Opens the artist; nothing starts playing.
    void showArtistSongs(ArtistPtr artist) { m_opened.showArtistSongs(std::move(artist)); }
    Q_INVOKABLE void stopShowingAlbumSongs() { m_opened.stopShowingAlbumSongs(); }
    Q_INVOKABLE void stopShowingArtistSongs() { m_opened.stopShowingArtistSongs(); }

Q_SIGNALS:
    // Each property and list announces its own change. A load or build announces its lists once,
    // when they are whole; its progress in between only moves the counters.
    void libraryLoadedChanged();
    void songCountChanged();
    // The whole library's songs: their set, not their order.
    void allSongsChanged();
    // `filteredSongList`: its songs or their order.
    void displayedSongsChanged();
    void isScanningChanged();
    // The counters of a running build.
    void buildProgressChanged();
    void libraryStatusTextChanged();
    // The folder list changed (the audio server admits files under these folders only).
    void folderPathsChanged(const QStringList &paths);
    void showLibraryDialogChanged();
    // `showLibraryDialog` became set: the Music Library dialog is asked for anew.
    void libraryDialogRequested();
    void genresChanged();
    void genreFilterActiveChanged();
    void albumsChanged();
    void displayedAlbumsChanged();
    void artistsChanged();
    void displayedArtistsChanged();
    void showingAlbumSongsChanged();
    void showingArtistSongsChanged();
    void selectedAlbumChanged();
    void selectedAlbumHeaderArtChanged();
    void selectedArtistChanged();
    // A build began (a request while one runs queues and begins later).
    void buildStarted(bool changedOnly);
    // A build has ended: the library is ready, with that build's songs and count.
    void buildFinished();
    // The start-up load has put the last library on display: the player may restore its last song.
    void snapshotLoaded();
    // A build has replaced the songs: the player re-binds its current song to them, and loads it
    // into its page when `loadIntoPage`.
    void currentSongRebindRequested(const SongList &allSongs, bool loadIntoPage);
    // An album was opened: its songs become the player's album list and play from the first.
    void albumOpened(const PlaylistPtr &songs);
    // An artist was opened: its songs become the player's artist list; nothing starts playing.
    void artistOpened(const PlaylistPtr &songs);


private:
    // --- private: state ---

    LibraryFolders m_folders;
    LibraryLists m_lists;
    OpenedRecords m_opened{m_lists};

    bool m_libraryLoaded = false;
    qint64 m_songCount = 0;
    Preferences &m_preferences;
    const std::unique_ptr<LibraryDatabase> m_ownDatabase; // when none was handed in
    LibraryStore m_store;

    const std::unique_ptr<NativeHostChannel> m_ownHostChannel; // when none was handed in
    LibraryMetadata m_metadata;
    LibraryBuild m_build;

    bool m_isScanning = false;
    bool m_firstLoad = true;
    std::optional<qint64> m_expectedFiles;
    std::optional<std::chrono::steady_clock::time_point> m_scanStartedAt;
    bool m_queuedScan = false;
    bool m_queuedChangedOnly = false;
    // Builds of this run so far; they end in the order they start.
    quint64 m_buildsStarted = 0;
    quint64 m_buildsFinished = 0;
    bool m_showLibraryDialog = false;

    // --- private: load ---

    QCoro::Task<> _loadLibraryFromDatabaseOrLegacy();
    // The database's library in place of the lists, unfiltered.
    void _takeSnapshot(LibrarySnapshot snapshot);
    // Songs without a platform were made here.
    void _normalizeSongPlatforms();

    // --- private: build ---

    // Empties the library's lists and selections; genres, the cache and the database stay.
    void cleanLibraryCache();
    void _announceProgress();
    // Every list and what follows from them, once a load, build or removal has replaced them.
    void _announceWholeLibrary();
    void _setLibraryLoaded(bool loaded);
    void _setScanning(bool scanning);
    void _setShowLibraryDialog(bool show);

    // Steps of a build between its start and its closing steps; may throw.
    QCoro::Task<> _buildLibrary(bool changedOnly, bool forceMetadata);
    // A follow-up build on the next turn of the event loop, not waited for.
    void _startBuildSoon(bool changedOnly);
    // Completes once the build numbered `build` (counting from 1) has ended.
    QCoro::Task<> _buildEnded(quint64 build);

    // --- private: folders ---

    void _startChangedOnlyBuild();
    // Deletes the database rows and the metadata cache entries of the library.
    void _forgetStoredLibrary();

    // --- private: scan estimate ---

    void _recordScanRate();
    void _storeLastScanSummary();
};
