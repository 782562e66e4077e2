#pragma once

#include "interfaces/PlayerProvider.h"

#include <QCoroTask>
#include <QJsonValue>
#include <QString>

#include <memory>

class AudioFileServer;
class WebView;

// The player: audio server, player page bridge, queue and transport.
class PlayerProviderWindows : public PlayerProvider
{
    Q_OBJECT

public:
    // Starts the audio server and the page in `webView` without waiting for them.
    explicit PlayerProviderWindows(std::unique_ptr<WebView> webView, QObject *parent = nullptr);
    ~PlayerProviderWindows() override;

    void stop() override;
    bool isWebViewInitialized() const override;
    void disposeWebView() override;

    // --- Audio server and player page bridge (PlayerProviderWindows.cpp) ---

    // The page runs in this view. Scripts whose result or failure matters (the direct path) are
    // run on it by the caller: `co_await webView->executeScript(...)`.
    const std::unique_ptr<WebView> webView;
    // Only then are scripts sent; never goes back to false in a run.
    bool isWebViewReady = false;
    bool needsAudioInit = true;
    // Set only by the page's messages.
    bool isPlaying = false;
    bool isLoading = false;
    int frequencyIndex;
    std::unique_ptr<AudioFileServer> _server;
    // "http://127.0.0.1:" + port + "/" + the run's secret; empty until the page is set up.
    QString serverUrl;

    // Sends the speed of frequency `index` (0 to 10), then stores and notifies the index.
    QCoro::Task<> setPitch(int index);
    // The guarded path: nothing when the view is not ready; every failure swallowed.
    QCoro::Task<> _execScript(const QString &script);
    // The URL the page fetches `path` from. Throws std::runtime_error while there is no server URL.
    QString _trackUrl(const QString &path) const;

    // --- Queue and transport (PlayerTransport.cpp) ---

Q_SIGNALS:
    // The page reported the natural end of the current track.
    void songEnded();

private:
    // --- private: bridge ---

    QCoro::Task<> _initializeServerAndWebView();
    std::unique_ptr<AudioFileServer> _serveAudioFile();
    void _onPageMessage(const QJsonValue &message);
    QCoro::Task<> _stop();

    // --- private: transport ---
};
