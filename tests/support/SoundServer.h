#pragma once

#include "support/SpawnedProcess.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <optional>

// A private PulseAudio server (user mode, its own socket and folders) whose one sink is a null sink
// in float at 44.1 kHz, the rate the web engine renders at (and its default), so what a player plays
// there is recorded exactly, with no rate conversion of the server's, from the sink's monitor. Its
// log, at debug level and timed, names each stream underrun.
class SoundServer
{
public:
    static constexpr int sampleRate = 44100;
    static constexpr int channels = 2;

    SoundServer() = default;
    ~SoundServer();
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    // Starts the server and waits until it answers; false, with the reason in error(), when it cannot.
    bool start();
    QString error() const { return m_error; }
    // The server's address, as PULSE_SERVER takes it.
    QString address() const;

    // What a recording caught: whether the page played (and the recording ran), when the server
    // logged an underrun of a playback stream meanwhile, in seconds from the recording's start, and
    // when the sink played the recording's first frame (on the steady clock; none when unknown).
    struct Recording
    {
        bool played = false;
        QList<double> underruns;
        std::optional<std::chrono::steady_clock::time_point> firstFrame;
    };

    // Records into `path` while `play` runs (it answers whether the page played), and a moment
    // after for the last frames.
    Recording record(const QString &path, const std::function<bool()> &play);

private:
    // Records the sink's monitor into `path`: raw interleaved float frames at sampleRate.
    bool startRecording(const QString &path);
    // Stops the recording once everything played so far has reached the file.
    void stopRecording();

    // The underruns of playback streams logged after `logOffset` (in bytes) once the recording into
    // `path` started, in seconds from its start.
    QList<double> underrunsSince(qint64 logOffset, const QString &path) const;

    QTemporaryDir m_folder;
    SpawnedProcess m_server;
    SpawnedProcess m_recorder;
    QString m_error;
};
