// A special unit's upgrade through its special progress, and the fireworks at the end of a
// build or of the last upgrade.
#include "Controllers/BuildActionItem.h"
#include "Controllers/UpgradeActionItem.h"
#include "Effects/cSpriteAnimEffect.h"
#include "cRepairFixture.h"
#include <functional>

using namespace ruk;

namespace
{
// Helpers for upgrades ordered through the special progress. The keep's last level is 3, so a keep
// made at 1 has two upgrades ahead and one made at 2 has only the last.
class SpecialUpgrade : public cRepairFixture
{
protected:
    // The player's keep at the level, with its progress for building.
    cUnitPtr keep(Int level, const Vector2& cell = Vector2(2, 2))
    {
        cUnitPtr made = unit("Keep", cell);
        made->setUpgradeLevel(level, US_IDLE, true);
        made->createSpecialProgress(true);
        return made;
    }
    // Frames until the action of the kind has left the controller.
    void finishAction(ActionTypes type)
    {
        // Bounded so that an action that never ends fails the checks that follow instead of
        // hanging the test.
        for (int i = 0; i < 800 && running<ActionItem>(type); ++i)
            frame();
    }
    size_t fireworks() const
    {
        size_t count = 0;
        // Other views share the field HUD, so the children are told apart by their dynamic type;
        // each match adds 1.
        for (cView* child : m_field_hud->getChildren())
            count += dynamic_cast<cSpriteAnimEffect*>(child) != nullptr;
        return count;
    }
};

TEST_F(SpecialUpgrade, TheProgressOffersTheNextStepAfterAnUpgradeAndGoesAfterTheLast)
{
    cUnitPtr unit = keep(1);
    cSpecialProgress* bar = unit->getSpecialProgress();
    bar->onClick();
    ASSERT_TRUE(running<UpgradeActionItem>(AT_UPGRADE));
    EXPECT_FALSE(bar->m_action_btn->m_visible);
    finishAction(AT_UPGRADE);
    ASSERT_EQ(unit->upgradeLevel(), 2);
    // The middle upgrade must keep the same progress object, because the raw pointer is used again
    // below. After the last upgrade the unit has none, and bar must not be touched any more.
    ASSERT_EQ(unit->getSpecialProgress(), bar);
    EXPECT_TRUE(bar->m_action_btn->m_visible) << "the next step can be ordered";

    bar->onClick();
    ASSERT_TRUE(running<UpgradeActionItem>(AT_UPGRADE));
    finishAction(AT_UPGRADE);
    EXPECT_EQ(unit->upgradeLevel(), 3);
    EXPECT_FALSE(unit->getSpecialProgress()) << "nothing is left to build";
}

TEST_F(SpecialUpgrade, AnUpgradeThatCannotBePaidOffersItselfAgain)
{
    cUnitPtr unit = keep(1);
    m_level->m_resources.clear();
    cSpecialProgress* bar = unit->getSpecialProgress();
    bar->onClick();
    EXPECT_FALSE(running<UpgradeActionItem>(AT_UPGRADE));
    // A refused order must leave the button visible, or the player could not try again once there
    // is money.
    EXPECT_TRUE(bar->m_action_btn->m_visible);
    EXPECT_EQ(unit->upgradeLevel(), 1);
}

TEST_F(SpecialUpgrade, AReloadedUpgradeKeepsTheButtonHiddenUntilItEnds)
{
    cUnitPtr unit = keep(1);
    cSpecialProgress* bar = unit->getSpecialProgress();
    bar->onClick();
    frames(4);
    // Saved while the upgrade runs. Stop then empties the controller, so the action found after
    // load can only come from the saved bytes.
    std::vector<unsigned char> saved = section();
    controller().Stop();
    // A level made anew from its save shows the button of every special unit.
    bar->reset();
    // The stream reads the vector's memory in place, so saved has to outlive it.
    Ogre::MemoryDataStream in(saved.data(), saved.size());
    controller().load(in, unitsVector());
    ASSERT_TRUE(running<UpgradeActionItem>(AT_UPGRADE));
    // The reset above showed the button, so loading the running upgrade has to hide it again.
    EXPECT_FALSE(bar->m_action_btn->m_visible);
    finishAction(AT_UPGRADE);
    EXPECT_EQ(unit->upgradeLevel(), 2);
    EXPECT_TRUE(bar->m_action_btn->m_visible);
}

TEST_F(SpecialUpgrade, FireworksEndABuildAndTheLastUpgradeOnly)
{
    const struct
    {
        const char* action;
        ActionTypes type;
        // A function, so that each case's unit is made only when its turn comes.
        std::function<void()> start;
        size_t fireworks;
    } cases[] = {
        {"a build", AT_BUILD,
         [this] { controller().buildUnit(build("Shack", Vector2(4, 4)), m_level->getCell(Vector2(4, 4))); }, 1},
        {"an upgrade to a middle level", AT_UPGRADE, [this] { controller().upgradeUnit(keep(1)); }, 0},
        {"the upgrade to the last level", AT_UPGRADE, [this] { controller().upgradeUnit(keep(2, Vector2(0, 0))); }, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.action);
        // Effects from an earlier case may still hang on the field HUD, so the increase is
        // compared and not the total.
        const size_t before = fireworks();
        c.start();
        ASSERT_TRUE(running<ActionItem>(c.type));
        finishAction(c.type);
        EXPECT_EQ(fireworks() - before, c.fireworks);
        // Refills the money so that the cost of one case cannot stop the next.
        m_level->m_resources.addItem(RES_MONEY, 1000);
    }
}
}
