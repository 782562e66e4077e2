#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSocketNotifier;

// Watches one folder tree for any change: inotify with a watch per folder, folders created later
// included. It reports only that something changed (several events read together count once); an
// overflow of the event queue counts as a change too. Destroying the watcher ends the watch.
class FolderWatcher : public QObject
{
    Q_OBJECT

public:
    using ChangeCallback = std::function<void()>;

    FolderWatcher(QString root, ChangeCallback onChange, QObject *parent = nullptr);
    ~FolderWatcher() override;

    // Watches the root at once and its subfolders from a worker thread; gives the error text when
    // the root itself cannot be watched.
    [[nodiscard]] std::optional<QString> start();
    const QString &root() const { return m_root; }
    // Folders with a watch now (the root included).
    qsizetype watchedFolderCount() const { return m_folders.size(); }

private:
    struct Inotify;
    struct TreeWatches;

    void watchSubfoldersOf(const QString &folder);
    void adoptWatches(const TreeWatches &watches);
    void readEvents();

    QString m_root;
    ChangeCallback m_onChange;
    std::shared_ptr<Inotify> m_inotify;
    QSocketNotifier *m_notifier = nullptr;
    QHash<int, QString> m_folders;
    bool m_limitReported = false;
};
