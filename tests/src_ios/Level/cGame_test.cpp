/*
 * Levels are written as XML, turned into a cGame by makeGame and loaded by repeated processLoad
 * calls, each doing one step or one unit, so a test can stop at the step it wants to inspect.
 * Construction already reads the level's attributes, lays the water and creates a due comic;
 * cells, roads and units come with the later steps. Files, constants, window size and scripted
 * draws therefore have to be in place before makeGame. The fixture's m_game holds the running
 * level, and its log and profile carry over between the games of one test, which is why loops
 * clear the log.
 */
#include "UI/Comics/cComics.h"
#include "Config/GameStatics.h"
#include "Interface/iGame.h"
#include "UI/Hud/cIconText.h"
#include "UI/Loading/cPreloader.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "Units/cUnit.h"
#include "src_ios/cGameConstants.h"
#include "src_ios/cGameFixture.h"
#include "Level/cGameLoader.h"
#include "src_ios/cScriptedDraws.h"
#include "UI/Buttons/cUIButton.h"
#include "ui/views/core/cPicture.h"
#include <algorithm>
#include <vector>

using namespace ruk;

namespace
{
typedef cGameFixture Game;

// Searched for as a substring of the logged line, so it has to match the game's text byte for
// byte, encoding included.
const char* const ROAD_WARNING = "неправильная клетка дорожки";

// Copies the matching lines in the order they were logged, so a test may index them; no match
// gives an empty list.
std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& text)
{
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            found.push_back(line);
    return found;
}

// The level's road tiles by the cell they lie on.
std::map<std::pair<int, int>, std::string> tilesByCell(const cGame& game)
{
    // Cells without a tile get no entry, so the map's size is the number of cells that carry one.
    // Look up with count before at, which throws for a missing key.
    std::map<std::pair<int, int>, std::string> tiles;
    for (const cUnitPtr& cell : game.m_cells)
        if (cUnitPtr tile = cell->getRoadTile())
            tiles[{int(cell->getCellPos().x), int(cell->getCellPos().y)}] = tile->unitType()->m_name;
    return tiles;
}

// A two-lane road along x (lanes at y and y + 1) or along y (lanes at x and x + 1).
std::string alongX(int x0, int x1, int y) { return cells("RoadCell", x0, y, x1, y + 1); }
// Both ends are included: alongY(6, 9, 4) covers rows 6 to 9 of columns 4 and 5, 8 cells.
std::string alongY(int y0, int y1, int x) { return cells("RoadCell", x, y0, x + 1, y1); }

TEST_F(Game, BuildsTheFieldOneStepPerFrameAndOneUnitPerFrame)
{
    writeLevel("Power='12'", "<InitialResources><R Name='Money' Count='500'/><R Name='Men' Count='4'/>"
                             "</InitialResources><Goals/><Cells>" +
                                 cells("LotCell", 0, 0, 2, 2) + alongX(0, 5, 4) +
                                 "</Cells><Units><U Id='a' Type='House' Cell='0 0' IsPlayer='true'/>"
                                 "<U Id='b' Type='House' Cell='1 1'/><U Id='c' Type='House' Cell='2 2'/></Units>");
    cGame& game = makeGame();
    EXPECT_EQ(game.m_base_power, 12);
    EXPECT_EQ(game.m_left_margin, 10);
    EXPECT_EQ(game.m_right_margin, 0);

    // The bound is inclusive: the call for LOAD_BEFORE_UNITS moves the step on to LOAD_UNITS.
    // False means that loading has to go on.
    for (int step = 0; step <= cGame::LOAD_BEFORE_UNITS; ++step)
        EXPECT_FALSE(game.processLoad()) << step;
    EXPECT_EQ(game.m_load_step, cGame::LOAD_UNITS);
    // 3 x 3 lots and a road 6 cells long and 2 wide.
    EXPECT_EQ(game.m_cells.size(), 9u + 12u);
    // One tile serves both lanes of a column, so 12 road cells give 6 tiles.
    EXPECT_EQ(game.m_road_tiles.size(), 6u);
    EXPECT_EQ(game.m_resources.getItemValue(RES_MONEY), 500);
    // The units step repeats, adding one unit per call; the call that adds the last unit also
    // moves on to LOAD_CONFIG, with no empty call in between.
    for (size_t unit = 1; unit <= 3; ++unit)
    {
        EXPECT_FALSE(game.processLoad());
        EXPECT_EQ(game.m_units.size(), unit);
    }
    EXPECT_EQ(game.m_load_step, cGame::LOAD_CONFIG);
    for (const cUnitPtr& unit : game.m_units)
    {
        EXPECT_EQ(unit->getState(), US_HIDDEN) << unit->getId();
        EXPECT_FALSE(unit->isEnabled()) << unit->getId();
    }
    EXPECT_FALSE(game.processLoad());
    EXPECT_EQ(game.m_gold_time, 300);
    EXPECT_EQ(game.m_silver_time, 600);
    // No comic is due: the units come on with this step.
    for (const cUnitPtr& unit : game.m_units)
    {
        EXPECT_EQ(unit->getState(), US_IDLE) << unit->getId();
        EXPECT_TRUE(unit->isEnabled()) << unit->getId();
    }
    for (int step = cGame::LOAD_DRAW_ORDER; step <= cGame::LOAD_START; ++step)
        EXPECT_FALSE(game.processLoad()) << step;
    EXPECT_EQ(game.m_load_step, cGame::LOAD_SHOW);
    EXPECT_EQ(game.m_workers, 4);
    // The last step waits for the fade-in.
    const int frames = loadSteps();
    // More than one call is needed although a single step is left, since that step repeats until
    // the level is fully shown.
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(game.isFullyShown());
    // A further call after the end still reports that loading is done.
    EXPECT_TRUE(game.processLoad());
    EXPECT_EQ(linesWith(m_log.lines(), "Warning: "), std::vector<std::string>());
}

