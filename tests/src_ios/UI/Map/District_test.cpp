/*
 * Builds maps from a test layout and profile and checks what each level button makes of them:
 * look, active flag, corner number, caption, decor and tip, and how a district answers a click.
 * The layout, locks and level states are prepared first and build() comes after them, because the
 * buttons take their state when the map is made. Levels are numbered on through the districts
 * while districts count from 0, so with the default twelve levels, 7 to 12 belong to district 1.
 */
#include "UI/Hud/cIconText.h"
#include "mapFixture.h"
#include "ui/views/core/cPicture.h"

using namespace ruk;

namespace
{
// The alias gives these tests a suite name of their own while they run on the plain cMapFixture.
typedef cMapFixture Districts;

// The map built from the layout and the profile as they stand, shown at once.
cMapView* build()
{
    cMapView* map = new cMapView();
    // An EXPECT, since a fatal ASSERT returns without a value and cannot stand in a function that
    // returns the map.
    EXPECT_EQ(map->getLayoutFault(), "");
    map->show();
    map->enable();
    return map;
}

TEST_F(Districts, AFreshProfileOpensLevelOneOnly)
{
    config();
    // A stale 9 is stored so that the check at the end can tell whether building the map wrote the
    // value anew.
    cProfile::setInt(PROFILE_OPENED_LEVEL, 9);
    cMapView* map = build();
    ASSERT_EQ(map->getDistricts().size(), 2u);
    EXPECT_EQ(map->getLastLevel(), 12);
    for (Int level = 1; level <= 12; ++level)
    {
        SCOPED_TRACE(level);
        cLevelButton* b = button(map, level);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(look(b), level == 1 ? cMapView::LOOK_NEW : cMapView::LOOK_UNAVAILABLE);
        EXPECT_EQ(b->isActive(), level == 1);
        EXPECT_EQ(b->getDecor(), nullptr);
        EXPECT_EQ(b->getLevelInfo().district, level <= 6 ? 0 : 1);
        EXPECT_EQ(b->getLevelInfo().traffic_density, Vector2(3, 7));
        EXPECT_EQ(b->getCorner()->m_text, level == 1 ? UTFString("1") : UTFString());
    }
    EXPECT_EQ(cProfile::getInt(PROFILE_OPENED_LEVEL), 1) << "level 1 counts as open whatever was stored";
    // Six levels at GOLD_REP each: the maximum counts the whole district, though five of its
    // levels are not open yet.
    EXPECT_EQ(map->getDistricts()[0]->getMaxRepute(), 6 * GOLD_REP);
    EXPECT_EQ(map->getCurrentRepute(), 0);
}

TEST_F(Districts, EachStateGetsItsLookAndOnlyFinishedLevelsADecor)
{
    writeLocks("<Lock lvl='4' stars='9' coins='20'/>");
    config();
    struct
    {
        // State 0 is closed, 1 is open but not finished, and 2 to 4 are finished, with
        // LOOK_NORMAL, LOOK_SILVER and LOOK_GOLD. Levels 4 and 5 share state 1: only the lock
        // turns level 4 into LOOK_LOCKED, with its 9 stars as the caption and no corner number.
        Int level, state;
        int look;
        bool active, decor;
        const char *corner, *caption;
    } cases[] = {
        {1, 4, cMapView::LOOK_GOLD, true, true, "1", ""},
        {2, 3, cMapView::LOOK_SILVER, true, true, "2", ""},
        {3, 2, cMapView::LOOK_NORMAL, true, true, "3", ""},
        {4, 1, cMapView::LOOK_LOCKED, true, false, "", "9"},
        {5, 1, cMapView::LOOK_NEW, true, false, "5", ""},
        {6, 0, cMapView::LOOK_UNAVAILABLE, false, false, "", ""},
    };
    // A loop of its own, as all the states must stand in the profile before build() makes the
    // buttons.
    for (const auto& c : cases)
        setLevel(c.level, c.state);
    cMapView* map = build();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.level);
        cLevelButton* b = button(map, c.level);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(look(b), c.look);
        EXPECT_EQ(b->isActive(), c.active);
        EXPECT_EQ(b->getDecor() != nullptr, c.decor);
        EXPECT_EQ(b->getCorner()->m_text, UTFString(c.corner));
        EXPECT_EQ(b->getCaption()->m_text, UTFString(c.caption));
        EXPECT_EQ(b->getStarIcon()->isVisible(), c.look == cMapView::LOOK_LOCKED);
        EXPECT_TRUE(b->isEnabled()) << "an inactive button too takes the pointer, for the overlay";
        if (b->getDecor())
        {
            EXPECT_TRUE(b->getDecor()->isVisible());
        }
    }
    EXPECT_EQ(cProfile::getInt(PROFILE_OPENED_LEVEL), 5) << "the highest open level, locked or not";
}

