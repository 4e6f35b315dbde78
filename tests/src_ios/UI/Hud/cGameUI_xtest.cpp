/*
 * Runs the HUD factory in a real engine window and judges its effects mainly by what they draw.
 * The fixture sets up the config, a view as the HUD and the factory, and lets two frames pass; the
 * drawing test then shows an effect, renders, and takes screenshots before and after a change. Two
 * pictures are compared in a square around the effect, which must differ, and in a square far from
 * it, which must not. The other tests look at the textures that the widgets and prototypes hold.
 */
#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cIconProgress.h"
#include "UI/Hud/cMeltingText.h"
#include "UI/Hud/cUnitProgress.h"
#include "Effects/cSpriteAnimEffect.h"
#include "Config/cGameConfig.h"
#include "core/cEngine.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include "support/xmlText.h"
#include "ui/utils/cUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>

// The shipped HUD effects in a 1024 x 768 window, where one virtual-screen unit is one
// pixel: the factory loads its layout with every picture, and its copies draw.
namespace
{
using namespace ruk;

// Far enough apart that the squares compared around them, with half sizes of 24 and 40, do not
// overlap.
const Vector2 RING(300, 300);
const Vector2 RISE(700, 500);

class HudEffects : public ::testing::Test
{
protected:
    HudEffects() : m_config(new cGameConfig()), m_hud(new cPicture(nullptr))
    {
        m_hud->show();
        m_hud->enable();
        m_factory = new cGameUI();
        m_factory->setLevelUI(m_hud);
        m_engine.app().frames(2);
        // Drops what start-up and loading wrote, so that problems() speaks only of what comes
        // after.
        m_log.clear();
    }
    ~HudEffects() override
    {
        // The discarded HUD is given two frames to go before the factory and the config are
        // deleted. m_factory may be null here, after a test that deleted it.
        cScavenger::discard(m_hud);
        m_engine.app().frames(2);
        delete m_factory;
        delete m_config;
    }

    cScreenshot shot() { return cScreenshot(m_engine.app().engine()->mWindow); }
    // The number of pixels that differ between two pictures in the square of that half size.
    static int changed(const cScreenshot& a, const cScreenshot& b, const Vector2& centre, int half)
    {
        // The far edge is left out, so a half size of 24 compares 48 * 48 = 2304 pixels. Nothing
        // is clipped, so the centre must lie at least that far inside the picture.
        int count = 0;
        for (int y = int(centre.y) - half; y < int(centre.y) + half; ++y)
            for (int x = int(centre.x) - half; x < int(centre.x) + half; ++x)
            {
                const cScreenshot::sPixel p = a.at(x, y), q = b.at(x, y);
                // The three channel differences are added up: 10 in each gives 30 and does not
                // count, 11 in each gives 33 and does.
                if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30)
                    ++count;
            }
        return count;
    }

    cLogCapture m_log;
    cUiTestEngine m_engine{"common"};
    cGameConfig* m_config;
    cPicture* m_hud;
    cGameUI* m_factory;
};

