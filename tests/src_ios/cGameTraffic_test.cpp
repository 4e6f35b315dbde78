/*
 * Checks the size of the traffic field and when a level starts traffic. The size is computed
 * without a level; the start is seen by playing three levels in turn under changed settings,
 * counting spawn actions and log lines.
 */
#include "cGameConstants.h"
#include "cRunningGameFixture.h"

using namespace ruk;

namespace
{
typedef cRunningGameFixture GameTraffic;

TEST(GameTrafficField, CoversTwiceTheScreenInWholeCellsAndRefusesStepsBelowOnePixel)
{
    const struct
    {
        Vector2 right, down;
        bool ok;
        // Twice 1366 is about 42.7 steps of 64, and 44 are expected; twice 768 is 48 steps of 32,
        // and 50 are expected.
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
    EXPECT_EQ(logged("without traffic"), 0u);

    // Back on, so that only the flat grid can stop the traffic.
    constants.m_flags["traffic"] = true;
    std::string xml = gameXml();
    // 25 is the length of the attribute replaced; the warning shows the new step of 0.5 as 0.
    xml.replace(xml.find("cell_offset_down='-40 20'"), 25, "cell_offset_down='-40 0.5'");
    rewrite(cGame::GAME_FILE, xml);
    playGame().runLevel();
    EXPECT_EQ(actions(AT_SPAWN_VEHICLE) + actions(AT_SPAWN_PED), 0u);
    EXPECT_EQ(logged("Warning: cGame: level 1 has cell steps of 40 and 0 pixels; it runs without traffic"), 1u);
}
}
