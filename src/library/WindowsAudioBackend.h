#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <optional>

class NativeHostChannel;

// Asks the native host for a file's duration over the channel "orvanne". Stateless; never fails.
class WindowsAudioBackend
{
public:
    explicit WindowsAudioBackend(const NativeHostChannel &channel);

    // The host's answer in seconds when it is a number; none otherwise.
    QCoro::Task<std::optional<double>> durationSeconds(QString path) const;
    // "audioDuration" with `arguments`; none on any failure (no handler, an error from the host).
    QCoro::Task<std::optional<QVariant>> _safeInvoke(QVariantMap arguments) const;

private:
    const NativeHostChannel &m_channel;
};
