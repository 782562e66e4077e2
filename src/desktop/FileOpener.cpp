/*
 * Turns URIs and dropped URLs into playback through PlayerProvider. The entry points start
 * coroutines that check the files on a pool thread, publish any problems, wait for the library and
 * the page, and then play either from the library's queue or from one built from the files' tags.
 * Because this object may be destroyed during a wait, the coroutines hold a QPointer to it and
 * test that before going on to use members.
 */
#include "desktop/FileOpener.h"

#include "core/AppPaths.h"
#include "core/NextEmission.h"
#include "core/TaskGuard.h"
#include "desktop/OpenRequest.h"
#include "library/CachedMetadata.h"
#include "library/LibraryProvider.h"
#include "playback/AllowedFolders.h"
#include "playback/PlayerProvider.h"
#include "records/ArtistText.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QtConcurrent>

#include <algorithm>
#include <optional>

namespace {
// Without tags the song still gets a title from its file name and the unknown name as artist and
// album; duration and genre stay empty.
SongPtr songOf(const QString &path, const std::optional<MediaTags> &tags)
{
    auto song = std::make_shared<Song>();
    song->trackName = TrackNaming::titleOrFileName(tags ? tags->title : std::nullopt, path);
    song->artistNames = (tags ? TrackNaming::joinedArtists(*tags) : std::nullopt).value_or(ArtistText::unknownName());
    song->albumName = tags && tags->album ? *tags->album : ArtistText::unknownName();
    song->trackDuration = tags ? tags->durationMs : std::nullopt;
    song->genre = tags ? tags->genre : std::nullopt;
    song->path = path;
    song->platform = AppPaths::hostPlatformName();
    return song;
}
}

FileOpener::FileOpener(LibraryProvider &library, PlayerProvider &player, std::shared_ptr<const MetadataReader> reader,
                       QObject *parent)
    : QObject(parent), m_library(library), m_player(player), m_reader(std::move(reader))
{
}

void FileOpener::openUris(const QStringList &uris)
{
    // open() takes its list by value, so the coroutine has its own copy once the caller's list is
    // gone.
    spawnGuarded(open(uris));
}

void FileOpener::openDropped(const QList<QUrl> &urls)
{
    spawnGuarded(openDroppedUrls(urls));
}

void FileOpener::dismissOffer()
{
    if (m_offeredFolder.isEmpty())
        return;
    // The folder stays in m_foldersOffered, so a dismissed offer does not return during this run.
    m_offeredFolder.clear();
    Q_EMIT offeredFolderChanged();
}

void FileOpener::dismissProblems()
{
    setProblems({});
}

void FileOpener::setProblems(const QStringList &lines)
{
    // Lines are logged on every call, even when the text shown is unchanged and no signal follows.
    for (const QString &line : lines)
        qInfo().noquote() << QStringLiteral("Open: ") + line;
    const QString text = lines.join(u'\n');
    if (text == m_problems)
        return;
    m_problems = text;
    Q_EMIT problemsChanged();
}

QCoro::Task<> FileOpener::open(QStringList uris)
{
    co_await openTelling(std::move(uris), {});
}

QCoro::Task<> FileOpener::openTelling(QStringList uris, QStringList problems)
{
    const QPointer<FileOpener> self(this);
    const OpenRequest::LocalPaths local = OpenRequest::localPathsOf(uris);
    auto checking = QtConcurrent::run(OpenRequest::playableFilesOf, local.paths);
    const OpenRequest::PlayableFiles playable = co_await checking;
    if (!self)
        co_return;
    // Called with an empty list as well, which clears the problems of the previous open.
    setProblems(problems + local.errors + playable.errors);
    if (!playable.realPaths.isEmpty())
        co_await play(playable.realPaths);
}

QCoro::Task<> FileOpener::openDroppedUrls(QList<QUrl> urls)
{
    const QPointer<FileOpener> self(this);
    auto sorting = QtConcurrent::run([urls] {
        std::pair<QStringList, QStringList> foldersAndFiles;
        for (const QUrl &url : urls) {
            // isDir() reads the disk, hence the pool thread. Everything that is not a local folder
            // stays an encoded URI, the form openTelling() takes; encoded URLs are plain ASCII, so
            // fromLatin1 loses nothing.
            if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir())
                foldersAndFiles.first.append(QDir::cleanPath(url.toLocalFile()));
            else
                foldersAndFiles.second.append(QString::fromLatin1(url.toEncoded()));
        }
        return foldersAndFiles;
    });
    const auto [folders, files] = co_await sorting;
    if (!self)
        co_return;
    // The estimate dialog asks about one folder at a time.
    QStringList problems;
    // With A, B and C dropped, A is handed on and the message names B and C.
    if (folders.size() > 1)
        problems.append(QStringLiteral("Drop one folder at a time: %1 not added").arg(folders.mid(1).join(QStringLiteral(", "))));
    if (!folders.isEmpty())
        Q_EMIT folderDropped(folders.first());
    // The folder message travels along with the files, since openTelling() replaces the whole
    // problem text and would wipe one set here beforehand.
    if (!files.isEmpty())
        co_await openTelling(files, problems);
    else if (!problems.isEmpty())
        setProblems(problems);
}

