/*
 * Tests the rent coin that flies from a unit to the counter, the fireworks, and the flicker with
 * which a unit loses power. A rent status icon that is released over, or set on a selected unit,
 * starts the coin; frames() then moves it, and its landing raises m_game.rentEffects. A frame is
 * an eighth of a second, and flight and flicker take one second unless a test changes the config
 * before starting them.
 */
#include "../cScriptedDraws.h"
#include "Controllers/RentActionItem.h"
#include "Effects/cSpriteAnimEffect.h"
#include "cUnitViewOverlaysFixture.h"
#include "ui/views/core/cPicture.h"

using namespace ruk;

namespace
{
// Installs itself as the unit panel for as long as it lives and keeps the units it was told to
// recolour, in order. The destructor installs null, so that a later test does not reach a panel
// that is gone.
class RecordingPanel : public iUnitPanel
{
public:
    RecordingPanel() { install(this); }
    ~RecordingPanel() override { install(nullptr); }
    void updateUnitColor(cUnitPtr unit) override { recoloured.push_back(unit); }
    std::vector<cUnitPtr> recoloured;
};

class UnitViewRentPower : public cUnitViewOverlaysFixture
{
protected:
    // Call it once a flight has started, since it reads the position through m_flyRent.
    Vector2 coinAt(const cUnitPtr& unit) const { return unit->m_flyRent->getPosition(); }
};

TEST_F(UnitViewRentPower, TheRentIconCollectsTheRentWhenReleasedOver)
{
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    ActionItemPtr cycle(new RentActionItem(unit));
    unit->setRentStatusIcon(cycle);
    EXPECT_EQ(unit->getStatus(), STATUS_RENT);
    EXPECT_EQ(unit->getRentAction(), cycle);
    ASSERT_TRUE(unit->m_statusIcon);
    ASSERT_EQ(unit->m_statusIcon->getOnRelease(), &cUnitView::onRentStatusHovered_s);
    EXPECT_FALSE(unit->m_flyRentActive);

    // The handler is called by hand with the icon as its argument, as a release would call it. It
    // also takes itself off the icon, so a second release has nothing left to collect with.
    unit->m_statusIcon->getOnRelease()(unit->m_statusIcon);
    EXPECT_EQ(unit->getStatus(), STATUS_NONE);
    EXPECT_FALSE(unit->m_statusIcon->isVisible());
    EXPECT_EQ(unit->m_statusIcon->getOnRelease(), nullptr);
    EXPECT_TRUE(unit->m_flyRentActive) << "the coin is on its way";
}

TEST_F(UnitViewRentPower, RentReadyUnderThePointerIsCollectedAtOnce)
{
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    // Selection has to come before the icon: it is what makes setRentStatusIcon collect within the
    // call, so that STATUS_RENT is already gone when it returns.
    unit->setSelected(true);
    ActionItemPtr cycle(new RentActionItem(unit));
    unit->setRentStatusIcon(cycle);
    EXPECT_EQ(unit->getStatus(), STATUS_NONE);
    EXPECT_TRUE(unit->m_flyRentActive);
    // The coin starts where the status icon would have stood.
    EXPECT_EQ(unit->m_flyRent->getPosition(), unit->getPosition() + unit->m_statusOffset);
}

TEST_F(UnitViewRentPower, FireworksStartOverTheUnitAboveItsState)
{
    config().units_pyro_deep_offset = 0.5f;
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    unit->setDeep(2);
    unit->startSpriteEffect();
    cSpriteAnimEffect* fireworks = nullptr;
    // The effect is searched for by type among the children of the HUD. The depth checked below is
    // the unit's 2 plus the configured 0.5.
    for (cView* child : m_hud->getChildren())
        if (auto* effect = dynamic_cast<cSpriteAnimEffect*>(child))
            fireworks = effect;
    ASSERT_TRUE(fireworks);
    EXPECT_TRUE(fireworks->isVisible());
    EXPECT_TRUE(fireworks->isStarted());
    EXPECT_FLOAT_EQ(fireworks->getDeep(), 2.5f);
    EXPECT_EQ(fireworks->getPosition(), unit->getPosition());
}

// With t as the share of the flight time spent, x is 100 + 400 t and y is 300 - 250 t * t, so t =
// 0.5 gives 300 and 237.5. Frame 8 brings the coin to its target; the landing is counted in frame
// 9.
TEST_F(UnitViewRentPower, TheCoinFliesAParabolaAndLandsWithinOneFrameOfItsTime)
{
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    m_game.flyRentDst = Vector2(500, 50);
    unit->startFlyRentEffect(Vector2(100, 300));
    ASSERT_TRUE(unit->m_flyRent);
    EXPECT_EQ(unit->m_flyRent->getParent(), m_hud);
    EXPECT_TRUE(unit->m_flyRent->isVisible());
    EXPECT_EQ(coinAt(unit), Vector2(100, 300));
    frames(4);
    // Half way: steady across, from rest downwards.
    EXPECT_FLOAT_EQ(coinAt(unit).x, 300);
    EXPECT_FLOAT_EQ(coinAt(unit).y, 300 - 62.5f);
    frames(4);
    EXPECT_EQ(coinAt(unit), Vector2(500, 50));
    EXPECT_EQ(m_game.rentEffects, 0);
    frames(1);
    EXPECT_EQ(m_game.rentEffects, 1);
    EXPECT_FALSE(unit->m_flyRent->isVisible());
    frames(4);
    EXPECT_EQ(m_game.rentEffects, 1) << "the effect starts once";
}

// Start and target share y = 200, so height cannot tell when the flight is over; the way across
// has to.
TEST_F(UnitViewRentPower, ALevelFlightStopsWhenTheCoinArrivesAcross)
{
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    m_game.flyRentDst = Vector2(400, 200);
    unit->startFlyRentEffect(Vector2(0, 200));
    frames(4);
    EXPECT_EQ(coinAt(unit), Vector2(200, 200));
    frames(5);
    EXPECT_EQ(m_game.rentEffects, 1);
}

TEST_F(UnitViewRentPower, AStraightDropLandsEvenWhenTheCounterMovesAside)
{
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    m_game.flyRentDst = Vector2(100, 50);
    unit->startFlyRentEffect(Vector2(100, 300));
    // The coin started with no way to go across, as both x were 100. Moving the target to 130 in
    // mid-flight must not keep the landing from being noticed.
    m_game.flyRentDst = Vector2(130, 50);
    frames(12);
    EXPECT_EQ(m_game.rentEffects, 1);
    EXPECT_FALSE(unit->m_flyRentActive);
}

TEST_F(UnitViewRentPower, ANewStartRestartsTheSameCoin)
{
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    m_game.flyRentDst = Vector2(500, 50);
    unit->startFlyRentEffect(Vector2(100, 300));
    cPicture* coin = unit->m_flyRent;
    frames(3);
    // The first flight is cut off after 3 of its 8 frames. Its landing must not be counted later,
    // which is why 9 more frames give a count of one and not two.
    unit->startFlyRentEffect(Vector2(200, 200));
    EXPECT_EQ(unit->m_flyRent, coin);
    EXPECT_EQ(coinAt(unit), Vector2(200, 200));
    EXPECT_FLOAT_EQ(unit->m_flyRentElapsed, 0);
    frames(9);
    EXPECT_EQ(m_game.rentEffects, 1);
}

TEST_F(UnitViewRentPower, WithoutAFlightTimeTheCoinLandsAtOnce)
{
    for (Float time : {0.0f, -1.0f})
    {
        config().rent_fly_time = time;
        // Both passes share m_game, so the count is reset. No frame is run after the start: the
        // landing has to happen inside startFlyRentEffect.
        m_game.rentEffects = 0;
        cUnitPtr unit = idle("Home", Vector2(3, 3));
        unit->startFlyRentEffect(Vector2(100, 300));
        EXPECT_EQ(m_game.rentEffects, 1) << time;
        EXPECT_FALSE(unit->m_flyRentActive) << time;
        EXPECT_FALSE(unit->m_flyRent->isVisible()) << time;
    }
}

TEST_F(UnitViewRentPower, TheFlickerStartsLitGrowsDimmerAndEndsDimmed)
{
    RecordingPanel panel;
    cScriptedDraws draws;
    draws.m_draw = 0.3f;
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    // Making the unit may already have reported to the panel. Clearing the list lets the check
    // below prove that the whole flicker reports once, not at each change of light.
    panel.recoloured.clear();
    unit->startPowerOffEffect();
    std::vector<bool> dimmed;
    for (int i = 0; i < 8; ++i)
    {
        frames(1);
        dimmed.push_back(unit->isDimmed());
    }
    // Ticks every quarter second; the chance of dim is the share of the second spent:
    // 0 at the first tick, then 0.25, 0.5 and 0.75 against the draw of 0.3.
    EXPECT_EQ(dimmed, (std::vector<bool>{false, false, false, false, false, true, true, true}));
    EXPECT_EQ(unit->getCurrentState()->getControlColor(), config().dimmish_color);
    EXPECT_FLOAT_EQ(unit->m_powerOffTime, 0);
    EXPECT_EQ(panel.recoloured, std::vector<cUnitPtr>{unit}) << "the panel's mark follows the end";
    frames(4);
    EXPECT_TRUE(unit->isDimmed());
}

TEST_F(UnitViewRentPower, WithoutATickWithinTheTimeTheUnitStaysLitThenDims)
{
    cScriptedDraws draws;
    // A tick every 2 seconds does not fit into a flicker of one second, so no draw can dim the
    // unit early. The eighth frame ends the time and dims it regardless.
    config().power_off_dt = 2;
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    unit->startPowerOffEffect();
    frames(7);
    EXPECT_FALSE(unit->isDimmed());
    frames(1);
    EXPECT_TRUE(unit->isDimmed());
}

TEST_F(UnitViewRentPower, WithoutAFlickerTimeTheUnitDimsAtOnce)
{
    config().power_off_time = 0;
    cUnitPtr unit = idle("Home", Vector2(3, 3));
    unit->startPowerOffEffect();
    EXPECT_TRUE(unit->isDimmed());
    EXPECT_EQ(unit->getCurrentState()->getControlColor(), config().dimmish_color);
}
}
