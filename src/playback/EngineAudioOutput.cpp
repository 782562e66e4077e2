/*
 * Gives libpulse a default buffer length through the environment; a variable already set, even
 * empty, wins.
 */
#include "playback/EngineAudioOutput.h"

#include <QByteArray>
#include <QtGlobal>

namespace EngineAudioOutput {
void configure()
{
    if (!qEnvironmentVariableIsSet("PULSE_LATENCY_MSEC"))
        qputenv("PULSE_LATENCY_MSEC", QByteArray::number(bufferMs));
}
}
