/*
 * Joins the library's parts into the one object that views talk to: it forwards their signals,
 * loads the stored library at the start, and runs builds over the chosen folders. Loading tries
 * the database first and then the older JSON file. One build runs at a time; requests that come
 * during it are merged into a following build, and counters of started and finished builds tell
 * the waiting callers when theirs has ended. The steps inside a load or build change the lists
 * silently, and one round of signals at the end announces the result.
 */
#include "library/LibraryProvider.h"

#include "core/AppPaths.h"
#include "core/ErrorGuards.h"
#include "core/ErrorLines.h"
#include "core/Preferences.h"
#include "core/NextEmission.h"
#include "core/TaskGuard.h"
#include "library/AudioDurationHost.h"
#include "library/NativeHostChannel.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QDebug>
#include <QFile>
#include <QMetaMethod>
#include <QQmlEngine>
#include <QtConcurrent>

#include <utility>


namespace {
void log(const QString &line)
{
    qDebug().noquote() << line;
}

void logError(const QString &line)
{
    qCWarning(lumetraErrors).noquote() << line;
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
}

// Members are initialised in the order the class declares them, not in the order written here.
// `m_ownDatabase` has to be declared before `m_store`, and `m_ownHostChannel` before `m_metadata`,
// because these dereference them; `m_timing` must precede those that take it. The own database and
// channel are made only when `parts` brings none.
LibraryProvider::LibraryProvider(Preferences &preferences, LibraryParts parts, QObject *parent)
    : QObject(parent), m_timing(parts.timing), m_folders(preferences.folderPaths(), m_timing), m_preferences(preferences),
      m_ownDatabase(parts.database ? nullptr : std::make_unique<LibraryDatabase>(LibraryDatabase::applicationFilePath())),
      m_store(parts.database ? *parts.database : *m_ownDatabase, m_timing),
      m_ownHostChannel(parts.hostChannel ? nullptr : AudioDurationHost::makeChannel()),
      m_metadata(m_lists, parts.hostChannel ? *parts.hostChannel : *m_ownHostChannel, std::move(parts.metadataReader),
                 std::move(parts.embeddedArtHandler), m_timing),
      m_build(m_lists, m_metadata, m_store, m_folders, m_timing, std::move(parts.artworkPasses))
{
    // Set without a signal, as nobody can be connected yet.
    m_showLibraryDialog = m_folders.paths().isEmpty();
    connect(&m_folders, &LibraryFolders::pathsChanged, this, &LibraryProvider::folderPathsChanged);
    connect(&m_folders, &LibraryFolders::rescanDue, this, &LibraryProvider::_startChangedOnlyBuild);
    connect(&m_build, &LibraryBuild::progressed, this, &LibraryProvider::_announceProgress);
    connect(&m_lists, &LibraryLists::displayedSongsChanged, this, &LibraryProvider::displayedSongsChanged);
    connect(&m_lists, &LibraryLists::genresChanged, this, &LibraryProvider::genresChanged);
    connect(&m_lists, &LibraryLists::genreFilterActiveChanged, this, &LibraryProvider::genreFilterActiveChanged);
    connect(&m_lists, &LibraryLists::artistsChanged, this, &LibraryProvider::artistsChanged);
    connect(&m_lists, &LibraryLists::displayedArtistsChanged, this, &LibraryProvider::displayedArtistsChanged);
    connect(&m_lists, &LibraryLists::displayedAlbumsChanged, this, &LibraryProvider::displayedAlbumsChanged);
    connect(&m_opened, &OpenedRecords::showingAlbumSongsChanged, this, &LibraryProvider::showingAlbumSongsChanged);
    connect(&m_opened, &OpenedRecords::showingArtistSongsChanged, this, &LibraryProvider::showingArtistSongsChanged);
    connect(&m_opened, &OpenedRecords::selectedAlbumChanged, this, &LibraryProvider::selectedAlbumChanged);
    connect(&m_opened, &OpenedRecords::selectedAlbumHeaderArtChanged, this,
            &LibraryProvider::selectedAlbumHeaderArtChanged);
    connect(&m_opened, &OpenedRecords::selectedArtistChanged, this, &LibraryProvider::selectedArtistChanged);
    connect(&m_opened, &OpenedRecords::albumOpened, this, &LibraryProvider::albumOpened);
    connect(&m_opened, &OpenedRecords::artistOpened, this, &LibraryProvider::artistOpened);
    // Started last, when the signals above are connected. The task runs inside the constructor up
    // to its first suspension and carries on from the event loop.
    spawnGuarded(loadLibrarySnapshot());
}

void LibraryProvider::setFolderPaths(const QStringList &paths)
{
    m_folders.setPaths(paths);
}

void LibraryProvider::replaceSongs(SongList songs)
{
    m_lists.replaceSongs(std::move(songs));
    m_songCount = qint64(m_lists.songs().size());
    _announceWholeLibrary();
    _setLibraryLoaded(true);
}

void LibraryProvider::_announceProgress()
{
    Q_EMIT buildProgressChanged();
    Q_EMIT libraryStatusTextChanged();
}

// Sends every signal whether or not the value changed, because the steps of a load or build don't
// record what they touched. The loaded and scanning flags are announced apart, after the lists, so
// that views find complete lists when these change.
void LibraryProvider::_announceWholeLibrary()
{
    Q_EMIT allSongsChanged();
    Q_EMIT displayedSongsChanged();
    Q_EMIT albumsChanged();
    Q_EMIT displayedAlbumsChanged();
    Q_EMIT artistsChanged();
    Q_EMIT displayedArtistsChanged();
    Q_EMIT genresChanged();
    Q_EMIT genreFilterActiveChanged();
    Q_EMIT songCountChanged();
    Q_EMIT libraryStatusTextChanged();
    Q_EMIT selectedAlbumChanged();
    Q_EMIT selectedAlbumHeaderArtChanged();
    Q_EMIT selectedArtistChanged();
    Q_EMIT showingAlbumSongsChanged();
    Q_EMIT showingArtistSongsChanged();
}

void LibraryProvider::_setLibraryLoaded(bool loaded)
{
    // The exchange stores the new value and returns the old one, so the signal is sent only on a
    // real change and a slot already reads the new state.
    if (std::exchange(m_libraryLoaded, loaded) != loaded)
        Q_EMIT libraryLoadedChanged();
}

void LibraryProvider::_setScanning(bool scanning)
{
    if (std::exchange(m_isScanning, scanning) != scanning)
        Q_EMIT isScanningChanged();
}

void LibraryProvider::_setShowLibraryDialog(bool show)
{
    if (std::exchange(m_showLibraryDialog, show) == show)
        return;
    Q_EMIT showLibraryDialogChanged();
    // Requested only on the way from hidden to shown: a second call with true returns above.
    if (show)
        Q_EMIT libraryDialogRequested();
}

QCoro::Task<> LibraryProvider::loadLibrarySnapshot()
{
    try {
        auto loading = _loadLibraryFromDatabaseOrLegacy(); // the database starts reading at once
        // What the load announces waits for a later turn: a quick database can finish the read
        // inside the constructor, before whoever made the library has connected to it.
        auto laterTurn = QCoro::sleepFor(std::chrono::milliseconds(0));
        co_await laterTurn;
        co_await loading;
        Q_EMIT snapshotLoaded();
        m_songCount = static_cast<qint64>(m_lists.songs().size());
    } catch (const std::exception &error) {
        qCWarning(lumetraErrors).noquote() << QStringLiteral("ERROR (loadLibrarySnapshot): ") + QString::fromUtf8(error.what());
    }
    // Reached after a failure too, so views stop waiting and show whatever lists there are. Only
    // `snapshotLoaded` and the count are left out then.
    _announceWholeLibrary();
    _setLibraryLoaded(true);
}

QCoro::Task<> LibraryProvider::_loadLibraryFromDatabaseOrLegacy()
{
    auto loading = m_store.loadSnapshot();
    std::optional<LibrarySnapshot> snapshot = co_await loading;
    if (snapshot) {
        _takeSnapshot(std::move(*snapshot));
        co_return;
    }
    auto reading = readLibraryFile();
    // False covers both a missing file and one that could not be read; either way nothing is saved
    // to the database.
    if (!co_await reading)
        co_return;
    // The order matters: first every song is displayed, then both song lists are sorted, and last
    // the displayed albums are chosen from the displayed songs.
    m_lists.clearFilter();
    m_lists.orderForDisplay();
    m_lists.filterAlbumsByGenre();
    // Stored in the database as well, which the load asks before it turns to the file.
    auto saving = m_store.saveSongs(m_lists.songs());
    co_await saving;
}

void LibraryProvider::_takeSnapshot(LibrarySnapshot snapshot)
{
    // The lists were formed with the snapshot and are only moved in, so nothing is sorted or
    // derived here. The rows are kept as they are, and the cache is formed from them when first
    // asked for.
    m_lists.takeFormed(std::move(snapshot.songs), std::move(snapshot.lists));
    m_metadata.keepRowsForCache(std::move(snapshot.rows));
}

QCoro::Task<bool> LibraryProvider::readLibraryFile()
{
    const QString fileName = QStringLiteral("/localLibrary.json");
    const QString path = AppPaths::applicationSupport() + fileName;
    const QString documentsCopy = AppPaths::documents() + fileName;

    // A separate statement: GCC 12 destroys temporaries of a co_await expression twice.
    auto reading = QtConcurrent::run([path, documentsCopy]() -> std::optional<QByteArray> {
        // The copy in the documents folder is used only when the application's own file is
        // missing, so it never replaces a newer one.
        if (!QFile::exists(path) && QFile::exists(documentsCopy))
            QFile::copy(documentsCopy, path);
        QFile file(path);
        if (!file.exists())
            return std::nullopt;
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray(); // reported as malformed below
        return file.readAll();
    });
    const std::optional<QByteArray> contents = co_await reading;
    // No file is an ordinary case and passes without a message. A file that can't be opened
    // arrives as empty contents instead, fails to parse below and is logged.
    if (!contents)
        co_return false;

    try {
        // Parsed after the wait and not on the worker, since this fills the lists that views read.
        fromJson(JsonFields::parse(*contents));
        _normalizeSongPlatforms();
        co_return true;
    } catch (const std::exception &error) {
        qCWarning(lumetraErrors).noquote() << QStringLiteral("ERROR (readLibraryFile): ") + QString::fromUtf8(error.what());
        co_return false;
    }
}

void LibraryProvider::_normalizeSongPlatforms()
{
    const QString platform = AppPaths::hostPlatformName();
    for (const auto &song : m_lists.songs())
        if (!song->platform)
            song->platform = platform;
    // The displayed list may hold songs the library's list doesn't, so it is walked too. A song in
    // both was filled in above and is passed over; a platform already set is never overwritten.
    for (const auto &song : m_lists.displayedSongs())
        if (!song->platform)
            song->platform = platform;
}

// A folder already in the list changes nothing, not even the dialog. No rescan is scheduled here;
// pickFolder does that itself.
void LibraryProvider::addFolderPath(const QString &path)
{
    if (m_folders.paths().contains(path))
        return;
    setFolderPaths(m_folders.paths() + QStringList{path});
    m_preferences.setFolderPaths(m_folders.paths());
    _setShowLibraryDialog(false);
}

QCoro::Task<> LibraryProvider::pickFolder()
{
    const auto path = co_await pickFolderPath();
    // Checked here as well as in addFolderPath, because that one returns silently and a rescan
    // would be scheduled for a folder already known.
    if (!path || m_folders.paths().contains(*path))
        co_return;
    addFolderPath(*path);
    m_folders.scheduleRescan();
}

void LibraryProvider::removeFolder(const QString &path)
{
    QStringList remaining = m_folders.paths();
    remaining.removeOne(path);
    setFolderPaths(remaining);
    m_preferences.setFolderPaths(m_folders.paths());
    // While folders remain, a rescan brings the lists up to date. With the last one gone no build
    // is started, so the lists, the count, the stored tracks and the signals are all dealt with
    // here, and the dialog asks for a new folder.
    if (!m_folders.paths().isEmpty()) {
        m_folders.scheduleRescan();
    } else {
        cleanLibraryCache();
        m_songCount = 0;
        _forgetStoredLibrary();
        _announceWholeLibrary();
        _setLibraryLoaded(true);
        _setShowLibraryDialog(true);
    }
}

// Without this the removed folder's songs would come back from the database at the next start.
void LibraryProvider::_forgetStoredLibrary()
{
    m_store.dropPending();
    m_metadata.clearCache();
    // The library is passed as a parameter instead of captured: the lambda object is gone at the
    // end of this statement, while the coroutine goes on and keeps its parameters in its own
    // frame.
    spawnGuarded([](LibraryProvider *library) -> QCoro::Task<> {
        auto deleting = library->m_store.database().deleteTracksNotIn({});
        co_await deleting;
        auto saving = library->m_metadata.saveCache();
        co_await saving;
    }(this));
}

void LibraryProvider::_startChangedOnlyBuild()
{
    spawnGuarded(createLibrary(true));
}

void LibraryProvider::dispose()
{
    m_folders.stop();
    m_build.stopProgress();
    m_store.stop();
    m_metadata.stop();
    // Every signal of the library's own, so that `destroyed` still reaches whoever tracks it.
    const QMetaObject &meta = staticMetaObject;
    // Starting at methodOffset passes over the inherited methods, and the empty method given as
    // the receiving end disconnects every receiver of the signal.
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index)
        if (const QMetaMethod method = meta.method(index); method.methodType() == QMetaMethod::Signal)
            disconnect(this, method, nullptr, QMetaMethod());
}

