/*
 * Asks the native host for an audio duration and reduces each kind of failure to no value.
 * durationSeconds() packs the path, _safeInvoke() makes the call and swallows exceptions, and the
 * answer is then checked by type. The channel is held by reference and must outlive this object.
 */
#include "library/WindowsAudioBackend.h"

#include "library/NativeHostChannel.h"

WindowsAudioBackend::WindowsAudioBackend(const NativeHostChannel &channel) : m_channel(channel) {}

QCoro::Task<std::optional<double>> WindowsAudioBackend::durationSeconds(QString path) const
{
    const QVariantMap arguments{{QStringLiteral("path"), path}};
    auto call = _safeInvoke(arguments);
    const std::optional<QVariant> answer = co_await call;
    if (!answer)
        co_return std::nullopt;
    switch (answer->typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        co_return answer->toDouble();
    default:
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QVariant>> WindowsAudioBackend::_safeInvoke(QVariantMap arguments) const
{
    const QString method = QStringLiteral("audioDuration");
    try {
        auto call = m_channel.invokeMethod(method, arguments);
        co_return co_await call;
    } catch (...) {
        // A host without the method or an unreadable file: the caller treats both as no duration.
    }
    co_return std::nullopt;
}
