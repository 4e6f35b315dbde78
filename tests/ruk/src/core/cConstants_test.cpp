/*
 * Feeds small XML texts to the constants table and checks what typed reads give back. All tests
 * but the missing-file one go through load(), which writes the text, indexes the folder and parses
 * it. A read returns whether the property was found and fills the caller's variable, which holds
 * the default beforehand, so a variable that keeps its value shows a constant that was missing or
 * empty.
 */
#include "core/cConstants.h"
#include "core/cEngine.h"
#include "support/cLogCapture.h"
#include "support/cResourceTestRoot.h"
#include <gtest/gtest.h>

using namespace ruk;

namespace
{
class Constants : public ::testing::Test
{
protected:
    cConstants& load(const std::string& text)
    {
        m_data.write("common/constants.xml", text);
        m_data.index();
        m_constants.load("common/constants.xml");
        return m_constants;
    }

    // Members are destroyed in reverse order, so the constants go first, while the log capture and
    // the files still stand.
    cResourceTestRoot m_data;
    cLogCapture m_log;
    cConstants m_constants;
};

TEST_F(Constants, SectionsFromTheRootsChildrenWhateverTheRootsName)
{
    cConstants& constants =
        load("<anything><graph vsync_interval='2' size='800 600'/><game window_title='Plumvale &amp; Co'/></anything>");
    UInt interval = 1;
    EXPECT_TRUE(constants.getPropertyT("graph", "vsync_interval", interval));
    EXPECT_EQ(interval, 2u);
    Vector2 size;
    EXPECT_TRUE(constants.getPropertyT("graph", "size", size));
    EXPECT_EQ(size, Vector2(800, 600));
    UTFString title;
    EXPECT_TRUE(constants.getPropertyT("game", "window_title", title));
    EXPECT_EQ(title.asUTF8(), "Plumvale & Co");
    EXPECT_TRUE(iConstants::getSingletonPtr() == &constants);
}

TEST_F(Constants, KeysAreComparedByteWiseAndEmptyValuesKeepDefaults)
{
    // The capitals in Vsync_Interval make it another key, so that read fails and 1 stays. An empty
    // flag is found but leaves the Bool alone, while an empty text is a value and replaces
    // "default".
    cConstants& constants = load("<c><graph Vsync_Interval='3' flag='' title=''/></c>");
    UInt interval = 1;
    EXPECT_FALSE(constants.getPropertyT("graph", "vsync_interval", interval));
    EXPECT_EQ(interval, 1u);
    Bool flag = true;
    EXPECT_TRUE(constants.getPropertyT("graph", "flag", flag));
    EXPECT_TRUE(flag);
    UTFString title(String("default"));
    EXPECT_TRUE(constants.getPropertyT("graph", "title", title));
    EXPECT_TRUE(title.empty());
}

TEST_F(Constants, SameSectionTwiceMergesLaterWins)
{
    // Only the first section has a, so it stays 1; b is 1 and then 2, and the later one counts.
    cConstants& constants = load("<c><s a='1' b='1'/><s b='2'/></c>");
    Int a = 0, b = 0;
    EXPECT_TRUE(constants.getPropertyT("s", "a", a));
    EXPECT_TRUE(constants.getPropertyT("s", "b", b));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(Constants, StartUpReadLogsMissingPropertiesOnce)
{
    load("<c><graph color_depth='16'/></c>");
    UInt depth = 32, mipMaps = 0;
    cEngine::readConstant("graph", "color_depth", depth);
    // This one is absent from the file: 0 stays and one line is logged. The count of 1 also shows
    // that color_depth, which was found, logs nothing.
    cEngine::readConstant("graph", "default_mip_maps", mipMaps);
    EXPECT_EQ(depth, 16u);
    EXPECT_EQ(mipMaps, 0u);
    EXPECT_EQ(m_log.count("Can't get property"), 1u);
    EXPECT_TRUE(m_log.contains("Can't get property 'default_mip_maps' from section 'graph' set it to default"));
}

TEST_F(Constants, DamagedFileIsReportedAndEveryConstantKeepsItsDefault)
{
    // The graph element is never closed, so even its readable color_depth is not taken over.
    cConstants& constants = load("<c><graph color_depth='16'></c>");
    UInt depth = 32;
    EXPECT_FALSE(constants.getPropertyT("graph", "color_depth", depth));
    EXPECT_EQ(depth, 32u);
    EXPECT_TRUE(m_log.contains("Error: Error while parsing 'common/constants.xml' xml: "));
    EXPECT_TRUE(m_log.contains("Error: the constants file 'common/constants.xml' is damaged"));
}

TEST_F(Constants, MissingFileFailsWithTheTrace)
{
    m_data.index();
    try
    {
        m_constants.load("common/none.xml");
        FAIL() << "loaded without a file";
    }
    catch (const String& trace)
    {
        EXPECT_NE(trace.find("void cConstants::load(const String &_filename)"), String::npos) << trace;
    }
}
}
