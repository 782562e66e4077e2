#pragma once

#include <QString>

#include <span>
#include <vector>

// Measures a recorded sine tone: where it is, its exact frequency, and the spectral lines beside it.
namespace ToneAnalysis {
// The first channel of a raw recording of interleaved float frames (empty when it cannot be read).
std::vector<double> firstChannel(const QString &path, int channels);
// The tone within a recording: from where it first rises above -40 dBFS to where it last does, less
// `marginSeconds` at each end (empty when there is no tone that long).
std::span<const double> tone(std::span<const double> samples, int sampleRate, double marginSeconds);
// The tone's frequency in hertz, refined from `guess` (within 50 Hz) by the slope of its phase.
double frequency(std::span<const double> tone, int sampleRate, double guess);
// The strongest spectral line more than `apartHertz` from the tone at `hertz`, in dB relative to the tone.
double strongestLineApart(std::span<const double> tone, int sampleRate, double hertz, double apartHertz);
}
