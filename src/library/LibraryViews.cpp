/*
 * Supplies the library's status texts and turns requests from the interface into provider actions,
 * starting the folder choice and the build as guarded coroutines that the caller does not wait
 * for.
 */
#include "library/LibraryProvider.h"

#include "core/TaskGuard.h"

namespace {
// A build's total: the count the scan-estimate dialog announced, else the files found so far.
qint64 buildTotal(const std::optional<qint64> &expectedFiles, qint64 foundFiles)
{
    // With 120 files found so far, an announced 500 gives 500 and no announcement gives 120, a
    // total that can still grow during the build.
    return expectedFiles.value_or(foundFiles);
}
}

QString LibraryProvider::libraryStatusText() const
{
    if (!m_isScanning)
        return QStringLiteral("%1 songs").arg(m_songCount);
    return QStringLiteral("Building library %1/%2 files...").arg(m_build.scannedFiles()).arg(buildTotal(m_expectedFiles, m_build.foundFiles()));
}

QString LibraryProvider::buildProgressText() const
{
    return QStringLiteral("Added %1/%2 files").arg(m_build.scannedFiles()).arg(buildTotal(m_expectedFiles, m_build.foundFiles()));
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
    // Cleared before answering, so one request yields true only once.
    _setShowLibraryDialog(false);
    return true;
}

void LibraryProvider::sortSongs(const QString &value)
{
    // The title orders carry the artists along; the duration orders leave them as they are, and an
    // unknown value changes nothing.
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