TEST_F(Districts, AReputeOf100500ActivatesEveryButtonAndKeepsTheLooks)
{
    config();
    // The key ends in the district's number, so only district 0 gets this repute.
    cProfile::setInt(PROFILE_DISTRICT_REPUTE + std::string("0"), 100500);
    cMapView* map = build();
    for (Int level = 1; level <= 6; ++level)
        EXPECT_TRUE(button(map, level)->isActive()) << level;
    EXPECT_EQ(look(button(map, 6)), cMapView::LOOK_UNAVAILABLE);
    EXPECT_EQ(button(map, 6)->getCorner()->m_text, UTFString("6"));
    EXPECT_FALSE(button(map, 7)->isActive()) << "the other district keeps its flags";
}

TEST_F(Districts, ADistrictWithoutLevelsHasNoButtonsAndTheNumbersRunOn)
{
    sMapShape shape;
    // The -1 stands for a district without levels. The three then hold levels 1 to 6, none, and 7
    // to 12, so the third starts at 6 + 0 + 1 = 7.
    shape.levels = {6, -1, 6};
    writeMap(shape);
    config();
    cMapView* map = build();
    ASSERT_EQ(map->getDistricts().size(), 3u);
    cDistrict* empty = map->getDistricts()[1];
    EXPECT_TRUE(empty->getButtons().empty());
    EXPECT_EQ(empty->getMaxRepute(), 0);
    // Opened first, because a closed district answers null to a click anyway and the next check
    // would prove nothing.
    empty->open();
    EXPECT_EQ(empty->getClickedButton(Vector2(600, 100)), nullptr);
    EXPECT_EQ(map->getDistricts()[2]->getStartLevel(), 7);
    EXPECT_EQ(button(map, 7)->getLevelInfo().district, 2);
    EXPECT_EQ(map->getLastLevel(), 12);
}

// An open level's hover tip is the tip text, a blank and the number; a level not yet open
// says after which level it opens.
TEST_F(Districts, TheHoverTipNamesTheLevelAndWhatOpensALevelNotYetOpen)
{
    config();
    // Opening level 12 alone leaves level 5 closed: a higher open level does not open those below
    // it.
    setLevel(12, 1);
    cMapView* map = build();
    EXPECT_EQ(button(map, 12)->getTipText(), UTFString("Level 12"));
    ASSERT_FALSE(button(map, 5)->isActive());
    EXPECT_EQ(button(map, 5)->getTipText(), UTFString("Level 5 opens after level 4"));
}

TEST_F(Districts, AnUnknownStateCountsAsClosedWithAWarning)
{
    config();
    setLevel(2, 1);
    // 7 lies above the known states 0 to 4 and -2 below them. Neither may pass for open or
    // finished, so level 2 stays the highest open level.
    setLevel(3, 7);
    setLevel(4, -2);
    cMapView* map = build();
    for (Int level : {3, 4})
    {
        cLevelButton* b = button(map, level);
        ASSERT_NE(b, nullptr) << "no empty entry";
        EXPECT_EQ(look(b), cMapView::LOOK_UNAVAILABLE);
        EXPECT_FALSE(b->isActive());
    }
    const std::string file = cProfile::getProfilesDir() + m_profile->getProfileID() + ".xml";
    EXPECT_TRUE(m_log.contains("Warning: cDistrict: the property 'LR3' of the profile file '" + file +
                               "' is the unknown state 7; level 3 counts as not open"));
    EXPECT_TRUE(m_log.contains("Warning: cDistrict: the property 'LR4' of the profile file '" + file +
                               "' is the unknown state -2; level 4 counts as not open"));
    EXPECT_EQ(cProfile::getInt(PROFILE_OPENED_LEVEL), 2);
}

TEST_F(Districts, OnlyTheOpenDistrictAnswersAClickAndTheLowerLevelWins)
{
    config();
    cMapView* map = build();
    cDistrict* first = map->getDistricts()[0];
    // The same point is tried with the district closed and then open, so the null can only come
    // from its being closed, not from a missed button.
    const Vector2 onLevelOne = button(map, 1)->getPosition();
    first->close();
    EXPECT_EQ(first->getClickedButton(onLevelOne), nullptr);
    first->open();
    EXPECT_EQ(first->getClickedButton(onLevelOne), button(map, 1));
    EXPECT_EQ(first->getClickedButton(Vector2(-500, -500)), nullptr);
}
}
