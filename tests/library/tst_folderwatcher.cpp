/*
 * Checks a recursive folder watcher by changing temporary folders and waiting for its callback and
 * its count of watched folders. Notifications arrive through the event loop, so results are
 * polled, not read at once. A callback may come more than once per change, so tests ask only for
 * more than zero.
 */
#include "library/FolderWatcher.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Has to return void because QVERIFY leaves by a plain return. The file is closed, and so flushed,
// when it goes out of scope.
void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}
}

// The recursive watcher on real folders.
class TestFolderWatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void watchesFoldersCreatedLater()
    {
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("old/inner"));
        int changes = 0;
        FolderWatcher watcher(root.path(), [&changes] { ++changes; });
        QCOMPARE(watcher.start(), std::nullopt);
        // The root counts too: root, old and old/inner make 3.
        QTRY_COMPARE(watcher.watchedFolderCount(), 3);

        // A tree made at once: its deeper folders exist before their parent's watch does.
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("new/a/b")));
        QTRY_VERIFY(changes > 0);
        // The three new folders bring 3 to 6. Waiting for this also ensures that the deepest one
        // is watched before a file is put there.
        QTRY_COMPARE(watcher.watchedFolderCount(), 6);

        changes = 0;
        touch(root.filePath(QStringLiteral("new/a/b/song.mp3")));
        QTRY_VERIFY(changes > 0);

        changes = 0;
        touch(root.filePath(QStringLiteral("old/inner/song.mp3")));
        QTRY_VERIFY(changes > 0);
    }

    void removedFoldersAreDropped()
    {
        QTemporaryDir root;
        QDir(root.path()).mkpath(QStringLiteral("gone/deeper"));
        int changes = 0;
        FolderWatcher watcher(root.path(), [&changes] { ++changes; });
        QCOMPARE(watcher.start(), std::nullopt);
        QTRY_COMPARE(watcher.watchedFolderCount(), 3);

        QVERIFY(QDir(root.filePath(QStringLiteral("gone"))).removeRecursively());
        QTRY_VERIFY(changes > 0);
        // Removing gone and gone/deeper takes the count from 3 to 1, the root.
        QTRY_COMPARE(watcher.watchedFolderCount(), 1);
    }

    void missingRootIsAnError()
    {
        FolderWatcher watcher(QStringLiteral("/no/such/folder"), [] {});
        const auto error = watcher.start();
        QVERIFY(error);
        QVERIFY(!error->isEmpty());
    }

    void aFailingCallbackIsContained()
    {
        QTemporaryDir root;
        int calls = 0;
        FolderWatcher watcher(root.path(), [&calls] {
            ++calls;
            throw std::runtime_error("listener failed");
        });
        QCOMPARE(watcher.start(), std::nullopt);
        touch(root.filePath(QStringLiteral("one.mp3")));
        QTRY_VERIFY(calls > 0);
        // The second file must raise the count further, which shows that the watcher still reports
        // after its callback has thrown.
        const int afterFirst = calls;
        touch(root.filePath(QStringLiteral("two.mp3")));
        QTRY_VERIFY(calls > afterFirst);
    }
};

LUMETRA_TEST_MAIN_WITH(TestFolderWatcher, QCoreApplication)
#include "tst_folderwatcher.moc"
