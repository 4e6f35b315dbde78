// The awards that finished builds and upgrades count and earn.
#include "../Awards/awardsFixture.h"
#include "Controllers/GameController.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"

namespace
{
using namespace ruk;

// Builds the upgrade list of a unit type: count equal entries, each with an upgrade time of 1.
std::string levels(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<U UpgradeTime='1'/>";
    return text;
}

// The award manager with every target 1, a port of four levels and a shop, and a level
// whose actions the test ticks frame by frame.
class UnitActionAwards : public cAwardsFixture
{
protected:
    // The order matters: the data files are written before the configs that need them are made,
    // and the level comes after both configs. The log is cleared last so that a test starts
    // without lines from this set-up.
    UnitActionAwards()
    {
        m_data.write("Units/Units.xml", "<Units><Unit Name='Money' Category='res'/><Unit Name='Men' Category='res'/>"
                                        "<Unit Name='Port' Category='special'><Upgrades>" +
                                            levels(4) +
                                            "</Upgrades></Unit>"
                                            "<Unit Name='Shop' Category='commercial'><Upgrades>" +
                                            levels(1) +
                                            "</Upgrades></Unit><Unit Name='Deck' Category='decking'/>"
                                            "<Unit Name='Home' Category='house'/></Units>");
        m_data.write("GameConfig.xml", "<GameConfig max_money_value='9999' max_workers_value='99'/>");
        m_data.write("UnlockTable.xml", "<UnlockTable/>");
        m_data.write("GameSounds.xml", "<GameSounds><Sounds><S id='fanfare_award' path='fanfare.ogg'/>"
                                       "<S id='unit_upgraded' path='upgraded.ogg'/></Sounds></GameSounds>");
        std::vector<std::pair<int, int>> ones;
        // One entry for every award kind, with target 1, so a single event is enough to complete
        // an award.
        for (int kind = 0; kind < AWARDS_COUNT; ++kind)
            ones.push_back({kind, 1});
        m_awards = make(awardsFile(ones));
        m_units = new cUnitsConfig();
        m_config = new cGameConfig();
        m_level.reset(new cGameBase());
        m_level->m_cell_offset_right = Vector2(40, 20);
        m_level->m_cell_offset_down = Vector2(-40, 20);
        m_log.clear();
    }
    // The level goes first, while the configs its units were made from still exist. Then the
    // scavenger frees what was left to it, and the configs are deleted last.
    ~UnitActionAwards() override
    {
        m_level.reset();
        cScavenger::freeAll();
        delete m_config;
        delete m_units;
    }

    cUnitPtr unit(const char* type, Int upgrade_level)
    {
        // The running count makes each name unique, so two ports in one test become Port1 and
        // Port2.
        cUnitPtr made = cUnit::createUnit(m_level.get(), type + std::to_string(++m_count), m_units->unitIntType(type),
                                          upgrade_level, Vector2::ZERO);
        made->setPlayer(true);
        return made;
    }
    // The action's frames until the controller's table is empty.
    void runActions()
    {
        // The clock is advanced before the controller in every pass, so the actions see the new
        // frame time. After 100 frames the loop gives up, and a stuck action shows in the checks
        // that follow.
        for (int i = 0; i < 100 && !m_level->m_controller.getStartedActions().empty(); ++i)
        {
            m_time.update(FRAME);
            m_level->m_controller.Update();
        }
    }
    // The announcements queued are shown and done with.
    void announce()
    {
        // One announcement per pass, with 40 frames to run before the next is asked for.
        while (m_awards->hasPendingAwards())
        {
            m_awards->showAward();
            frames(40);
        }
    }

    cAwardManager* m_awards;
    // Raw pointers owned by the fixture: they have to outlive m_level, so the destructor deletes
    // them by hand after it.
    cUnitsConfig* m_units;
    cGameConfig* m_config;
    std::unique_ptr<cGameBase> m_level;
    int m_count = 0;
};

TEST_F(UnitActionAwards, AnUpgradeToTheLastLevelEarnsItsAwardOnceAndABuildCountsItsType)
{
    // Levels count from 0, so the four entries of the port are levels 0 to 3. This upgrade ends at
    // 2 and earns nothing; the next one, from 2 to 3, reaches the top.
    m_level->m_controller.upgradeUnit(unit("Port", 1));
    runActions();
    EXPECT_FALSE(m_awards->getAward(AW_PORT_TOP).m_completed) << "not the last level yet";
    EXPECT_FALSE(m_awards->hasPendingAwards());

    m_level->m_controller.upgradeUnit(unit("Port", 2));
    runActions();
    EXPECT_TRUE(m_awards->getAward(AW_PORT_TOP).m_completed);
    EXPECT_TRUE(m_awards->hasPendingAwards());
    // Empties the queue, or the award just earned would still be pending and hide what the second
    // port does.
    announce();

    m_level->m_controller.upgradeUnit(unit("Port", 2));
    runActions();
    EXPECT_FALSE(m_awards->hasPendingAwards()) << "a second port earns nothing new";

    // A build counts towards the award of its own type, here the shops, and starts from level 0
    // with no cell given.
    m_level->m_controller.buildUnit(unit("Shop", 0), cUnitPtr());
    runActions();
    EXPECT_EQ(m_awards->getAward(AW_SHOPS).m_stat_value, 1);
}
}
