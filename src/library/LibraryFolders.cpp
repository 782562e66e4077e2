/*
 * Keeps the list of root folders, watches the trees under them and emits rescanDue when a rebuild
 * is wanted. Disk changes reach that signal through onChangeOnDisk, a timer and onChangesSettled;
 * list edits reach it through scheduleRescan and a second timer. While setBuildRunning holds the
 * build flag, a disk change is only remembered, to be collected with takeChangeDuringBuild.
 * Setting new paths neither moves the watchers nor schedules a rescan: those take separate calls
 * to watch and scheduleRescan.
 */
#include "library/LibraryFolders.h"

#include "core/ErrorLines.h"
#include "core/OwnedTimers.h"
#include "core/PathRules.h"

#include <QDebug>

#include <algorithm>

LibraryFolders::LibraryFolders(QStringList paths, const LibraryTiming &timing, QObject *parent)
    : QObject(parent), m_paths(std::move(paths)),
      m_changeTimer(singleShotTimer(this, timing.folderEventDelay, &LibraryFolders::onChangesSettled)),
      m_rescanTimer(singleShotTimer(this, timing.folderEditDelay, &LibraryFolders::rescanDue))
{
}

void LibraryFolders::setPaths(const QStringList &paths)
{
    m_paths = paths;
    Q_EMIT pathsChanged(m_paths);
}

void LibraryFolders::setPicker(std::unique_ptr<FolderPicker> picker)
{
    m_picker = std::move(picker);
}

QCoro::Task<std::optional<QString>> LibraryFolders::pickPath()
{
    if (!m_picker)
        co_return std::nullopt;
    co_return co_await m_picker->pickFolder();
}

QStringList LibraryFolders::roots() const
{
    return dedupeRoots(m_paths, PathRules::host());
}

QStringList LibraryFolders::dedupeRoots(const QStringList &paths, const PathRules &rules)
{
    QStringList normalized;
    for (const auto &path : paths) {
        QString root = rules.normalize(path);
        if (!root.isEmpty())
            normalized.append(root);
    }
    // Under Windows rules the order ignores case, so a parent written in lower case still comes
    // before its subfolders and absorbs them; equal texts fall back to code units.
    const auto byComparisonKey = [&rules](const QString &left, const QString &right) {
        const QString leftKey = rules.comparisonKey(left);
        const QString rightKey = rules.comparisonKey(right);
        return leftKey != rightKey ? leftKey < rightKey : left < right;
    };
    std::sort(normalized.begin(), normalized.end(), byComparisonKey);

    QStringList kept;
    QStringList keptKeys;
    for (const auto &root : std::as_const(normalized)) {
        const QString key = rules.comparisonKey(root);
        // Checked against every kept root, not just the last: "/m-x" sorts between "/m" and
        // "/m/a", because '-' comes before '/', so the parent need not be the direct neighbour.
        const bool covered = std::any_of(keptKeys.cbegin(), keptKeys.cend(), [&](const QString &keptKey) {
            return rules.isSameOrInside(key, keptKey);
        });
        if (!covered) {
            kept.append(root);
            keptKeys.append(key);
        }
    }
    return kept;
}

void LibraryFolders::watch()
{
    if (m_paths.isEmpty()) {
        stopWatching();
        return;
    }
    const QStringList rootList = roots();
    const QSet<QString> rootSet(rootList.cbegin(), rootList.cend());
    if (rootSet == m_watchedRoots)
        return;

    stopWatching();
    // Set after stopWatching, which clears it. It also holds roots whose watcher fails to start
    // below, so another call with the same roots returns early without retrying them.
    m_watchedRoots = rootSet;
    for (const auto &root : rootList) {
        auto watcher = std::make_unique<FolderWatcher>(root, [this] { onChangeOnDisk(); });
        if (const auto error = watcher->start()) {
            qCWarning(lumetraErrors).noquote() << QStringLiteral("Failed to watch folder ") + root + QStringLiteral(": ") + *error;
            continue;
        }
        m_watchers.push_back(std::move(watcher));
    }
}

void LibraryFolders::stopWatching()
{
    m_watchers.clear();
    m_watchedRoots.clear();
}

// Any change in a watched tree: a changed-only build once a burst has settled.
void LibraryFolders::onChangeOnDisk()
{
    if (m_buildRunning) {
        m_changedDuringBuild = true;
        return;
    }
    // Starting a running QTimer restarts it, so each further change in a burst pushes the rescan
    // back by the full delay.
    m_changeTimer->start();
}

void LibraryFolders::onChangesSettled()
{
    // A build can begin while this timer is pending, since setBuildRunning stops only the rescan
    // timer; the change is then kept for the build's end.
    if (m_buildRunning) {
        m_changedDuringBuild = true;
        return;
    }
    Q_EMIT rescanDue();
}

void LibraryFolders::scheduleRescan()
{
    m_rescanTimer->start();
}

void LibraryFolders::setBuildRunning(bool running)
{
    // The build sees the folder list as it is now; a rescan still waiting would only repeat it.
    if (running)
        m_rescanTimer->stop();
    m_buildRunning = running;
}

bool LibraryFolders::takeChangeDuringBuild()
{
    // Reading also resets, so a second call answers false until another change arrives during a
    // build.
    return std::exchange(m_changedDuringBuild, false);
}

void LibraryFolders::stop()
{
    stopWatching();
    m_changeTimer->stop();
    m_rescanTimer->stop();
}
