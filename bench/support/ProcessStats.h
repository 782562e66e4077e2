#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>

// Each running process's "/proc/<pid>/stat" fields after its name (state, ppid, ...), by pid. The
// name may hold blanks, so the fields are read after its closing bracket.
inline QHash<qint64, QList<QByteArray>> processStats()
{
    QHash<qint64, QList<QByteArray>> stats;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!isPid || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        stats.insert(pid, text.mid(text.lastIndexOf(')') + 2).split(' '));
    }
    return stats;
}
