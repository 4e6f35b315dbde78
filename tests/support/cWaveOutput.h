#pragma once
#include <string>
#include <vector>

// Sends OpenAL's output of this process to a WAV file (openal-soft's "wave" driver), so
// that tests can check what was heard. Must be set up before the first OpenAL call of the
// process; every device opened afterwards rewrites the file, which is complete once the
// device is closed.
class cWaveOutput
{
public:
    // Sets the driver up once per process; later calls do nothing.
    static void install();
    static const std::string& path();

    // While blocked the output file cannot be made, so no device opens: a machine
    // without audio.
    static void block();
    static void unblock();

    // The samples of the finished file, every channel, scaled to -1..1.
    static std::vector<float> readSamples();
    // Root mean square of the samples, 0 for none.
    static double rms(const std::vector<float>& samples);
};
