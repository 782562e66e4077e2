#pragma once

#include "core/LevelingMode.h"

#include <QString>

#include <optional>

// A song's ReplayGain tags: gains in dB, peaks as sample values (full scale 1). Tags that are
// missing or do not read as numbers are none.
struct ReplayGain
{
    std::optional<double> trackGain = std::nullopt;
    std::optional<double> trackPeak = std::nullopt;
    std::optional<double> albumGain = std::nullopt;
    std::optional<double> albumPeak = std::nullopt;

    // The tags of the file at `path`: ID3v2 TXXX frames, Vorbis comments, MP4 freeform atoms or an
    // APE tag. Reads the disk: call it on a worker. All none for a file TagLib cannot read.
    static ReplayGain read(const QString &path);

    // "-6.5 dB", "+3.20 dB", "-6": the gain in dB; none for anything else.
    static std::optional<double> parseGain(const QString &text);
    // "0.988525": a peak above 0; none for anything else.
    static std::optional<double> parsePeak(const QString &text);

    // What the samples are multiplied by in `mode`: album mode takes the track's gain and peak when
    // the album gain is missing, and 1 without a gain. Never more than the peak allows, so a
    // positive gain does not clip.
    double factor(LevelingMode mode) const;
};
