#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

// What a library build will cover.
struct ScanEstimate
{
    qint64 totalFiles = 0;     // entries that are not folders
    qint64 supportedFiles = 0; // supported audio files
    qint64 folderCount = 0;    // folders inside the walked folders
    std::optional<double> estimatedSeconds;
    bool cancelled = false;
};

// The counts of a walk under way.
struct ScanEstimateProgress
{
    qint64 totalFiles = 0;
    qint64 supportedFiles = 0;
    qint64 folderCount = 0;
};

// Set by the dialog, read by the walk on its worker thread.
struct ScanEstimateCancelToken
{
    std::atomic<bool> cancelled{false};
};

// The estimate's arithmetic and texts, free of any state (the rate is "scanMsPerFile").
namespace ScanEstimateRules {
// The folder-set text: trimmed, lower-cased, sorted by code units, joined with "|".
QString _hashFolderPaths(const QStringList &folders);
// 0 below one file; none without a measured rate.
std::optional<double> _estimateSecondsForFiles(qint64 files, std::optional<double> msPerFile);
// The dialog's figure: a measured rate, else 4 ms per file.
double _estimateSeconds(qint64 files, std::optional<double> msPerFile);
// The rate after a build: the measured one, smoothed with the previous one when there is one.
double smoothedRate(std::optional<double> previousMsPerFile, double measuredMsPerFile);
QString _formatEstimate(double seconds, bool isFallback = false);
// The dialog's line: while `running` (or without an estimate) from the progress, else from the
// finished estimate.
QString _estimateText(bool running, const std::optional<ScanEstimate> &estimate,
                      const std::optional<ScanEstimateProgress> &progress, std::optional<double> msPerFile);
}
