/*
 * Counts the audio files under a set of folders and turns that count into a time forecast. The
 * walk runs on a worker thread and owns its counters; progress and the result come back on the
 * provider's thread. The forecast rests on a per-file rate kept in Preferences, which finished
 * scans refine from their elapsed time. The same store holds the last scan's counts with a hash of
 * its folders, so a later request for those folders can be answered without a walk.
 */
#include "library/LibraryProvider.h"

#include "core/AwaitWithin.h"
#include "core/Preferences.h"
#include "library/FolderTreeWalk.h"
#include "library/SupportedAudio.h"

#include <QCoroFuture>
#include <QtConcurrent>

QCoro::Task<ScanEstimate> LibraryProvider::estimateScanForFolders(QStringList folders,
                                                                  std::shared_ptr<ScanEstimateCancelToken> token,
                                                                  ScanEstimateProgressCallback onProgress)
{
    // Progress reports are queued to this thread; the final one waits until they are all handled.
    const auto report = [this, onProgress](const ScanEstimateProgress &counts) {
        // `counts` is copied into the queued call, so the worker can go on counting while the
        // report waits.
        QMetaObject::invokeMethod(this, [onProgress, counts] { onProgress(counts); }, Qt::QueuedConnection);
    };
    // A separate statement: GCC 12 destroys temporaries of a co_await expression twice.
    auto walk = QtConcurrent::run([folders, token, report] {
        ScanEstimateProgress counted;
        qint64 seen = 0;
        for (const auto &folder : folders) {
            if (token->cancelled)
                break;
            // A folder that fails midway keeps what it counted; the next one follows.
            (void)FolderTreeWalk::walk(folder, [&](const FolderTreeWalk::Entry &entry) {
                if (token->cancelled)
                    return false;
                if (entry.kind == FolderTreeWalk::Kind::Folder) {
                    ++counted.folderCount;
                    return true;
                }
                ++counted.totalFiles;
                if (entry.kind == FolderTreeWalk::Kind::File && SupportedAudio::isSupportedFile(entry.path, entry.size))
                    ++counted.supportedFiles;
                // Folders return earlier and don't advance `seen`: 120 files in 10 folders report
                // at files 50 and 100, and the closing call brings the 120.
                if (++seen % 50 == 0)
                    report(counted);
                return true;
            });
        }
        return counted;
    });
    const ScanEstimateProgress counts = co_await walk;
    // Without this wait a report still queued could arrive after the final one and set the shown
    // counts back.
    co_await afterPostedEvents();
    onProgress(counts);
    // A cancelled walk still returns its partial counts, marked by the last field.
    co_return ScanEstimate{counts.totalFiles, counts.supportedFiles, counts.folderCount,
                           _estimateSecondsForFiles(counts.supportedFiles), token->cancelled.load()};
}

std::optional<ScanEstimate> LibraryProvider::getCachedEstimateIfAvailable(const QStringList &folders) const
{
    const auto folderHash = m_preferences.lastScanFolderHash();
    const auto fileCount = m_preferences.lastScanFileCount();
    const auto folderCount = m_preferences.lastScanFolderCount();
    if (!folderHash || *folderHash != ScanEstimateRules::_hashFolderPaths(folders) || !fileCount || !folderCount)
        return std::nullopt;
    // Only one file count is stored, so it stands for both the total and the supported files.
    return ScanEstimate{*fileCount, *fileCount, *folderCount, _estimateSecondsForFiles(*fileCount), false};
}

std::optional<double> LibraryProvider::_estimateSecondsForFiles(qint64 files) const
{
    return ScanEstimateRules::_estimateSecondsForFiles(files, scanMsPerFile());
}

std::optional<double> LibraryProvider::scanMsPerFile() const
{
    return m_preferences.scanMsPerFile();
}

void LibraryProvider::setExpectedScanCounts(qint64, qint64 fileCount)
{
    m_expectedFiles = fileCount;
    _announceProgress();
}

void LibraryProvider::_recordScanRate()
{
    // Also keeps the division below from a zero count.
    if (!m_scanStartedAt || m_build.scannedFiles() <= 0)
        return;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now()
                                                                               - *m_scanStartedAt);
    // A scan under one millisecond truncates to 0 and would record a rate of zero.
    if (elapsed.count() <= 0)
        return;
    // 2000 files in 5000 ms measure 2.5 ms per file, which is then blended with the stored rate.
    const double measured = double(elapsed.count()) / double(m_build.scannedFiles());
    m_preferences.setScanMsPerFile(ScanEstimateRules::smoothedRate(m_preferences.scanMsPerFile(), measured));
}

void LibraryProvider::_storeLastScanSummary()
{
    // A scan that found nothing leaves the previous summary in place.
    if (m_build.foundFiles() <= 0 && m_build.foundFolders() <= 0)
        return;
    m_preferences.setLastScanFileCount(m_build.foundFiles());
    m_preferences.setLastScanFolderCount(m_build.foundFolders());
    m_preferences.setLastScanFolderHash(ScanEstimateRules::_hashFolderPaths(m_folders.paths()));
}
