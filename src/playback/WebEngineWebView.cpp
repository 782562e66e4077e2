/*
 * Drives a QWebEnginePage as an asynchronous script host with a message channel back to C++.
 * initialize() must come first: it builds the page, and the methods that need one throw through
 * requirePage() until then. loadHtmlString() raises m_loading, executeScript() waits on
 * loadSettled while it is set, and both a finished load and dispose() clear it and emit that
 * signal. Scripts go out as source that answers in JSON text, and answers and posted messages
 * alike come back through WebView::decodeJson().
 */
#include "playback/WebEngineWebView.h"

#include <QColor>
#include "core/ErrorLines.h"
#include "core/NextEmission.h"

#include <QCoroTask>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include <coroutine>

// The object the page posts to, as "host" on its web channel.
class PageMessageInbox : public QObject
{
    Q_OBJECT

public:
    explicit PageMessageInbox(WebView *view) : m_view(view) {}

    Q_INVOKABLE void postMessage(const QString &json)
    {
        try {
            // A slot connected directly to this signal runs inside the try, so a WebViewError it
            // throws is logged here as well.
            Q_EMIT m_view->messageReceived(WebView::decodeJson(json));
        } catch (const WebViewError &error) {
            qCWarning(lumetraErrors).noquote() << "Ignored page message:" << error.what();
        }
    }

private:
    // Not owned: the view owns this inbox and destroys it in dispose() or with itself.
    WebView *m_view;
};

namespace {
// Evaluates the script in the page's global scope and answers with JSON text, so a script that throws
// is told apart from one that gives nothing.
QString wrapScript(const QString &script)
{
    // Encoded as JSON, the script becomes a quoted string literal, so its own quotes and line
    // breaks cannot end the wrapper early. The script 1 + 2 answers {"value":3}.
    return QStringLiteral("(function () { try { return JSON.stringify({ value: (0, eval)(%1) }); }"
                          " catch (e) { return JSON.stringify({ error: String(e) }); } })()")
        .arg(WebView::encodeJson(script));
}

// Resumes the awaiting coroutine with the result the engine hands its callback.
struct ScriptRun
{
    QWebEnginePage *page;
    QString source;
    QVariant result;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        // The callback writes through `this`, so the ScriptRun must stay in place until the engine
        // answers; executeScript() keeps it as a local in its coroutine frame.
        page->runJavaScript(source, QWebEngineScript::MainWorld, [this, waiting](const QVariant &value) {
            result = value;
            waiting.resume();
        });
    }
    QVariant await_resume() { return std::move(result); }
};

// A script that runs in the page's own world before the page's scripts, in the main frame only.
QWebEngineScript startupScript(const QString &name, const QString &source)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    // At document creation the page's own scripts have not run yet, so they can rely on what this
    // one defines.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

QWebEngineScript webChannelScript()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly))
        throw WebViewError("Qt WebChannel's script is missing");
    return startupScript(QStringLiteral("qwebchannel"), QString::fromUtf8(file.readAll()));
}
}

WebEngineWebView::WebEngineWebView(QObject *parent) : WebView(parent) {}

// Defined here because the unique_ptr members need the complete types, which the header just
// forward-declares.
WebEngineWebView::~WebEngineWebView() = default;

QCoro::Task<> WebEngineWebView::initialize()
{
    auto page = std::make_unique<QWebEnginePage>();
    // Lets a script start playback without a click, which a page with no view could not receive.
    page->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    page->scripts().insert(webChannelScript());
    m_inbox = std::make_unique<PageMessageInbox>(this);
    m_channel = std::make_unique<QWebChannel>();
    m_channel->registerObject(QStringLiteral("host"), m_inbox.get());
    page->setWebChannel(m_channel.get(), QWebEngineScript::MainWorld);
    // The signal's success flag is ignored: a failed load also has to release the scripts waiting
    // for it.
    connect(page.get(), &QWebEnginePage::loadFinished, this, [this] {
        m_loading = false;
        Q_EMIT loadSettled();
    });
    // Stored last, so if webChannelScript() throws, isInitialized() still gives false.
    m_page = std::move(page);
    co_return;
}

bool WebEngineWebView::isInitialized() const
{
    return m_page != nullptr;
}

void WebEngineWebView::requirePage() const
{
    if (!m_page)
        throw WebViewError("The web view is not initialised");
}

void WebEngineWebView::setTransparentBackground()
{
    requirePage();
    m_page->setBackgroundColor(Qt::transparent);
}

void WebEngineWebView::denyPopupWindows()
{
    requirePage();
    // The page's createWindow() gives no window either, so no pop-up can open.
    m_page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
}

void WebEngineWebView::addStartupScript(const QString &name, const QString &source)
{
    requirePage();
    m_page->scripts().insert(startupScript(name, source));
}

void WebEngineWebView::loadHtmlString(const QString &html)
{
    requirePage();
    // Set before the load starts, so that the loadFinished it leads to cannot be overwritten by a
    // late true.
    m_loading = true;
    m_page->setHtml(html);
}

QCoro::Task<QJsonValue> WebEngineWebView::executeScript(const QString &script)
{
    if (m_loading) {
        NextEmission settled(this, &WebEngineWebView::loadSettled);
        co_await settled;
    }
    // Checked after the wait, since dispose() also emits loadSettled and by then the page is gone.
    requirePage();
    // A named awaiter: GCC 12 destroys a temporary one twice.
    ScriptRun run{m_page.get(), wrapScript(script), {}};
    const QVariant answer = co_await run;
    // The wrapper returns a string whether the script succeeds or throws, so another type means
    // that it gave no result.
    if (answer.typeId() != QMetaType::QString)
        throw WebViewError("The page gave no answer to " + script.left(200).toStdString());
    const QJsonObject outcome = decodeJson(answer.toString()).toObject();
    if (outcome.contains(QLatin1String("error")))
        throw WebViewError(outcome.value(QLatin1String("error")).toString().toStdString());
    const QJsonValue value = outcome.value(QLatin1String("value"));
    // JSON.stringify leaves out a value that is undefined, or a function, so the answer is {} and
    // the caller gets null.
    co_return value.isUndefined() ? QJsonValue(QJsonValue::Null) : value;
}

void WebEngineWebView::dispose()
{
    // The page goes before the channel it uses, and the channel before the inbox registered on it.
    m_page.reset();
    m_channel.reset();
    m_inbox.reset();
    // The flag is cleared before the signal, so a script resumed by it finds no load pending and
    // fails in requirePage().
    if (std::exchange(m_loading, false))
        Q_EMIT loadSettled();
}

#include "WebEngineWebView.moc"
