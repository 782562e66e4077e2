#!/usr/bin/python3
"""Analyses the recordings bench_playback_quality made (plays.tsv in the folder given).

For each way of playing and each speed, over the three tones and every round:
- pitch: the played frequency against the tone's times the speed, in cents (the largest error);
- THD+N: everything but the tone (a least-squares sine fit) against the tone, in dB;
- retuning: what the speed alone adds, the recording at the speed less an ideal resampling of the same
  way's recording at 1.0 (sox "speed R rate -v"), aligned to a fraction of a sample, against the tone;
- level: the tone's level against the same way's at 1.0, in dB;
- dropouts: breaks in the tone (runs of zeros, jumps a sine cannot make), and the stream underruns
  the sound server logged meanwhile: all of them, and those within the tone. One at a stream's start,
  before the tone, breaks nothing.
- output latency: what the audio context reported (the Web Audio path's output), in ms;
- start: from asking for the play to the tone's first sample at the sink, in ms (the median);
- position: the position the page reported less the track's time then at the sink, in ms (the
  median, and the largest by size), from the reports while the tone sounded.
Beside each speed, "sox" gives the same figures for the ideal resampling itself.
"""
import csv
import math
import os
import subprocess
import sys
import tempfile
from collections import defaultdict

import numpy as np

RATE = 44100  # the sound server's (SoundServer::sampleRate)
MARGIN = 0.5  # seconds left out at each end of a tone


def first_channel(path):
    return np.fromfile(path, dtype="<f4").reshape(-1, 2)[:, 0].astype(np.float64)


def tone_span(samples):
    """Where the tone first rises above -40 dBFS and where it last is above it, in samples."""
    loud = np.flatnonzero(np.abs(samples) > 0.01)
    return (loud[0], loud[-1] + 1) if len(loud) else (0, 0)


def trimmed(samples):
    margin = int(MARGIN * RATE)
    return samples[margin:len(samples) - margin]


def frequency(samples, guess):
    """Refines `guess` by the slope of the tone's phase over 10 ms blocks."""
    block = RATE // 100
    blocks = len(samples) // block
    window = np.hanning(block)
    n = np.arange(blocks * block).reshape(blocks, block)
    x = samples[:blocks * block].reshape(blocks, block) * window
    hertz = guess
    for _ in range(3):
        turns = hertz * n / RATE
        phase = np.unwrap(np.angle(np.sum(x * np.exp(-2j * np.pi * (turns - np.floor(turns))), axis=1)))
        slope = np.polyfit(np.arange(blocks), phase, 1)[0]
        hertz += slope * RATE / (2 * np.pi * block)
    return hertz


def sine_fit(samples, hertz):
    """The least-squares tone at `hertz` (with any offset) and what is left of the samples."""
    n = np.arange(len(samples))
    basis = np.stack([np.sin(2 * np.pi * hertz * n / RATE), np.cos(2 * np.pi * hertz * n / RATE),
                      np.ones(len(samples))], axis=1)
    coefficients = np.linalg.lstsq(basis, samples, rcond=None)[0]
    fitted = basis[:, :2] @ coefficients[:2]
    return fitted, samples - basis @ coefficients


def phase(samples, hertz):
    """The phase of the tone at `hertz` at the first sample, in radians."""
    n = np.arange(len(samples))
    basis = np.stack([np.sin(2 * np.pi * hertz * n / RATE), np.cos(2 * np.pi * hertz * n / RATE)], axis=1)
    sine, cosine = np.linalg.lstsq(basis, samples, rcond=None)[0]
    return math.atan2(cosine, sine)


def db(power_ratio):
    return 10 * math.log10(power_ratio) if power_ratio > 0 else -math.inf