QCoro::Task<> FileOpener::waitForLibraryAndPage()
{
    // Whether a file is a song of the library is known once the library has loaded.
    while (!m_library.libraryLoaded()) {
        // The loop reads the flag again after each emission, since a change signal alone does not
        // say that the library is loaded.
        NextEmission loaded(&m_library, &LibraryProvider::libraryLoadedChanged);
        co_await loaded;
    }
    m_player.startPage();
    while (!m_player.isWebViewReady()) {
        NextEmission ready(&m_player, &PlayerProvider::isWebViewReadyChanged);
        co_await ready;
    }
}

QCoro::Task<> FileOpener::waitForIdlePlayer()
{
    // The player tells no one when a start ends: it takes a few hundred milliseconds at most.
    constexpr std::chrono::milliseconds pollInterval{20};
    while (m_player.isBusy())
        co_await QCoro::sleepFor(pollInterval);
}

QCoro::Task<> FileOpener::play(QStringList realPaths)
{
    const QPointer<FileOpener> self(this);
    co_await waitForLibraryAndPage();
    if (!self)
        co_return;
    qInfo().noquote() << QStringLiteral("Open: playing ") + realPaths.join(QStringLiteral(", "));
    if (realPaths.size() == 1) {
        // Waiting comes before the search, so the index is taken from the library's list as it
        // stands right before the start.
        co_await waitForIdlePlayer();
        if (!self)
            co_return;
        const PlaylistPtr &library = m_library.libraryPlaylist();
        const SongList &songs = *library->songList;
        const auto inLibrary = std::find_if(songs.cbegin(), songs.cend(),
                                            [&](const SongPtr &song) { return song->path == realPaths.front(); });
        if (inLibrary != songs.cend()) {
            // The iterator distance is the song's position in the queue: the fourth song gives 3.
            co_await m_player.playFromPlaylist(int(inLibrary - songs.cbegin()), library);
            co_return;
        }
    }
    const PlaylistPtr queue = co_await queueOf(realPaths);
    if (!self)
        co_return;
    // Reached only when the files get their own queue; a song found in the library has returned
    // above.
    offerFolderOf(realPaths);
    co_await waitForIdlePlayer();
    if (!self)
        co_return;
    // Set before the start, so that the opened files are admitted by the time the player asks for
    // the first.
    m_player.setOpenedFiles(realPaths);
    co_await m_player.playFromPlaylist(0, queue);
}

QCoro::Task<PlaylistPtr> FileOpener::queueOf(QStringList realPaths)
{
    // Captures the reader and the paths instead of `this`, so reading can go on if the FileOpener
    // is destroyed meanwhile.
    auto reading = QtConcurrent::run([reader = m_reader, realPaths] {
        std::vector<std::optional<MediaTags>> tags;
        for (const QString &path : realPaths) {
            try {
                tags.emplace_back(reader->read(path));
            } catch (const TagReadError &) {
                // An empty entry keeps the vector as long as realPaths, which the pairing by index
                // below relies on.
                tags.emplace_back(); // played all the same, named by its file
            }
        }
        return tags;
    });
    const std::vector<std::optional<MediaTags>> tags = co_await reading;
    auto queue = std::make_shared<Playlist>();
    queue->name = queueName();
    for (qsizetype i = 0; i < realPaths.size(); ++i)
        queue->songList->push_back(songOf(realPaths.at(i), tags[size_t(i)]));
    co_return queue;
}

void FileOpener::offerFolderOf(const QStringList &realPaths)
{
    const AllowedFolders library(m_library.folderPaths());
    // Only the first file outside the library counts. If its folder was offered before, nothing is
    // offered, even when a later file lies in another folder.
    const auto outside = std::find_if(realPaths.cbegin(), realPaths.cend(),
                                      [&](const QString &path) { return !library._isAllowedPath(path); });
    if (outside == realPaths.cend())
        return;
    const QString folder = QFileInfo(*outside).path();
    if (m_foldersOffered.contains(folder))
        return;
    m_foldersOffered.insert(folder);
    m_offeredFolder = folder;
    Q_EMIT offeredFolderChanged();
}
