/*
 * Makes an audio file by running the ffmpeg command once on a sine formula and waiting for it to
 * end. The extension of the path picks encoder and container arguments, which go between the
 * generated input and the output path, because ffmpeg applies options to the file named after
 * them. No state is kept between calls.
 */
#include "support/AudioFixtures.h"

#include "support/SpawnedProcess.h"

#include <QDebug>
#include <QFileInfo>

namespace AudioFixtures {

namespace {
// Expects the extension in lower case and without its dot. Where "-f" is given, the container is
// fixed here and not inferred from the file name. An extension not listed gives no arguments,
// which leaves the choice to ffmpeg.
QStringList codecFor(const QString &extension)
{
    if (extension == u"mp3")
        return {QStringLiteral("-c:a"), QStringLiteral("libmp3lame"), QStringLiteral("-b:a"), QStringLiteral("64k")};
    if (extension == u"ogg" || extension == u"oga" || extension == u"ogx")
        return {QStringLiteral("-c:a"), QStringLiteral("libvorbis"), QStringLiteral("-f"), QStringLiteral("ogg")};
    if (extension == u"opus")
        return {QStringLiteral("-c:a"), QStringLiteral("libopus"), QStringLiteral("-b:a"), QStringLiteral("48k")};
    if (extension == u"flac")
        return {QStringLiteral("-c:a"), QStringLiteral("flac")};
    if (extension == u"m4a")
        return {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-f"), QStringLiteral("mp4")};
    if (extension == u"aac")
        return {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-f"), QStringLiteral("adts")};
    if (extension == u"wav")
        return {QStringLiteral("-c:a"), QStringLiteral("pcm_s16le")};
    if (extension == u"aif" || extension == u"aiff")
        return {QStringLiteral("-c:a"), QStringLiteral("pcm_s16be"), QStringLiteral("-f"), QStringLiteral("aiff")};
    if (extension == u"wma")
        return {QStringLiteral("-c:a"), QStringLiteral("wmav2"), QStringLiteral("-f"), QStringLiteral("asf")};
    return {};
}
}

bool makeTone(const QString &path, double seconds, int hertz, double amplitude)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    // With the default arguments each channel becomes 0.125*sin(2*PI*440*t) for 1 second. "-y"
    // overwrites a file already at the path, where ffmpeg would otherwise ask.
    QStringList arguments{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                          QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          // One expression per channel: "-ac 2" would spread a mono tone 3 dB lower.
                          QStringLiteral("aevalsrc=%1*sin(2*PI*%2*t)|%1*sin(2*PI*%2*t):duration=%3:sample_rate=44100")
                              .arg(amplitude)
                              .arg(hertz)
                              .arg(seconds)};
    arguments += codecFor(extension);
    arguments << path;
    using namespace std::chrono_literals;
    const auto ffmpeg = SpawnedProcess::runToEnd(QStringLiteral("ffmpeg"), arguments, 60s);
    // A run without a result and a nonzero exit code both count as failure.
    if (!ffmpeg || ffmpeg->exitCode != 0) {
        qWarning().noquote() << "ffmpeg failed for" << path << (ffmpeg ? ffmpeg->output : QByteArray("(did not run to its end)"));
        return false;
    }
    return true;
}

} // namespace AudioFixtures
