#pragma once

#include <QString>

#include <memory>

class NativeHostChannel;

// The host side of "audioDuration": measures a file's duration from its container with FFmpeg.
namespace AudioDurationHost {
// Answers "audioDuration" ({"path": text}) on `channel` with the duration in seconds, measured on
// a worker thread.
void install(NativeHostChannel &channel);
// The app's channel "orvanne" with this host installed.
std::unique_ptr<NativeHostChannel> makeChannel();
// The duration in seconds; throws NativeHostError when the file cannot be opened or has none.
double measureSeconds(const QString &path);
}