TEST_F(Game, ReadsEachUnitOfTheLevelFile)
{
    writeLevel("", "<Cells>" + cells("LotCell", 0, 0, 3, 3) +
                       "</Cells><Units>"
                       "<U Id='plain' Type='House' Cell='0 0'/>"
                       "<U Id='full' DisasterId='fire1' Type='House' Cell='1 1' Level='1' PowerLevel='2' EcoLevel='1'"
                       " IsPlayer='true' Damaged='true' HDWD='true'><Cells><C Pos='1 1'/><C Pos='9 9'/></Cells></U>"
                       "<U Id='hall_top' Type='Hall' Cell='2 2' Level='1'/>"
                       "<U Id='hall_low' Type='Hall' Cell='3 3'/></Units>");
    cGame& game = makeGame();
    // Stops right after the last unit is built, before the config step can change the units'
    // state.
    while (game.m_load_step < cGame::LOAD_CONFIG)
        game.processLoad();

    const cUnitPtr plain = game.getUnitById("plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->upgradeLevel(), 0);
    // The power and eco levels are kept one lower than in the file, so a missing attribute becomes
    // -1. The upgrade level is kept as written, and a missing one is 0.
    EXPECT_EQ(plain->m_power_up_level, -1);
    EXPECT_EQ(plain->m_eco_up_level, -1);
    EXPECT_FALSE(plain->getPlayer());
    EXPECT_EQ(plain->getSellState(), 0);
    EXPECT_EQ(plain->getCellPos(), Vector2(0, 0));

    const cUnitPtr full = game.getUnitById("full");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->getDisasterId(), "fire1");
    EXPECT_EQ(full->upgradeLevel(), 1);
    // PowerLevel='2' is kept as 1 and EcoLevel='1' as 0, while Level='1' above stays 1.
    EXPECT_EQ(full->m_power_up_level, 1);
    EXPECT_EQ(full->m_eco_up_level, 0);
    EXPECT_TRUE(full->getPlayer());
    EXPECT_EQ(full->getSellState(), cUnit::NOT_FOR_SELL);
    EXPECT_TRUE(full->isDamaged());
    EXPECT_TRUE(full->isHdwd());
    // The cell that exists is inside the unit; the other is skipped.
    const cUnitPtr cell = game.getCell(Vector2(1, 1));
    EXPECT_EQ(cell->getHolder(), full);
    EXPECT_EQ(cell->getState(), US_IDLE);

    // Both halls are of one type and differ in Level alone: with Level='1' the hall is no special
    // build, without it the hall is one.
    EXPECT_FALSE(game.getUnitById("hall_top")->isSpecialBuild());
    EXPECT_TRUE(game.getUnitById("hall_low")->isSpecialBuild());
}