QCoro::Task<> LibraryProvider::createLibrary(bool changedOnly, bool forceMetadata)
{
    if (m_isScanning) {
        m_queuedScan = true;
        m_queuedChangedOnly = m_queuedChangedOnly || changedOnly;
        // The next build to start walks the folders as they are now: the request is done with it.
        auto following = _buildEnded(m_buildsStarted + 1);
        // With the third build running `m_buildsStarted` is 3, so this waits for build 4. However
        // many requests arrive meanwhile, they all wait for that same build.
        co_await following;
        co_return;
    }
    log(QStringLiteral("createLibrary start changedOnly=%1 folders=%2").arg(flag(changedOnly)).arg(m_folders.paths().size()));
    m_scanStartedAt = std::chrono::steady_clock::now();
    m_build.resetCounts();
    ++m_buildsStarted;
    // From here until the flag is lowered, folder changes are noted and not acted on at once;
    // takeChangeDuringBuild asks for them at the end.
    m_folders.setBuildRunning(true);
    Q_EMIT buildStarted(changedOnly);
    _setLibraryLoaded(false);
    _setScanning(true);
    _announceProgress();

    // No failure leaves this function: it is logged and the build still runs through its ending.
    // Otherwise `m_isScanning` would stay true, and every later request would queue behind a build
    // that never finishes.
    try {
        co_await _buildLibrary(changedOnly, forceMetadata);
    } catch (...) {
        logError(QStringLiteral("ERROR (createLibrary): ") + ErrorGuards::describe(std::current_exception()));
        log(ErrorGuards::currentStackTrace());
        m_build.stopProgress(); // the failure may have come before the enumeration stopped it
    }

    // Set now, for whoever resumes at `buildFinished`; announced with the lists below.
    m_libraryLoaded = true;
    m_isScanning = false;
    m_folders.setBuildRunning(false);
    m_expectedFiles.reset();
    auto savingCache = m_metadata.saveCache();
    co_await savingCache;
    m_firstLoad = false;
    log(QStringLiteral("createLibrary end songs=%1").arg(m_lists.songs().size()));
    m_folders.watch();
    // Before the follow-ups are posted, so that the requests waiting for this build resume first.
    ++m_buildsFinished;
    // The finished count must be raised before this signal, because _buildEnded compares it again
    // when it resumes and would otherwise go on waiting.
    Q_EMIT buildFinished();
    if (m_folders.takeChangeDuringBuild())
        _startBuildSoon(true);
    // The lists as this build left them, then the state that lets views show them.
    _announceWholeLibrary();
    _announceProgress();
    // Sent directly, since the flags were set further up: _setScanning and _setLibraryLoaded would
    // now find no change and stay silent.
    Q_EMIT isScanningChanged();
    Q_EMIT libraryLoadedChanged();
    if (m_queuedScan) {
        // Read and reset before the next build is posted, so that requests made during that build
        // start from a clean slate.
        const bool queuedIsChangedOnly = m_queuedChangedOnly;
        m_queuedScan = false;
        m_queuedChangedOnly = false;
        _startBuildSoon(queuedIsChangedOnly);
    }
}

