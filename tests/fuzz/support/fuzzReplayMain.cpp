// The replay program of the test build: runs a harness over files and folders of inputs
// and then over a fixed number of inputs made from them by random edits, as a short,
// repeatable stand-in for a fuzzing run where no coverage-guided build is at hand.
//   fuzz_replay HARNESS [-runs=N] [-seed=S] [-max_len=L] PATH...
// An input that fails is written to "fuzz-replay-failure" in the working folder first.
#include "fuzzTarget.h"
#include "sanitizerHooks.h"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
typedef std::vector<uint8_t> tInput;

// A static inside the function is made at the first call, so a harness that registers during
// static initialisation finds the map ready.
std::map<std::string, fFuzzTarget>& targets()
{
    static std::map<std::string, fFuzzTarget> all;
    return all;
}

// The input now being run, borrowed from main, so that the death callback can save it. Null means
// there is nothing to save.
const tInput* g_current = nullptr;

void writeCurrentInput()
{
    if (!g_current)
        return;
    std::ofstream file("fuzz-replay-failure", std::ios::binary);
    file.write(reinterpret_cast<const char*>(g_current->data()), std::streamsize(g_current->size()));
}

// Appends the file, or every regular file below the folder, as one input each. An empty file gives
// an empty input; an unreadable one ends the program with code 2, so a run doesn't go on with part
// of its corpus.
void readInputs(const std::filesystem::path& path, std::vector<tInput>& inputs)
{
    if (std::filesystem::is_directory(path))
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        // Directory order differs between machines; the runs must not.
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            readInputs(file, inputs);
        return;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        std::fprintf(stderr, "fuzz_replay: can't read %s\n", path.c_str());
        std::exit(2);
    }
    inputs.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// One random edit of the kinds that find faults in loaders: bytes changed, inserted,
// removed or repeated, digits and boundary numbers written in, a cut, a splice.
void mutate(tInput& input, const std::vector<tInput>& corpus, std::mt19937& random, size_t maxLength)
{
    // Gives 0 for a count of 0, which avoids a division by zero. Callers pass size() + 1 where the
    // end of the input is a valid place too.
    auto pick = [&](size_t count) { return count ? size_t(random() % count) : 0; };
    static const char* const numbers[] = {"0", "-1", "65535", "4294967295", "2147483648", "-2147483649",
                                          "1e38", "-1e38", "nan", "inf", "2e9", "1048576"};
    switch (random() % 8)
    {
    case 0:
        if (!input.empty())
            input[pick(input.size())] = uint8_t(random());
        break;
    case 1:
        input.insert(input.begin() + std::ptrdiff_t(pick(input.size() + 1)), uint8_t(random()));
        break;
    case 2:
        if (!input.empty())
        {
            // Removes 1 to 16 bytes, stopping at the end: with 10 bytes, at 8 and a pick of 5, the
            // end is min(10, 14) = 10 and two bytes go.
            const size_t at = pick(input.size());
            input.erase(input.begin() + std::ptrdiff_t(at),
                        input.begin() + std::ptrdiff_t(std::min(input.size(), at + 1 + pick(16))));
        }
        break;
    case 3:
        if (!input.empty())
        {
            const size_t at = pick(input.size()), length = std::min(input.size() - at, 1 + pick(64));
            // Copied out first, because a vector can't insert a range of its own elements.
            const tInput part(input.begin() + std::ptrdiff_t(at), input.begin() + std::ptrdiff_t(at + length));
            input.insert(input.begin() + std::ptrdiff_t(pick(input.size() + 1)), part.begin(), part.end());
        }
        break;
    case 4:
    {
        // A number over the digits at a random place.
        const char* number = numbers[pick(sizeof(numbers) / sizeof(numbers[0]))];
        // In "x=12.5" with at 2, end becomes 6 and "-1" gives "x=-1". With no digit, dot or minus
        // at that place nothing is erased and the number is just inserted.
        size_t at = pick(input.size() + 1);
        size_t end = at;
        while (end < input.size() && (std::isdigit(input[end]) || input[end] == '.' || input[end] == '-'))
            ++end;
        input.erase(input.begin() + std::ptrdiff_t(at), input.begin() + std::ptrdiff_t(end));
        input.insert(input.begin() + std::ptrdiff_t(at), number, number + std::strlen(number));
        break;
    }
    case 5:
        if (input.size() >= 2)
        {
            // A 16- or 32-bit boundary value in binary.
            const uint32_t values[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
            const uint32_t value = values[pick(8)];
            // An input of 3 bytes gets at most 3 of the value's bytes. The size check above and
            // the range of at keep the copy inside the input.
            const size_t width = std::min<size_t>(input.size(), random() % 2 ? 2 : 4);
            const size_t at = pick(input.size() - width + 1);
            std::memcpy(input.data() + at, &value, width);
        }
        break;
    case 6:
        // Any length from empty to unchanged may come out.
        input.resize(pick(input.size() + 1));
        break;
    default:
    {
        // Needs a corpus that isn't empty, which main ensures. The head of this input is joined to
        // the tail of another: "abcd" cut at 2 and "wxyz" from 3 give "abz".
        const tInput& other = corpus[pick(corpus.size())];
        const size_t cut = pick(input.size() + 1), from = pick(other.size() + 1);
        input.resize(cut);
        input.insert(input.end(), other.begin() + std::ptrdiff_t(from), other.end());
        break;
    }
    }
    // Applied after each edit, so growth doesn't build up over several edits. Corpus inputs
    // replayed unedited are not cut.
    if (input.size() > maxLength)
        input.resize(maxLength);
}

// Matches by prefix, the "=" included: "-runs=500" sets 500. Text that isn't a number gives 0.
// False leaves value as it was, so main can try the next option.
bool option(const char* argument, const char* name, unsigned long& value)
{
    const size_t length = std::strlen(name);
    if (std::strncmp(argument, name, length) != 0)
        return false;
    value = std::strtoul(argument + length, nullptr, 10);
    return true;
}
}

