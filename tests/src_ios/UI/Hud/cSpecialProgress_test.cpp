#include "Controllers/ActionItem.h"
#include "UI/Hud/cSpecialProgress.h"
#include "UI/Hud/cToolPanel.h"
#include "src_ios/Units/cUnitViewFixture.h"
#include "UI/Buttons/cUIButton.h"
#include "src_ios/UI/Hud/toolPanelFixture.h"
#include "ui/views/core/cPicture.h"

using namespace ruk;

namespace
{
// Special units of four and of three upgrade levels, one of them drawing power; each level
// costs 100 coins more and takes 10 s.
const char* const SPECIAL_TYPES =
    "<Unit Name='Tower' Category='special' Size='1 1'><Upgrades>"
    "<U UpgradeTime='10'><ResUp><R Name='Money' Count='50'/></ResUp></U>"
    "<U UpgradeTime='10'><ResUp><R Name='Money' Count='100'/></ResUp></U>"
    "<U UpgradeTime='10'><ResUp><R Name='Money' Count='200'/></ResUp></U>"
    "<U UpgradeTime='10'><ResUp><R Name='Money' Count='300'/></ResUp></U>"
    "</Upgrades></Unit>"
    "<Unit Name='Mill' Category='special' Size='1 1'><Upgrades>"
    "<U UpgradeTime='10'><ResUp><R Name='Money' Count='50'/></ResUp></U>"
    "<U UpgradeTime='10'><ResUp><R Name='Money' Count='100'/></ResUp></U>"
    "<U UpgradeTime='10'><ResUp><R Name='Money' Count='200'/></ResUp></U>"
    "</Upgrades></Unit>"
    "<Unit Name='Hall' Category='special' Power='true' Size='1 1'><Upgrades>"
    "<U UpgradeTime='10' PowerConsumption='2'><ResUp><R Name='Money' Count='50'/></ResUp></U>"
    "<U UpgradeTime='10' PowerConsumption='3'><ResUp><R Name='Money' Count='100'/></ResUp></U>"
    "<U UpgradeTime='10' PowerConsumption='4'><ResUp><R Name='Money' Count='200'/></ResUp></U>"
    "</Upgrades></Unit>";

class SpecialProgress : public cLevelFixture
{
protected:
    SpecialProgress() : cLevelFixture("eco_effect_distance='2'", SPECIAL_TYPES)
    {
        write(cSpecialProgress::LAYOUT_FILE, "<SpecialProgress Visible='true' Enable='true' Size='56 56'"
                                             " FramesCount='13' AnimLength='1'><Btn Visible='true' Enable='true'"
                                             " Size='28 28'/><Icon Visible='false'/><Lines/></SpecialProgress>");
        m_log.clear();
    }
    // A unit of the type at the upgrade level with its widget.
    cSpecialProgress* widget(const std::string& type_name, Int level, Bool for_build = true,
                             const Vector2& cell = Vector2(2, 2))
    {
        m_unit = build(type_name, cell);
        m_unit->setPlayer(true);
        m_unit->setUpgradeLevel(level, US_IDLE, true);
        m_unit->createSpecialProgress(for_build);
        return m_unit->getSpecialProgress();
    }
    void setMoney(Int money)
    {
        m_level->m_resources.addItem(RES_MONEY, money);
        m_unit->onResourcesChanged(&m_level->m_resources);
    }
    std::vector<Int> started() const
    {
        std::vector<Int> kinds;
        for (const auto& entry : m_level->m_controller.getStartedActions())
            kinds.push_back(entry.second->getType());
        return kinds;
    }

