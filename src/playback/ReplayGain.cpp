/*
 * Reads a song's loudness tags through TagLib and turns them into one multiplier for its samples.
 * read() gathers the tag formats into a single property map, so the four lookups at its end need
 * not know which format held a value. parseGain() and parsePeak() let through just the numbers
 * that factor() can calculate with, and a missing or refused tag is the same empty optional.
 * factor() works from the stored fields and touches no file.
 */
#include "playback/ReplayGain.h"

#include <QFile>
#include <QRegularExpression>

#include <taglib/apetag.h>
#include <taglib/fileref.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>

#include <algorithm>
#include <cmath>

namespace {
// Gains beyond these are no loudness correction any tagger writes: treated as unreadable.
constexpr double largestGainDb = 60.0;

std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

QString firstValue(const TagLib::PropertyMap &properties, const char *key)
{
    const auto found = properties.find(key);
    if (found == properties.end() || found->second.isEmpty())
        return {};
    return QString::fromStdWString(found->second.front().toWString());
}
}

std::optional<double> ReplayGain::parseGain(const QString &text)
{
    static const QRegularExpression unit(QStringLiteral("\\s*dB$"), QRegularExpression::CaseInsensitiveOption);
    QString value = text.trimmed();
    // "-6.5 dB" and "-6.5dB" both leave "-6.5"; a text without the unit stays as it is.
    value.remove(unit);
    const auto gain = number(value);
    return gain && std::abs(*gain) <= largestGainDb ? gain : std::nullopt;
}

std::optional<double> ReplayGain::parsePeak(const QString &text)
{
    const auto peak = number(text.trimmed());
    // Zero must not pass, because factor() divides by the peak.
    return peak && *peak > 0 ? peak : std::nullopt;
}

ReplayGain ReplayGain::read(const QString &path)
{
    // The false skips the audio properties (length, bit rate), as just the tags are needed.
    const TagLib::FileRef file(QFile::encodeName(path).constData(), false);
    if (file.isNull())
        return {};
    TagLib::PropertyMap properties = file.file()->properties();
    // An MP3's properties are those of its first tag: gains in an APE tag beside an ID3v2 tag are
    // added to the ID3v2 tag's.
    if (auto *mpeg = dynamic_cast<TagLib::MPEG::File *>(file.file()); mpeg && mpeg->hasAPETag()) {
        const TagLib::PropertyMap ape = mpeg->APETag()->properties();
        for (const auto &[key, values] : ape)
            if (!properties.contains(key))
                properties.insert(key, values);
    }
    // TagLib leaves iTunes' freeform atoms out of an MP4's properties.
    if (auto *mp4 = dynamic_cast<TagLib::MP4::File *>(file.file()); mp4 && mp4->hasMP4Tag()) {
        // The prefix is cut off and the rest upper-cased:
        // "----:com.apple.iTunes:replaygain_track_gain" becomes REPLAYGAIN_TRACK_GAIN, the
        // spelling looked up below.
        const TagLib::String freeform("----:com.apple.iTunes:");
        for (const auto &[key, item] : mp4->tag()->itemMap())
            if (key.startsWith(freeform) && !item.toStringList().isEmpty())
                properties.insert(key.substr(freeform.size()).upper(), item.toStringList());
    }
    return {.trackGain = parseGain(firstValue(properties, "REPLAYGAIN_TRACK_GAIN")),
            .trackPeak = parsePeak(firstValue(properties, "REPLAYGAIN_TRACK_PEAK")),
            .albumGain = parseGain(firstValue(properties, "REPLAYGAIN_ALBUM_GAIN")),
            .albumPeak = parsePeak(firstValue(properties, "REPLAYGAIN_ALBUM_PEAK"))};
}

double ReplayGain::factor(LevelingMode mode) const
{
    if (mode == LevelingMode::off)
        return 1.0;
    const bool byAlbum = mode == LevelingMode::album && albumGain;
    // Gain and peak come from the same pair: an album gain without an album peak goes unlimited
    // rather than borrow the track's peak.
    const std::optional<double> gain = byAlbum ? albumGain : trackGain;
    const std::optional<double> peak = byAlbum ? albumPeak : trackPeak;
    if (!gain)
        return 1.0;
    // Gain of +6 dB gives about 1.995; with a peak of 0.8 the limit is 1 / 0.8 = 1.25, so 1.25 is
    // returned.
    const double factor = std::pow(10.0, *gain / 20.0);
    return peak ? std::min(factor, 1.0 / *peak) : factor;
}
