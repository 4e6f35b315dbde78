// The repair tiles' schedule, layout, depths and dust, through the repair of a damaged unit.
#include "Controllers/RepairActionItem.h"
#include "Controllers/SpecialDestroyAction.h"
#include "cRepairFixture.h"

using namespace ruk;

namespace
{
// Drives a repair or a demolition stage through the controller in fixed time steps and checks when
// its tiles appear and vanish, where they stand and what dust they carry. The schedule tests start
// an action, keep the shared pointer to it and hand it to a frame loop that records the frames at
// which the tile count and the look flag change. The layout tests advance a set time instead and
// read the tile objects directly. Settings that differ from the fixture's are changed before the
// action starts.
const Float FINE = 1.0f / 64;

// The frames (counted from 1) at which the effect first reached each point; -1 for never.
struct sMoments
{
    int all_up = -1;
    int look = -1;
    int first_gone = -1;
    int last_gone = -1;
    int end = -1;
};

class RepairTiles : public cRepairFixture
{
protected:
    boost::shared_ptr<RepairActionItem> repairing(const cUnitPtr& unit)
    {
        controller().repairUnit(unit);
        return running<RepairActionItem>(AT_REPAIR);
    }

    // Runs the action frame by frame until it leaves the controller, checking that the
    // number of tiles never moves by more than one a frame.
    sMoments run(const RepairEffect& effect, Float dt, int most = 2000)
    {
        // The caller must hold its own pointer to the action: the controller lets go of it on the
        // last frame, and the effect is still read on that frame.
        sMoments at;
        size_t before = effect.getTiles().size();
        for (int k = 1; k <= most; ++k)
        {
            frame(dt);
            const size_t shown = effect.getTiles().size();
            EXPECT_LE(shown > before ? shown - before : before - shown, 1u) << "frame " << k;
            // With no tiles to raise, 0 equals getTilesCount() on the first frame, so all_up
            // becomes 1 at once.
            if (at.all_up < 0 && shown == effect.getTilesCount())
                at.all_up = k;
            if (at.look < 0 && effect.isVisualDone())
                at.look = k;
            if (at.all_up >= 0 && at.first_gone < 0 && shown < before)
                at.first_gone = k;
            // The test on before asks for a real drop to zero; an effect without tiles leaves
            // last_gone at -1.
            if (at.all_up >= 0 && at.last_gone < 0 && shown == 0 && before > 0)
                at.last_gone = k;
            before = shown;
            // The end is an empty list of started actions, so this works only while a single
            // action is running.
            if (controller().getStartedActions().empty())
            {
                at.end = k;
                break;
            }
        }
        return at;
    }
};

TEST_F(RepairTiles, RiseOneATimeChangeTheLookAtHalfTimeAndComeDownLastFirstBeforeTheEnd)
{
    cUnitPtr house = damaged("Shack", Vector2(1, 1));
    auto action = repairing(house);
    ASSERT_TRUE(action);
    EXPECT_FLOAT_EQ(action->getTime(), 10);
    EXPECT_FLOAT_EQ(action->getTilesTime(), 3);
    EXPECT_EQ(action->getCellsInRow(), 8u) << "a 2 by 2 footprint, each corner twice";
    EXPECT_EQ(action->getTilesCount(), 16u);

    // Steps of 1/64 s add up without rounding, so exact frame numbers can be expected. Sixteen
    // tiles in 3 s make a step of 3/16 s, or 12 frames, and 16 x 12 = 192 = 3 x 64.
    const sMoments at = run(*action, FINE);
    EXPECT_EQ(at.all_up, 3 * 64) << "all up at 3 s";
    EXPECT_EQ(at.look, 5 * 64) << "the look at 5 s";
    EXPECT_EQ(at.first_gone, 7 * 64 + 1) << "the first tile goes after 7 s";
    // The clearing starts 3 s before the end, at 7 s, with the same step: 7 + 14 x 3/16 = 9.625 s
    // is frame 616, and one step more, 9.8125 s, is frame 628. The + 1 is there because the change
    // comes on the frame after its moment, not on it.
    EXPECT_EQ(at.last_gone, 616 + 1) << "the last tile goes on the first frame after 9.625 s";
    EXPECT_EQ(at.end, 628 + 1) << "the end on the first frame after 9.8125 s";
    EXPECT_FALSE(house->isDamaged());
}

TEST_F(RepairTiles, ATileTimeAboveHalfTheActionIsCutToHalf)
{
    config().repair_tiles_time = 8;
    auto action = repairing(damaged("Shack", Vector2(1, 1)));
    EXPECT_FLOAT_EQ(action->getTilesTime(), 5);
    const sMoments at = run(*action, FINE);
    EXPECT_EQ(at.all_up, 5 * 64) << "all up exactly at half time";
    // The last tile lands on half time itself, which pushes the look one frame past the 5 * 64 of
    // the uncut schedule.
    EXPECT_EQ(at.look, 5 * 64 + 1) << "the frame after the last tile";
    EXPECT_EQ(at.first_gone, 5 * 64 + 1) << "and they start to go at once";
}

TEST_F(RepairTiles, WithoutRowsThereAreNoTilesAndTheLookChangesAtHalfTime)
{
    // The fixture's tower has no rows of tiles; a stage from its top level lasts 8 s.
    cUnitPtr tower = unit("Tower", Vector2(2, 2));
    tower->setUpgradeLevel(3, US_IDLE, true);
    controller().specialDestroy(tower);
    auto action = running<SpecialDestroyAction>(AT_SPECIAL_DESTROY);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->getTilesCount(), 0u);
    const sMoments at = run(*action, FINE);
    EXPECT_EQ(at.look, 4 * 64);
    // The 3 s tile time still shortens the stage although no tile is shown: 8 - 3 = 5 s.
    EXPECT_EQ(at.end, 5 * 64 + 1) << "the first frame past the time less the tile time";
    EXPECT_EQ(tower->upgradeLevel(), 2);
}

