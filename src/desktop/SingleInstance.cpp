/*
 * Decides which process is the owner by taking a lock file, then lets later launches pass it their
 * URIs. The owner listens on the session bus, or on a local socket if the bus fails; both ways end
 * in the same slot, which emits the signals to raise the window and open files. A later launch
 * learns the owner's process id from the lock, tries the bus and then the socket, and repeats
 * until it is answered or the time is up.
 */
#include "desktop/SingleInstance.h"

#include "core/AppPaths.h"
#include "core/ErrorLines.h"
#include "desktop/HandOverMessage.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {
const QString busName = QStringLiteral("io.github.lumetra.Lumetra");
const QString objectPath = QStringLiteral("/io/github/lumetra/Lumetra");
const QString interfaceName = QStringLiteral("io.github.lumetra.Lumetra.Instance");
const QByteArray answerOk = QByteArrayLiteral("ok\n");
constexpr int answerTimeoutMs = 3000;
// An owner that has just taken the lock needs a moment before it listens.
constexpr int ownerStartTimeoutMs = 10000;
constexpr int retryIntervalMs = 200;

QString lockPath()
{
    return QDir(AppPaths::applicationSupport()).filePath(QStringLiteral("lumetra.lock"));
}

// One socket per data folder, so that instances with other homes never answer for this one.
QString socketPath()
{
    const QByteArray folder = AppPaths::applicationSupport().toUtf8();
    const QString key = QString::fromLatin1(QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(16));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation))
        .filePath(QStringLiteral("lumetra-") + key);
}
}

SingleInstance::SingleInstance(QObject *parent) : QObject(parent), m_lock(lockPath())
{
    // Only a lock whose process is gone is stale, however long the owner has been running.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::answerSocket);
}

SingleInstance::Claim SingleInstance::claim(const QStringList &uris)
{
    if (m_lock.tryLock(0)) {
        // The socket is opened only when the bus fails. With neither, this process still owns the
        // lock and starts, but cannot be asked for anything.
        if (!listenOnBus() && !listenOnSocket())
            qCWarning(lumetraErrors).noquote() << "Later launches cannot reach this one: no session bus name, no socket";
        return Claim::owner;
    }
    // LockFailedError means that another process holds the lock; other errors, such as a missing
    // permission, mean that the file could not be used at all.
    if (m_lock.error() != QLockFile::LockFailedError) {
        // Without a lock file nothing can be shared either: the data files fail on their own terms.
        qCWarning(lumetraErrors).noquote() << "Cannot take the lock" << m_lock.fileName();
        return Claim::owner;
    }
    const QDeadlineTimer deadline(ownerStartTimeoutMs);
    // Asks at least once. The deadline is checked between attempts, so an attempt that is waiting
    // for an answer can run past the ten seconds.
    do {
        if (askOwner(uris))
            return Claim::handedOver;
        QThread::msleep(retryIntervalMs);
    } while (!deadline.hasExpired());
    return Claim::ownerSilent;
}

qint64 SingleInstance::ownerPid() const
{
    qint64 pid = 0;
    QString host;
    QString application;
    return m_lock.getLockInfo(&pid, &host, &application) ? pid : 0;
}

void SingleInstance::Raise()
{
    qInfo().noquote() << "Single instance: another launch asked for the window";
    Q_EMIT raiseRequested();
}

void SingleInstance::Open(const QStringList &uris)
{
    // The request for the window comes first, and an empty list ends there.
    Raise();
    if (!uris.isEmpty())
        Q_EMIT openRequested(uris);
}

bool SingleInstance::listenOnBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object is registered before the name, so a launch that sees the name finds the object
    // behind it. If the name is refused, the object is taken down again before the socket is
    // tried.
    if (!bus.isConnected() || !bus.registerObject(objectPath, interfaceName, this, QDBusConnection::ExportScriptableSlots))
        return false;
    if (bus.interface()->registerService(busName, QDBusConnectionInterface::DontQueueService).value()
        == QDBusConnectionInterface::ServiceRegistered)
        return true;
    bus.unregisterObject(objectPath);
    return false;
}

bool SingleInstance::listenOnSocket()
{
    // The lock is ours: whatever socket is left at the path belongs to a process that is gone.
    const QString path = socketPath();
    // On Unix a socket file left by a crash would make listen() fail because the address is in
    // use. Call this only while holding the lock, or it would cut off a running owner.
    QLocalServer::removeServer(path);
    // Must come before listen(), which creates the socket with these access rights.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    return m_server.listen(path);
}

void SingleInstance::answerSocket()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A line may arrive in pieces: an incomplete one waits for the next readyRead, unless
            // more than maxLength bytes have come without a newline.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > HandOverMessage::maxLength)
                    socket->abort();
                return;
            }
            // The one extra byte lets parse() see that a line is too long; cut at maxLength, it
            // would be reported as unterminated.
            const HandOverMessage::Parsed message = HandOverMessage::parse(socket->readLine(HandOverMessage::maxLength + 1));
            for (const QString &error : message.errors)
                qCWarning(lumetraErrors).noquote() << "Single instance: " + error;
            if (message.understood) {
                socket->write(answerOk);
                Open(message.uris);
            }
            // Pending bytes are still written before the connection closes, so "ok" gets out. A
            // message that was not understood closes without an answer, and askOwner() then
            // returns false.
            socket->disconnectFromServer();
        });
    }
}

bool SingleInstance::askOwner(const QStringList &uris) const
{
    const qint64 owner = ownerPid();
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The name counts only when the lock's owner holds it: another home's instance may share the bus.
    if (bus.isConnected() && owner > 0 && bus.interface()->servicePid(busName).value() == owner) {
        QDBusMessage call = QDBusMessage::createMethodCall(busName, objectPath, interfaceName, QStringLiteral("Open"));
        call << uris;
        if (bus.call(call, QDBus::Block, answerTimeoutMs).type() == QDBusMessage::ReplyMessage)
            return true;
    }
    // Also reached when the bus call failed or timed out.
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(answerTimeoutMs))
        return false;
    socket.write(HandOverMessage::encode(uris));
    if (!socket.waitForBytesWritten(answerTimeoutMs))
        return false;
    // Waits for a whole line. The timeout applies to each wait, and a timeout or a disconnect ends
    // the loop, leaving the comparison below to fail.
    while (!socket.canReadLine() && socket.waitForReadyRead(answerTimeoutMs)) {
    }
    return socket.readLine() == answerOk;
}
