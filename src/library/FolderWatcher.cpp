#include "library/FolderWatcher.h"

#include "core/ErrorGuards.h"
#include "core/ErrorLines.h"

#include <QDebug>
#include <QDirIterator>
#include <QFile>
#include <QFutureWatcher>
#include <QSocketNotifier>
#include <QtConcurrent>

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

struct FolderWatcher::Inotify
{
    Inotify() : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~Inotify()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Inotify(const Inotify &) = delete;
    Inotify &operator=(const Inotify &) = delete;

    const int fd;
};

struct FolderWatcher::TreeWatches
{
    QHash<int, QString> folders;
    bool limitReached = false;
};

namespace {
// No IN_CLOSE_WRITE: a writer is seen by IN_MODIFY already, and a reader that opens files for
// writing without writing (TagLib does) would otherwise make every build start another.
constexpr uint32_t changeEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO
                                  | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// The watch descriptor, or -errno.
int addWatch(int fd, const QString &folder, uint32_t extraFlags = 0)
{
    const int wd = inotify_add_watch(fd, QFile::encodeName(folder).constData(), changeEvents | extraFlags);
    return wd >= 0 ? wd : -errno;
}
}

FolderWatcher::FolderWatcher(QString root, ChangeCallback onChange, QObject *parent)
    : QObject(parent), m_root(std::move(root)), m_onChange(std::move(onChange))
{
}

// Workers still walking keep the inotify descriptor open through their own reference, so a
// descriptor number is never reused under them.
FolderWatcher::~FolderWatcher() = default;

std::optional<QString> FolderWatcher::start()
{
    auto inotify = std::make_shared<Inotify>();
    if (inotify->fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const int wd = addWatch(inotify->fd, m_root);
    if (wd < 0)
        return QString::fromLocal8Bit(std::strerror(-wd));

    m_inotify = std::move(inotify);
    m_folders.insert(wd, m_root);
    m_notifier = new QSocketNotifier(m_inotify->fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FolderWatcher::readEvents);
    watchSubfoldersOf(m_root);
    return std::nullopt;
}

// Walking a large tree takes a while, so it runs on a worker; changes made meanwhile in folders
// not yet watched are caught by the build that the first event starts.
void FolderWatcher::watchSubfoldersOf(const QString &folder)
{
    auto *walk = new QFutureWatcher<TreeWatches>(this);
    connect(walk, &QFutureWatcher<TreeWatches>::finished, this, [this, walk] {
        adoptWatches(walk->result());
        walk->deleteLater();
    });
    walk->setFuture(QtConcurrent::run([inotify = m_inotify, folder] {
        TreeWatches watches;
        QDirIterator subfolders(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                                QDirIterator::Subdirectories);
        while (subfolders.hasNext()) {
            const QString path = subfolders.next();
            const int wd = addWatch(inotify->fd, path, IN_DONT_FOLLOW);
            if (wd >= 0) {
                watches.folders.insert(wd, path);
            } else if (wd == -ENOSPC) {
                watches.limitReached = true;
                break;
            }
            // A folder that vanished or cannot be read is simply not watched.
        }
        return watches;
    }));
}

void FolderWatcher::adoptWatches(const TreeWatches &watches)
{
    m_folders.insert(watches.folders);
    if (watches.limitReached && !m_limitReported) {
        m_limitReported = true;
        qCWarning(lumetraErrors).noquote() << QStringLiteral("Folder watch limit reached under %1: %2 folders watched, changes in the "
                                             "others are noticed by the next build")
                                  .arg(m_root)
                                  .arg(m_folders.size());
    }
}

void FolderWatcher::readEvents()
{
    alignas(inotify_event) char buffer[16 * 1024];
    bool changed = false;
    for (;;) {
        const ssize_t length = ::read(m_inotify->fd, buffer, sizeof buffer);
        if (length <= 0)
            break; // drained (EAGAIN) or the descriptor failed; either way nothing more to read now
        for (const char *at = buffer; at < buffer + length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(at);
            at += sizeof(inotify_event) + event->len;
            if (event->mask & IN_IGNORED) {
                m_folders.remove(event->wd);
                continue;
            }
            changed = true;
            const bool folderArrived = (event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO));
            const auto parent = m_folders.constFind(event->wd);
            if (!folderArrived || event->len == 0 || parent == m_folders.constEnd())
                continue;
            const QString folder = *parent + u'/' + QFile::decodeName(event->name);
            const int wd = addWatch(m_inotify->fd, folder, IN_DONT_FOLLOW);
            if (wd >= 0) {
                m_folders.insert(wd, folder);
                watchSubfoldersOf(folder);
            } else if (wd == -ENOSPC) {
                adoptWatches({{}, true});
            }
        }
    }
    if (changed)
        ErrorGuards::runPlatformCallback(m_onChange);
}
