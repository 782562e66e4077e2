/*
 * Gives QML tests a handle on things outside the views, mostly by passing calls on to the holders'
 * scripted page, player and preferences. Two methods do more: one runs the application as a second
 * process and follows its log, the other plays a whole drag and drop into an item's window.
 */
#include "support/QuickTestProbe.h"

#include "core/Preferences.h"
#include "support/AppHome.h"
#include "support/AudioFixtures.h"
#include "support/PlayerTestPeer.h"
#include "support/QuickHolders.h"
#include "support/ScriptedWebView.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QJsonValue>
#include <QMimeData>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSettings>

#include <csignal>

QuickTestProbe::QuickTestProbe(QuickHolders &holders, QString home, QObject *parent)
    : QObject(parent), m_holders(holders), m_home(std::move(home))
{
}

void QuickTestProbe::registerWithQml()
{
    qmlRegisterSingletonInstance("LumetraTest", 1, 0, "Probe", this);
}

QString QuickTestProbe::routeAfterRestart() const
{
    // The second process reads the preferences from disk, so pending changes must be written
    // first.
    m_holders.preferences().sync();
    // Taken before the start, so that routes logged by earlier runs are not matched.
    const qint64 logStart = AppHome::logSize(m_home);
    QProcess app;
    app.setProcessEnvironment(AppHome::environment(m_home));
    app.setProcessChannelMode(QProcess::ForwardedChannels); // its error lines, if any
    app.start(QStringLiteral(LUMETRA_APP_BINARY));
    // The closing line end keeps a half-written log line from matching with a shortened route.
    static const QRegularExpression route(QStringLiteral(" Route: (\\S+)\n"));
    QString found;
    const QDeadlineTimer deadline(60000);
    while (found.isEmpty() && !deadline.hasExpired() && app.state() != QProcess::NotRunning) {
        // Doubles as the pause between two looks at the log; it returns early if the application
        // exits.
        app.waitForFinished(50);
        found = route.match(AppHome::logText(m_home, logStart)).captured(1);
    }
    ::kill(pid_t(app.processId()), SIGTERM);
    if (!app.waitForFinished(30000))
        app.kill();
    return found;
}

QVariant QuickTestProbe::storedPreference(const QString &key) const
{
    m_holders.preferences().sync();
    const QSettings stored(m_holders.preferences().filePath(), QSettings::NativeFormat);
    return stored.value(key);
}

// Needs the scripted page, as do the next two methods: with realPlayerPage set, scriptedPage() is
// null.
int QuickTestProbe::scriptsSent(const QString &script) const
{
    return int(m_holders.scriptedPage()->scripts.count(script));
}

void QuickTestProbe::postFromPage(const QString &message)
{
    m_holders.scriptedPage()->postFromPage(message);
}

void QuickTestProbe::answerScript(const QString &script, const QVariant &answer)
{
    m_holders.scriptedPage()->answers.insert(script, QJsonValue::fromVariant(answer));
}

// A count of 3 makes tone0.mp3 to tone2.mp3 with 440, 460 and 480 as last argument. The first
// failure ends the work with an empty string; files already made stay.
QString QuickTestProbe::makeMusicFolder(const QString &name, int count) const
{
    const QString folder = m_home + QLatin1Char('/') + name;
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i)
        if (!AudioFixtures::makeTone(QStringLiteral("%1/tone%2.mp3").arg(folder).arg(i), 1.0, 440 + 20 * i))
            return {};
    return folder;
}

int QuickTestProbe::dropFromOutside(QQuickItem *item, const QList<QUrl> &urls) const
{
    if (!item || !item->window())
        return Qt::IgnoreAction;
    QMimeData data;
    data.setUrls(urls);
    // For an item 200 wide and 100 high this is its point (100, 50), in scene coordinates because
    // the events go to the window.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction;
    QDragEnterEvent enter(centre.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(item->window(), &enter);
    QDragMoveEvent move(centre.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(item->window(), &move);
    // As in a real drag, the answer to the move decides whether a drop follows. The leave event
    // ends the drag for items that had noticed it.
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(item->window(), &leave);
        return Qt::IgnoreAction;
    }
    QDropEvent drop(centre, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(item->window(), &drop);
    return drop.isAccepted() ? int(drop.dropAction()) : int(Qt::IgnoreAction);
}

void QuickTestProbe::holdPlayerBusy(bool busy)
{
    PlayerTestPeer::setBusy(m_holders.player(), busy);
}
