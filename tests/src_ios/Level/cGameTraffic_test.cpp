/*
 * Level runs are set up by writing the level and game XML and the constants first, then calling
 * playGame, because the checks read what that run did: the actions it counted, the lines it
 * logged, the tutorial calls and the units' flags. The traffic field's size is a static
 * calculation and is checked without a level.
 */
#include "src_ios/cGameConstants.h"
#include "src_ios/cRunningGameFixture.h"

using namespace ruk;

namespace
{
typedef cRunningGameFixture GameTraffic;

TEST(GameTrafficField, CoversTwiceTheScreenInWholeCellsAndRefusesStepsBelowOnePixel)
{
    // The accepted sizes equal twice the whole steps in the screen plus one: 1366 / 64 gives 21,
    // so 2 * 22 = 44, and 768 / 32 gives 24, so 2 * 25 = 50. The refused rows have a step right of
    // half a pixel and a step down of -16.
    const struct
    {
        Vector2 right, down;
        bool ok;
        Int w, h;
    } fields[] = {{{64, 32}, {-64, 32}, true, 44, 50},
                  {{32, 16}, {-32, 16}, true, 86, 98},
                  {{0.5f, 16}, {-32, 16}, false, 0, 0},
                  {{32, 16}, {-32, -16}, false, 0, 0}};
    for (const auto& f : fields)
    {
        Int w = 0, h = 0;
        EXPECT_EQ(cGame::trafficField(Vector2(1366, 768), f.right, f.down, w, h), f.ok) << f.right << f.down;
        EXPECT_EQ(w, f.w) << f.right;
        EXPECT_EQ(h, f.h) << f.down;
    }
}

TEST_F(GameTraffic, TheTrafficStartsWithTheLevelUnlessSwitchedOffOrTheGridIsFlat)
{
    writeLevel("", "<Units/>");
    playGame().runLevel();
    EXPECT_EQ(actions(AT_SPAWN_VEHICLE), 1u);
    EXPECT_EQ(actions(AT_SPAWN_PED), 1u);

    cGameConstants constants;
    constants.m_flags["traffic"] = false;
    playGame().runLevel();
    EXPECT_EQ(actions(AT_SPAWN_VEHICLE) + actions(AT_SPAWN_PED), 0u);
    // Traffic switched off by the flag stays silent; the flat grid below has to warn.
    EXPECT_EQ(logged("without traffic"), 0u);

    constants.m_flags["traffic"] = true;
    std::string xml = gameXml();
    // The 25 is the length of the replaced attribute. If the fixture's XML no longer holds this
    // text, find returns npos and replace throws.
    xml.replace(xml.find("cell_offset_down='-40 20'"), 25, "cell_offset_down='-40 0.5'");
    rewrite(cGame::GAME_FILE, xml);
    playGame().runLevel();
    EXPECT_EQ(actions(AT_SPAWN_VEHICLE) + actions(AT_SPAWN_PED), 0u);
    // The step of 0.5 is logged as a whole number, hence the 0.
    EXPECT_EQ(logged("Warning: cGame: level 1 has cell steps of 40 and 0 pixels; it runs without traffic"), 1u);
}

TEST_F(GameTraffic, TheWorkersTipShowsOnlyWithoutWorkersAndUntilDone)
{
    writeLevel("", "<InitialResources><R Name='Men' Count='3'/></InitialResources><Units/>");
    cOpeningTutorial tutorial;
    cCountingGame& game = playGame();
    // Drops the calls recorded while the level started, so what follows comes from
    // checkWorkersTutorial alone.
    tutorial.m_calls.clear();
    game.checkWorkersTutorial();
    EXPECT_TRUE(tutorial.m_calls.empty()) << "3 workers left";

    cGameResources none;
    none.addItem(RES_MEN, 0);
    game.m_resources = none;
    game.checkWorkersTutorial();
    EXPECT_EQ(tutorial.m_calls, std::vector<std::string>{"show 18"});
    // With tip 18 done the check adds no second call, though there are still no workers.
    tutorial.m_done.insert(18);
    game.checkWorkersTutorial();
    EXPECT_EQ(tutorial.m_calls.size(), 1u);
}

TEST_F(GameTraffic, ForcedRentMarksTheWorkingHousesOnly)
{
    writeLevel("Power='50'", "<Cells>" + cells("LotCell", 0, 0, 3, 3) +
                                 "</Cells><Units><U Id='mine' Type='House' Cell='0 0' IsPlayer='true'/>"
                                 "<U Id='rival' Type='House' Cell='2 2'/></Units>");
    cCountingGame& game = playGame();
    game.forceGiveRent();
    // Both houses are of one type; just the first carries IsPlayer.
    EXPECT_TRUE(game.getUnitById("mine")->isRentForced());
    EXPECT_FALSE(game.getUnitById("rival")->isRentForced());
}
}
