/*
 * Measures recorded tones. firstChannel() loads the samples, tone() cuts out the sounding part
 * without its edges, and the other two work on that part: frequency() refines a guess from the
 * drift of the phase, strongestLineApart() compares the tone with the loudest other line in a
 * spectrum. The spans point into the caller's samples, which must outlive them.
 */
#include "support/ToneAnalysis.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <complex>
#include <numbers>

namespace ToneAnalysis {

namespace {
using Complex = std::complex<double>;

// Transforms in place and unscaled; the size must be a power of two.
void fft(std::vector<Complex> &values)
{
    const size_t size = values.size();
    // Puts the values into bit-reversed order, with j counting in reversed bits: for size 8 it
    // runs 4, 2, 6, 1 and so on. Swapping just when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < size; ++i) {
        size_t bit = size >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(values[i], values[j]);
    }
    // Merges neighbouring transforms of half the length into one, doubling from 2 up to the full
    // size.
    for (size_t length = 2; length <= size; length <<= 1) {
        const Complex turn = std::polar(1.0, -2 * std::numbers::pi / double(length));
        for (size_t start = 0; start < size; start += length) {
            Complex factor = 1;
            for (size_t k = 0; k < length / 2; ++k) {
                const Complex odd = values[start + k + length / 2] * factor;
                values[start + k + length / 2] = values[start + k] - odd;
                values[start + k] += odd;
                factor *= turn;
            }
        }
    }
}

// exp(-i 2 pi hertz n / sampleRate), its phase reduced to one turn first so it stays exact for large n.
Complex carrier(double hertz, size_t n, int sampleRate)
{
    const double turns = hertz * double(n) / sampleRate;
    return std::polar(1.0, -2 * std::numbers::pi * (turns - std::floor(turns)));
}
}

std::vector<double> firstChannel(const QString &path, int channels)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // Whole frames only: with two channels a frame is 8 bytes, so 20 bytes give 2 frames and the
    // rest is dropped.
    const auto frames = size_t(bytes.size()) / (sizeof(float) * size_t(channels));
    std::vector<double> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        float sample;
        // Copied rather than cast, as the byte buffer is not an array of floats.
        std::memcpy(&sample, bytes.constData() + i * channels * sizeof(float), sizeof sample);
        samples[i] = sample;
    }
    return samples;
}

std::span<const double> tone(std::span<const double> samples, int sampleRate, double marginSeconds)
{
    const auto loud = [](double sample) { return std::abs(sample) > 0.01; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    const auto margin = std::ptrdiff_t(marginSeconds * sampleRate);
    // In silence `first` is the end and `last` the beginning, so the difference is not positive
    // and the result is empty. A margin of 0.5 s at 44100 takes 22050 samples off either end and
    // needs more than 44100 between them.
    if (last - first <= 2 * margin)
        return {};
    return {first + margin, last - margin};
}

double frequency(std::span<const double> tone, int sampleRate, double guess)
{
    // Each 10 ms block gives the tone's phase against a carrier at the current estimate; the phase
    // moves less than half a turn per block while the estimate is within 50 Hz, so it unwraps, and
    // its slope is what the estimate is off by.
    const size_t block = size_t(sampleRate) / 100;
    const size_t blocks = tone.size() / block;
    double hertz = guess;
    // Later passes start from a better estimate, which leaves less drift to measure. With fewer
    // than three blocks the guess comes back unchanged.
    for (int pass = 0; pass < 3 && blocks > 2; ++pass) {
        std::vector<double> phases;
        double previous = 0;
        for (size_t b = 0; b < blocks; ++b) {
            Complex sum = 0;
            for (size_t i = 0; i < block; ++i) {
                // Fades the block out at both ends, which damps the influence of other frequencies
                // on its phase.
                const double window = 1 - std::cos(2 * std::numbers::pi * (double(i) + 0.5) / double(block));
                // The carrier runs on the index within the whole tone, not the block, so that
                // phases of different blocks can be compared.
                sum += tone[b * block + i] * window * carrier(hertz, b * block + i, sampleRate);
            }
            double phase = std::arg(sum);
            // Takes the shortest way from the previous phase: after 3.0 an angle of -3.0 becomes
            // about 3.28 instead of a jump back.
            if (!phases.empty())
                phase = previous + std::remainder(phase - previous, 2 * std::numbers::pi);
            phases.push_back(phase);
            previous = phase;
        }
        // Least-squares slope of the phase, in radians per block.
        const double middle = double(blocks - 1) / 2;
        double covariance = 0;
        double variance = 0;
        for (size_t b = 0; b < blocks; ++b) {
            covariance += (double(b) - middle) * phases[b];
            variance += (double(b) - middle) * (double(b) - middle);
        }
        // Converts radians per block to hertz: at 44100 a block has 441 samples, so a slope of
        // 0.02 pi means 1 Hz.
        hertz += covariance / variance * sampleRate / (2 * std::numbers::pi * double(block));
    }
    return hertz;
}

double strongestLineApart(std::span<const double> tone, int sampleRate, double hertz, double apartHertz)
{
    size_t size = 1;
    // The largest power of two that fits, as fft() needs, up to 262144: 100000 samples give 65536,
    // taken from the tone's start.
    while (size * 2 <= tone.size() && size < (size_t(1) << 18))
        size *= 2;
    // A four-term Blackman-Harris window: its side lobes lie 92 dB down, its main lobe 4 bins wide.
    std::vector<Complex> values(size);
    for (size_t i = 0; i < size; ++i) {
        const double x = 2 * std::numbers::pi * double(i) / double(size);
        const double window = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        values[i] = tone[i] * window;
    }
    fft(values);
    const double binHertz = double(sampleRate) / double(size);
    double toneLevel = 0;
    double otherLevel = 0;
    // Starts near 20 Hz to leave out any constant offset, and stops at half the size, beyond which
    // a real signal's spectrum mirrors itself.
    for (size_t bin = size_t(20 / binHertz); bin < size / 2; ++bin) {
        const double level = std::abs(values[bin]);
        const double distance = std::abs(double(bin) * binHertz - hertz);
        // Within 4 bins lies the tone's own main lobe. Bins beyond it but within `apartHertz`
        // count for neither level.
        if (distance <= 4 * binHertz)
            toneLevel = std::max(toneLevel, level);
        else if (distance > apartHertz)
            otherLevel = std::max(otherLevel, level);
    }
    // In decibels relative to the tone: another line at a thousandth of its level gives -60.
    return 20 * std::log10(otherLevel / toneLevel);
}

} // namespace ToneAnalysis
