#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QQuickWindow>
class QQmlEngine;
class QJSEngine;

// The window-control layer: the root window refuses a direct close and hands it here, and the
// close sequence stops playback, releases folder grants, disposes of the web view, hides the
// window and ends the process. SIGINT and SIGTERM take the same road.
class WindowControl : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static WindowControl *instance();
    static WindowControl *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void registerWindow(QQuickWindow *window);
    Q_INVOKABLE void onWindowClose();
    void watchTerminationSignals();

private:
    explicit WindowControl(QObject *parent = nullptr);
    QQuickWindow *m_window = nullptr;
};
