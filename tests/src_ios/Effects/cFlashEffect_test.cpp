/*
 * Checks the blinking of a picture by a flash cloned from a loaded prototype. The flash drives its
 * own alpha and that of the linked picture, which hands it on to its child, so the three are
 * compared together. A flash ends by its count of cycles or by stop(), and either way leaves the
 * picture opaque and itself hidden.
 */
#include "Effects/cFlashEffect.h"
#include "support/cUiFrames.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>

namespace
{
using namespace ruk;

// A loaded prototype and a clone of it linked to a shown picture with a child.
class FlashEffect : public ::testing::Test
{
protected:
    FlashEffect() : m_linked(nullptr)
    {
        m_child = new cPicture(&m_linked);
        m_linked.show();
    }
    // The flash is deleted before the members are destroyed, while the picture it is linked to
    // still exists.
    ~FlashEffect() override { delete m_flash; }

    void load(const std::string& attributes, const std::string& enable = "true")
    {
        // The prototype is gone when this method returns, so the clone has to work without it.
        cFlashEffect proto(nullptr);
        auto xml = xmlDocument("<Flash Visible='true' Enable='" + enable + "' " + attributes + "/>");
        proto.loadXML(xml.get());
        EXPECT_FALSE(proto.isVisible());
        m_flash = new cFlashEffect(proto, &m_linked);
    }
    void expectAlpha(Float alpha)
    {
        EXPECT_FLOAT_EQ(m_flash->getAlpha(), alpha);
        EXPECT_FLOAT_EQ(m_linked.getAlpha(), alpha);
        EXPECT_FLOAT_EQ(m_child->getAlpha(), alpha);
    }

    cUiFrames m_ui;
    cPicture m_linked;
    cPicture* m_child;
    cFlashEffect* m_flash = nullptr;
};

TEST_F(FlashEffect, TwoHalfWavesOfHalfASecondEndAfterOneSecondOpaqueAndHidden)
{
    load("flash_period='0.5' cycles='2' min_alpha='0.2'");
    m_flash->start();
    EXPECT_TRUE(m_flash->isVisible());
    expectAlpha(0.2f);
    // A cycle is half a wave of flash_period: after 0.25 of 0.5 s the alpha is midway, 0.2 + 0.8 /
    // 2 = 0.6.
    m_ui.frames(2, 0.125f);
    expectAlpha(0.6f);
    m_ui.frames(2, 0.125f);
    expectAlpha(1);
    m_flash->start();  // changes nothing
    m_ui.frames(2, 0.125f);
    expectAlpha(0.6f);
    EXPECT_TRUE(m_flash->isFlashing());
    m_ui.frames(2, 0.125f);
    // A wave begun anew by the second start() would also have stood at 0.6 two frames ago; that
    // the flash is over now shows it was not.
    EXPECT_FALSE(m_flash->isFlashing());
    EXPECT_FALSE(m_flash->isVisible());
    expectAlpha(1);
}

// The shipped build hint's flash is laid out disabled, as the UI's pass would skip it.
TEST_F(FlashEffect, AFlashLaidOutDisabledFlashesAllTheSameUntilStopped)
{
    load("flash_period='0.5' cycles='-1' min_alpha='0.2'", "false");
    m_flash->start();
    m_ui.frames(2, 0.125f);
    expectAlpha(0.6f);
    m_flash->stop();
    m_ui.frames(2, 0.125f);
    expectAlpha(1);
    EXPECT_FALSE(m_flash->isEnabled());
}

TEST_F(FlashEffect, MinusOneFlashesUntilStoppedAndNoBoundsMeanZeroToOne)
{
    // A max_alpha of 0 counts as not given and becomes 1, so half of the 0.25 s gives 0.5.
    load("flash_period='0.25' cycles='-1' max_alpha='0'");
    m_flash->start();
    expectAlpha(0);
    m_ui.frame(0.125f);
    expectAlpha(0.5f);
    m_ui.frames(80, 0.125f);
    EXPECT_TRUE(m_flash->isFlashing());
    m_flash->stop();
    EXPECT_FALSE(m_flash->isVisible());
    expectAlpha(1);
}

TEST_F(FlashEffect, NoCyclesOrNoPeriodStopOnTheFirstFrame)
{
    for (const char* attributes : {"flash_period='0.5' cycles='0'", "flash_period='0' cycles='3'",
                                   "flash_period='-1' cycles='-1'"})
    {
        // load() overwrites the pointer, so the flash of the round before is deleted first; in the
        // first round it is null.
        delete m_flash;
        load(attributes);
        m_flash->start();
        m_ui.frame(0.125f);
        EXPECT_FALSE(m_flash->isFlashing()) << attributes;
        EXPECT_FALSE(m_flash->isVisible());
        expectAlpha(1);
    }
}
}
