/*
 * Points openal-soft at a private temporary folder through environment variables and reads back
 * the WAV file it writes there. install() fills the two paths that the other functions rely on, so
 * it comes first. block() and unblock() rename the output folder away and back, while the
 * configuration keeps naming the same path. readSamples() walks the file's chunks and turns float
 * or 16-bit data into floats, which rms() reduces to one loudness figure.
 */
#include "support/cWaveOutput.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string g_folder;
std::string g_path;

// Little-endian whatever the host's byte order: the bytes 24 08 00 00 give 0x0824, which is 2084.
uint32_t read32(const unsigned char* at) { return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24; }
uint16_t read16(const unsigned char* at) { return uint16_t(at[0] | at[1] << 8); }
}

void cWaveOutput::install()
{
    static std::once_flag once;
    // If the folder can't be made, the exception leaves the flag unset, so a later call tries
    // again.
    std::call_once(once, [] {
        char folder[] = "/tmp/ruk-wave-XXXXXX";
        if (!mkdtemp(folder))
            throw std::runtime_error("can't make a folder for the wave output");
        g_folder = folder;
        g_path = g_folder + "/output/out.wav";
        // The output has a subfolder of its own so that block() can move it without touching the
        // configuration file.
        mkdir((g_folder + "/output").c_str(), 0700);
        const std::string conf = g_folder + "/alsoft.conf";
        std::ofstream(conf) << "[wave]\nfile = " << g_path << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        // Files go before their folders, since rmdir only removes an empty one.
        std::atexit([] {
            std::remove(g_path.c_str());
            std::remove((g_folder + "/alsoft.conf").c_str());
            rmdir((g_folder + "/output").c_str());
            rmdir(g_folder.c_str());
        });
    });
}

void cWaveOutput::block() { rename((g_folder + "/output").c_str(), (g_folder + "/blocked").c_str()); }

void cWaveOutput::unblock() { rename((g_folder + "/blocked").c_str(), (g_folder + "/output").c_str()); }

const std::string& cWaveOutput::path() { return g_path; }

std::vector<float> cWaveOutput::readSamples()
{
    std::ifstream file(g_path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0)
        throw std::runtime_error("no wave output in " + g_path);
    uint16_t encoding = 0, bits = 0;
    std::vector<float> samples;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const unsigned char* chunk = bytes.data() + at;
        // Limits the chunk to the bytes that are really there, so a size field larger than the
        // rest of the file can't lead the sample loops past the end.
        const size_t size = std::min<size_t>(read32(chunk + 4), bytes.size() - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            encoding = read16(chunk + 8);
            bits = read16(chunk + 22);
            // 0xFFFE marks the extensible format, where the actual encoding is in the first two
            // bytes of the sub-format, 24 bytes into the chunk's body.
            if (encoding == 0xFFFE)
                encoding = read16(chunk + 32);
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            const unsigned char* data = chunk + 8;
            if (encoding == 3 && bits == 32)
                for (size_t i = 0; i + 4 <= size; i += 4)
                {
                    float value;
                    // Copied bytewise because the data need not be aligned for a float.
                    std::memcpy(&value, data + i, 4);
                    samples.push_back(value);
                }
            else if (encoding == 1 && bits == 16)
                for (size_t i = 0; i + 2 <= size; i += 2)
                    samples.push_back(float(int16_t(read16(data + i))) / 32768.0f);
            else
                throw std::runtime_error("unexpected wave output format");
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return samples;
}

double cWaveOutput::rms(const std::vector<float>& samples)
{
    if (samples.empty())
        return 0;
    double sum = 0;
    // Squares are summed in double; the samples 0.5 and -0.5 give 0.5.
    for (float sample : samples)
        sum += double(sample) * sample;
    return std::sqrt(sum / double(samples.size()));
}
