#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class QuickHolders;
class QQuickItem;

// What QML tests ask of the world outside the views: a restart of the real application in the
// test's home, the stored preferences, and what the player page was told. Registered as the
// singleton "Probe" of the module "LumetraTest".
class QuickTestProbe : public QObject
{
    Q_OBJECT

public:
    QuickTestProbe(QuickHolders &holders, QString home, QObject *parent = nullptr);
    void registerWithQml();

    // Starts the application binary in this home and answers the first route it shows.
    Q_INVOKABLE QString routeAfterRestart() const;
    // The value under `key` as the preference file on disk holds it; undefined when absent.
    Q_INVOKABLE QVariant storedPreference(const QString &key) const;
    // How often the scripted player page received exactly this script.
    Q_INVOKABLE int scriptsSent(const QString &script) const;
    // The scripted page posts `message`, as the real page posts "running" and "suspended".
    Q_INVOKABLE void postFromPage(const QString &message);
    // From now on the scripted page answers `script` with `answer` (any JSON value).
    Q_INVOKABLE void answerScript(const QString &script, const QVariant &answer);
    // A folder of `count` one-second tones, made in the home under `name`.
    Q_INVOKABLE QString makeMusicFolder(const QString &name, int count) const;
    // Drags `urls` from outside the app onto the middle of `item` and drops them there, through its
    // window as the desktop's drag and drop reaches it. The action taken; Qt.IgnoreAction when
    // nothing took the drop.
    Q_INVOKABLE int dropFromOutside(QQuickItem *item, const QList<QUrl> &urls) const;
    // Holds the player as busy as during a track's start, or lets it go.
    Q_INVOKABLE void holdPlayerBusy(bool busy);

private:
    QuickHolders &m_holders;
    const QString m_home;
};