    cRecordingGame m_game;
    cPanelTooltips m_tooltips;
    cUnitPtr m_unit;
};

TEST_F(SpecialProgress, EachUpgradeMovesTheAnimationThroughItsThird)
{
    cSpecialProgress* progress = widget("Tower", 1);
    ASSERT_NE(progress, nullptr);
    EXPECT_FLOAT_EQ(progress->m_part_size, 1.0f / 3);
    progress->setProgressValue(1.0f / 3, 0.5f);
    EXPECT_FLOAT_EQ(progress->getAnimPosition(), 0.5f);
    progress->setProgressValue(0, 1);
    EXPECT_FLOAT_EQ(progress->getAnimPosition(), 1.0f / 3);

    progress->hideBtn();
    progress->restart(1.0f / 3);
    EXPECT_TRUE(progress->m_action_btn->m_visible);
    EXPECT_FALSE(progress->m_icon->m_visible);
    EXPECT_FLOAT_EQ(progress->getAnimPosition(), 2.0f / 3);

    progress->setAnimPosition(0.4f);
    progress->hideBtn();
    EXPECT_FALSE(progress->m_action_btn->m_visible);
    EXPECT_TRUE(progress->m_icon->m_visible);
    progress->reset();
    EXPECT_FLOAT_EQ(progress->getAnimPosition(), 0.4f) << "reset keeps the position";
    EXPECT_TRUE(progress->m_action_btn->m_visible);
    EXPECT_FALSE(progress->m_icon->m_visible);

    progress->restart(2.0f / 3);
    EXPECT_EQ(m_unit->getSpecialProgress(), nullptr) << "the last part done, the widget goes";
}

TEST_F(SpecialProgress, TheButtonIsActiveWhileTheLevelCoversTheNextUpgrade)
{
    cSpecialProgress* progress = widget("Tower", 0);
    setMoney(99);
    EXPECT_FALSE(progress->m_action_btn->isActive());
    setMoney(100);
    EXPECT_TRUE(progress->m_action_btn->isActive());

    m_unit->m_locked_by = AT_UPGRADE;
    setMoney(0);
    EXPECT_TRUE(progress->m_action_btn->isActive()) << "a running upgrade leaves the button alone";
    m_unit->m_locked_by = 0;

    progress->setForBuild(false);
    setMoney(0);
    EXPECT_TRUE(progress->m_action_btn->isActive()) << "nothing to pull down at level 0";
    m_unit->setUpgradeLevel(2, US_IDLE, true);
    setMoney(199);
    EXPECT_FALSE(progress->m_action_btn->isActive()) << "pulling down costs the current level";
    setMoney(200);
    EXPECT_TRUE(progress->m_action_btn->isActive());
}

TEST_F(SpecialProgress, ATypeOfThreeLevelsRunsTwoHalvesAndNeverReadsPastItsList)
{
    cSpecialProgress* progress = widget("Mill", 0);
    EXPECT_FLOAT_EQ(progress->m_part_size, 0.5f);
    progress->restart(0);
    EXPECT_FLOAT_EQ(progress->getAnimPosition(), 0.5f);
    ASSERT_NE(m_unit->getSpecialProgress(), nullptr);

    m_unit->setUpgradeLevel(2, US_IDLE, true);
    progress->m_action_btn->active(false);
    setMoney(9999);
    EXPECT_FALSE(progress->m_action_btn->isActive()) << "no upgrade after the last";
    cSpecialProgress::onHover_s(progress->m_action_btn);
    EXPECT_EQ(m_tooltips.tips, 0);
    progress->onClick();
    EXPECT_TRUE(started().empty()) << "the last level asks for no further upgrade";

    progress->restart(0.5f);
    EXPECT_EQ(m_unit->getSpecialProgress(), nullptr);
}

TEST_F(SpecialProgress, TheButtonStartsTheUpgradeOrTheDemolitionAndItsHoverShowsThePrice)
{
    cSpecialProgress* progress = widget("Tower", 1);
    setMoney(9999);
    cSpecialProgress::onHover_s(progress->m_action_btn);
    EXPECT_EQ(m_game.panel.stops, 1) << "the action panel closes first";
    EXPECT_EQ(m_tooltips.title, "special_upgrade 1/2");
    EXPECT_EQ(m_tooltips.inBag.getItems(), m_unit->unitType()->m_upgrades[2]->m_res_up.getItems());

    progress->m_action_btn->getOnUnclick()(progress->m_action_btn);
    EXPECT_EQ(started(), std::vector<Int>{AT_UPGRADE});
    EXPECT_FALSE(progress->m_action_btn->m_visible);
    EXPECT_TRUE(progress->m_icon->m_visible);

    m_level->m_controller.Stop();
    // A demolition stage is paid and puts its scaffold on the cells around the unit.
    setMoney(9999);
    loadCells(lots(0, 0, 4, 4));
    progress->setForBuild(false);
    progress->reset();
    progress->onClick();
    EXPECT_EQ(started(), std::vector<Int>{AT_SPECIAL_DESTROY});
}
// A house on the pointer, or put down and waiting for its tick, may stand under the
// button: the click that puts it down, or presses its tick, starts neither an upgrade nor a
// demolition stage the player never asked for.
TEST_F(SpecialProgress, TheButtonStartsNothingWhileAHouseIsBeingPlaced)
{
    for (const Bool for_build : {true, false})
    {
        cSpecialProgress* progress = widget("Tower", 1, for_build);
        setMoney(9999);
        loadCells(lots(0, 0, 4, 4));
        m_game.dragging = true;
        progress->m_action_btn->getOnUnclick()(progress->m_action_btn);
        EXPECT_EQ(started(), std::vector<Int>{}) << for_build;
        EXPECT_TRUE(progress->m_action_btn->m_visible);

        m_game.dragging = false;
        progress->m_action_btn->getOnUnclick()(progress->m_action_btn);
        EXPECT_EQ(started(), std::vector<Int>{for_build ? AT_UPGRADE : AT_SPECIAL_DESTROY});
        m_level->m_controller.Stop();
    }
}
// The button's tip says what a press starts: the next floor, a floor pulled down, or the
// stage that takes the building away, and which stage of the job the level gave it is next,
// counted from the first press (the job begins where the unit stood when its widget was
// made); a job of one stage names none.
TEST_F(SpecialProgress, TheButtonsTipNamesTheActionAndItsStageFromTheFirstPress)
{
    const struct
    {
        const char* type;
        Int level;
        Bool for_build;
        const char* first;
        const char* second;
    } cases[] = {{"Tower", 0, true, "special_upgrade 1/3", "special_upgrade 2/3"},
                 {"Tower", 1, true, "special_upgrade 1/2", "special_upgrade 2/2"},
                 {"Tower", 2, true, "special_upgrade", ""},
                 {"Mill", 1, true, "special_upgrade", ""},
                 {"Mill", 2, false, "special_pull_down 1/2", "special_clear_site 2/2"},
                 {"Tower", 3, false, "special_pull_down 1/3", "special_pull_down 2/3"},
                 {"Mill", 1, false, "special_clear_site", ""}};
    Float x = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " at level " + std::to_string(c.level));
        cSpecialProgress* progress = widget(c.type, c.level, c.for_build, Vector2(x++, 5));
        m_tooltips.title.clear();
        cSpecialProgress::onHover_s(progress->m_action_btn);
        EXPECT_EQ(m_tooltips.title, c.first);
        EXPECT_EQ(progress->actionTitle(), c.first);
        // The first stage has run: the unit stands a level further.
        m_unit->setUpgradeLevel(c.level + (c.for_build ? 1 : -1), US_IDLE, true);
        EXPECT_EQ(progress->actionTitle(), c.second);
        m_unit->deleteSpecProgress();
    }
    // With no stage left to run the button has no tip.
    cSpecialProgress* done = widget("Mill", 2, true, Vector2(x, 5));
    EXPECT_EQ(done->actionTitle(), "");
}

// A building's power is that of its first level: only the stage that takes it away changes
// the balance, and its tip says so.
TEST_F(SpecialProgress, OnlyTheLastStageOfPullingDownGivesItsPowerBack)
{
    const struct
    {
        Int level;
        Bool for_build;
        Int power;
    } cases[] = {{1, true, 0}, {2, false, 0}, {1, false, 2}};
    Float x = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.level) + (c.for_build ? " up" : " down"));
        cSpecialProgress* progress = widget("Hall", c.level, c.for_build, Vector2(x++, 5));
        m_tooltips.powerEffect = -1;
        cSpecialProgress::onHover_s(progress->m_action_btn);
        EXPECT_EQ(m_tooltips.powerEffect, c.power);
        m_unit->deleteSpecProgress();
    }
}
} // namespace