TEST_F(Game, UnitsNodeWithoutChildrenOrMissing)
{
    writeLevel("", "<Cells>" + cells("LotCell", 0, 0, 1, 1) + "</Cells><Units/>");
    cGame& game = makeGame();
    // An empty Units node takes one call and moves on, so the step cannot wait for a unit that
    // will not come.
    for (int step = 0; step <= cGame::LOAD_UNITS; ++step)
        EXPECT_FALSE(game.processLoad()) << step;
    EXPECT_EQ(game.m_load_step, cGame::LOAD_CONFIG);
    EXPECT_TRUE(game.m_units.empty());
    EXPECT_TRUE(m_log.lines().empty() || linesWith(m_log.lines(), "Warning: ").empty());

    m_game.reset();
    writeLevel("", "<Cells>" + cells("LotCell", 0, 0, 1, 1) + "</Cells>");
    cGame& bare = makeGame();
    loadSteps();
    EXPECT_TRUE(bare.m_units.empty());
    // A missing node is logged once and loading still runs to its end, with no units.
    EXPECT_EQ(linesWith(m_log.lines(), "has no \"Units\"").size(), 1u);
}

TEST_F(Game, AnUnknownUnitTypeFailsNamingTheFileAndTheType)
{
    writeLevel("", "<Units><U Id='x' Type='Castle' Cell='0 0'/></Units>");
    makeGame();
    // Construction succeeds here; the unknown type is met when loading reaches the units, so the
    // trace names processLoad and not the constructor.
    const std::string trace = failure([&] { loadSteps(); });
    EXPECT_NE(trace.find("Levels/n1.xml"), std::string::npos) << trace;
    EXPECT_NE(trace.find("\"Castle\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("ruk::Bool cGame::processLoad()"), std::string::npos) << trace;
}

TEST_F(Game, AMissingFileFailsTheConstructionAndASecondLevelIsRefused)
{
    const std::string missing = failure([&] { makeGame(4); });
    EXPECT_NE(missing.find("Levels/n4.xml"), std::string::npos) << missing;
    // The trace has to end with the constructor, so its tail is compared and not just searched.
    const std::string ending = "cGame::cGame()";
    ASSERT_GE(missing.size(), ending.size());
    EXPECT_EQ(missing.substr(missing.size() - ending.size()), ending) << missing;
    // After the failed construction instance() still has to return an object that can be asked,
    // and that object is not active.
    EXPECT_EQ(iGame::instance()->isActive(), false);

    writeLevel("", "<Units/>");
    cGame& game = makeGame();
    EXPECT_EQ(iGame::instance(), &game);
    sLevelInfo info;
    info.level = 1;
    // The second constructor throws while the first level lives. The three pointers below must
    // still lead to the first, so the failed attempt may not clear or replace what the first
    // registered.
    const std::string second = failure([&] { cGame other(info, nullptr); });
    EXPECT_NE(second.find("Object already exist."), std::string::npos) << second;
    EXPECT_EQ(cGame::getSingletonPtr(), &game);
    EXPECT_EQ(cGameBase::getRunningLevel(), &game);
    EXPECT_EQ(iGame::instance(), &game);
}

TEST_F(Game, TreasureNumberIsAWholeDrawUpToTheMaximum)
{
    cScriptedDraws draws;
    // The second number is not reached: a draw of 1 on "2 5" gives 4. Equal numbers give that
    // number instead of falling below it, and an empty range gives 0.
    const struct
    {
        const char* range;
        Float draw;
        Int expected;
    } cases[] = {{"2 5", 0, 2}, {"2 5", 0.5f, 3}, {"2 5", 1, 4}, {"3 3", 0, 3}, {"3 3", 1, 3}, {"", 1, 0}};
    for (const auto& c : cases)
    {
        m_game.reset();
        // Set before makeGame, because the number is already drawn when makeGame returns.
        draws.m_draw = c.draw;
        writeLevel(std::string("treasure_number='") + c.range + "'", "<Units/>");
        EXPECT_EQ(makeGame().m_treasure_number, c.expected) << c.range << " at " << c.draw;
    }
}

TEST_F(Game, WaterCoversTheScreenFromItsPrototype)
{
    // A 1024 x 768 window.
    m_sprites.updateVirtualScreen();
    writeLevel("", "<Units/>");
    cGame& game = makeGame();
    auto waterTiles = [this] {
        std::vector<cPicture*> tiles;
        // Tiles are told from other children by type and by the 200 x 200 size; the prototype is
        // of the same kind and is left out by its pointer.
        for (cView* child : m_game->getChildren())
            if (cPicture* picture = dynamic_cast<cZoomObjT<cPicture>*>(child))
                if (picture != m_game->m_water_proto && picture->getSize() == Vector2(200, 200))
                    tiles.push_back(picture);
        return tiles;
    };
    // 768 / 200 rows and 1366 / 200 columns, each rounded up, from the top edge.
    const std::vector<cPicture*> tiles = waterTiles();
    ASSERT_EQ(tiles.size(), 4u * 7u);
    // Positions are tile centres, hence the 100, half a tile. The 1366 wide area is centred on the
    // layout: a layout 1024 wide would give 100 - 171 = -71.
    const Float left = 100 - (1366 - cGameConfig::getSingletonPtr()->m_game_size.x) * 0.5f;
    Vector2 lowest(1e9f, 1e9f), highest(-1e9f, -1e9f);
    for (cPicture* tile : tiles)
    {
        EXPECT_TRUE(tile->m_visible);
        lowest.makeFloor(tile->getPosition());
        highest.makeCeil(tile->getPosition());
    }
    EXPECT_EQ(lowest, Vector2(left, 100));
    // Seven columns span six steps of 200, and four rows span three: 100 + 3 * 200 = 700.
    EXPECT_EQ(highest, Vector2(left + 6 * 200, 700));
    EXPECT_FALSE(game.m_water_proto->m_visible);

    // A window larger than the least water area is covered to its edges (the layouts
    // fitted into its middle, the window stretching beyond them).
    for (const Vector2 window : {Vector2(1920, 1080), Vector2(1680, 1050)})
    {
        SCOPED_TRACE(window);
        // The order matters: the sprite manager takes over the new size first, then makeGame lays
        // the tiles for it. No load step runs before the tiles are measured.
        m_engine.mWindowSize = window;
        m_sprites.updateVirtualScreen();
        makeGame();
        // The bounds start inverted, so the first tile sets both corners, and with no tiles at all
        // the checks below fail.
        Vector2 covered_low(1e9f, 1e9f), covered_high(-1e9f, -1e9f);
        for (cPicture* tile : waterTiles())
        {
            covered_low.makeFloor(tile->getPosition() - tile->getSize() * 0.5f);
            covered_high.makeCeil(tile->getPosition() + tile->getSize() * 0.5f);
        }
        EXPECT_LE(covered_low.x, m_sprites.getScreenTopLeft().x);
        EXPECT_LE(covered_low.y, m_sprites.getScreenTopLeft().y);
        EXPECT_GE(covered_high.x, m_sprites.getScreenBottomRight().x);
        EXPECT_GE(covered_high.y, m_sprites.getScreenBottomRight().y);
    }

    // A prototype without a usable size makes no water rather than endless tiles.
    for (const char* water : {"", "<WaterProto Size='0 200'/>", "<WaterProto Size='0.01 0.01'/>",
                              "<WaterProto Size='nan nan'/>"})
    {
        SCOPED_TRACE(water);
        m_game.reset();
        m_log.clear();
        rewrite(cGame::GAME_FILE, gameXml(water));
        makeGame();
        // Counts zoomed pictures of whatever size, since a tile made from a bad prototype would
        // not be 200 x 200.
        size_t pictures = 0;
        for (cView* child : m_game->getChildren())
            pictures += child != m_game->m_water_proto && dynamic_cast<cZoomObjT<cPicture>*>(child);
        EXPECT_EQ(pictures, 0u);
        EXPECT_EQ(linesWith(m_log.lines(), "has no water").size(), 1u);
    }
}

TEST_F(Game, AStraightHorizontalRoadHasItsTilesOnTheUpperLane)
{
    writeLevel("", "<Cells>" + alongX(0, 5, 0) + "</Cells><Units/>");
    cGame& game = makeGame();
    // Runs the steps up to and including LOAD_STATIC_MAP, which is as far as the road checks need.
    loadSteps(cGame::LOAD_STATIC_MAP + 1);
    // Kind 1 is the cell where a lane starts and 2 the one where it ends, along its direction. The
    // upper lane runs towards smaller x, so it starts at x = 5 and ends at x = 0.
    const Int kinds[] = {2, 0, 0, 0, 0, 1};
    for (int x = 0; x < 6; ++x)
    {
        const cUnitPtr upper = game.getCell(Vector2(x, 0));
        EXPECT_EQ(upper->getRoadKind(), kinds[x]) << x;
        EXPECT_EQ(upper->getRoadDir(), Vector2(-1, 0)) << x;
        EXPECT_EQ(game.getCell(Vector2(x, 1))->getRoadDir(), Vector2(1, 0)) << x;
    }
    const auto tiles = tilesByCell(game);
    // Six tiles in total and six found on row 0 below leave none for the lower lane.
    EXPECT_EQ(tiles.size(), 6u);
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(tiles.count({x, 0}) ? tiles.at({x, 0}) : "", "RoadHorizontal") << x;
    EXPECT_EQ(game.m_road_tiles.size(), 6u);
    // Every road cell is in the draw order of the units.
    EXPECT_EQ(game.m_units_layer.size(), 12u);
}

TEST_F(Game, ARoadThreeCellsLongWarnsForItsMiddleCells)
{
    writeLevel("", "<Cells>" + alongX(0, 2, 0) + "</Cells><Units/>");
    cGame& game = makeGame();
    loadSteps(cGame::LOAD_STATIC_MAP + 1);
    const std::vector<std::string> warnings = linesWith(m_log.lines(), ROAD_WARNING);
    // Of the six cells just the middle column warns, one line per lane, upper lane first.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Warning: Уровень 1, неправильная клетка дорожки (1, 0)"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[1].find("(1, 1)"), std::string::npos) << warnings[1];
    for (int y : {0, 1})
    {
        const cUnitPtr middle = game.getCell(Vector2(1, y));
        // A cell that was warned about has its mask set to 0 and gets no tile, while its
        // neighbours keep theirs.
        EXPECT_EQ(middle->getRoadMask(), 0) << y;
        EXPECT_FALSE(middle->getRoadTile()) << y;
    }
    EXPECT_EQ(game.getCell(Vector2(0, 0))->getRoadMask(), 76);
}

TEST_F(Game, ACellOfAnotherColumnIsNoNeighbour)
{
    // The key of (1, -1) is the key of (0, 999).
    writeLevel("", "<Cells>" + alongX(0, 5, 0) + "<C Type='RoadCell' Pos='0 999'/></Cells><Units/>");
    cGame& game = makeGame();
    loadSteps(cGame::LOAD_STATIC_MAP + 1);
    // The mask has to come from the real neighbours alone; a lookup by key without a check of the
    // column would count the far cell as one.
    EXPECT_EQ(game.getCell(Vector2(1, 0))->getRoadMask(), 78);
    const std::vector<std::string> warnings = linesWith(m_log.lines(), ROAD_WARNING);
    // The single warning is for the lone cell itself, which has no road beside it; the six columns
    // of the road stay without one.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("(0, 999)"), std::string::npos) << warnings[0];
}

TEST_F(Game, CrossingsJunctionsAndBendsCarryOneTileOnTheirUpperLeftCell)
{
    // The shapes meet in the square of cells 4 and 5 in both directions. Rows 0 to 3 lie above it
    // and rows 6 to 9 below, so leaving out a range drops that arm. In the bends alongX supplies
    // the square; for the crossing both roads list its four cells.
    const struct
    {
        const char* shape;
        std::string cells;
        const char* tile;
    } shapes[] = {
        {"crossing", alongX(0, 9, 4) + alongY(0, 9, 4), "RoadCross4"},
        {"T without the road up", alongX(0, 9, 4) + alongY(6, 9, 4), "RoadCross3down"},
        {"T without the road down", alongX(0, 9, 4) + alongY(0, 3, 4), "RoadCross3up"},
        {"T without the road left", alongX(6, 9, 4) + alongY(0, 9, 4), "RoadCross3right"},
        {"T without the road right", alongX(0, 3, 4) + alongY(0, 9, 4), "RoadCross3left"},
        {"bend left and down", alongX(0, 5, 4) + alongY(6, 9, 4), "RoadCross2rt"},
        {"bend right and down", alongX(4, 9, 4) + alongY(6, 9, 4), "RoadCross2lt"},
        {"bend left and up", alongX(0, 5, 4) + alongY(0, 3, 4), "RoadCross2rb"},
        {"bend right and up", alongX(4, 9, 4) + alongY(0, 3, 4), "RoadCross2lb"},
    };
    for (const auto& s : shapes)
    {
        SCOPED_TRACE(s.shape);
        m_game.reset();
        // Without this, a warning from an earlier shape would count against the current one.
        m_log.clear();
        writeLevel("", "<Cells>" + s.cells + "</Cells><Units/>");
        cGame& game = makeGame();
        loadSteps(cGame::LOAD_STATIC_MAP + 1);
        const auto tiles = tilesByCell(game);
        for (int x : {4, 5})
            for (int y : {4, 5})
            {
                EXPECT_EQ(game.getCell(Vector2(x, y))->getRoadKind(), 3) << x << " " << y;
                // Inside the junction no cell has a direction of its own, unlike the lanes that
                // lead to it.
                EXPECT_EQ(game.getCell(Vector2(x, y))->getRoadDir(), Vector2::ZERO) << x << " " << y;
                // The one tile sits on (4, 4); the empty string stands for no tile on the other
                // three cells.
                const std::string expected = x == 4 && y == 4 ? s.tile : "";
                EXPECT_EQ(tiles.count({x, y}) ? tiles.at({x, y}) : "", expected) << x << " " << y;
            }
        // Made a std::string so that the text is compared; two const char pointers would compare
        // addresses.
        if (std::string(s.shape) == "crossing")
        {
            for (int x : {4, 5})
                for (int y : {4, 5})
                    EXPECT_EQ(game.getCell(Vector2(x, y))->getRoadMask(), 255);
        }
        EXPECT_TRUE(linesWith(m_log.lines(), ROAD_WARNING).empty());
    }
}

TEST_F(Game, LeftSideTrafficReversesTheLanesAndSwapsTheirEnds)
{
    cGameConstants constants;
    constants.m_flags["right_side_roads"] = false;
    // The config made by the fixture predates the changed flag, so it is deleted and made again,
    // after the flag is set and before the level is built.
    delete cGameConfig::getSingletonPtr();
    makeGameConfig();
    writeLevel("", "<Cells>" + alongX(0, 5, 0) + "</Cells><Units/>");
    cGame& game = makeGame();
    loadSteps(cGame::LOAD_STATIC_MAP + 1);
    // The upper lane now runs towards larger x, so its start (1) is at x = 0 and its end (2) at x
    // = 5, the reverse of right-side traffic.
    const Int kinds[] = {1, 0, 0, 0, 0, 2};
    for (int x = 0; x < 6; ++x)
    {
        EXPECT_EQ(game.getCell(Vector2(x, 0))->getRoadKind(), kinds[x]) << x;
        EXPECT_EQ(game.getCell(Vector2(x, 0))->getRoadDir(), Vector2(1, 0)) << x;
    }
    EXPECT_EQ(tilesByCell(game).size(), 6u);
}

TEST_F(Game, AComicDueLeavesTheUnitsHiddenUntilItEnds)
{
    // The scene lasts far longer than the 3 * 0.125 s played below, so the comic cannot have ended
    // by itself. Zero fades let it close within those frames.
    write(cComics::LAYOUT, "<Comics FadeInTime='0' FadeOutTime='0'><Comics2><Scene1 TimeShowing='5'/></Comics2></Comics>");
    writeLevel("comics='2'", "<Cells>" + cells("LotCell", 0, 0, 1, 1) + "</Cells><Units><U Type='House' Cell='0 0'/>"
                                                                         "</Units>");
    // A stored 1 marks comic 2 as seen: the level then creates no comic object. Setting it back to
    // 0 makes the next game create one.
    cProfile::setInt(PROFILE_COMICS + "2", 1);
    {
        cGame& seen = makeGame();
        EXPECT_FALSE(seen.hasComicsToShow());
        EXPECT_EQ(cComics::getSingletonPtr(), nullptr);
    }
    cProfile::setInt(PROFILE_COMICS + "2", 0);
    cGame& game = makeGame();
    EXPECT_TRUE(game.hasComicsToShow());
    cComics* comic = cComics::getSingletonPtr();
    ASSERT_TRUE(comic);
    EXPECT_EQ(comic->getComicsId(), 2);
    loadSteps();
    // Loading has finished, yet the unit stays hidden; without a comic the config step would have
    // brought it on.
    EXPECT_EQ(game.m_units.front()->getState(), US_HIDDEN);
    // With a comic waiting, the end of loading starts the comic and leaves the level inactive.
    game.onLoadFinish();
    EXPECT_TRUE(comic->isVisible());
    EXPECT_TRUE(comic->isEnabled());
    EXPECT_FALSE(game.isActive());
    // Escape closes the comic; its close brings the level on and records the comic as seen.
    m_input.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_ESCAPE, 0));
    m_frames.frames(3, 0.125f);
    EXPECT_EQ(cComics::getSingletonPtr(), nullptr);
    EXPECT_NE(game.m_units.front()->getState(), US_HIDDEN);
    // Closing the comic writes two profile entries, a number and a flag under different keys.
    EXPECT_EQ(cProfile::getInt(PROFILE_COMICS + "2"), 1);
    EXPECT_TRUE(cProfile::getBool("ComicsShowed2"));
}

