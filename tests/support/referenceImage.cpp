/*
 * Runs two shell commands, one to grab the window and one to compare the picture, and judges each
 * by its exit status. The script's output goes to a file in the temporary folder, which becomes
 * the answer on a mismatch.
 */
#include "support/referenceImage.h"
#include "support/cTempDir.h"
#include <cstdlib>
#include <fstream>
#include <iterator>

std::string differenceFromReference(unsigned long windowId, const std::string& name)
{
    cTempDir folder;
    const std::string shot = folder.file(name + ".png");
    const std::string grab = "import -window " + std::to_string(windowId) + " " + shot + " 2>/dev/null";
    if (std::system(grab.c_str()) != 0)
        return "no screenshot of window " + std::to_string(windowId);
    const std::string messages = folder.file("messages.txt");
    const std::string compare = "bash " RUK_TEST_SOURCE_DIR "/tests/system/lib/match-reference.sh " + shot + " " +
                                name + " " RUK_TEST_BUILD_DIR "/reference_failures > " + messages + " 2>&1";
    const bool matches = std::system(compare.c_str()) == 0;
    std::ifstream stream(messages);
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // An empty answer means a match, so a comparison that fails without a message gets a text of
    // its own.
    return matches ? std::string() : (text.empty() ? "the comparison failed" : text);
}
