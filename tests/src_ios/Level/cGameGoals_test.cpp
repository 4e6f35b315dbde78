/*
 * Checks how a level's goals are read from its file, fed by events and values, recounted from the
 * field, and saved. Goals advance in three ways: counted events add to the first goal that accepts
 * the unit, value kinds such as money are given their current number, and recounted kinds only
 * have their recount flag set by an event and count the field when next asked whether they are
 * done. The fixture reaches into the level's cGameGoals, loads goals from XML snippets and counts
 * how often a refresh is signalled.
 */
#include "Util/Util.h"
#include "src_ios/cLevelFixture.h"
#include <OgreDataStream.h>
#include <string>
#include <vector>

using namespace ruk;

namespace
{
// Garden and Garden_G are separate types that a Garden goal treats alike. Villa is the type in
// category "house" and has two power-ups and one eco-up for the feature level goals.
const char* const GOAL_TYPES = "<Unit Name='Garden' Category='eco_unit' Size='1 1'><Upgrades><U/></Upgrades></Unit>"
                               "<Unit Name='Garden_G' Category='eco_unit' Size='1 1'><Upgrades><U/></Upgrades></Unit>"
                               "<Unit Name='Villa' Category='house' Size='1 1'><Upgrades><U/></Upgrades>"
                               "<PowerUps><P/><P/></PowerUps><EcoUps><E/></EcoUps></Unit>";

class LevelGoals : public cLevelFixture
{
protected:
    LevelGoals() : cLevelFixture("eco_effect_distance='2'", GOAL_TYPES)
    {
        // Counts the signals that the goals send to their display, so that tests can also tell
        // when an event was taken by no goal.
        goals().m_sigUpdate = [this] { ++m_refreshes; };
    }

    cGameGoals& goals() { return m_level->m_goals; }
    sGoal& goal(size_t i) { return goals().m_goals.at(i); }
    // The goals of a level file holding the given "Goals" children.
    void load(const std::string& children, const std::string& file = "Levels/7.xml")
    {
        // The file name goes into the document because warnings quote it. Loading replaces the
        // earlier goals, so a test may load several times and index from 0 each time.
        auto xml = xmlDocument("<Level><Goals>" + children + "</Goals></Level>", file);
        goals().loadXML(xml.get());
    }
    // Field counts take only the player's units, and leave out undimmed ones still being built, so
    // a unit has to be both owned and idle before it counts.
    cUnitPtr player(const std::string& type_name, const Vector2& cell)
    {
        cUnitPtr unit = build(type_name, cell);
        unit->setPlayer(true);
        unit->setState(US_IDLE, true);
        return unit;
    }