bool registerFuzzTarget(const char* name, fFuzzTarget target)
{
    targets()[name] = target;
    return true;
}

int main(int argc, char** argv)
{
    if (argc < 2 || !targets().count(argv[1]))
    {
        std::fprintf(stderr, "usage: fuzz_replay HARNESS [-runs=N] [-seed=S] [-max_len=L] PATH...\nharnesses:");
        for (const auto& target : targets())
            std::fprintf(stderr, " %s", target.first.c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    const fFuzzTarget target = targets()[argv[1]];
    unsigned long runs = 0, seed = 1, maxLength = 65536;
    std::vector<tInput> corpus;
    // Options and paths may come in any order; what matches no option is read as a path.
    for (int i = 2; i < argc; ++i)
        if (!option(argv[i], "-runs=", runs) && !option(argv[i], "-seed=", seed) &&
            !option(argv[i], "-max_len=", maxLength))
            readInputs(argv[i], corpus);
    // One empty input lets the edits start from nothing and keeps the modulo by the corpus size
    // below valid.
    if (corpus.empty())
        corpus.emplace_back();
    // Must come before the first input runs, or a failure there would leave no file behind.
    onSanitizerDeath(writeCurrentInput);

    // The corpus runs first, unedited and in order; with the default of 0 runs nothing follows it.
    for (const tInput& input : corpus)
    {
        g_current = &input;
        target(input.data(), input.size());
    }
    // All the choices below draw from this one generator, so the same build, seed and corpus
    // repeat the same edits.
    std::mt19937 random{unsigned(seed)};
    tInput input;
    for (unsigned long run = 0; run < runs; ++run)
    {
        // Each run starts from a fresh copy of a corpus input and gets 1 to 4 edits; edits don't
        // carry over to the next run.
        input = corpus[random() % corpus.size()];
        for (unsigned edits = 1 + random() % 4; edits > 0; --edits)
            mutate(input, corpus, random, maxLength);
        g_current = &input;
        target(input.data(), input.size());
    }
    // A failure reported while the process exits belongs to no input.
    g_current = nullptr;
    std::printf("%s: %zu inputs replayed, %lu edited inputs run\n", argv[1], corpus.size(), runs);
    return 0;
}
