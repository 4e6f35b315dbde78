// The music and sounds the build renders: each plays at the loudness its kind is given in
// data/art/README.md, and the loops run on without a click or a gap where they wrap.
#include "sound/kit/iKitDecoder.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

using namespace ruk;

namespace
{
enum eKind
{
    MUSIC,
    EVENT,
    AMBIENT
};

struct sBounds
{
    double rms_low;
    double rms_high;
    double peak_high;
    bool loop;
};

// The bounds of each kind, in dBFS.
sBounds boundsOf(eKind kind)
{
    switch (kind)
    {
    case MUSIC:
        return {-22, -18, -0.5, true};
    case AMBIENT:
        return {-26, -22, -0.5, true};
    default:
        return {-21, -16, -0.5, false};
    }
}

struct sShippedSound
{
    const char* file;
    eKind kind;
};

const sShippedSound SOUNDS[] = {
    {"menu_theme.ogg", MUSIC},   {"map_theme.ogg", MUSIC},     {"meadows_theme.ogg", MUSIC},
    {"ridge_theme.ogg", MUSIC},
    {"ambient_good.wav", AMBIENT}, {"ambient_bad.wav", AMBIENT}, {"click.ogg", EVENT},
    {"tick.ogg", EVENT},         {"coin.ogg", EVENT},          {"build.wav", EVENT},
    {"fanfare.ogg", EVENT},      {"chime.ogg", EVENT},         {"page.ogg", EVENT},
    {"power_off.ogg", EVENT},    {"repair.ogg", EVENT},
};

const std::string SOUNDS_DIR = std::string(RUK_TEST_BUILD_DIR) + "/sounds/";

// The samples of one file, all channels interleaved, from -1 to 1.
struct sSamples
{
    std::vector<float> values;
    int channels = 0;
    double seconds = 0;
};

sSamples decode(const std::string& file)
{
    std::ifstream in(SOUNDS_DIR + file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string content = bytes.str();
    Ogre::MemoryDataStreamPtr data(OGRE_NEW Ogre::MemoryDataStream(content.size()));
    std::copy(content.begin(), content.end(), reinterpret_cast<char*>(data->getPtr()));
    std::unique_ptr<kit::iKitDecoder> decoder = kit::openKitDecoder(data, file);
    sSamples samples;
    samples.channels = decoder->format().channels;
    samples.seconds = decoder->length();
    std::vector<char> buffer(1 << 16);
    // Both decoders give 16-bit samples for the game's files.
    EXPECT_EQ(decoder->format().frameBytes, 2 * samples.channels) << file;
    while (size_t read = decoder->read(buffer.data(), buffer.size()))
    {
        const int16_t* pcm = reinterpret_cast<const int16_t*>(buffer.data());
        for (size_t i = 0; i < read / 2; ++i)
            samples.values.push_back(pcm[i] / 32768.0f);
    }
    return samples;
}

double decibels(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

double rmsOf(const std::vector<float>& values, size_t begin, size_t end)
{
    double sum = 0;
    for (size_t i = begin; i < end; ++i)
        sum += double(values[i]) * values[i];
    return std::sqrt(sum / double(std::max<size_t>(end - begin, 1)));
}

// One channel's frames from the last `window` of the file straight into its first `window`,
// as a loop plays them.
std::vector<float> seam(const sSamples& samples, int channel, size_t window)
{
    const std::vector<float>& values = samples.values;
    const size_t channels = size_t(samples.channels);
    const size_t frames = values.size() / channels;
    std::vector<float> joined;
    for (size_t frame = frames - window; frame < frames + window; ++frame)
        joined.push_back(values[(frame % frames) * channels + size_t(channel)]);
    return joined;
}

// How sharply the sound bends at frame i: a cut shows as a spike of the second difference.
float bend(const std::vector<float>& frames, size_t i)
{
    return std::fabs(frames[i + 1] - 2 * frames[i] + frames[i - 1]);
}

TEST(ShippedSounds, TheBuildRendersEverySoundWithItsBounds)
{
    std::set<std::string> rendered;
    if (DIR* dir = opendir(SOUNDS_DIR.c_str()))
    {
        while (dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                rendered.insert(entry->d_name);
        closedir(dir);
    }
    std::set<std::string> listed;
    for (const sShippedSound& sound : SOUNDS)
        listed.insert(sound.file);
    EXPECT_EQ(rendered, listed);
}

TEST(ShippedSounds, EachPlaysAtTheLoudnessOfItsKind)
{
    for (const sShippedSound& sound : SOUNDS)
    {
        const sSamples samples = decode(sound.file);
        ASSERT_FALSE(samples.values.empty()) << sound.file;
        const sBounds bounds = boundsOf(sound.kind);
        float peak = 0;
        for (float value : samples.values)
            peak = std::max(peak, std::fabs(value));
        const double rms = decibels(rmsOf(samples.values, 0, samples.values.size()));
        EXPECT_LE(decibels(peak), bounds.peak_high) << sound.file;
        EXPECT_GE(rms, bounds.rms_low) << sound.file;
        EXPECT_LE(rms, bounds.rms_high) << sound.file;
    }
}

// A loop wraps from its last frame to its first as from one frame to the next: the sound
// bends there no more than twice as sharply as anywhere in the 20 ms around the wrap
// (allowing the Vorbis encoder's small error at a file's edges, -48 dBFS), and neither
// side of the wrap is silent.
TEST(ShippedSounds, LoopsRunOnWithoutAClickOrAGap)
{
    const float edge_allowance = 0.004f;
    for (const sShippedSound& sound : SOUNDS)
    {
        if (!boundsOf(sound.kind).loop)
            continue;
        const sSamples samples = decode(sound.file);
        const std::vector<float>& values = samples.values;
        const size_t channels = size_t(samples.channels);
        const size_t window = size_t(0.02 * double(values.size() / channels) / samples.seconds);
        ASSERT_GT(values.size(), 4 * window * channels) << sound.file;
        if (sound.kind == MUSIC)
        {
            EXPECT_GE(samples.seconds, 60) << sound.file;
        }
        const size_t end = values.size();
        const double whole = decibels(rmsOf(values, 0, end));
        EXPECT_GT(decibels(rmsOf(values, 0, window * channels)), whole - 20) << sound.file << " starts silent";
        EXPECT_GT(decibels(rmsOf(values, end - window * channels, end)), whole - 20) << sound.file << " ends silent";
        for (int channel = 0; channel < samples.channels; ++channel)
        {
            const std::vector<float> frames = seam(samples, channel, window);
            float around = 0;
            for (size_t i = 1; i + 1 < frames.size(); ++i)
                if (i + 2 < window || i > window + 1)
                    around = std::max(around, bend(frames, i));
            const float wrap = std::max(bend(frames, window - 1), bend(frames, window));
            EXPECT_LE(wrap, 2 * around + edge_allowance) << sound.file << " channel " << channel;
        }
    }
}
}