def dropouts(samples, hertz, amplitude):
    """Breaks in a tone, but for its first and last 10 ms: samples a two-tap sine predictor misses by a
    quarter of the amplitude, or runs of three or more zeros, counted once within 50 ms."""
    samples = samples[RATE // 100:len(samples) - RATE // 100]
    w = 2 * np.pi * hertz / RATE
    miss = np.abs(samples[2:] - 2 * np.cos(w) * samples[1:-1] + samples[:-2]) > 0.25 * amplitude
    zero = samples == 0
    zeros = zero[2:] & zero[1:-1] & zero[:-2]
    where = np.flatnonzero(miss | zeros)
    return int(np.sum(np.diff(where) > RATE // 20) + 1) if len(where) else 0


def ideal_resampling(samples, speed):
    """sox's very-high-quality resampling of `samples` by `speed`, back at RATE."""
    with tempfile.TemporaryDirectory() as folder:
        source, target = os.path.join(folder, "in.f32"), os.path.join(folder, "out.f32")
        samples.astype("<f4").tofile(source)
        raw = ["-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-r", str(RATE)]
        subprocess.run(["sox", *raw, source, *raw, target, "speed", repr(speed), "rate", "-v", str(RATE)],
                       check=True)
        return np.fromfile(target, dtype="<f4").astype(np.float64)


def difference(played, ideal, lag, hertz):
    """`played` less `ideal` from `lag` on (known to a few samples, from the tones' onsets), gain and
    fractional delay fitted; both hold a tone at `hertz`."""
    margin = 64
    stretch = ideal[lag - margin:lag + len(played) + margin]
    # A fractional delay is a phase shift of the spectrum; the padding takes what wraps around.
    size = 1 << int(math.ceil(math.log2(len(stretch) + 2 * margin)))
    turns = np.fft.rfftfreq(size)

    def rest(signal, spectrum, delay):
        shifted = np.fft.irfft(spectrum * np.exp(-2j * np.pi * turns * delay), size)[margin:margin + len(played)]
        return signal - (shifted @ signal) / (shifted @ shifted) * shifted

    # The tone matches at every whole period: what lies away from it (codec noise, above all) tells
    # which period is the one, to a quarter of a sample...
    near = np.abs(turns * RATE - hertz) < 300

    def beside(spectrum):
        return np.where(near, 0, spectrum)

    played_beside = np.fft.irfft(beside(np.fft.rfft(played, size)), size)[:len(played)]
    stretch_beside = beside(np.fft.rfft(stretch, size))
    step = 0.25
    grid = np.arange(-32, 32 + step, step)
    best = grid[int(np.argmin([np.mean(rest(played_beside, stretch_beside, delay) ** 2) for delay in grid]))]

    # ...(any period, when there is nothing beside the tone); the tone's phase gives the delay within
    # it, and a golden-section search of the whole signals refines that.
    spectrum = np.fft.rfft(stretch, size)
    shifted = np.fft.irfft(spectrum * np.exp(-2j * np.pi * turns * best), size)[margin:margin + len(played)]
    turn = np.angle(np.exp(1j * (phase(played, hertz) - phase(shifted, hertz))))
    best -= turn * RATE / (2 * np.pi * hertz)

    def error(delay):
        return np.mean(rest(played, spectrum, delay) ** 2)

    low, high = best - step, best + step
    ratio = (math.sqrt(5) - 1) / 2
    a, b = high - ratio * (high - low), low + ratio * (high - low)
    error_a, error_b = error(a), error(b)
    for _ in range(30):
        if error_a < error_b:
            high, b, error_b = b, a, error_a
            a = high - ratio * (high - low)
            error_a = error(a)
        else:
            low, a, error_a = a, b, error_b
            b = low + ratio * (high - low)
            error_b = error(b)
    return rest(played, spectrum, a if error_a < error_b else b)


def measure(samples, hertz, speed):
    """The figures of one tone (as tone_span() finds it)."""
    expected = hertz * speed
    steady = trimmed(samples)
    played = frequency(steady, expected)
    fitted, rest = sine_fit(steady, played)
    power = np.mean(fitted ** 2)
    return {
        "cents": 1200 * math.log2(played / expected),
        "thdn": db(np.mean(rest ** 2) / power),
        "power": power,
        "dropouts": dropouts(samples, played, math.sqrt(2 * power)),
        "steady": steady,
    }


def main(folder):
    with open(os.path.join(folder, "plays.tsv")) as table:
        plays = list(csv.DictReader(table, delimiter="\t"))
    # Each round's plays at 1.0 are the baselines of that round's other speeds.
    baselines = {}
    for play in plays:
        play["speed"] = float(play["speed"])
        play["hertz"] = int(play["hertz"])
        play["round"] = play["recording"].rsplit("-", 1)[1]
        recording = first_channel(os.path.join(folder, play["recording"]))
        begin, end = tone_span(recording)
        play["samples"] = recording[begin:end]
        play["underruns"] = [float(second) for second in play["underruns"].split()]
        play["underruns in the tone"] = sum(begin <= second * RATE < end for second in play["underruns"])
        play["figures"] = measure(play["samples"], play["hertz"], play["speed"])
        play["start"] = begin / RATE - float(play["asked"])
        play["position errors"] = []
        for report in play["positions"].split():
            at, position = map(float, report.split(":"))
            if begin / RATE + 0.3 < at < end / RATE - 0.3:
                play["position errors"].append(position - (at - begin / RATE) * play["speed"])
        play["output latency"] = float(play["output latency"])
        play["broken"] = play["figures"]["dropouts"] > 0 or play["underruns in the tone"] > 0
        if play["speed"] == 1.0:
            baselines[(play["round"], play["path"], play["hertz"])] = play
    rows = defaultdict(lambda: defaultdict(list))
    for play in plays:
        path, hertz, speed, figures = play["path"], play["hertz"], play["speed"], play["figures"]
        base = baselines[(play["round"], path, hertz)]
        row = rows[(path, speed)]
        row["plays"].append(play)
        row["start"].append(play["start"])
        row["position errors"] += play["position errors"]
        if play["output latency"] >= 0:
            row["output latency"].append(play["output latency"])
        # A play broken by a dropout, or measured against a broken baseline, counts as a dropout only.
        if play["broken"] or base["broken"]:
            continue
        row["cents"].append(figures["cents"])
        row[("thdn", hertz)].append(figures["thdn"])
        row[("level", hertz)].append(db(figures["power"] / base["figures"]["power"]))
        if speed != 1.0:
            ideal = ideal_resampling(base["samples"], speed)
            rest = difference(figures["steady"], ideal, int(MARGIN * RATE), hertz * speed)
            row[("retuning", hertz)].append(db(np.mean(rest ** 2) / figures["power"]))
            reference = measure(ideal, hertz, speed)
            sox = rows[(path + " (sox)", speed)]
            sox["cents"].append(reference["cents"])
            sox[("thdn", hertz)].append(reference["thdn"])
            sox[("level", hertz)].append(db(reference["power"] / base["figures"]["power"]))

    def tones(row, key, digits):
        cells = [row.get((key, hertz)) for hertz in (1000, 5000, 10000)]
        return " / ".join(f"{np.median(cell):.{digits}f}" if cell else "-" for cell in cells)

    print("| path | speed | plays (clean) | pitch error, cents (largest) | THD+N dB 1 / 5 / 10 kHz "
          "| retuning alone dB | level change dB | dropouts | underruns (in the tone) "
          "| output latency ms | start ms | position ms (largest) |")
    print("|---|---:|---:|---:|---|---|---|---:|---:|---:|---:|---:|")
    for (path, speed), row in sorted(rows.items(), key=lambda item: (item[0][0].replace(" (sox)", ""), item[0][1], item[0][0])):
        played = row["plays"]
        worst = f"{max(row['cents'], key=abs):+.6f}" if row["cents"] else "-"
        counts = f"{len(played)} ({sum(not play['broken'] for play in played)})" if played else "-"
        dropout_cell = str(sum(play["figures"]["dropouts"] for play in played)) if played else "-"
        underrun_cell = (f"{sum(len(play['underruns']) for play in played)} "
                         f"({sum(play['underruns in the tone'] for play in played)})") if played else "-"
        # The audio context is the Web Audio path's output; the media element has its own.
        latency_cell = (f"{1000 * np.median(row['output latency']):.1f}"
                        if row["output latency"] and path.startswith("web audio") else "-")
        start_cell = f"{1000 * np.median(row['start']):.0f}" if played else ""
        errors = row["position errors"]
        position_cell = (f"{1000 * np.median(errors):+.1f} ({1000 * max(errors, key=abs):+.1f})" if errors
                         else "")
        print(f"| {path} | {speed:.10g} | {counts} | {worst} | {tones(row, 'thdn', 1)} "
              f"| {tones(row, 'retuning', 1)} | {tones(row, 'level', 3)} | {dropout_cell} | {underrun_cell} "
              f"| {latency_cell if played else ''} | {start_cell} | {position_cell} |")


if __name__ == "__main__":
    main(sys.argv[1])