TEST_F(RepairTiles, AtASlowFrameRateTheLookWaitsForTheLastTile)
{
    // A 2 s repair: its 16 tiles are due within 1 s, faster than the level's longest
    // frames come.
    config().repair_time_factor = 0.1f;
    cUnitPtr house = damaged("Shack", Vector2(1, 1));
    auto action = repairing(house);
    // Sixteen of these frames make 1.6 s, so one is 0.1 s, while a tile is due every 1/16 s. At
    // frame 10 half time is reached and all 16 are due, but only 10 stand, so the look has to
    // wait.
    const sMoments at = run(*action, MAX_LEVEL_FRAME_TIME);
    EXPECT_EQ(at.all_up, 16) << "one tile a frame: 1.6 s";
    EXPECT_EQ(at.look, 17) << "past half time";
    EXPECT_EQ(at.first_gone, 17);
    // The tiles go on frames 17 to 32, and the action leaves on the frame after.
    EXPECT_EQ(at.end, 17 + 16) << "the tiles still go one a frame";
}

TEST_F(RepairTiles, WithoutATileTimeTheTilesStillRiseAndTheRepairEnds)
{
    config().repair_tiles_time = 0;
    cUnitPtr house = damaged("Shack", Vector2(1, 1));
    auto action = repairing(house);
    const sMoments at = run(*action, FINE);
    EXPECT_EQ(at.all_up, 16) << "every tile due at once, one a frame";
    EXPECT_EQ(at.look, 5 * 64) << "at half time";
    // No time is set aside for clearing, so the repair overruns its 10 s by 16 frames: 640 + 16 =
    // 656.
    EXPECT_EQ(at.first_gone, 10 * 64) << "the clearing starts at the end of the time";
    EXPECT_EQ(at.end, 10 * 64 + 16);
    EXPECT_EQ(house->m_locked_by, 0);
    EXPECT_FALSE(house->isDamaged());
}

