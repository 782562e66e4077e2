/*
 * Turns a file count and a rate in milliseconds per file into a build time and its wording. A
 * fixed rate stands in while none is known, and the text then says that the estimate is an initial
 * one. The functions keep no state; the caller passes in the rate and the progress.
 */
#include "library/ScanEstimate.h"

#include <algorithm>
#include <cmath>

namespace ScanEstimateRules {
namespace {
constexpr double fallbackMsPerFile = 4.0;
}

QString _hashFolderPaths(const QStringList &folders)
{
    // Lower-cased before sorting: sorted first, the order would depend on case, and the same
    // folders written in another case would give another text.
    QStringList keys;
    keys.reserve(folders.size());
    for (const auto &folder : folders)
        keys.append(folder.trimmed().toLower());
    std::sort(keys.begin(), keys.end());
    // Folders " /Music/B" and "/music/a" give "/music/a|/music/b", whatever their order or case.
    return keys.join(u'|');
}

std::optional<double> _estimateSecondsForFiles(qint64 files, std::optional<double> msPerFile)
{
    if (files < 1)
        return 0.0;
    // Unlike `_estimateSeconds`, leaves the time open when no rate is known.
    if (!msPerFile)
        return std::nullopt;
    return double(files) * *msPerFile / 1000.0;
}

double _estimateSeconds(qint64 files, std::optional<double> msPerFile)
{
    // 5000 files without a known rate give 5000 * 4.0 / 1000 = 20 seconds.
    return double(files) * msPerFile.value_or(fallbackMsPerFile) / 1000.0;
}

double smoothedRate(std::optional<double> previousMsPerFile, double measuredMsPerFile)
{
    // The old rate weighs more, so one unusual build shifts it only partly: 4.0 before and 6.0
    // measured give 2.8 + 1.8 = 4.6.
    return previousMsPerFile ? *previousMsPerFile * 0.7 + measuredMsPerFile * 0.3 : measuredMsPerFile;
}

QString _formatEstimate(double seconds, bool isFallback)
{
    // std::round takes halves away from zero.
    const auto rounded = qint64(std::round(seconds));
    const QString suffix = isFallback ? QStringLiteral(" (initial estimate)") : QString();
    if (rounded < 10)
        return QStringLiteral("Estimated build time: under 10 seconds.") + suffix;
    if (rounded < 60)
        return QStringLiteral("Estimated build time: about %1 seconds.").arg(rounded) + suffix;
    // Rounds the already rounded seconds: 89 gives 1 minute, while 89.5 first becomes 90 and gives
    // 2.
    const auto minutes = qint64(std::round(double(rounded) / 60.0));
    return QStringLiteral("Estimated build time: about %1 minutes.").arg(minutes) + suffix;
}

QString _estimateText(bool running, const std::optional<ScanEstimate> &estimate,
                      const std::optional<ScanEstimateProgress> &progress, std::optional<double> msPerFile)
{
    // While a count is running its progress wins over an earlier estimate, which may be out of
    // date.
    if (running || !estimate) {
        if (!progress)
            return QStringLiteral("Estimated build time: calculating...");
        return _formatEstimate(_estimateSeconds(progress->supportedFiles, msPerFile), !msPerFile);
    }
    if (estimate->estimatedSeconds)
        return _formatEstimate(*estimate->estimatedSeconds);
    return _formatEstimate(_estimateSeconds(estimate->supportedFiles, msPerFile), true);
}
}
