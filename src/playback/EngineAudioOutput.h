#pragma once

// The web engine's sound goes to PulseAudio (or PipeWire's PulseAudio server) through libpulse, which
// takes a stream's buffer from PULSE_LATENCY_MSEC when it is set. The engine asks for a few tens of
// milliseconds, which a busy machine sometimes fails to refill in time: the output then underruns and
// the listener hears a click. A player can start its sound a little later instead.
namespace EngineAudioOutput {
// The buffer of each engine stream, unless PULSE_LATENCY_MSEC already names one.
inline constexpr int bufferMs = 150;

// Call before the web engine starts: its processes take the environment then.
void configure();
}
