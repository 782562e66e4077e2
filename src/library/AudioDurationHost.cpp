#include "library/AudioDurationHost.h"

#include "library/NativeHostChannel.h"

#include <QFile>
#include <QThreadPool>
#include <QtConcurrent>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <memory>

namespace AudioDurationHost {

namespace {
[[noreturn]] void fail(const QString &path, const QString &reason)
{
    throw NativeHostError(QStringLiteral("audioDuration %1: %2").arg(path, reason).toStdString());
}

QString describeAvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

struct InputCloser
{
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};

// Probes run beside tag reads; a pool of their own keeps a slow network file from holding the
// global pool's threads. Never destroyed, so a probe stuck on such a file cannot hold up the exit.
QThreadPool &probePool()
{
    static auto *pool = new QThreadPool;
    return *pool;
}
}

double measureSeconds(const QString &path)
{
    AVFormatContext *opened = nullptr;
    const int openResult = avformat_open_input(&opened, QFile::encodeName(path).constData(), nullptr, nullptr);
    if (openResult < 0)
        fail(path, describeAvError(openResult));
    const std::unique_ptr<AVFormatContext, InputCloser> context(opened);

    if (context->duration == AV_NOPTS_VALUE || context->duration <= 0) {
        const int infoResult = avformat_find_stream_info(context.get(), nullptr);
        if (infoResult < 0)
            fail(path, describeAvError(infoResult));
    }
    if (context->duration == AV_NOPTS_VALUE || context->duration <= 0)
        fail(path, QStringLiteral("no duration"));
    return static_cast<double>(context->duration) / AV_TIME_BASE;
}

std::unique_ptr<NativeHostChannel> makeChannel()
{
    auto channel = std::make_unique<NativeHostChannel>(NativeHostChannel::orvanneName);
    install(*channel);
    return channel;
}

void install(NativeHostChannel &channel)
{
    // FFmpeg would print a line for every odd file of a scan; failures reach the caller instead.
    av_log_set_level(AV_LOG_FATAL);
    channel.setMethodHandler(QStringLiteral("audioDuration"), [](const QVariantMap &arguments) {
        const QString path = arguments.value(QStringLiteral("path")).toString();
        return QtConcurrent::run(&probePool(), [path] { return QVariant(measureSeconds(path)); });
    });
}

} // namespace AudioDurationHost
