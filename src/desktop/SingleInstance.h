#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

// One process owns the data files, the audio server and the web engine: the one holding the lock
// file in the application-support folder. It listens for later launches on the session bus under
// "io.github.lumetra.Lumetra", or on a local socket in the runtime folder when it cannot; a later
// launch asks it there to raise its window, or to play the files it was given, then ends.
class SingleInstance : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.github.lumetra.Lumetra.Instance")

public:
    enum class Claim {
        owner,      // this process holds the lock and listens
        handedOver, // another process holds it and was asked to raise its window (and play)
        ownerSilent // another process holds it and did not answer
    };

    explicit SingleInstance(QObject *parent = nullptr);
    // Blocks for at most a few seconds when another process holds the lock but is not listening yet.
    // `uris` (file:// URIs) go to the owner to play; none only raises its window.
    Claim claim(const QStringList &uris = {});
    // The process that holds the lock; 0 when it cannot be read.
    qint64 ownerPid() const;

public Q_SLOTS:
    // What a later launch calls on the bus.
    Q_SCRIPTABLE void Raise();
    // Raises the window and plays the files that the URIs name.
    Q_SCRIPTABLE void Open(const QStringList &uris);

Q_SIGNALS:
    void raiseRequested();
    void openRequested(const QStringList &uris);

private:
    bool listenOnBus();
    bool listenOnSocket();
    void answerSocket();
    bool askOwner(const QStringList &uris) const;

    QLockFile m_lock;
    QLocalServer m_server;
};