void LibraryProvider::_startBuildSoon(bool changedOnly)
{
    // Queued, so the new build starts in a later turn of the event loop, after the running
    // createLibrary has sent its last signals. If this object is destroyed first, Qt drops the
    // call.
    QMetaObject::invokeMethod(
        this, [this, changedOnly] { spawnGuarded(createLibrary(changedOnly)); }, Qt::QueuedConnection);
}

QCoro::Task<> LibraryProvider::_buildEnded(quint64 build)
{
    // A loop, because the next `buildFinished` may belong to an earlier build: waiting for build 4
    // with 2 finished takes two emissions. A build already finished returns at once.
    while (m_buildsFinished < build) {
        NextEmission finished(this, &LibraryProvider::buildFinished);
        co_await finished;
    }
}

QCoro::Task<> LibraryProvider::_buildLibrary(bool changedOnly, bool forceMetadata)
{
    if (!changedOnly) {
        cleanLibraryCache();
        log(QStringLiteral("createLibrary cache cleared"));
    } else if (m_lists.songs().empty()) {
        auto loading = _loadLibraryFromDatabaseOrLegacy();
        co_await loading;
        log(QStringLiteral("createLibrary loaded from db/legacy (changedOnly)"));
    }
    auto building = m_build.run(changedOnly, forceMetadata);
    co_await building;

    // A build can put new song objects in place of old ones, so whoever holds the current song is
    // asked to find it again. The second argument is false during the first build, as
    // `m_firstLoad` is cleared only after it.
    Q_EMIT currentSongRebindRequested(m_lists.songs(), !m_firstLoad);

    // Later builds that find nothing don't bring the dialog up.
    if (m_firstLoad && m_lists.songs().empty())
        _setShowLibraryDialog(true);
    m_songCount = qint64(m_lists.songs().size());
    _recordScanRate();
    _storeLastScanSummary();
}

// Despite the name this empties only the lists in memory and the opened records; it asks nothing
// of the metadata cache or the database, and _forgetStoredLibrary sees to those.
void LibraryProvider::cleanLibraryCache()
{
    m_lists.clear();
    m_opened.clear();
}
