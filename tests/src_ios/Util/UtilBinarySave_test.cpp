/*
 * Tests the path, presence check and deletion of the current profile's level save. The cases write
 * the save files themselves under the fixture's folder and look at the disk directly, so a wrong
 * path shows up as a file not found.
 */
#include "Util/Util.h"
#include "ruk/src/core/cProfileFixture.h"

using namespace ruk;

namespace
{
typedef cProfileFixture BinarySave;

// Hands back the thrown String, or an empty one if nothing was thrown, which then fails the
// searches made in it.
std::string traceOf(void (*call)())
{
    try
    {
        call();
    }
    catch (const String& trace)
    {
        return trace;
    }
    return "";
}

TEST_F(BinarySave, IsNamedAfterTheProfileInsideTheProfilesFolder)
{
    // The writable folder keeps its case and gets forward slashes.
    std::filesystem::create_directories(m_dir.path() + "Mixed/Case");
    m_engine.mWritableDir = m_dir.path() + "Mixed\\Case";
    open("Anna");
    open("Bob");
    const std::string name = m_dir.path() + "Mixed/Case/profiles/00000002.save";
    EXPECT_EQ(getBinarySaveName(), name);

    EXPECT_FALSE(hasBinarySave());
    std::ofstream(name) << "level";
    EXPECT_TRUE(hasBinarySave());
    deleteBinarySave();
    EXPECT_FALSE(std::filesystem::exists(name));
    deleteBinarySave();
    EXPECT_FALSE(hasBinarySave());
}

TEST_F(BinarySave, DeletingAProfileTakesItsSaveAlong)
{
    open("Anna");
    std::ofstream(getBinarySaveName()) << "level";
    // Taken while Anna is still open, since getBinarySaveName throws without a current profile.
    const std::string name = getBinarySaveName();
    cProfile* anna = cProfile::getSingletonPtr();
    anna->deleteProfile(anna->m_name);
    EXPECT_FALSE(std::filesystem::exists(name));
}

TEST_F(BinarySave, WithoutAProfileThereIsNone)
{
    // The unary plus turns each lambda into a function pointer, giving the list one element type.
    for (auto call : {+[] { getBinarySaveName(); }, +[] { hasBinarySave(); }, +[] { deleteBinarySave(); }})
    {
        const std::string trace = traceOf(call);
        EXPECT_NE(trace.find("There is no current profile and so no level save"), std::string::npos) << trace;
        EXPECT_NE(trace.find("ruk::String getBinarySaveName()"), std::string::npos) << trace;
    }
}
}
