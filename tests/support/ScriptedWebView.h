#pragma once

#include "playback/WebView.h"

#include <QHash>
#include <QStringList>

// A web view for fast tests: it records what the player asks of it, answers scripts from a table
// and posts whatever messages the test hands it.
class ScriptedWebView : public WebView
{
    Q_OBJECT

public:
    using WebView::WebView;

    QCoro::Task<> initialize() override;
    bool isInitialized() const override { return m_initialized && !disposed; }
    void setTransparentBackground() override { transparent = true; }
    void denyPopupWindows() override { popupsDenied = true; }
    void addStartupScript(const QString &name, const QString &) override { startupScripts.append(name); }
    void loadHtmlString(const QString &html) override { loadedHtml = html; }
    QCoro::Task<QJsonValue> executeScript(const QString &script) override;
    void dispose() override { disposed = true; }

    // Lets a held initialisation finish (or fail, with `failInitialize`).
    void finishInitialize() { Q_EMIT initializeReleased(); }
    void postFromPage(const QJsonValue &message) { Q_EMIT messageReceived(message); }

    // Set before the player starts: initialisation waits for finishInitialize(), or throws.
    bool holdInitialize = false;
    bool failInitialize = false;
    // Scripts (exact texts) that fail, and answers of scripts (null when absent).
    QStringList failingScripts;
    QHash<QString, QJsonValue> answers;

    // What the player did, in order.
    QStringList scripts;
    QStringList startupScripts; // their names
    QString loadedHtml;
    bool transparent = false;
    bool popupsDenied = false;
    bool disposed = false;

Q_SIGNALS:
    void initializeReleased();

private:
    bool m_initialized = false;
};
