// The shipped level 12, full screen and in a window, where the storms strike the player's
// buildings: each building a storm may strike, once damaged, hangs its sign over itself,
// and a click on the building straight below the sign, at the middle of its click target
// where a player aims, opens that building's action panel with its Repair lit, not the
// panel of a building in front of it.
#include "src_ios/cShippedLevelFixture.h"
#include "src_ios/Units/clickPoint.h"
#include "Config/GameStatics.h"
#include "UI/Buttons/cUIButton.h"
#include "UI/Hud/cToolPanel.h"
#include "Units/cUnit.h"
#include "Units/cUnitType.h"
#include "support/windowCases.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include <gtest/gtest.h>
#include <cmath>
#include <string>

namespace
{
using namespace ruk;

// The level whose recycling yard once stood hidden behind the town hall.
const Int YARD_LEVEL = 12;

class ShippedLevelRepairs : private cWithWindowManager,
                            public cShippedLevelFixture,
                            public ::testing::WithParamInterface<sWindowCase>
{
protected:
    ShippedLevelRepairs() : cShippedLevelFixture(GetParam().settings) {}

    void start()
    {
        ASSERT_TRUE(m_windowManager.running());
        ASSERT_TRUE(startAfterTheLevelsBefore(YARD_LEVEL));
    }
    // A click on a point of the virtual screen.
    void clickAt(const Vector2& at)
    {
        pointAt(at);
        m_engine.app().frames(2);
        ASSERT_TRUE(m_engine.app().xdotool("click 1"));
    }
    cToolPanel& panel() { return *dynamic_cast<cToolPanel*>(m_game->getToolPanel()); }
};

TEST_P(ShippedLevelRepairs, EachBuildingAStormStrikesOffersItsRepairBelowItsSign)
{
    ASSERT_NO_FATAL_FAILURE(start());
    const tUnitsPtrList units = m_game->m_units;
    int struck = 0;
    for (const cUnitPtr& unit : units)
    {
        if (!unit->isWorking() || unit->unitType()->m_damage <= 0)
            continue;
        ++struck;
        const std::string name = unit->unitType()->m_name + " at " + std::to_string(Int(unit->getCellPos().x)) +
                                 " " + std::to_string(Int(unit->getCellPos().y));
        SCOPED_TRACE(name);
        unit->setDamaged(true);
        ASSERT_TRUE(unit->m_statusIcon);
        ASSERT_TRUE(m_engine.app().runUntil([&] { return !unit->m_statusIconGrowing; }, 10));
        cControl* target = clickTarget(*unit);
        ASSERT_TRUE(target);
        const Vector2 middle = target->getPosition();
        const Vector2 sign = unit->m_statusIcon->getPosition();
        EXPECT_LT(std::fabs(sign.x - middle.x), target->getSize().x / 2) << "the sign hangs beside the building";
        EXPECT_LT(sign.y, middle.y) << "the sign hangs no higher than the building's middle";

        ASSERT_NO_FATAL_FAILURE(clickAt(middle));
        EXPECT_TRUE(m_engine.app().runUntil([&] { return panel().getUnitView() != nullptr; }, 10));
        const cUnitView* opened = panel().getUnitView();
        EXPECT_EQ(opened, unit.get()) << "the click opened the panel of "
                                      << (opened && opened->getUnit() ? opened->getUnit()->unitType()->m_name : "nothing");
        if (opened == unit.get())
        {
            m_engine.app().frames(3);
            const cUIButton* repair = panel().m_buttons[cToolPanel::REPAIR_UNIT];
            EXPECT_TRUE(repair->m_visible && repair->isActive()) << "no Repair lit";
        }
        panel().stop();
        unit->setDamaged(false);
        m_engine.app().frames(3);
    }
    EXPECT_GT(struck, 0) << "no building a storm may strike";
}

INSTANTIATE_TEST_SUITE_P(Windows, ShippedLevelRepairs, playersWindows(), windowCaseName);
} // namespace
