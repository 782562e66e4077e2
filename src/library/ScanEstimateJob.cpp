/*
 * Feeds a scan summary with counts, either taken at once from the library's cached estimate or
 * gathered by a walk that runs as a coroutine. Progress and the final estimate come back through
 * showProgress() and showEstimate(), which store them and emit changed() so that the text getters
 * are read again. The cancel token is shared with the walk, while m_open decides on this side
 * whether a late report is still accepted. The library and folders must be set before start(),
 * which takes effect once per job.
 */
#include "library/ScanEstimateJob.h"

#include "core/ErrorLines.h"
#include "core/TaskGuard.h"
#include "library/LibraryProvider.h"

ScanEstimateJob::ScanEstimateJob(QObject *parent) : QObject(parent) {}

ScanEstimateJob::~ScanEstimateJob()
{
    m_token->cancelled = true;
}

void ScanEstimateJob::setLibrary(LibraryProvider *library)
{
    if (library == m_library)
        return;
    m_library = library;
    Q_EMIT libraryChanged();
}

void ScanEstimateJob::setFolders(const QStringList &folders)
{
    if (folders == m_folders)
        return;
    m_folders = folders;
    Q_EMIT foldersChanged();
}

void ScanEstimateJob::start()
{
    if (!m_library) {
        qCWarning(lumetraErrors, "ScanEstimateJob: start() needs a library");
        return;
    }
    if (m_started)
        return;
    // Set only after the library check, so a start() that came too early can be repeated once a
    // library is there.
    m_started = true;
    if (auto cached = m_library->getCachedEstimateIfAvailable(m_folders)) {
        showEstimate(*cached);
        return;
    }
    spawnGuarded(walk(this, m_library, m_folders, m_token));
}

// Static, and the job is reached only through a guarded pointer: the walk may end after the job.
QCoro::Task<> ScanEstimateJob::walk(QPointer<ScanEstimateJob> job, LibraryProvider *library, QStringList folders,
                                    std::shared_ptr<ScanEstimateCancelToken> token)
{
    // The callback holds the guarded pointer, not `this`, because the library may still call it
    // after the job is gone.
    auto onProgress = [job](const ScanEstimateProgress &progress) {
        if (job)
            job->showProgress(progress);
    };
    auto estimating = library->estimateScanForFolders(std::move(folders), std::move(token), std::move(onProgress));
    const ScanEstimate estimate = co_await estimating;
    if (job)
        job->showEstimate(estimate);
}

void ScanEstimateJob::showProgress(const ScanEstimateProgress &progress)
{
    if (!m_open)
        return;
    m_progress = progress;
    Q_EMIT changed();
}

void ScanEstimateJob::showEstimate(const ScanEstimate &estimate)
{
    // After close() the estimate is dropped and m_running stays true, so the rows keep the last
    // progress instead of the totals of a walk that was cut short.
    if (!m_open)
        return;
    m_estimate = estimate;
    m_running = false;
    m_progress.reset();
    Q_EMIT changed();
}

bool ScanEstimateJob::cancel()
{
    close();
    return false;
}

bool ScanEstimateJob::confirm()
{
    close();
    // Closing changes neither the estimate nor the progress, so the counts are still readable
    // here. Without a first progress report there are none, and the library is told nothing.
    if (const auto counts = shownCounts(); counts && m_library)
        m_library->setExpectedScanCounts(counts->folderCount, counts->supportedFiles);
    return true;
}

void ScanEstimateJob::close()
{
    m_token->cancelled = true;
    m_open = false;
}

std::optional<ScanEstimateProgress> ScanEstimateJob::shownCounts() const
{
    if (!m_running && m_estimate)
        return ScanEstimateProgress{m_estimate->totalFiles, m_estimate->supportedFiles, m_estimate->folderCount};
    return m_progress;
}

QString ScanEstimateJob::rowValue(qint64 ScanEstimateProgress::*count) const
{
    // One getter serves the three rows through a pointer to member. "..." stands for not yet
    // known, which differs from a counted "0".
    const auto counts = shownCounts();
    return counts ? QString::number((*counts).*count) : QStringLiteral("...");
}

QString ScanEstimateJob::folderCountValue() const
{
    return rowValue(&ScanEstimateProgress::folderCount);
}

QString ScanEstimateJob::totalFilesValue() const
{
    return rowValue(&ScanEstimateProgress::totalFiles);
}

QString ScanEstimateJob::supportedFilesValue() const
{
    return rowValue(&ScanEstimateProgress::supportedFiles);
}

QString ScanEstimateJob::scanningLine() const
{
    if (!m_running || !m_progress)
        return {};
    return QStringLiteral("Scanning... %1 files, %2 folders").arg(m_progress->totalFiles).arg(m_progress->folderCount);
}

QString ScanEstimateJob::estimateText() const
{
    return ScanEstimateRules::_estimateText(m_running, m_estimate, m_progress,
                                            m_library ? m_library->scanMsPerFile() : std::nullopt);
}
