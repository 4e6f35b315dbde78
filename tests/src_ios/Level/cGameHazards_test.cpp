/*
 * Small levels written as XML are run through disasters, garbage, treasures, free plots, ambient
 * loops and district music. The fixture swaps in its own unit types and sound table, records what
 * is played and scripts the random draws, so that outcomes follow from chosen numbers. A test
 * writes a level, starts it with playGame(), sets the draw and then calls the hazard directly or
 * runs frames until its timer fires. Results are read from the units, the counted actions, the log
 * and the recorder, whose lists build up over a test.
 */
#include "Units/cUnit.h"
#include "Config/cGameSounds.h"
#include "src_ios/cRunningGameFixture.h"
#include "src_ios/cScriptedDraws.h"
#include "sound/cSound.h"
#include <algorithm>

using namespace ruk;

namespace
{
// Records the effects and the music the sound table asks for; music handles are engine
// sounds without a kit sound.
class cMusicRecorder : public cQuietSoundManager
{
public:
    void playSound(const String& file) override { played.push_back(file); }
    SoundPtr createMusic(const String& file, Bool, Bool, Bool) override
    {
        tracks.push_back(file);
        return SoundPtr(new cSound(nullptr, file, 0, "", false, nullptr, true));
    }
    // Both lists only grow, so a test that wants the sounds of one step takes a copy or the size
    // of the list before it and compares what was added.
    std::vector<String> played;
    std::vector<String> tracks;
};

class GameHazards : public cRunningGameFixture
{
protected:
    GameHazards()
    {
        // The units config is a singleton that takes its types from Units.xml when it is built.
        // The old one goes first, then the file is rewritten, then the new one is made; in another
        // order the level would not know Mill and Forge.
        delete cUnitsConfig::getSingletonPtr();
        rewrite("Units/Units.xml", "<Units><Unit Name='Money' Category='res'/><Unit Name='Men' Category='res'/>" +
                                       std::string(unitTypes()) +
                                       "<Unit Name='Mill' Category='industrial' Size='1 1' Damage='1'/>"
                                       "<Unit Name='Forge' Category='industrial' Size='1 1' Damage='3'/></Units>");
        new cUnitsConfig();
        write("GameSounds.xml", "<GameSounds><Sounds><S id='money' path='coin.ogg'/>"
                                "<S id='game_music' path='level.ogg'/><S id='game_music1' path='ridge.ogg'/>"
                                "<S id='map_music' path='map.ogg'/>"
                                "<S id='main_menu_music' path='menu.ogg'/><S id='good_eco_beach' path='good.ogg'/><S id='bad_eco_beach' path='bad.ogg'/>"
                                "</Sounds></GameSounds>");
        // Made after GameSounds.xml is written. The fixture owns the table through a raw pointer
        // and deletes it in its destructor.
        m_sounds = new cGameSounds();
    }
    ~GameHazards() override
    {
        // The game belongs to the base class, which is destroyed after this class and its members.
        // It is dropped here so that it never outlives the sound table or the recorder.
        m_game.reset();
        delete m_sounds;
    }
    // Builds count cells in row 5 with x from 0, each with the given flag set: plots("Waste", 2)
    // gives (0 5) and (1 5). They are plots too, so a house can stand on a marked cell.
    static std::string plots(const std::string& flag, int count)
    {
        std::string text;
        for (int x = 0; x < count; ++x)
            text += "<C Type='LotCell' Pos='" + std::to_string(x) + " 5' " + flag + "='true'/>";
        return text;
    }
    cUnitPtr unit(const char* id) { return m_game->getUnitById(id); }

