#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The player every view and the library talk to. Its single instance is a PlayerProviderWindows.
class PlayerProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static PlayerProvider *i();
    static PlayerProvider *create(QQmlEngine *, QJSEngine *);

    // Stops playback (the page gets "stopAll()").
    Q_INVOKABLE virtual void stop() = 0;
    virtual bool isWebViewInitialized() const = 0;
    Q_INVOKABLE virtual void disposeWebView() = 0;

Q_SIGNALS:
    void changed();

protected:
    using QObject::QObject;
};
