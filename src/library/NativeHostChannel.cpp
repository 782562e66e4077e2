/*
 * Looks up the handler registered under a method's name, calls it and awaits the future it
 * returns; registering a name again replaces its handler.
 */
#include "library/NativeHostChannel.h"

#include <QCoroFuture>

void NativeHostChannel::setMethodHandler(const QString &method, Handler handler)
{
    if (handler)
        m_handlers.insert(method, std::move(handler));
    else
        m_handlers.remove(method);
}

QCoro::Task<QVariant> NativeHostChannel::invokeMethod(QString method, QVariantMap arguments) const
{
    const auto handler = m_handlers.constFind(method);
    if (handler == m_handlers.constEnd())
        throw NativeHostError(QStringLiteral("No handler for %1 on channel %2").arg(method, m_name).toStdString());
    // Nothing suspends between the look-up and this call, so the iterator cannot outlive a change
    // to the table.
    QFuture<QVariant> answer = (*handler)(arguments);
    co_return co_await answer;
}
