#include "library/LibraryProvider.h"

#include "core/AppPaths.h"
#include "core/ErrorLines.h"
#include "core/Preferences.h"
#include "core/TaskGuard.h"
#include "library/AudioDurationHost.h"
#include "library/NativeHostChannel.h"

#include <QCoroFuture>
#include <QDebug>
#include <QFile>
#include <QQmlEngine>
#include <QtConcurrent>

#include <utility>


LibraryProvider::LibraryProvider(Preferences &preferences, LibraryParts parts, QObject *parent)
    : QObject(parent), m_timing(parts.timing), m_folderPaths(preferences.folderPaths()), m_preferences(preferences),
      m_ownDatabase(parts.database ? nullptr : std::make_unique<LibraryDatabase>(LibraryDatabase::applicationFilePath())),
      m_libraryDatabase(parts.database ? parts.database : m_ownDatabase.get()),
      m_ownHostChannel(parts.hostChannel ? nullptr : AudioDurationHost::makeChannel()),
      m_audioBackend(parts.hostChannel ? *parts.hostChannel : *m_ownHostChannel),
      m_metadataReader(parts.metadataReader ? std::move(parts.metadataReader)
                                            : std::make_shared<TagLibMetadataReader>()),
      m_embeddedArtHandler(std::move(parts.embeddedArtHandler)), m_artworkPasses(std::move(parts.artworkPasses))
{
    m_showLibraryDialog = m_folderPaths.isEmpty();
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
    m_dbUpsertTimer.setSingleShot(true);
    m_dbUpsertTimer.setInterval(m_timing.databaseBatchDelay);
    connect(&m_dbUpsertTimer, &QTimer::timeout, this, [this] {
        spawnGuarded([](LibraryProvider *library) -> QCoro::Task<> {
            try {
                auto flushing = library->_flushDbUpserts();
                co_await flushing;
            } catch (const std::exception &error) {
                qCWarning(lumetraErrors).noquote() << QStringLiteral("DB upsert failed: ") + QString::fromUtf8(error.what());
            }
        }(this));
    });
    m_cacheSaveTimer.setSingleShot(true);
    m_cacheSaveTimer.setInterval(m_timing.cacheSaveDelay);
    connect(&m_cacheSaveTimer, &QTimer::timeout, this, [this] { spawnGuarded(_saveMetadataCache()); });
    spawnGuarded(loadLibrarySnapshot());
}

void LibraryProvider::setFolderPaths(const QStringList &paths)
{
    m_folderPaths = paths;
    Q_EMIT folderPathsChanged(m_folderPaths);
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
    if (show)
        Q_EMIT libraryDialogRequested();
}

QCoro::Task<bool> LibraryProvider::readLibraryFile()
{
    const QString fileName = QStringLiteral("/localLibrary.json");
    const QString path = AppPaths::applicationSupport() + fileName;
    const QString documentsCopy = AppPaths::documents() + fileName;

    // A separate statement: GCC 12 destroys temporaries of a co_await expression twice.
    auto reading = QtConcurrent::run([path, documentsCopy]() -> std::optional<QByteArray> {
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
    if (!contents)
        co_return false;

    try {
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
    for (const auto &song : m_lists.displayedSongs())
        if (!song->platform)
            song->platform = platform;
}
