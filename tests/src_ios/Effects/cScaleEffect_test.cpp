/*
 * Checks the single pulse that swells a text line's multiplier and brings it back to its base. The
 * effect is both a child of the line and the one that scales it, so the tests read the result from
 * the line. Its clock starts on the first frame in which the line is opaque.
 */
#include "Effects/cScaleEffect.h"
#include "support/cUiFrames.h"
#include "support/xmlText.h"
#include "ui/views/widgets/cTextLine.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

class ScaleEffect : public ::testing::Test
{
protected:
    ScaleEffect() : m_line(nullptr)
    {
        m_line.setMultiplier(0.5f);
        m_line.show();
        m_line.enable();
        m_effect = new cScaleEffect(&m_line, &m_line);
    }
    void load(const std::string& attributes)
    {
        auto xml = xmlDocument("<TimeScaleEffect Visible='true' Enable='true' " + attributes + "/>");
        m_effect->loadXML(xml.get());
        EXPECT_FALSE(m_effect->isVisible());
    }

    cUiFrames m_ui;
    cTextLine m_line;
    cScaleEffect* m_effect;
};

TEST_F(ScaleEffect, SwellsOnceToItsPeakAtHalfThePeriodAndReturnsToTheBase)
{
    load("amp='0.5' flash_period='1'");
    m_effect->start();
    m_ui.frame(0.125f);
    EXPECT_FLOAT_EQ(m_line.getMultiplier(), 0.5f) << "the first frame shows the base";
    // That frame stood at time 0, so four more make 0.5 s, the peak. The amp is a share of the
    // base: 0.5 * (1 + 0.5) = 0.75.
    m_ui.frames(4, 0.125f);
    EXPECT_FLOAT_EQ(m_line.getMultiplier(), 0.75f);
    m_effect->start();  // changes nothing
    m_ui.frames(3, 0.125f);
    EXPECT_TRUE(m_effect->isRunning());
    EXPECT_LT(m_line.getMultiplier(), 0.75f);
    m_ui.frame(0.125f);
    EXPECT_FALSE(m_effect->isRunning());
    EXPECT_FALSE(m_effect->isVisible());
    EXPECT_FLOAT_EQ(m_line.getMultiplier(), 0.5f);
}

TEST_F(ScaleEffect, WaitsWhileItsTextIsFadingIn)
{
    load("amp='1' flash_period='0.5'");
    m_line.setAlpha(0.5f);
    m_effect->start();
    // These 1.25 s would hold two whole pulses if the time counted while the line is half
    // transparent.
    m_ui.frames(10, 0.125f);
    EXPECT_TRUE(m_effect->isRunning());
    EXPECT_FLOAT_EQ(m_line.getMultiplier(), 0.5f);
    m_line.setAlpha(1);
    m_ui.frames(3, 0.125f);
    EXPECT_FLOAT_EQ(m_line.getMultiplier(), 1) << "at its peak after a quarter second of opaque time";
}

TEST_F(ScaleEffect, APulseOfNoPeriodStopsOnItsFirstFrameAtTheBase)
{
    load("amp='1' flash_period='0'");
    m_line.setMultiplier(0.8f);
    // The multiplier is changed before init(), and the pulse then ends at this 0.8 instead of the
    // fixture's 0.5.
    m_effect->init();
    m_effect->start();
    m_ui.frame(0.125f);
    EXPECT_FALSE(m_effect->isRunning());
    EXPECT_FLOAT_EQ(m_line.getMultiplier(), 0.8f);
}
}
