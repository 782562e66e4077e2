#pragma once

#include "library/FolderPicker.h"
#include "library/FolderWatcher.h"
#include "library/LibraryTiming.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class PathRules;
class QTimer;

// The library's root folders and the watch over them: a change on disk, or an edit of the list,
// asks for a changed-only build once things have settled. While a build runs, a change on disk
// waits for its end instead.
class LibraryFolders : public QObject
{
    Q_OBJECT

public:
    LibraryFolders(QStringList paths, const LibraryTiming &timing, QObject *parent = nullptr);

    // In the order added.
    const QStringList &paths() const { return m_paths; }
    void setPaths(const QStringList &paths);

    // The app sets the QML folder dialog, tests a scripted picker.
    void setPicker(std::unique_ptr<FolderPicker> picker);
    // The chosen folder, or none when the user cancels or there is no picker.
    QCoro::Task<std::optional<QString>> pickPath();

    // The trees a build walks: normalised, sorted, without duplicates and without folders inside
    // another listed folder.
    static QStringList dedupeRoots(const QStringList &paths, const PathRules &rules);
    QStringList roots() const;

    // Watches the roots of the list as it is now; watches already there stay when the roots have
    // not changed. A root that cannot be watched is logged and left out.
    void watch();
    void stopWatching();
    // A changed-only build after the folder edit delay, unless a build starts before then.
    void scheduleRescan();
    // A build has begun or ended. Its start makes a pending rescan needless.
    void setBuildRunning(bool running);
    // Whether the disk changed while the last build ran; clears it.
    bool takeChangeDuringBuild();
    // Stops watching and every pending timer, without running them.
    void stop();

Q_SIGNALS:
    void pathsChanged(const QStringList &paths);
    // Time for a changed-only build.
    void rescanDue();

private:
    void onChangeOnDisk();
    void onChangesSettled();

    QStringList m_paths;
    std::unique_ptr<FolderPicker> m_picker;
    std::vector<std::unique_ptr<FolderWatcher>> m_watchers;
    // The roots watched now.
    QSet<QString> m_watchedRoots;
    bool m_buildRunning = false;
    bool m_changedDuringBuild = false;
    QTimer *m_changeTimer;
    QTimer *m_rescanTimer;
};
