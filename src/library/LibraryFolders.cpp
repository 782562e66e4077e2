#include "library/LibraryProvider.h"

#include "core/ErrorLines.h"
#include "core/PathRules.h"
#include "core/Preferences.h"
#include "core/TaskGuard.h"
#include "library/FolderPicker.h"
#include "library/FolderWatcher.h"

#include <QCoroFuture>
#include <QDebug>
#include <QMetaMethod>

#include <algorithm>

void LibraryProvider::setFolderPicker(std::unique_ptr<FolderPicker> picker)
{
    m_folderPicker = std::move(picker);
}

QCoro::Task<std::optional<QString>> LibraryProvider::pickFolderPath()
{
    if (!m_folderPicker)
        co_return std::nullopt;
    co_return co_await m_folderPicker->pickFolder();
}

void LibraryProvider::addFolderPath(const QString &path)
{
    if (m_folderPaths.contains(path))
        return;
    setFolderPaths(m_folderPaths + QStringList{path});
    m_preferences.setFolderPaths(m_folderPaths);
    _setShowLibraryDialog(false);
}

QCoro::Task<> LibraryProvider::pickFolder()
{
    const auto path = co_await pickFolderPath();
    if (!path || m_folderPaths.contains(*path))
        co_return;
    addFolderPath(*path);
    _scheduleRescan();
}

void LibraryProvider::removeFolder(const QString &path)
{
    QStringList remaining = m_folderPaths;
    remaining.removeOne(path);
    setFolderPaths(remaining);
    m_preferences.setFolderPaths(m_folderPaths);
    if (!m_folderPaths.isEmpty()) {
        _scheduleRescan();
    } else {
        cleanLibraryCache();
        m_songCount = 0;
        _forgetStoredLibrary();
        _announceWholeLibrary();
        _setLibraryLoaded(true);
        _setShowLibraryDialog(true);
    }
}

// Without this the removed folder's songs would come back from the database at the next start.
void LibraryProvider::_forgetStoredLibrary()
{
    m_pendingDbUpserts.clear();
    m_dbUpsertTimer.stop();
    _clearMetadataCache();
    spawnGuarded([](LibraryProvider *library) -> QCoro::Task<> {
        auto deleting = library->m_libraryDatabase->deleteTracksNotIn({});
        co_await deleting;
        auto saving = library->_saveMetadataCache();
        co_await saving;
    }(this));
}

QStringList LibraryProvider::_dedupeRootFolders(const QStringList &paths)
{
    return _dedupeRootFolders(paths, PathRules::host());
}

QStringList LibraryProvider::_dedupeRootFolders(const QStringList &paths, const PathRules &rules)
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

void LibraryProvider::_updateFolderWatchers()
{
    if (m_folderPaths.isEmpty()) {
        _stopFolderWatchers();
        return;
    }
    const QStringList roots = _dedupeRootFolders(m_folderPaths);
    const QSet<QString> rootSet(roots.cbegin(), roots.cend());
    if (rootSet == m_watchedRoots)
        return;

    _stopFolderWatchers();
    m_watchedRoots = rootSet;
    for (const auto &root : roots) {
        auto watcher = std::make_unique<FolderWatcher>(root, [this] { _onFolderEvent(); });
        if (const auto error = watcher->start()) {
            qCWarning(lumetraErrors).noquote() << QStringLiteral("Failed to watch folder ") + root + QStringLiteral(": ") + *error;
            continue;
        }
        m_folderWatchers.push_back(std::move(watcher));
    }
}

void LibraryProvider::_stopFolderWatchers()
{
    m_folderWatchers.clear();
    m_watchedRoots.clear();
}

void LibraryProvider::_onFolderEvent()
{
    if (m_isScanning) {
        m_rescanAfterScan = true;
        return;
    }
    m_folderEventTimer->start();
}

void LibraryProvider::_onFolderEventTimer()
{
    if (m_isScanning) {
        m_rescanAfterScan = true;
        return;
    }
    _startChangedOnlyBuild();
}

void LibraryProvider::_scheduleRescan()
{
    m_rescanTimer->start();
}

void LibraryProvider::_startChangedOnlyBuild()
{
    spawnGuarded(createLibrary(true));
}

void LibraryProvider::dispose()
{
    _stopFolderWatchers();
    m_folderEventTimer->stop();
    m_rescanTimer->stop();
    m_progressTimer->stop();
    m_dbUpsertTimer.stop();
    m_cacheSaveTimer.stop();
    // Every signal of the library's own, so that `destroyed` still reaches whoever tracks it.
    const QMetaObject &meta = staticMetaObject;
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index)
        if (const QMetaMethod method = meta.method(index); method.methodType() == QMetaMethod::Signal)
            disconnect(this, method, nullptr, QMetaMethod());
}
