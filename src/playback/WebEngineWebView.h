#pragma once

#include "playback/WebView.h"

#include <memory>

class QWebChannel;
class QWebEnginePage;
class PageMessageInbox;

// The web view on Qt WebEngine: a page with no view (it plays audio offscreen too), messages over
// Qt WebChannel. Scripts sent while the page's HTML is loading run once it has loaded, in order, so
// the first calls reach the page's own functions.
class WebEngineWebView : public WebView
{
    Q_OBJECT

public:
    explicit WebEngineWebView(QObject *parent = nullptr);
    ~WebEngineWebView() override;

    QCoro::Task<> initialize() override;
    bool isInitialized() const override;
    void setTransparentBackground() override;
    void denyPopupWindows() override;
    void addStartupScript(const QString &name, const QString &source) override;
    void loadHtmlString(const QString &html) override;
    QCoro::Task<QJsonValue> executeScript(const QString &script) override;
    void dispose() override;

Q_SIGNALS:
    void loadSettled();

private:
    void requirePage() const;

    std::unique_ptr<PageMessageInbox> m_inbox;
    std::unique_ptr<QWebChannel> m_channel;
    std::unique_ptr<QWebEnginePage> m_page;
    bool m_loading = false;
};
