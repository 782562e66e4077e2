/*
 * Keeps the one library object, shares it with QML and converts its records to and from JSON. A
 * load passes through readLibraryFile, which fetches the bytes on a pool thread, then fromJson,
 * then the platform pass, which needs the songs in place. Loading emits no signal and leaves the
 * displayed lists unfilled.
 */
#include "providers/LibraryProvider.h"

#include "core/AppPaths.h"
#include "core/Preferences.h"

#include <QCoroFuture>
#include <QDebug>
#include <QFile>
#include <QQmlEngine>
#include <QtConcurrent>

LibraryProvider *LibraryProvider::i()
{
    static LibraryProvider *instance = new LibraryProvider;
    return instance;
}

LibraryProvider *LibraryProvider::create(QQmlEngine *, QJSEngine *)
{
    // QML would otherwise own the object it gets from create and delete it with the engine,
    // leaving the static pointer in i() dangling.
    QQmlEngine::setObjectOwnership(i(), QQmlEngine::CppOwnership);
    return i();
}

LibraryProvider::LibraryProvider(QObject *parent) : QObject(parent), m_folderPaths(Preferences::folderPaths()) {}

void LibraryProvider::setFolderPaths(const QStringList &paths)
{
    m_folderPaths = paths;
    // Emitted on every call, even when the new list equals the old one.
    Q_EMIT folderPathsChanged(m_folderPaths);
}

Json LibraryProvider::toJson() const
{
    Json songs = Json::array();
    for (const auto &song : allSongList)
        songs.push_back(song->toJson());
    Json artists = Json::array();
    for (const auto &artist : artistList)
        artists.push_back(artist->toJson());
    Json genreTexts = Json::array();
    for (const auto &genre : genres)
        genreTexts.push_back(genre.toStdString());
    Json albumObjects = Json::array();
    for (const auto &album : albums)
        albumObjects.push_back(album->toJson());

    Json library = Json::object();
    // The four keys must match those fromJson requires; an empty list is still written as [],
    // since a missing key is an error there.
    library["allSongList"] = std::move(songs);
    library["artistList"] = std::move(artists);
    library["genres"] = std::move(genreTexts);
    library["albums"] = std::move(albumObjects);
    return library;
}

namespace {
const Json &requireArray(const Json &library, const char *key)
{
    const auto found = library.find(key);
    if (found == library.end() || !found->is_array())
        throw JsonFormatError(std::string("\"") + key + "\" must be an array");
    // A reference into `library`, which must therefore outlive the caller's loop.
    return *found;
}
}

void LibraryProvider::fromJson(const Json &library)
{
    JsonFields::requireObject(library, "The library");
    for (const auto &song : requireArray(library, "allSongList"))
        allSongList.push_back(std::make_shared<Song>(Song::fromJson(song)));

    // Artists are gathered aside and then replace the old list, while songs, genres and albums are
    // appended. Reading a library of 3 songs and 2 artists twice gives 6 songs but 2 artists.
    ArtistList artists;
    for (const auto &artist : requireArray(library, "artistList"))
        artists.push_back(std::make_shared<Artist>(Artist::fromJson(artist)));
    artistList = std::move(artists);

    for (const auto &genre : requireArray(library, "genres")) {
        if (!genre.is_string())
            throw JsonFormatError("\"genres\" must hold texts");
        genres.append(JsonFields::toQString(genre));
    }
    for (const auto &album : requireArray(library, "albums"))
        albums.push_back(std::make_shared<Album>(Album::fromJson(album)));
}

QCoro::Task<bool> LibraryProvider::readLibraryFile()
{
    const QString fileName = QStringLiteral("/localLibrary.json");
    const QString path = AppPaths::applicationSupport() + fileName;
    const QString documentsCopy = AppPaths::documents() + fileName;

    // A separate statement: GCC 12 destroys temporaries of a co_await expression twice.
    auto reading = QtConcurrent::run([path, documentsCopy]() -> std::optional<QByteArray> {
        // The copy is made only when the target is missing, so an existing library file is never
        // overwritten. If copying fails, the check below finds no file and the load ends as false.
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
    // A missing file ends quietly; malformed contents give the same false, but with a log line.
    if (!contents)
        co_return false;

    try {
        fromJson(JsonFields::parse(*contents));
        _normalizeSongPlatforms();
        co_return true;
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("ERROR (readLibraryFile): ") + QString::fromUtf8(error.what());
        co_return false;
    }
}

void LibraryProvider::_normalizeSongPlatforms()
{
    const QString platform = AppPaths::hostPlatformName();
    for (const auto &song : allSongList)
        if (!song->platform)
            song->platform = platform;
    // Both lists hold shared pointers, so this pass matters only for displayed songs that are not
    // in allSongList.
    for (const auto &song : *filteredSongList)
        if (!song->platform)
            song->platform = platform;
}
