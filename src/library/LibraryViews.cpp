#include "library/LibraryProvider.h"

#include "core/TaskGuard.h"
#include "records/ArtistText.h"

#include <QDebug>

namespace {
// A build's total: the count the scan-estimate dialog announced, else the files found so far.
qint64 buildTotal(const std::optional<qint64> &expectedFiles, qint64 foundFiles)
{
    return expectedFiles.value_or(foundFiles);
}
}

QString LibraryProvider::libraryStatusText() const
{
    if (!m_isScanning)
        return QStringLiteral("%1 songs").arg(m_songCount);
    return QStringLiteral("Building library %1/%2 files...").arg(m_scannedFiles).arg(buildTotal(m_expectedFiles, m_foundFiles));
}

QString LibraryProvider::buildProgressText() const
{
    return QStringLiteral("Added %1/%2 files").arg(m_scannedFiles).arg(buildTotal(m_expectedFiles, m_foundFiles));
}

QString LibraryProvider::selectedAlbumName() const
{
    return m_selectedAlbum ? m_selectedAlbum->albumName : QString();
}

QString LibraryProvider::selectedAlbumHeaderArt() const
{
    if (!m_selectedAlbum || !m_selectedAlbum->albumArt)
        return {};
    return QString(*m_selectedAlbum->albumArt).replace(QStringLiteral("480x480"), QStringLiteral("1080x1080"));
}

QString LibraryProvider::selectedAlbumArtistLine() const
{
    if (!m_selectedAlbum || m_selectedAlbum->artistNames == ArtistText::unknownName())
        return {};
    return m_selectedAlbum->artistNames;
}

QString LibraryProvider::selectedArtistName() const
{
    return m_selectedArtist ? m_selectedArtist->name : QString();
}

void LibraryProvider::chooseFolder()
{
    spawnGuarded(pickFolder());
}

void LibraryProvider::startBuild(bool changedOnly, bool forceMetadata)
{
    spawnGuarded(createLibrary(changedOnly, forceMetadata));
}

bool LibraryProvider::takeLibraryDialogRequest()
{
    if (!m_showLibraryDialog)
        return false;
    _setShowLibraryDialog(false);
    return true;
}

void LibraryProvider::sortSongs(const QString &value)
{
    if (value == QLatin1String("title-ascending")) {
        sortTrackNameAscending();
        sortArtists(ArtistsSorted::ascending);
    } else if (value == QLatin1String("title-descending")) {
        sortTrackNameDescending();
        sortArtists(ArtistsSorted::descending);
    } else if (value == QLatin1String("duration-ascending")) {
        sortDurationAscending();
    } else if (value == QLatin1String("duration-descending")) {
        sortDurationDescending();
    }
}

void LibraryProvider::showAlbum(const QString &albumName, const QString &artistNames)
{
    for (const auto &album : m_lists.albums) {
        if (album->albumName == albumName && album->artistNames == artistNames) {
            showAlbumSongs(album);
            return;
        }
    }
    qDebug().noquote() << QStringLiteral("No album ") + albumName;
}

void LibraryProvider::showArtist(const QString &name)
{
    for (const auto &artist : m_lists.artists) {
        if (artist->name == name) {
            showArtistSongs(artist);
            return;
        }
    }
    qDebug().noquote() << QStringLiteral("No artist ") + name;
}
