#pragma once

#include <QCoroTask>
#include <QFuture>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>

// A method call that found no handler, or that the host answered with an error.
class NativeHostError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A named channel between the app and its native host, in-process: the host side registers one
// handler per method and answers on its own threads; the app side calls methods by name and gets
// the answer back on the calling thread. Used from the UI thread only.
class NativeHostChannel
{
public:
    // The host's answer; a failed future is an error from the host.
    using Handler = std::function<QFuture<QVariant>(const QVariantMap &arguments)>;

    // The app's channel to its host.
    static inline const QString orvanneName = QStringLiteral("orvanne");

    explicit NativeHostChannel(QString name) : m_name(std::move(name)) {}
    NativeHostChannel(const NativeHostChannel &) = delete;
    NativeHostChannel &operator=(const NativeHostChannel &) = delete;

    const QString &name() const { return m_name; }
    // Host side. An empty handler removes the method.
    void setMethodHandler(const QString &method, Handler handler);
    // Throws NativeHostError when no handler answers `method`, and whatever the host failed with.
    QCoro::Task<QVariant> invokeMethod(QString method, QVariantMap arguments) const;

private:
    QString m_name;
    QHash<QString, Handler> m_handlers;
};