TEST_F(Game, ALevelTakenDownBeforeItsComicPlayedTakesTheComicWithIt)
{
    write(cComics::LAYOUT, "<Comics><Comics1><Scene1 TimeShowing='5'/></Comics1></Comics>");
    writeLevel("comics='1'", "<Cells>" + cells("LotCell", 0, 0, 1, 1) + "</Cells><Units/>");
    makeGame();
    ASSERT_TRUE(cComics::getSingletonPtr());
    m_game.reset();
    // The comic is gone after one more frame; the test does not ask for it to vanish within the
    // reset itself.
    m_frames.frame(0.125f);
    EXPECT_EQ(cComics::getSingletonPtr(), nullptr);
}

TEST_F(Game, TheLoaderRunsUnderTheLoadingScreenAndTheLevelWaitsForThePlayer)
{
    writeLevel("", "<Cells>" + cells("LotCell", 0, 0, 1, 1) + "</Cells><Units><U Type='House' Cell='0 0'/></Units>");
    sLevelInfo info;
    info.level = 1;
    // Asks for a saved game to be resumed, so that the test can see the request dropped and
    // logged.
    info.continue_save = true;
    write(cPreloader::LAYOUT, "<Preloader ShowTime='0.125' HideTime='0.125'/>");
    cPreloader* preloader = cPreloader::open(info);
    // The fade-in, the start of loading, and the loader's step.
    m_frames.frames(3, 0.125f);
    cGame* game = cGame::getSingletonPtr();
    ASSERT_TRUE(game);
    // The loader created this level, so the fixture's pointer takes it over and deletes it with
    // the fixture.
    m_game.reset(game);
    // A resume is not possible yet: the level starts afresh.
    EXPECT_FALSE(game->m_lvl_info.continue_save);
    EXPECT_EQ(linesWith(m_log.lines(), "starts afresh").size(), 1u);
    // One frame per step and per unit, then the fade-in.
    m_frames.frames(cGame::LOAD_SHOW + 1, 0.125f);
    // Loading rests at LOAD_SHOW under the screen: the level cannot show itself before the player
    // continues.
    EXPECT_EQ(game->m_load_step, cGame::LOAD_SHOW);
    EXPECT_FALSE(preloader->isFinished());
    // The player continues: the screen fades out and hands over.
    cTextAnimButton* button = preloader->getButton();
    // The button gets its handler some frames later. The limit of 10 frames ends the wait if it
    // does not, and the assertion then reports it.
    for (int frame = 0; frame < 10 && !button->getOnClick(); ++frame)
        m_frames.frame(0.125f);
    ASSERT_TRUE(button->getOnClick());
    // Calls the handler directly, as a click would, so the test does not depend on where the
    // button lies.
    button->getOnClick()(button);
    // Eight frames are one second, ample for the 0.125 s fade-out and the level's own fade-in.
    m_frames.frames(8, 0.125f);
    EXPECT_TRUE(game->isFullyShown());
    EXPECT_EQ(game->m_level_state, 3);
    EXPECT_TRUE(game->isActive());
    EXPECT_TRUE(game->m_pause_text->m_visible);
    EXPECT_TRUE(game->m_level_ui->m_visible);
    EXPECT_TRUE(game->m_menu_button->m_visible);
    EXPECT_EQ(iGame::instance(), game);
}
}
