/*
 * Checks how the visual state of a control is read from layout attributes, which defaults replace
 * absent or refused values, and how the state is copied. Layout tests build a small XML element,
 * load it through cState::loadXML and read the getters; refused values are also looked up in the
 * captured log.
 */
#include "support/cLogCapture.h"
#include "ui/views/core/cControl.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

class StateLayout : public ::testing::Test
{
protected:
    void load(const std::string& attributes)
    {
        m_xml = xmlDocument("<Control " + attributes + "/>", "screens/test.xml");
        // The qualified call runs cState's own loading and no override of a derived class, so the
        // element needs just the state's attributes.
        m_control.cState::loadXML(m_xml.get());
    }
    cLogCapture m_log;
    std::unique_ptr<cXml> m_xml;
    cControl m_control{nullptr};
};

TEST_F(StateLayout, FramesCountIsLimitedToTheSheet)
{
    // The sheet holds columns times rows: 10 frames are cut to 3 * 3 = 9, while 4 fit and stay.
    // Without FramesCount the result is 1, even though a 4 by 2 sheet has room for 8.
    struct sCase
    {
        const char* attributes;
        UInt frames;
    } cases[] = {
        {"FramesCount='10' AnimColumns='3' AnimRows='3'", 9},
        {"FramesCount='4' AnimColumns='3' AnimRows='3'", 4},
        {"AnimColumns='4' AnimRows='2'", 1},
    };
    for (const sCase& c : cases)
    {
        cControl control(nullptr);
        auto xml = xmlDocument(String("<C ") + c.attributes + "/>");
        control.cState::loadXML(xml.get());
        EXPECT_EQ(control.getFramesCount(), c.frames) << c.attributes;
    }
}

TEST_F(StateLayout, TextureRectIsXYWidthHeight)
{
    load("TextureRect='0 0 64 32'");
    EXPECT_EQ(m_control.getTextureRect(), cRect(0, 0, 64, 32));
    // A rectangle at the origin cannot tell a size from a far corner, but this one can: the far
    // corner is 8 + 16 = 24 and 4 + 16 = 20.
    load("TextureRect='8 4 16 16'");
    EXPECT_EQ(m_control.getTextureRect(), cRect(Vector2(8, 4), Vector2(24, 20)));
}

TEST_F(StateLayout, AbsentStretchAndOffsetsResetThem)
{
    // A single offset component other than zero is enough to make the control sliced.
    load("StretchMethod='3' LUOffset='0 0' RDOffset='0 8'");
    EXPECT_EQ(m_control.getStretchMethod(), 3);
    EXPECT_TRUE(m_control.isSliced());
    // Loads into the same control again: absent attributes write their defaults and do not keep
    // the values of the first load.
    load("");
    EXPECT_EQ(m_control.getStretchMethod(), 1);
    EXPECT_EQ(m_control.getLUOffset(), Vector2(0, 0));
    EXPECT_EQ(m_control.getRDOffset(), Vector2(0, 0));
    EXPECT_FALSE(m_control.isSliced());
}

// Counts and lengths that leave no frame to show are refused with an error naming the
// file and the attribute; the state keeps a drawable value.
TEST_F(StateLayout, ZeroSheetValuesAreRefusedNamingFileAndAttribute)
{
    struct sCase
    {
        const char* attribute;
        const char* value;
    } cases[] = {{"AnimColumns", "0"}, {"AnimRows", "0"}, {"FramesCount", "0"}, {"AnimLength", "0"},
                 {"AnimLength", "-2"}};
    for (const sCase& c : cases)
    {
        // Emptied for each case, so that the message of an earlier case cannot satisfy this one;
        // AnimLength comes twice.
        m_log.clear();
        cControl control(nullptr);
        auto xml = xmlDocument(String("<C ") + c.attribute + "='" + c.value + "'/>", "screens/broken.xml");
        control.cState::loadXML(xml.get());
        EXPECT_TRUE(m_log.contains(String("Error: Layout 'screens/broken.xml': attribute \"") + c.attribute + "\""))
            << c.attribute << "=" << c.value;
        EXPECT_EQ(control.getAnimColumns(), 1u);
        EXPECT_EQ(control.getAnimRows(), 1u);
        EXPECT_EQ(control.getFramesCount(), 1u);
        EXPECT_EQ(control.getAnimLength(), 1.0f);
        control.setAnimPosition(0.5f);
        EXPECT_EQ(control.getCurrentFrame(), 0u);
        // The result is not checked; the call only has to get through with the values that were
        // kept.
        control.getSprite();
    }
}

TEST(State, AssignStateCopiesTheLookAndMarksChanged)
{
    cControl source(nullptr), target(nullptr);
    source.setTextureRect(cRect(1, 2, 3, 4));
    source.setAnimColumns(4);
    source.setAnimRows(2);
    source.setFramesCount(7);
    source.setAnimLength(2);
    source.setAnimLoop(false);
    source.setLUOffset(Vector2(5, 5));
    // Building the sprite clears the changed mark, so the true expected below must come from
    // assignState().
    target.getSprite();
    EXPECT_FALSE(target.isChanged());
    EXPECT_TRUE(target != source);
    target.assignState(source);
    EXPECT_TRUE(target.isChanged());
    EXPECT_FALSE(target != source);
    // Follows from the copied offset (5, 5), as target was given no offset of its own.
    EXPECT_TRUE(target.isSliced());
    EXPECT_EQ(target.getFramesCount(), 7u);
}
}