    cMusicRecorder m_recorder;
    cGameSounds* m_sounds;
    cScriptedDraws m_draws;
};

TEST_F(GameHazards, ADisasterPicksAWorkingUnitByTheTypesWeightsAndSkipsTheLastOne)
{
    writeLevel("Power='50' no_damage_delay='20 40'",
               "<Cells>" + cells("LotCell", 0, 0, 3, 3) +
                   "</Cells><Units><U Id='A' Type='Mill' Cell='0 0' IsPlayer='true'/>"
                   "<U Id='B' Type='Forge' Cell='2 2' IsPlayer='true'/><U Id='C' Type='Forge' Cell='3 0'/></Units>");
    // A weighs 1 and B weighs 3, so A owns the first quarter of the draws, 0.25 included. Equal
    // weights would give 0.45 to A. Were C counted, though it is not the player's, the total would
    // be 7: 0.25 would pass A's 1/7, and 0.65 would pass 4/7 and fall on C.
    const struct
    {
        Float u;
        const char* damaged;
        // The log line that names it.
        const char* logged;
    } draws[] = {{0, "A", "cGame: Mill damaged at cell 0 0"},
                 {0.25f, "A", "cGame: Mill damaged at cell 0 0"},
                 {0.45f, "B", "cGame: Forge damaged at cell 2 2"},
                 {0.65f, "B", "cGame: Forge damaged at cell 2 2"},
                 {1, "B", "cGame: Forge damaged at cell 2 2"}};
    for (const auto& d : draws)
    {
        // Each draw gets a game of its own, because a second pick in the same game would leave out
        // the unit damaged before.
        cCountingGame& game = playGame();
        // Cleared after the start, so the single log line counted below can only come from this
        // pick.
        m_log.clear();
        m_draws.m_draw = d.u;
        game.selectUnitForDamage();
        for (const char* id : {"A", "B", "C"})
            EXPECT_EQ(unit(id)->isDamaged(), id == std::string(d.damaged)) << id << " at " << d.u;
        // The wait before the next disaster comes from the same draw over no_damage_delay: 0.25
        // gives 20 + 5 = 25.
        EXPECT_FLOAT_EQ(game.m_damage_time, 20 + 20 * d.u);
        EXPECT_EQ(logged(" damaged at cell "), 1u) << "one unit damaged, at " << d.u;
        EXPECT_EQ(logged(d.logged), 1u) << d.u;
    }

    // The unit damaged last is no candidate, even repaired, while it exists.
    cCountingGame& game = playGame();
    unit("B")->setDamaged(true);
    m_draws.m_draw = 0;
    game.selectUnitForDamage();
    EXPECT_TRUE(unit("A")->isDamaged());
    unit("A")->setDamaged(false);
    game.onActionFinished();
    // A is whole again but was the last one damaged, so this call passes it over. The exclusion
    // lasts for just this one call: the next takes A again.
    game.selectUnitForDamage();
    EXPECT_FALSE(unit("A")->isDamaged());
    game.selectUnitForDamage();
    EXPECT_TRUE(unit("A")->isDamaged());
}

TEST_F(GameHazards, AGarbageBatchMakesAWholeNumberOfAttemptsBelowItsMaximumOrItsOnlyValue)
{
    // The upper bound is left out: with '1 3' even the highest draw makes 2 attempts, not 3. When
    // both bounds are equal that value is used, so '1 1' still makes one attempt and '0 0' makes
    // none.
    const struct
    {
        const char* number;
        Float u;
        size_t attempts;
    } batches[] = {{"1 3", 0, 1}, {"1 3", 0.5f, 1}, {"1 3", 1, 2}, {"1 1", 0, 1}, {"1 1", 1, 1}, {"0 0", 1, 0}};
    for (const auto& b : batches)
    {
        writeLevel(std::string("dyn_garbage_number='") + b.number + "' dyn_garbage_delay='5 5'",
                   "<Cells>" + plots("Waste", 3) + "</Cells><Units/>");
        // The level starts before the draws are queued, so nothing drawn during the start can use
        // them up.
        cCountingGame& game = playGame();
        m_draws.m_draw = b.u;
        // The number of attempts, then each attempt on a cell of its own.
        m_draws.m_next = {b.u, 0, 0, 0.5f, 0};
        game.createDynamicGarbage();
        EXPECT_EQ(actions(AT_CREATE_DYN_GARBAGE), b.attempts) << b.number << " at " << b.u;
    }
    // The last batch makes no attempt and can leave draws in the queue. They must not reach the
    // timed run below.
    m_draws.m_next.clear();
    // The batch timer runs while the level runs.
    writeLevel("dyn_garbage_number='1 1' dyn_garbage_delay='5 5'",
               "<Goals><G type='16' number='99'/></Goals><Cells>" + plots("Waste", 3) + "</Cells><Units/>");
    cCountingGame& game = playGame();
    game.runLevel();
    // 49 frames of 0.1 come to 4.9, short of the fixed delay of 5. Two more come to 5.1, so the
    // test does not depend on float rounding at exactly 5.
    m_frames.frames(49, 0.1f);
    EXPECT_EQ(actions(AT_CREATE_DYN_GARBAGE), 0u);
    m_frames.frames(2, 0.1f);
    EXPECT_EQ(actions(AT_CREATE_DYN_GARBAGE), 1u);
}

TEST_F(GameHazards, GarbageFallsOnlyOnAFreeMarkedCellSoAHouseOrAHeapKeepsItsPlot)
{
    // Every draw picks the first cell of the list, (0 5).
    const struct
    {
        const char* category;
        const char* flag;
        const char* standing;
        size_t heaps;
    } cases[] = {{CATEGORY_DYNWASTE, "Waste", "", 1},
                 {CATEGORY_DYNWASTE, "Waste", "<U Id='h' Type='House' Cell='0 5' IsPlayer='true'/>", 0},
                 {CATEGORY_DYNWATERWASTE, "WaterWaste", "<U Id='h' Type='House' Cell='0 5' IsPlayer='true'/>", 0},
                 {CATEGORY_DYNWASTE, "Waste", "<U Id='t' Type='Litter' Cell='0 5'/>", 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.category) + " under " + c.standing);
        writeLevel("dyn_garbage_number='3 4' water_garbage_number='3 4'",
                   "<Cells>" + plots(c.flag, 2) + "</Cells><Units>" + c.standing + "</Units>");
        cCountingGame& game = playGame();
        // Null in the first case, where the plot is empty and a heap may take it. In the others it
        // is the house or the litter that must still hold the plot afterwards.
        const cUnitPtr before = game.getCell(Vector2(0, 5))->getHolder();
        m_draws.m_draw = 0.5f;
        // Three attempts on the same cell: the first may take it, the others find it taken.
        if (c.category == std::string(CATEGORY_DYNWASTE))
            game.createDynamicGarbage();
        else
            game.createWaterGarbage();
        EXPECT_EQ(actions(AT_CREATE_DYN_GARBAGE), c.heaps);
        if (before)
        {
            EXPECT_EQ(game.getCell(Vector2(0, 5))->getHolder(), before) << "the plot stays its unit's";
        }
    }
}