    int m_refreshes = 0;
};

TEST_F(LevelGoals, TheLevelFileGivesEachGoalItsAttributesInOrder)
{
    m_log.clear();
    load("<G type='1' number='3' count='2' location='north' category='house' icon='house_goal' "
         "unit_type='Villa' text='Bau\xC3\xA9' title='T' descr='D'/>"
         "<G type='0' number='x' unit_type='Villa'/>"
         "<G type='16'/>");
    // The later checks index into the list, so a wrong size must stop the test here.
    ASSERT_EQ(goals().m_goals.size(), 3u);
    const sGoal& first = goal(0);
    EXPECT_EQ(first.type, GOAL_BUILT);
    EXPECT_EQ(first.number, 3);
    EXPECT_EQ(first.count, 2);
    EXPECT_EQ(first.location, "north");
    EXPECT_EQ(first.category, "house");
    EXPECT_EQ(first.icon, "house_goal");
    EXPECT_EQ(first.unit_type, "Villa");
    EXPECT_EQ(first.unit_type_id, type("Villa")->m_type_id);
    EXPECT_EQ(first.text, UTFString(L"Bau\u00e9"));
    EXPECT_EQ(first.title, UTFString("T"));
    EXPECT_EQ(first.descr, UTFString("D"));
    EXPECT_TRUE(first.recount);
    EXPECT_EQ(first.progress, 0);
    // Value kinds name no unit type; an unreadable number keeps 0.
    EXPECT_EQ(goal(1).type, GOAL_MONEY);
    EXPECT_EQ(goal(1).number, 0);
    EXPECT_EQ(goal(1).unit_type_id, -1);
    EXPECT_EQ(goal(1).unit_type, "");
    EXPECT_EQ(goal(2).type, GOAL_WORKERS);
    EXPECT_EQ(warnings(), 0u);

    // An unknown unit type makes the load fail, unlike the unreadable number above, and the
    // message names the type.
    EXPECT_NE(failure([&] { load("<G type='1' unit_type='Castle'/>"); }).find("Castle"), std::string::npos);
}

TEST_F(LevelGoals, WithoutGoalsTheLevelIsWonAtOnceAndUnsetTargetsAreMetButForFreePlots)
{
    auto xml = xmlDocument("<Level/>", "Levels/1.xml");
    goals().loadXML(xml.get());
    EXPECT_TRUE(goals().m_goals.empty());
    EXPECT_TRUE(goals().isAllGoalsDone());

    loadCells(lots(0, 0, 1, 0));
    load("<G type='1'/><G type='9'/>");
    // The target defaults to 0, which a progress of 0 already meets. The free plot goal works the
    // other way round: it is done when none is left, so two empty plots keep it open.
    EXPECT_TRUE(goal(0).isDone());
    EXPECT_FALSE(goals().isAllGoalsDone());
    EXPECT_EQ(goal(1).progress, 2);
    EXPECT_FALSE(goal(1).recount);
    build("Villa", Vector2(0, 0));
    build("Villa", Vector2(1, 0));
    EXPECT_FALSE(goals().isAllGoalsDone()) << "counted again only after an event";
    // The event only sets the recount flag; no unit is needed for it. The question after it then
    // counts the plots, finds both taken and reports the win.
    goals().update(GOAL_NO_FREE_LOT, cUnitPtr(), 1);
    EXPECT_TRUE(goals().isAllGoalsDone());
}

TEST_F(LevelGoals, CountedEventsGoToTheFirstGoalThatAcceptsTheUnit)
{
    // The order matters: the Villa fits both of the first two goals but advances only the house
    // goal in front, while the Shed is no house and falls through to the second.
    load("<G type='1' category='house' number='1'/><G type='1' number='1'/><G type='3' unit_type='Garden'/>");
    cUnitPtr villa = player("Villa", Vector2(0, 0));
    cUnitPtr shed = player("Shed", Vector2(1, 0));
    goals().update(GOAL_BUILT, villa, 1);
    EXPECT_EQ(goal(0).progress, 1);
    EXPECT_EQ(goal(1).progress, 0);
    goals().update(GOAL_BUILT, shed, 1);
    EXPECT_EQ(goal(0).progress, 1);
    EXPECT_EQ(goal(1).progress, 1);
    EXPECT_EQ(m_refreshes, 2);

    // The garden goal counts both garden types and nothing else.
    goals().update(GOAL_IMPROVED, player("Garden_G", Vector2(2, 0)), 1);
    goals().update(GOAL_IMPROVED, player("Garden", Vector2(3, 0)), 1);
    goals().update(GOAL_IMPROVED, villa, 1);
    goals().update(GOAL_IMPROVED, cUnitPtr(), 1);
    EXPECT_EQ(goal(2).progress, 2);
    EXPECT_EQ(m_refreshes, 4) << "no refresh when no goal took the event";
}

// An event goes to one goal only, so a goal whose units are all accepted by an earlier one of its
// kind could never advance. A narrow goal in front of a wider one is fine, because the rest still
// reaches the second.
TEST_F(LevelGoals, AGoalThatAnEarlierGoalOfItsKindCoversIsReportedWhenLoading)
{
    const struct
    {
        const char* goals;
        bool warned;
    } cases[] = {
        {"<G type='1'/><G type='1' category='house'/>", true},
        {"<G type='1' category='house'/><G type='1' unit_type='Villa'/>", true},
        {"<G type='2' unit_type='Garden'/><G type='2' unit_type='Garden_G'/>", true},
        {"<G type='1' category='house'/><G type='1'/>", false},
        {"<G type='1' unit_type='Villa'/><G type='1' category='house'/>", false},
        {"<G type='1' category='no'/><G type='2' category='house'/>", false},
        // Recounted and value kinds are not routed to one goal.
        {"<G type='12'/><G type='12' category='house'/>", false},
        {"<G type='0'/><G type='0'/>", false},
    };
    for (const auto& c : cases)
    {
        m_log.clear();
        load(c.goals);
        EXPECT_EQ(warnings(), c.warned ? 1u : 0u) << c.goals;
        if (c.warned)
        {
            // Goals are numbered from 1 in the warning, so these are the first and second of the
            // file.
            EXPECT_TRUE(m_log.contains("Levels/7.xml") && m_log.contains("goal 1") && m_log.contains("goal 2"))
                << c.goals;
        }
    }
}

TEST_F(LevelGoals, MoneyAndWorkersKeepTheirBestValueOtherValuesFollow)
{
    load("<G type='0' number='500'/><G type='4' number='500'/><G type='16' number='5'/><G type='4'/>");
    // The drop from 600 to 100 separates the kinds: money keeps 600 and stays done, ecology
    // follows down to 100 and is open again. Workers get 6 and then 1, and the 6 keeps their
    // target of 5 met.
    for (Int value : {600, 100})
    {
        goals().updateOneParamGoal(value, GOAL_MONEY);
        goals().updateOneParamGoal(value, GOAL_ECOLOGY);
        goals().updateOneParamGoal(value / 100, GOAL_WORKERS);
    }
    EXPECT_EQ(goal(0).progress, 600);
    EXPECT_TRUE(goal(0).isDone());
    EXPECT_EQ(goal(1).progress, 100);
    EXPECT_FALSE(goal(1).isDone());
    EXPECT_TRUE(goal(2).isDone());
    EXPECT_EQ(goal(3).progress, 0) << "only the first goal of the kind";
    // Two rounds of three values; the lower money value refreshes too, although the progress stays
    // at 600.
    EXPECT_EQ(m_refreshes, 6);
    goals().updateOneParamGoal(5, GOAL_PEOPLE);
    EXPECT_EQ(m_refreshes, 6) << "no goal of that kind";

    goals().update(GOAL_RENT, cUnitPtr(), 40);
    goals().update(GOAL_RENT, cUnitPtr(), 30);
    EXPECT_EQ(m_refreshes, 6) << "no rent goal";
}

TEST_F(LevelGoals, FeatureLevelGoalsCountThePlayersUnitsFromTheField)
{
    // A goal's count is one higher than the unit's level index: power-up level 1 meets count 2,
    // and eco-up level 0 meets count 1. With count 0 a unit without any such feature is counted as
    // well.
    load("<G type='13' count='2' number='1'/><G type='13' count='0' number='3'/><G type='14' count='1' number='1'/>"
         "<G type='13' count='0' unit_type='Garden' number='1'/>");
    cUnitPtr solar = player("Villa", Vector2(0, 0));
    solar->setPowerUpLevel(1);
    cUnitPtr plain = player("Villa", Vector2(1, 0));
    plain->setEcoUpLevel(0);
    player("Villa", Vector2(2, 0))->setPlayer(false);
    player("Garden_G", Vector2(3, 0));
    // This call does the counting. The second goal reaches 3 with both of the player's Villas and
    // the Garden_G; the Villa taken from the player is left out.
    EXPECT_TRUE(goals().isAllGoalsDone());
    EXPECT_EQ(goal(0).progress, 1);
    EXPECT_EQ(goal(1).progress, 3);
    EXPECT_EQ(goal(2).progress, 1);
    EXPECT_EQ(goal(3).progress, 1) << "a Garden_G counts for a Garden goal";

    // Counted once until an event flags every goal of the kind again.
    solar->setPowerUpLevel(0);
    EXPECT_EQ(goal(0).progress, 1);
    // All three goals of the power kind are flagged, not just the first that fits, and the eco
    // goal is left alone. At level 0 solar no longer meets count 2, so the recount drops the first
    // goal to 0.
    goals().update(GOAL_POWER_LEVEL_UNITS, solar, 0);
    EXPECT_TRUE(goal(0).recount && goal(1).recount && goal(3).recount);
    EXPECT_FALSE(goal(2).recount);
    EXPECT_FALSE(goals().isAllGoalsDone());
}

TEST_F(LevelGoals, OwnedUnitsCountDimmedDamagedUnitsButNotUndimmedOnesUnderWork)
{
    load("<G type='12' category='house' number='1'/>");
    const struct
    {
        eUnitState state;
        bool damaged;
        Int counted;
    } cases[] = {{US_IDLE, false, 1}, {US_UPGRADE, false, 1}, {US_BUILD, false, 0},
                 {US_DESTROY, false, 0}, {US_BUILD, true, 1}};
    for (const auto& c : cases)
    {
        cUnitPtr villa = player("Villa", Vector2(0, 0));
        // With the power on, damage is the only thing left that can dim the Villa, which the
        // assertion below confirms for each case.
        villa->setPowerOn(true);
        if (c.damaged)
            villa->setDamaged(true);
        villa->setState(c.state, true);
        ASSERT_EQ(villa->isDimmed(), c.damaged);
        goals().update(GOAL_OWNED_UNITS, cUnitPtr(), 0);
        // Called for its side effect: asking whether the goal is done performs the recount that
        // the update has flagged. The answer itself is not needed.
        goal(0).isDone();
        EXPECT_EQ(goal(0).progress, c.counted) << c.state << " " << c.damaged;
        // Frees the cell and takes the Villa off the field, so that the next case counts its own
        // unit alone.
        villa->destroy();
    }
}

TEST_F(LevelGoals, RecordsRoundTripAndADamagedSectionChangesNothing)
{
    load("<G type='1' number='5'/><G type='12'/>");
    // The two records differ in progress and in flag, so a swapped or skipped field would show. A
    // negative progress must come back unchanged too.
    goal(0).progress = 4;
    goal(0).recount = false;
    goal(1).progress = -7;
    goal(1).reserved = 0;
    Ogre::MemoryDataStream saved(64);
    goals().save(saved);
    EXPECT_EQ(saved.tell(), 18u) << "two records of 9 bytes, no count";

    // Fresh goals start at progress 0 with recount set, so the 4 and the cleared flag found below
    // can only come from the stream.
    load("<G type='1' number='5'/><G type='12'/>");
    // Writing and reading share one position, which stands at the end after the save.
    saved.seek(0);
    goals().load(saved);
    EXPECT_EQ(goal(0).progress, 4);
    EXPECT_FALSE(goal(0).recount);
    EXPECT_EQ(goal(1).progress, -7);
    EXPECT_TRUE(goal(1).recount);
    EXPECT_EQ(goal(1).number, 0) << "targets come from the level file";

    const struct
    {
        size_t size;
        unsigned char recount;
        const char* why;
    } damaged[] = {{17, 0, "cut short"}, {18, 2, "not 0 or 1"}};
    for (const auto& d : damaged)
    {
        load("<G type='1' number='5'/><G type='12'/>");
        std::vector<unsigned char> bytes(static_cast<unsigned char*>(saved.getPtr()),
                                         static_cast<unsigned char*>(saved.getPtr()) + d.size);
        // Index 8 is the last byte of the first 9-byte record, its recount flag. In the short case
        // it holds a valid 0, so only the missing 18th byte can cause the failure.
        bytes[8] = d.recount;
        Ogre::MemoryDataStream stream(bytes.data(), bytes.size());
        const std::string trace = failure([&] { goals().load(stream); });
        EXPECT_NE(trace.find(d.why), std::string::npos) << trace;
        EXPECT_NE(trace.find("cGameGoals::load"), std::string::npos);
        // Even with the first record complete, its 4 must not appear: the section has to be
        // checked as a whole before a goal is changed.
        EXPECT_EQ(goal(0).progress, 0) << "the level file's goals stay";
        EXPECT_TRUE(goal(0).recount);
    }
}
}