TEST_F(RepairTiles, KindsAndDepthsFollowThePerimeterAndTheUnitsDepth)
{
    // A 2 by 3 footprint: 3 left, 2 bottom, 3 right and 2 top columns per row.
    cUnitPtr manor = damaged("Manor", Vector2(1, 1));
    // The depths expected below are offsets from this value: the first left tile is at 0.5 - 0.002
    // = 0.498.
    manor->setDeep(0.5f);
    auto action = repairing(manor);
    seconds(3);
    const std::vector<int> row = {0, 0, 0, 1, 1, 2, 2, 2, 3, 3};
    std::vector<int> both = row;
    both.insert(both.end(), row.begin(), row.end());
    // This also proves that all 20 tiles stand, which the fixed indexes below rely on. Tile i + 10
    // is the same column as tile i, one row up.
    EXPECT_EQ(kinds(*action), both);

    // Depth per row 0.001, right side 0.0005, 0.01 per column.
    const std::vector<Float> row0 = {0.498f, 0.508f, 0.518f, 0.531f, 0.541f,
                                     0.5715f, 0.5815f, 0.5915f, 0.418f, 0.408f};
    const std::vector<Float> row1 = {0.499f, 0.509f, 0.519f, 0.532f, 0.542f,
                                     0.5725f, 0.5825f, 0.5925f, 0.419f, 0.409f};
    const std::vector<RepairEffect::tTile*>& tiles = action->getTiles();
    for (size_t i = 0; i < tiles.size(); ++i)
        EXPECT_NEAR(tiles[i]->getDeep(), (i < 10 ? row0[i] : row1[i - 10]), 1e-5f) << i;

    // The second row stands a row step higher: x for bottom and top, y for left and right.
    EXPECT_EQ(tiles[10]->getPosition(), tiles[0]->getPosition() + Vector2(0, -6));
    EXPECT_EQ(tiles[13]->getPosition(), tiles[3]->getPosition() + Vector2(0, -4));
    EXPECT_EQ(tiles[0]->getPosition(), m_level->getCell(manor->getCellMin())->getPosition());

    manor->setDeep(0.7f);
    // Tile depths are brought up to date by a frame, not by setDeep itself. The last tile moves by
    // the same 0.2: 0.409 becomes 0.609.
    frame();
    EXPECT_NEAR(tiles[0]->getDeep(), 0.698f, 1e-5f) << "the tiles follow the unit";
    EXPECT_NEAR(tiles[19]->getDeep(), 0.609f, 1e-5f);
}

TEST_F(RepairTiles, APerimeterEntryPastTheFourSidesHasNoKind)
{
    // The second argument is the length of the left and right runs, the third that of the bottom
    // and top ones. Here 3 + 2 + 3 + 2 = 10, so 9 is the last valid entry.
    EXPECT_EQ(RepairEffect::tileKind(9, 3, 2), RepairEffect::TILE_TOP);
    EXPECT_EQ(RepairEffect::tileKind(10, 3, 2), RepairEffect::TILE_NONE);
    EXPECT_EQ(RepairEffect::tileKind(0, 0, 2), RepairEffect::TILE_BOTTOM) << "no left run";
}

TEST_F(RepairTiles, EachTileCarriesItsDustJustBehindItAtARandomPointOfItsAnimation)
{
    // Fixes the random draw, so the starting point of the dust animation is known: 0.25 x 2 s =
    // 0.5 s.
    m_draws.m_draw = 0.25f;
    auto action = repairing(damaged("Shack", Vector2(1, 1)));
    seconds(1);
    ASSERT_FALSE(action->getTiles().empty());
    for (RepairEffect::tTile* tile : action->getTiles())
    {
        ASSERT_EQ(tile->getChildren().size(), 1u);
        auto* dust = dynamic_cast<cPicture*>(*tile->getChildren().begin());
        ASSERT_TRUE(dust);
        EXPECT_FLOAT_EQ(dust->getSize().x, 8);
        EXPECT_NEAR(dust->getDeep(), tile->getDeep() - 0.01f, 1e-5f);
        EXPECT_FLOAT_EQ(dust->getAnimPosition(), 0.5f) << "a quarter of its 2 s";
        EXPECT_EQ(dust->getPosition(), tile->getPosition());
        EXPECT_TRUE(dust->isVisible());
    }
}

TEST_F(RepairTiles, ATileOfAZoomedFieldStandsAtItsCellsModelPoint)
{
    config().m_use_zoom = true;
    cZoomObj::storeAllModelPos();
    cZoomObj::s_enabled = true;
    cZoomObj::s_scale = 2;
    cZoomObj::s_offset = Vector2(10, 20);
    cUnitPtr house = damaged("Shack", Vector2(1, 1));
    auto action = repairing(house);
    seconds(1);
    RepairEffect::tTile* first = action->getTiles().front();
    // The static_cast is unchecked and relies on the cells being zoomable objects of this type.
    const Vector2 model = static_cast<cZoomObjT<cUnit>*>(m_level->getCell(Vector2(1, 1)).get())->getModelPos();
    EXPECT_EQ(first->getModelPos(), model);
    // Screen position is model point times scale plus offset: a model point of (100, 50) would
    // land on (210, 120).
    EXPECT_EQ(first->getPosition(), model * 2 + Vector2(10, 20));
    auto* dust = dynamic_cast<cZoomObjT<cPicture>*>(*first->getChildren().begin());
    ASSERT_TRUE(dust);
    EXPECT_EQ(dust->getPosition(), first->getPosition());
    // These are statics that outlive the test, so scale and offset go back to neutral for the
    // tests that follow.
    cZoomObj::s_scale = 1;
    cZoomObj::s_offset = Vector2::ZERO;
}
}
