#pragma once

#include <QString>

// Short audio files made at test time with the ffmpeg command.
namespace AudioFixtures {
// Writes a stereo sine tone of `seconds` at `hertz` and peak `amplitude` (full scale 1), sampled at
// 44.1 kHz, to `path`; the container and codec follow the extension (.mp3 .ogg/.oga/.ogx (Vorbis)
// .opus .flac .m4a/.aac .wav .aif/.aiff .wma). Returns false and prints ffmpeg's output when it fails.
bool makeTone(const QString &path, double seconds = 1.0, int hertz = 440, double amplitude = 0.125);
}
