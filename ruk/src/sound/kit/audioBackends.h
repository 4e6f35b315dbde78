#pragma once

namespace ruk
{
namespace kit
{
// Leaves OpenAL Soft's JACK backend out before the first device is opened, unless the user
// chose the backends (ALSOFT_DRIVERS). Opening the first device probes every backend, and
// the JACK probe opens JACK's shared metadata database: a JACK client that was killed
// holding its lock leaves every later probe, and so the game, waiting for ever. Sound goes
// through PulseAudio, PipeWire or ALSA instead.
void chooseAudioBackends();
}
}