TEST_F(GameHazards, AResumedLevelStartsItsWaterGarbageAgain)
{
    writeLevel("water_garbage_delay='6 6' water_garbage_number='1 2'",
               "<Cells>" + plots("WaterWaste", 2) + "</Cells><Units/>");
    // Equal bounds make the delay 6 whatever is drawn, so both ways of loading must set the same
    // timer.
    EXPECT_FLOAT_EQ(loadGame(1, true).m_water_garbage_time, 6);
    EXPECT_FLOAT_EQ(loadGame(1, false).m_water_garbage_time, 6);
}

TEST_F(GameHazards, TreasuresStayWithinTheLimitAndAPickUpPaysARoundedAmount)
{
    // The gain flies up from the treasure.
    write("Effects/FlyingIconText.xml", "<FlyingIconText fly_up_dir='0 -60' fly_up_time='1'>"
                                        "<Text Localized='false'/><Icons><Icon0_Money Size='16 16'/></Icons>"
                                        "</FlyingIconText>");
    writeLevel("treasure_number='2 3' treasure_money='10 20'",
               "<InitialResources><R Name='Money' Count='100'/></InitialResources><Cells>" + plots("Treasure", 3) +
                   "</Cells><Units/>");
    cCountingGame& game = playGame();
    EXPECT_EQ(game.m_treasure_number, 2);
    EXPECT_TRUE(game.createTreasure());
    // A treasure holds its cell: the next one is drawn on another.
    m_draws.m_draw = 0.4f;
    EXPECT_TRUE(game.createTreasure());
    // With the limit of 2 reached the call is refused, although one of the three plots is still
    // free.
    EXPECT_FALSE(game.createTreasure());
    EXPECT_EQ(actions(AT_CREATE_TREASURE), 2u);

    // Picking one up allows the next.
    Int money = game.getMoney();
    // The amount lies between 10 and 20 and goes to a multiple of five: 0.25 gives 12.5, paid as
    // 10, while 0.35 gives 13.5, paid as 15.
    const struct
    {
        Float u;
        Int paid;
    } pickups[] = {{0, 10}, {0.25f, 10}, {0.35f, 15}, {1, 20}};
    for (const auto& p : pickups)
    {
        m_draws.m_draw = p.u;
        // The count is put back to the limit each time, so every pick-up has to bring it down to
        // 1.
        game.m_treasures_created = 2;
        game.pickupTreasure(game.buildUnit("Treasure", Vector2::ZERO, game.cellCenterPoint(Vector2(0, 0))));
        EXPECT_EQ(game.getMoney(), money + p.paid) << p.u;
        EXPECT_EQ(game.m_treasures_created, 1);
        money = game.getMoney();
    }
    // One coin sound for each of the four pick-ups, and none for the treasures created before
    // them.
    EXPECT_EQ(m_recorder.played, std::vector<String>(4, "coin.ogg"));
    m_draws.m_draw = 0.7f;
    EXPECT_TRUE(game.createTreasure());
    EXPECT_EQ(actions(AT_CREATE_TREASURE), 3u);

    // A treasure cell held by a unit gives nothing.
    m_draws.m_draw = 0;
    // With the count at 0 the limit cannot be what refuses the next treasure; only the held cell
    // can.
    game.m_treasures_created = 0;
    game.getCell(Vector2(0, 5))->youAreAddedInside(game.m_tutor_unit);
    EXPECT_FALSE(game.createTreasure());
    EXPECT_EQ(actions(AT_CREATE_TREASURE), 3u);
}

