#pragma once

#include "library/MetadataReader.h"
#include "records/Playlist.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <memory>

class LibraryProvider;
class PlayerProvider;

// Plays the files that Lumetra is handed (its command line, a later launch, MPRIS OpenUri, a drop on
// its window) at once. A single file that is a song of the library plays in the library's queue;
// otherwise the files play from a queue of their own, which the audio server admits for this run
// and no file beside them, and the folder of the first one outside the library is offered, once,
// to be added to it. A dropped folder is handed on to be added as the Music Library dialog adds one.
class FileOpener : public QObject
{
    Q_OBJECT
    // The folder the banner offers to add to the library; empty when there is no offer.
    Q_PROPERTY(QString offeredFolder READ offeredFolder NOTIFY offeredFolderChanged)
    // Why the last files handed over did not all play, one line each; empty when they did.
    Q_PROPERTY(QString problems READ problems NOTIFY problemsChanged)

public:
    static QString queueName() { return QStringLiteral("Opened Files"); }

    FileOpener(LibraryProvider &library, PlayerProvider &player, std::shared_ptr<const MetadataReader> reader,
               QObject *parent = nullptr);

    QString offeredFolder() const { return m_offeredFolder; }
    QString problems() const { return m_problems; }

    // Plays the files that the URIs name; bad ones are told in `problems` and the log.
    Q_INVOKABLE void openUris(const QStringList &uris);
    // What a drop on the window brings: folders are handed on by folderDropped, files played.
    Q_INVOKABLE void openDropped(const QList<QUrl> &urls);
    Q_INVOKABLE void dismissOffer();
    Q_INVOKABLE void dismissProblems();

    QCoro::Task<> open(QStringList uris);
    QCoro::Task<> openDroppedUrls(QList<QUrl> urls);

Q_SIGNALS:
    void offeredFolderChanged();
    void problemsChanged();
    // A folder dropped on the window, to be added to the library once its estimate is confirmed.
    void folderDropped(const QString &path);

private:
    // `problems`: what was wrong before these URIs, told with theirs.
    QCoro::Task<> openTelling(QStringList uris, QStringList problems);
    QCoro::Task<> play(QStringList realPaths);
    QCoro::Task<> waitForLibraryAndPage();
    // The player drops a start asked for while another is under way.
    QCoro::Task<> waitForIdlePlayer();
    // The queue of the files outside the library, their tags read off the UI thread.
    QCoro::Task<PlaylistPtr> queueOf(QStringList realPaths);
    void offerFolderOf(const QStringList &realPaths);
    void setProblems(const QStringList &lines);

    LibraryProvider &m_library;
    PlayerProvider &m_player;
    const std::shared_ptr<const MetadataReader> m_reader;
    QString m_offeredFolder;
    QSet<QString> m_foldersOffered; // each folder is offered once a run
    QString m_problems;
};
