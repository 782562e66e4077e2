#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QThreadPool>

// The folder of album pictures taken from audio files. Files are written once, on one worker
// thread, so that checking for a file and writing it never interleave: the first picture given a
// name keeps it.
class EmbeddedArtStore
{
public:
    EmbeddedArtStore();

    void setFolder(const QString &folder) { m_folder = folder; }
    const QString &folder() const { return m_folder; }

    // The file name of an album's picture: its artwork key in URL-safe Base64 with padding, cut to
    // 80 characters, and ".art".
    static QString fileNameFor(const QString &artworkKey);

    // Writes `bytes` to `fileName` in the folder unless that file exists; returns the file's path.
    // Throws when the file cannot be written (nothing half-written is left under the name).
    QCoro::Task<QString> store(QString fileName, QByteArray bytes);

private:
    QString m_folder;
    QThreadPool m_writer;
};