TEST_F(GameHazards, FreeCellsAreThePlotsAHouseCanTake)
{
    // Neither a held plot nor a flooded one counts.
    writeLevel("", "<Cells><C Type='LotCell' Pos='0 0'/><C Type='LotCell' Pos='1 0' Flooded='true'/>"
                   "<C Type='LotCell' Pos='2 0'/><C Type='LotCell' Pos='3 0'/><C Type='RoadCell' Pos='9 9'/></Cells>"
                   "<Units><U Id='h' Type='House' Cell='3 0'/></Units>");
    cCountingGame& game = playGame();
    EXPECT_EQ(game.freeCellsNumber(), 2);
    // The list starts with a unit in it to show that getFreeCells() adds behind what is there and
    // does not clear it: one entry plus two free plots makes 3.
    tUnitsPtrList free{game.m_tutor_unit};
    game.getFreeCells(free);
    ASSERT_EQ(free.size(), 3u);
    EXPECT_EQ(free.front(), game.m_tutor_unit);
    EXPECT_EQ((*std::next(free.begin()))->getCellPos(), Vector2(0, 0));
    EXPECT_EQ(free.back()->getCellPos(), Vector2(2, 0));
}

TEST_F(GameHazards, TheAmbientLoopFollowsTheEcologyAcrossTheThreshold)
{
    // The level starts below the threshold.
    std::string xml = gameXml();
    // 17 is the length of base_ecology='50'. If that text is not in the fixture's XML, find()
    // returns npos and replace() throws, so the test cannot go on with the wrong start value.
    xml.replace(xml.find("base_ecology='50'"), 17, "base_ecology='0'");
    rewrite(cGame::GAME_FILE, xml);
    writeLevel("", "<Units/>");
    cCountingGame& game = playGame();
    // updateAmbientSounds() compares the new value with the stored m_eco_value, so the value is
    // stored only after the call. Stored first, no change would ever be seen.
    auto ecology = [&game](Int eco) {
        game.updateAmbientSounds(eco);
        game.m_eco_value = eco;
    };
    const std::vector<String> tracks = m_recorder.tracks;
    // 40 stays below the threshold, 60 crosses it and starts the good loop, 55 changes nothing,
    // and 45 crosses back and starts the bad one. The 50 that follows already counts as good.
    for (Int eco : {40, 60, 55, 45})
        ecology(eco);
    std::vector<String> expected = tracks;
    expected.push_back("good.ogg");
    expected.push_back("bad.ogg");
    EXPECT_EQ(m_recorder.tracks, expected);
    // Staying at the threshold keeps the loop that plays.
    ecology(50);
    ecology(50);
    ecology(50);
    expected.push_back("good.ogg");
    EXPECT_EQ(m_recorder.tracks, expected);

    m_district = 9;
    cCountingGame& far = playGame();
    m_log.clear();
    const size_t before = m_recorder.tracks.size();
    // The sound table has no loops for district 9. Going from 40 to 60 and back crosses the
    // threshold twice, yet starts no track and logs the warning only once.
    far.m_eco_value = 40;
    far.updateAmbientSounds(60);
    far.m_eco_value = 60;
    far.updateAmbientSounds(40);
    EXPECT_EQ(m_recorder.tracks.size(), before);
    EXPECT_EQ(logged("Warning: cGame: district 9 has no ambient sound"), 1u);
}

// The level's music is its district's theme.
TEST_F(GameHazards, ALevelPlaysItsDistrictsTheme)
{
    writeLevel("", "<Units/>");
    // District 1 comes up again after 0, so a theme kept from the level before would be noticed.
    for (Int district : {1, 0, 1})
    {
        m_district = district;
        const size_t before = m_recorder.tracks.size();
        playGame();
        const std::vector<String> started(m_recorder.tracks.begin() + long(before), m_recorder.tracks.end());
        const String theme = district == 1 ? "ridge.ogg" : "level.ogg";
        const String other = district == 1 ? "level.ogg" : "ridge.ogg";
        // The themes are counted, not compared with the whole list, because an ambient loop may
        // start along with the level.
        EXPECT_EQ(std::count(started.begin(), started.end(), theme), 1) << district;
        EXPECT_EQ(std::count(started.begin(), started.end(), other), 0) << district;
    }
}
}
