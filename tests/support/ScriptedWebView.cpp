/*
 * Simulates page start-up and script calls from the fields a test sets, throwing WebViewError for
 * scripted failures.
 */
#include "support/ScriptedWebView.h"

#include <QCoroSignal>

QCoro::Task<> ScriptedWebView::initialize()
{
    if (holdInitialize)
        co_await qCoro(this, &ScriptedWebView::initializeReleased);
    if (failInitialize)
        throw WebViewError("scripted initialisation failure");
    m_initialized = true;
}

QCoro::Task<QJsonValue> ScriptedWebView::executeScript(const QString &script)
{
    // Recorded before the failure check, so failing scripts count too.
    scripts.append(script);
    if (failingScripts.contains(script))
        throw WebViewError("scripted failure of " + script.toStdString());
    co_return answers.value(script, QJsonValue(QJsonValue::Null));
}
