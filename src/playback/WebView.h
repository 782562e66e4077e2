#pragma once

#include <QCoroTask>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <stdexcept>

// A failure of the web view itself or of a script it ran.
class WebViewError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The embedded web view that hosts the player page: what the player needs of it, so tests can drive
// the player with a scripted view.
class WebView : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Creates the engine's page. Throws WebViewError when it cannot.
    virtual QCoro::Task<> initialize() = 0;
    virtual bool isInitialized() const = 0;
    virtual void setTransparentBackground() = 0;
    virtual void denyPopupWindows() = 0;
    // Adds a script that runs in every page loaded afterwards, before the page's own scripts.
    virtual void addStartupScript(const QString &name, const QString &source) = 0;
    // Loads an HTML text as the page's content; returns once loading has begun.
    virtual void loadHtmlString(const QString &html) = 0;
    // Runs a script and gives the JSON-decoded value of what it evaluated to. Throws WebViewError when
    // the script fails or the view is gone.
    virtual QCoro::Task<QJsonValue> executeScript(const QString &script) = 0;
    virtual void dispose() = 0;

    // The decoded value of a JSON text; throws WebViewError when it is not JSON.
    static QJsonValue decodeJson(const QString &text);
    static QString encodeJson(const QJsonValue &value);

Q_SIGNALS:
    // A message the page posted, JSON-decoded.
    void messageReceived(const QJsonValue &message);
};