TEST_F(HudEffects, AnActionProgressFillsItsRingAndTheFlyingTextsRise)
{
    iActionProgress* progress = m_factory->createActionProgress(0);
    auto* widget = dynamic_cast<cIconProgress*>(progress);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->getIcon()->getTextureName(), "textures/hud/action_build.png");
    progress->setPosition(RING);
    progress->setRoundProgress(true);
    progress->show();
    progress->showIcon(true);
    widget->showText(false);

    std::vector<cScreenshot> ring;
    for (Float value : {0.0f, 0.5f, 1.0f})
    {
        progress->setCurrent(value);
        m_engine.app().frames(2);
        ring.emplace_back(shot());
        ASSERT_TRUE(ring.back().ok());
    }
    EXPECT_GT(changed(ring[0], ring[1], RING, 24), 100) << "half the ring filled";
    EXPECT_GT(changed(ring[1], ring[2], RING, 24), 100) << "the whole ring filled";
    EXPECT_EQ(changed(ring[0], ring[1], Vector2(100, 100), 24), 0) << "nothing else moved";

    // Only the middle change is not 0, so a single text starts, right at RISE. The rent text
    // starts 200 units to the left, where its square, x from 460 to 540, stays clear of the
    // other's, 660 to 740.
    m_factory->startFlyParamsEffect(RISE, 0, 5, 0);
    m_factory->showFlyRentText(RISE - Vector2(200, 0), RISE - Vector2(200, 0), "+25");
    m_engine.app().frames(3);
    const cScreenshot early = shot();
    // The condition never holds, so the run ends at its limit of 0.6 and the texts have had that
    // long to move.
    m_engine.app().runUntil([] { return false; }, 0.6);
    const cScreenshot late = shot();
    ASSERT_TRUE(early.ok() && late.ok());
    EXPECT_GT(changed(early, late, RISE, 40), 50) << "the people's text rose";
    EXPECT_GT(changed(early, late, RISE - Vector2(200, 0), 40), 20) << "the rent text rose";
    EXPECT_EQ(changed(early, late, Vector2(100, 600), 40), 0) << "nothing else moved";
    progress->discard();
    EXPECT_EQ(m_log.problems(), "");
}

TEST_F(HudEffects, ACopyKeepsItsIconsWhenItsPrototypeIsGone)
{
    iActionProgress* progress = m_factory->createActionProgress(-1);
    auto* widget = dynamic_cast<cIconProgress*>(progress);
    ASSERT_NE(widget, nullptr);
    // The copy must hold its own icon table: id 11 is looked up after the prototype has been
    // deleted.
    delete m_factory;
    m_factory = nullptr;
    widget->setIcon(11);
    EXPECT_EQ(widget->getIcon()->getTextureName(), "textures/hud/action_rent.png");
    progress->discard();
}

TEST_F(HudEffects, AnIconTableTakesOnlyTheIdsItHolds)
{
    cIconProgress* progress = new cIconProgress(m_hud);
    // The order of the entries gives the ids, so A, B and C become 0, 1 and 2.
    auto xml = xmlDocument("<P Visible='true' Size='40 6'><Icon Visible='true' Size='24 24'/><Icons>"
                           "<A path='textures/hud/action_build.png'/><B path='textures/hud/action_destroy.png'/>"
                           "<C path='textures/hud/action_repair.png'/></Icons></P>");
    progress->loadXML(xml.get());
    const char* const expected[] = {"textures/hud/action_build.png", "textures/hud/action_destroy.png",
                                    "textures/hud/action_repair.png"};
    for (Int id = 0; id < 3; ++id)
    {
        progress->setIcon(id);
        EXPECT_EQ(progress->getIcon()->getTextureName(), expected[id]);
    }
    // 3 is one past the last id and -1 lies below the first; either leaves the icon that was set
    // last, that of id 2.
    for (Int id : {3, -1})
    {
        progress->setIcon(id);
        EXPECT_EQ(progress->getIcon()->getTextureName(), expected[2]) << id;
    }
}

// Every prototype of the shipped layout has its pictures and fonts.
TEST_F(HudEffects, TheShippedLayoutLoadsEveryPicture)
{
    for (cControl* proto : std::initializer_list<cControl*>{
             m_factory->m_fly_rent, m_factory->m_consumption_bar, m_factory->m_eco_supply_bar, m_factory->m_dust,
             m_factory->m_left_tile, m_factory->m_top_tile, m_factory->m_right_tile, m_factory->m_bottom_tile,
             m_factory->m_action_progress, m_factory->m_action_progress->getRoundProgress(),
             m_factory->m_action_progress->getSubstrate(), m_factory->m_fireworks})
        EXPECT_TRUE(proto->getTexture()) << proto->getDebugString();
    EXPECT_EQ(m_factory->m_action_progress->getRoundProgress()->getFramesCount(), 8u);
    EXPECT_FALSE(m_factory->m_rent_icon.empty());
    EXPECT_TRUE(m_factory->m_fly_rent_text->getTexture()) << "its font";
    EXPECT_EQ(m_log.problems(), "");
}
}
