/*
 * Checks atomicWrite() on real files: a good write replaces the contents and leaves no ".tmp" file
 * beside the target, and a failed one throws std::runtime_error and keeps the old contents.
 */
#include "core/AtomicWrite.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Caps the size of files this process may write, so a write really fails midway.
class FileSizeLimit
{
public:
    // Writing past the limit raises SIGXFSZ, which by default ends the process; once ignored, the
    // write fails with an error instead. Lowering just the soft limit lets the destructor raise it
    // again without privileges.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};
}

class TestAtomicWrite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replacesTheTarget()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("playlists.json"));
        atomicWrite(path, "old");
        atomicWrite(path, "new contents");
        QCOMPARE(readAll(path), QByteArray("new contents"));
        QVERIFY(!QFile::exists(path + QStringLiteral(".tmp")));
    }

    void failedWriteKeepsTheOldFileWhole()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("metadata_cache.json"));
        const QByteArray old(4096, 'o');
        atomicWrite(path, old);
        {
            // The old 4096 bytes are written before this cap, which they would exceed themselves.
            // The new 65536 bytes cannot fit in 1024, and the scope lifts the cap before the file
            // is checked.
            FileSizeLimit limit(1024);
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, atomicWrite(path, QByteArray(64 * 1024, 'n')));
        }
        QCOMPARE(readAll(path), old);
    }

    void unwritableFolderThrows()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 atomicWrite(QStringLiteral("/nonexistent-folder/x.json"), "x"));
    }
};

LUMETRA_TEST_MAIN_WITH(TestAtomicWrite, QCoreApplication)
#include "tst_atomicwrite.moc"
