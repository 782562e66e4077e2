/*
 * Connects the player to its web page and to the audio server. The constructor starts the server,
 * while the page is loaded once, by startPage or by the first script that needs it. Commands reach
 * the page through _execScript, and its answers come back as messages that set the playing and
 * loading flags. Speed and level live in members, so values chosen before the page is ready are
 * sent when its start completes.
 */
#include "playback/PlayerProviderWindows.h"

#include "core/ErrorLines.h"
#include "core/Frequencies.h"
#include "core/Preferences.h"
#include "core/TaskGuard.h"
#include "playback/AudioFileServer.h"
#include "playback/PlayerScripts.h"
#include "playback/WebView.h"

#include <QDebug>
#include <QFile>

#include <stdexcept>
#include <utility>

namespace {
QString readAsset(const QString &path)
{
    QFile file(path);
    // Throws instead of returning empty text, so an unreadable asset never loads as a blank page.
    // The page start catches WebViewError alone, so this error goes on to the task guard.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + path.toStdString() + ": " + file.errorString().toStdString());
    return QString::fromUtf8(file.readAll());
}
}

PlayerProviderWindows::PlayerProviderWindows(Preferences &preferences, std::unique_ptr<WebView> view,
                                             PlaylistPtr libraryPlaylist, PlayerTiming timing, QObject *parent)
    : PlayerProvider(parent), m_preferences(preferences), m_webView(std::move(view)),
      m_frequencyIndex(preferences.frequencyIndex()), m_volume(preferences.volume()),
      m_levelingMode(preferences.volumeLeveling()), m_timing(timing), m_libraryPlaylist(std::move(libraryPlaylist))
{
    _initializeTransport();
    // The server runs before any page exists, so its URL is ready for the first track. If it
    // cannot bind, AudioServerError leaves the constructor and there is no player.
    m_server = _serveAudioFile();
    m_serverUrl = m_server->url();
}

// Deleting the view and the server needs their complete types, which this file includes.
PlayerProviderWindows::~PlayerProviderWindows() = default;

qint64 PlayerProviderWindows::storedPosition() const
{
    return m_preferences.lastSongTime();
}

void PlayerProviderWindows::stop()
{
    spawnGuarded(_stop());
}

QCoro::Task<> PlayerProviderWindows::_stop()
{
    // Without this check _execScript would load the page merely to stop it.
    if (!m_pageStarted)
        co_return; // nothing can be playing
    co_await _execScript(PlayerScripts::stopAll);
    announceChanges();
}

void PlayerProviderWindows::startPage()
{
    // The flag is set before the task starts, because that task runs setPitch, which comes back
    // here through _execScript; a flag set later would start the page again.
    if (std::exchange(m_pageStarted, true))
        return;
    spawnGuarded(_initializeServerAndWebView());
}

bool PlayerProviderWindows::isWebViewInitialized() const
{
    return m_webView->isInitialized();
}

void PlayerProviderWindows::disposeWebView()
{
    if (m_isWebViewReady)
        m_webView->dispose();
}

// --- Audio server and player page bridge ---

QCoro::Task<> PlayerProviderWindows::_initializeServerAndWebView()
{
    try {
        co_await m_webView->initialize();
        m_isWebViewReady = true;
        m_webView->setTransparentBackground();
        m_webView->denyPopupWindows();
        // The page runs the resampler in a worker, which it makes from this text.
        m_webView->addStartupScript(
            QStringLiteral("libsamplerate"),
            QStringLiteral("window.resamplerScript = %1;")
                .arg(WebView::encodeJson(readAsset(QStringLiteral(":/playback/page/libsamplerate.js")))));
        m_webView->loadHtmlString(readAsset(QStringLiteral(":/playback/page/windows_player.html")));
        connect(m_webView.get(), &WebView::messageReceived, this, &PlayerProviderWindows::_onPageMessage);
    } catch (const WebViewError &error) {
        qCWarning(lumetraErrors).noquote() << "Error: " + QString::fromStdString(error.what());
    }
    // Also reached after a WebViewError: the page then stays unready, the scripts are skipped and
    // the player's state is still announced.
    co_await setPitch(m_frequencyIndex);
    // The page starts at full level.
    if (_outputGain() != 1.0)
        co_await _sendLevel();
    announceChanges();
}

std::unique_ptr<AudioFileServer> PlayerProviderWindows::_serveAudioFile()
{
    // No folder is admitted until setLibraryFolders supplies the list.
    return std::make_unique<AudioFileServer>(QStringList{});
}

void PlayerProviderWindows::setLibraryFolders(const QStringList &folders)
{
    // Each change publishes a fresh list; requests in flight keep judging by the one they started with.
    m_server->setFolders(folders);
}

void PlayerProviderWindows::setOpenedFiles(const QStringList &realPaths)
{
    m_server->setOpenedFiles(realPaths);
}

void PlayerProviderWindows::_onPageMessage(const QJsonValue &message)
{
    const QString text = message.isString() ? message.toString() : WebView::encodeJson(message);
    qDebug().noquote() << "Event triggered: " + text + " -------------------------------------";
    // The raw value is compared, not the logged text, so an object or a number matches no case.
    if (message == QLatin1String("songEnded")) {
        Q_EMIT songEnded();
    } else if (message == QLatin1String("running")) {
        m_isPlaying = true;
        m_isLoading = false;
        announceChanges();
    } else if (message == QLatin1String("suspended")) {
        // m_isLoading is left alone, so a track still being started keeps showing as loading.
        m_isPlaying = false;
        announceChanges();
    }
}

QCoro::Task<> PlayerProviderWindows::setPitch(int index)
{
    if (!Frequencies::isValidIndex(index)) {
        qDebug().noquote() << "Ignored frequency index" << index;
        co_return;
    }
    // A failed or skipped script does not throw, so the index is kept and stored either way; the
    // page's start sends it if the page was not ready.
    co_await _execScript(PlayerScripts::speed(Frequencies::speedRatio[size_t(index)]));
    m_frequencyIndex = index;
    announceChanges();
    m_preferences.setFrequencyIndex(index);
}

QCoro::Task<std::optional<double>> PlayerProviderWindows::pagePosition()
{
    // Unlike _execScript, asking for the position does not start the page.
    if (!m_isWebViewReady)
        co_return std::nullopt;
    try {
        auto asking = m_webView->executeScript(PlayerScripts::position);
        const QJsonValue answer = co_await asking;
        if (answer.isDouble())
            co_return answer.toDouble();
    } catch (const WebViewError &) {
        // The page cannot be reached now: the position stays as it was.
    }
    co_return std::nullopt;
}

// The coroutine keeps only a reference to the script, so callers await it while the string is
// alive.
QCoro::Task<> PlayerProviderWindows::_execScript(const QString &script)
{
    startPage();
    // A script that comes too early is dropped, not queued, even when this very call started the
    // page.
    if (!m_isWebViewReady)
        co_return;
    try {
        co_await m_webView->executeScript(script);
    } catch (...) {
        // A failed guarded script changes nothing the player relies on.
    }
}

QString PlayerProviderWindows::_trackUrl(const QString &path) const
{
    if (m_serverUrl.isEmpty())
        throw std::runtime_error("The audio server has no URL");
    return PlayerScripts::trackUrl(m_serverUrl, path);
}
