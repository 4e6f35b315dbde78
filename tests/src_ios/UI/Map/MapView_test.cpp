/*
 * Drives a whole map view: the district it opens on, when it offers a saved level, how a click
 * starts a level, how it gives way to the main menu, and what it does with a bad save or layout.
 * Layout, level states and save are written before show(), because the map picks its district and
 * decides on the prompt while opening. Starts, fades and exits take time, so their results are
 * read after some frames have run. Tests that show a working map more than once discard and free
 * the old one first.
 */
#include "UI/Dialogs/cYesNoDlg.h"
#include "Tutorial/TutorialGate.h"
#include "UI/Map/ScrollPad.h"
#include "UI/Hud/cIconText.h"
#include "UI/Buttons/cUIButton.h"
#include "mapFixture.h"
#include "support/cNullTooltips.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace ruk;

namespace
{
// Three districts of twelve levels, three rows by four columns a page.
sMapShape bigMap()
{
    // A district fills exactly one page, so the districts hold levels 1 to 12, 13 to 24 and 25 to
    // 36, and the last level of a page is also the last of its district.
    sMapShape shape;
    shape.rows = 3;
    shape.columns = 4;
    shape.levels = {12, 12, 12};
    return shape;
}

// Adds to the shared fixture the means to find and answer the continue prompt and to let go of a
// level button without moving the pointer.
class Map : public cMapFixture
{
protected:
    cYesNoDlg* prompt()
    {
        // The prompt is a root view, not a child of the map, so it is looked up among the roots. A
        // dismissed dialog may stay there until it is freed, and the garbage check keeps it from
        // being taken for an open prompt.
        for (cView* root : cUI::getRoots())
            if (cYesNoDlg* dialog = dynamic_cast<cYesNoDlg*>(root))
                if (dialog->isVisible() && !cScavenger::isInGarbage(dialog))
                    return dialog;
        return nullptr;
    }
    static UTFString promptText(cYesNoDlg* dialog) { return dialog->getMultiText("Text")->getText(); }
    // Presses a button of the prompt once its fade-in is over.
    void answer(bool yes)
    {
        frames(4);
        cYesNoDlg* dialog = prompt();
        ASSERT_NE(dialog, nullptr);
        cTextAnimButton* b = yes ? dialog->yesButton() : dialog->noButton();
        ASSERT_NE(b->getOnClick(), nullptr);
        // The handler is called directly, so no pointer position matters. The frames after it give
        // the dialog time to close before the caller looks again.
        b->getOnClick()(b);
        frames(4);
    }
    // Reports only the release, without a press before it. If the handler is not set, the ASSERT
    // records a failure and ends this helper, not the calling test.
    static void release(cLevelButton* b)
    {
        ASSERT_NE(b->getOnUnclick(), nullptr);
        b->getOnUnclick()(b);
    }
};

// A level button that refuses a press, being inactive or held back by the tutorial, shows
// the pressed look while the button is down and loses it on the release.
TEST_F(Map, ALevelButtonThatRefusesAPressLosesThePressedLookOnTheRelease)
{
    cMapView* map = show();
    // A picture outside the map: enabled for the tutorial in the second round, it leaves level 1
    // among the views that are held back.
    cPicture other(nullptr);
    for (const bool blocked : {false, true})
    {
        SCOPED_TRACE(blocked);
        if (blocked)
            addEnabledView(&other);
        cLevelButton* refusing = button(map, blocked ? 1 : 2);
        // Round one presses level 2, which is inactive. Round two presses level 1, which is active
        // and so can be refused only by the tutorial. This line checks both set-ups.
        ASSERT_EQ(refusing->isActive(), blocked);
        const Vector2 at = refusing->getScreenPosition();
        drag(at, at);
        frames(1);
        EXPECT_FALSE(map->getLvlBtnOverlay()->isVisible());
        EXPECT_EQ(map->getLvlBtnOverlay()->getParent(), map);
    }
    // The tutorial's hold must be lifted first, or the click on level 1 at the end would be
    // refused as well.
    clearEnabledViews();
    EXPECT_EQ(runToLevel(40).level, -1);
    // A press and release in place on an open level is a click that starts it.
    drag(button(map, 1)->getScreenPosition(), button(map, 1)->getScreenPosition());
    EXPECT_EQ(runToLevel().level, 1);
}

// A click on a level not yet open starts nothing and answers with the level's tip; a
// click on an open level shows none.
TEST_F(Map, AClickOnALevelNotYetOpenShowsItsTip)
{
    struct cShownTips : cNullTooltips
    {
        // Installed for the length of the test and taken out in the destructor, so that no pointer
        // to this local object is left behind.
        cShownTips() { install(this); }
        ~cShownTips() override { install(nullptr); }
        void showInfotip(const UTFString& text, const Vector2&) override { shown.push_back(text); }
        // Hiding empties the list, so it holds the tips still on show, not all that ever appeared.
        void hideAllTooltips() override { shown.clear(); }
        std::vector<UTFString> shown;
    } tips;
    cMapView* map = show();
    // The pointer resting on a button shows its tip already: the release is what counts.
    cLevelButton* closed = button(map, 2);
    ASSERT_FALSE(closed->isActive());
    closed->clicked();
    tips.shown.clear();
    closed->unclicked();
    EXPECT_EQ(tips.shown, std::vector<UTFString>{closed->getTipText()});
    EXPECT_EQ(runToLevel(40).level, -1);
    cLevelButton* open = button(map, 1);
    open->clicked();
    tips.shown.clear();
    open->unclicked();
    EXPECT_TRUE(tips.shown.empty());
}

TEST_F(Map, TheLastLevelOfAFinishedPageTurnsToTheNextDistrict)
{
    writeMap(bigMap());
    struct
    {
        // Level 12 turns the page only when finished, in states 2 to 4. Level 13 is not the last
        // of its page, so the stored district 0 stays. Level 24, not finished, opens its own
        // district 1. Level 36 is finished but has no district after it, so 0 stays again.
        Int spec_level, state, district;
    } cases[] = {
        {12, 1, 0}, {12, 2, 1}, {12, 3, 1}, {12, 4, 1}, {13, 2, 0}, {24, 0, 1}, {36, 4, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.spec_level) + " in state " + std::to_string(c.state));
        // The map writes the district it opened back to the profile, so each case has to start
        // from 0 again.
        cProfile::setInt(PROFILE_CURRENT_DISTRICT, 0);
        setLevel(c.spec_level, c.state);
        cMapView* map = show(c.spec_level);
        EXPECT_EQ(map->getCurrentDistrict(), c.district);
        EXPECT_EQ(map->getScrollPad()->getPage(), c.district);
        EXPECT_EQ(cProfile::getInt(PROFILE_CURRENT_DISTRICT), c.district);
        EXPECT_TRUE(map->getDistricts()[c.district]->getOpened());
        cScavenger::discard(map);
        cScavenger::freeAll();
    }
}

TEST_F(Map, ASaveOpensItsDistrictAndAsksToContinue)
{
    writeMap(bigMap());
    // The pair is the level and its district: 31 lies between 25 and 36, in the third district,
    // which is number 2.
    writeSave({31, 2});
    cMapView* map = show();
    EXPECT_EQ(map->getCurrentDistrict(), 2);
    EXPECT_EQ(cProfile::getInt(PROFILE_CURRENT_DISTRICT), 2);
    cYesNoDlg* dialog = prompt();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(promptText(dialog), UTFString("Continue level 31?"));
    // While the question stands, both the map and its district are shut, so a click cannot choose
    // another level behind the dialog.
    EXPECT_FALSE(map->isEnabled());
    EXPECT_FALSE(map->getDistricts()[2]->getOpened());
    EXPECT_EQ(m_delegate.m_activeView, dialog);

    answer(true);
    const sLevelInfo info = runToLevel();
    EXPECT_EQ(info.level, 31);
    EXPECT_EQ(info.district, 2);
    EXPECT_TRUE(info.continue_save);
    EXPECT_EQ(info.last_level, 36);
}

TEST_F(Map, NoOrEscapeKeepsTheSaveAndGivesTheMapBack)
{
    writeMap(bigMap());
    for (bool byEscape : {false, true})
    {
        SCOPED_TRACE(byEscape ? "Escape" : "No");
        // Both answers keep the save, yet each round writes its own, so the second does not rest
        // on what the first left.
        writeSave({31, 2});
        cMapView* map = show();
        ASSERT_NE(prompt(), nullptr);
        if (byEscape)
        {
            frames(4);
            escape();
            frames(4);
        }
        else
            answer(false);
        EXPECT_EQ(prompt(), nullptr);
        EXPECT_TRUE(map->isEnabled());
        EXPECT_TRUE(map->getDistricts()[2]->getOpened());
        EXPECT_EQ(m_delegate.m_activeView, map);
        EXPECT_TRUE(hasBinarySave());
        // A start takes a while to bring up its loading screen, so looking at once would prove
        // nothing.
        frames(40);
        EXPECT_EQ(takeLoadingScreen().level, -1) << "nothing starts";
        EXPECT_EQ(cMapView::getSingletonPtr(), map);
        cScavenger::discard(map);
        cScavenger::freeAll();
    }
}

TEST_F(Map, TheLevelInFocusWithItsSaveAsksAndNoStartsItAfresh)
{
    writeMap(bigMap());
    setLevel(7, 1);
    writeSave({7, 0});
    // With a level in focus the map opens without asking. The question waits until that level's
    // button is released.
    cMapView* map = show(7);
    EXPECT_EQ(prompt(), nullptr) << "a level in focus asks only when chosen";
    release(button(map, 7));
    ASSERT_NE(prompt(), nullptr);
    // No differs here from No in the prompt on opening: the level has already been chosen, so it
    // starts without its save instead of giving the map back.
    answer(false);
    const sLevelInfo info = runToLevel();
    EXPECT_EQ(info.level, 7);
    EXPECT_FALSE(info.continue_save);
}

TEST_F(Map, TheDistrictReputesAddUpAndTheLevelGetsItsDescription)
{
    // The two districts hold 12 and 30. The map shows their sum, 42, and the started level
    // receives it as total_repute.
    cProfile::setInt(PROFILE_DISTRICT_REPUTE + std::string("0"), 12);
    cProfile::setInt(PROFILE_DISTRICT_REPUTE + std::string("1"), 30);
    cMapView* map = show();
    EXPECT_EQ(map->getCurrentRepute(), 42);
    EXPECT_EQ(map->getReputeTxt()->m_text, UTFString("42"));
    release(button(map, 1));
    // The choice is in the profile as soon as the button is released, before any frame has run.
    EXPECT_EQ(cProfile::getInt(PROFILE_CURRENT_LEVEL), 1);
    const sLevelInfo info = runToLevel();
    EXPECT_FALSE(info.continue_save);
    EXPECT_EQ(info.district, 0);
    EXPECT_EQ(info.level, 1);
    EXPECT_EQ(info.total_repute, 42);
    // Two rows of three columns make six levels worth GOLD_REP each. The figure covers the level's
    // own district, while last_level counts the whole map.
    EXPECT_EQ(info.district_max_repute, 2 * 3 * GOLD_REP);
    EXPECT_EQ(info.traffic_density, Vector2(3, 7));
    EXPECT_EQ(info.last_level, 12);
    EXPECT_EQ(cMapView::getSingletonPtr(), nullptr) << "the map is gone";
}

TEST_F(Map, AClickReportedByTheButtonAndThePadStartsOneLevel)
{
    cMapView* map = show();
    cLevelButton* first = button(map, 1);
    // The same click arrives by two routes, the button's handler and the pad's callback. The
    // second report, and the Escape after it, must be ignored once a start is under way.
    release(first);
    map->onPadClicked(first->getPosition());
    escape();
    int starts = 0;
    for (int i = 0; i < 60; ++i)
    {
        frames(1);
        // Adds 1 for each frame in which a loading screen of level 1 can be taken. Watching all 60
        // frames, rather than stopping at the first hit, is what would reveal a second start.
        starts += takeLoadingScreen().level == 1;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(m_log.count("cMainMenu: level 1 of district 0 starts"), 1u);
    EXPECT_EQ(cMainMenu::getSingletonPtr(), nullptr) << "Escape during the start is ignored";
}

TEST_F(Map, AClickReportedTwiceOnTheLevelInFocusOpensOnePrompt)
{
    setLevel(2, 1);
    writeSave({2, 0});
    cMapView* map = show(2);
    release(button(map, 2));
    map->onPadClicked(button(map, 2)->getPosition());
    size_t prompts = 0;
    // prompt() returns just the first match, so a second dialog would go unseen. Here each root of
    // that type counts, visible or not.
    for (cView* root : cUI::getRoots())
        prompts += dynamic_cast<cYesNoDlg*>(root) != nullptr;
    EXPECT_EQ(prompts, 1u);
}

TEST_F(Map, APadClickOverAnInactiveButtonStartsNothing)
{
    cMapView* map = show();
    // The pad reports a position, not a button, so the map itself has to find the button there and
    // turn an inactive one down.
    map->onPadClicked(button(map, 2)->getPosition());
    frames(40);
    EXPECT_EQ(takeLoadingScreen().level, -1);
}

TEST_F(Map, TheCoverIsHalfDarkAboutHalfASecondAfterTheChoice)
{
    cMapView* map = show();
    cPicture* cover = map->getBlackPixel();
    release(button(map, 1));
    int frame = 0;
    // The 1e-4 allows for rounding in the fade, and the limit of 40 frames ends the loop if the
    // cover never gets dark.
    while (frame < 40 && !(cover->isVisible() && cover->getAlpha() >= 0.5f - 1e-4f))
    {
        frames(1);
        ++frame;
    }
    // Time is counted in whole frames, so the result may be off by up to one FRAME.
    EXPECT_NEAR(frame * FRAME, 0.55f, FRAME + 1e-4f);
}

TEST_F(Map, BackReachesTheMainMenuAfterTheFadeOutAndTheExitDelay)
{
    cMapView* map = show();
    cUIButton* back = map->getBackBtn();
    ASSERT_NE(back->getOnClick(), nullptr);
    back->getOnClick()(back);
    // The menu's resources are loaded within the click itself, before any frame of the fade-out.
    EXPECT_TRUE(m_resources.isResourceGroupLoaded("mainmenu"));
    int frame = 0;
    while (frame < 40 && !cMainMenu::getSingletonPtr())
    {
        frames(1);
        ++frame;
    }
    EXPECT_NEAR(frame * FRAME, 0.8f, FRAME + 1e-4f);
    cMainMenu* menu = cMainMenu::getSingletonPtr();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(m_delegate.m_activeView, menu);
    // One more frame, because the old map may still exist in the frame that brings up the menu.
    frames(1);
    EXPECT_EQ(cMapView::getSingletonPtr(), nullptr);
}

TEST_F(Map, SavesNamingNoLevelOfTheMapAreKeptAndNeverOffered)
{
    writeMap(bigMap());
    struct
    {
        // Each pair is a level and its district. There is no district 9, -1 and 37 lie outside
        // levels 1 to 36, and level 7 does exist but belongs to district 0, not 1.
        std::vector<int> values;
        const char* warning;
    } cases[] = {
        {{7, 9}, "level 7 of district 9"},
        {{-1, 1}, "level -1 of district 1"},
        {{37, 1}, "level 37 of district 1"},
        {{7, 1}, "level 7 of district 1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.warning);
        m_log.clear();
        cProfile::setInt(PROFILE_CURRENT_DISTRICT, 1);
        writeSave(c.values);
        cMapView* map = show();
        EXPECT_EQ(prompt(), nullptr) << (prompt() ? promptText(prompt()).asUTF8() : "");
        EXPECT_EQ(map->getCurrentDistrict(), 1) << "the current district stays";
        // At least once, not exactly once: the warning may be repeated while the map opens.
        EXPECT_GE(m_log.count("Warning: cMapView: the level save " + getBinarySaveName() + " names " + c.warning), 1u);
        EXPECT_TRUE(hasBinarySave());
        EXPECT_TRUE(map->isEnabled());
        cScavenger::discard(map);
        cScavenger::freeAll();
    }
}

TEST_F(Map, ADamagedSaveIsNamedSetAsideAndNeverOffered)
{
    writeMap(bigMap());
    std::string flipped;
    {
        // Writes a good save, reads it back and flips one bit. Length and trailer stay as they
        // were, so only the checksum can give the damage away. The braces close the file before
        // the cases below write to it.
        writeSave({7, 1});
        std::ifstream file(getBinarySaveName(), std::ios::binary);
        flipped.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        flipped[3] ^= 1;
    }
    struct
    {
        std::string bytes;
        const char* what;
    } cases[] = {
        {"", "it holds only 0 bytes"},
        {std::string(100, '\x5a'), "the trailer's tag is missing"},
        {flipped, "the checksum does not match"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_log.clear();
        writeBytes(c.bytes);
        cMapView* map = show();
        EXPECT_EQ(prompt(), nullptr);
        EXPECT_EQ(m_log.count("Error: "), 1u) << m_log.problems();
        EXPECT_TRUE(m_log.contains("Error: Level save " + getBinarySaveName() + " is damaged: " + c.what +
                                   "; it is not offered"));
        // The save is gone under its own name and a file with ".damaged" added is there, so the
        // next opening finds nothing to offer.
        EXPECT_FALSE(hasBinarySave());
        EXPECT_TRUE(std::filesystem::exists(getBinarySaveName() + ".damaged"));
        EXPECT_TRUE(map->isEnabled());
        cScavenger::discard(map);
        cScavenger::freeAll();
    }
}

TEST_F(Map, TheSaveOfAFinishedLevelIsRemovedAndNotOffered)
{
    writeMap(bigMap());
    // The value returned by writeSave() marks this one save as belonging to a finished level. The
    // save written further down is a different one, so the mark does not cover it.
    cProfile::setUInt(PROFILE_FINISHED_SAVE, writeSave({2, 0}));
    cMapView* map = show();
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_FALSE(hasBinarySave());
    EXPECT_TRUE(map->isEnabled());
    cScavenger::discard(map);
    cScavenger::freeAll();

    writeSave({3, 0});
    show();
    EXPECT_NE(prompt(), nullptr) << "a later save of the level is offered";
}

TEST_F(Map, ALayoutTheMapCannotUseBringsTheMainMenuBack)
{
    sMapShape noRows;
    noRows.rows = 0;
    sMapShape noDistricts;
    noDistricts.districts = false;
    sMapShape emptyDistricts;
    emptyDistricts.levels = {};
    struct
    {
        // Each layout fails at a different point: no rows, no "Districts" element, a "Districts"
        // element with nothing in it, and XML that breaks off before its closing tags.
        std::string layout;
        const char* error;
    } cases[] = {
        {mapLayout(noRows), "needs \"lvl_rows\" and \"lvl_columns\" of at least 1"},
        {mapLayout(noDistricts), "has no \"Districts\""},
        {mapLayout(emptyDistricts), "has no district in \"Districts\""},
        {"<Map lvl_rows='2'><Districts>", "cannot be read: "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.error);
        m_log.clear();
        rewrite(cMapView::LAYOUT, c.layout);
        // Level 12, finished and in focus, calls for a turn to the next district, which must do no
        // harm on a map that could not be built.
        setLevel(12, 2);
        // A String thrown by show() becomes a failure of this case, so the remaining layouts are
        // still tried.
        try
        {
            show(12);
        }
        catch (const String& trace)
        {
            ADD_FAILURE() << trace;
        }
        EXPECT_TRUE(m_log.contains(std::string("Error: cMapView: UI/Map.xml ") + c.error));
        EXPECT_EQ(m_log.count("Error: cMapView: "), 1u);
        // Each error line has to name the layout file, so a follow-on error that does not point to
        // the cause fails the test.
        for (const std::string& line : m_log.lines())
        {
            if (line.find("Error: ") != std::string::npos)
            {
                EXPECT_NE(line.find(cMapView::LAYOUT), std::string::npos) << line;
            }
        }
        frames(1);
        EXPECT_EQ(cMapView::getSingletonPtr(), nullptr);
        ASSERT_NE(cMainMenu::getSingletonPtr(), nullptr);
        EXPECT_EQ(m_delegate.m_activeView, cMainMenu::getSingletonPtr());
        EXPECT_EQ(cProfile::getInt(PROFILE_LEVEL_STATE + std::string("12")), 2) << "nothing lost";
    }
}

TEST_F(Map, EscapeLeavesLikeBackWhileTheBackButtonStaysEnabled)
{
    cMapView* map = show();
    escape();
    // Checked before any frame runs: Escape sets off the way back without disabling the button.
    EXPECT_TRUE(map->getBackBtn()->isEnabled());
    frames(20);
    EXPECT_NE(cMainMenu::getSingletonPtr(), nullptr);
    EXPECT_EQ(cMapView::getSingletonPtr(), nullptr);
}
}

// The map follows a level taken down: once faded in, what the level freed goes back to the
// system, once, with the textures nothing holds any more.
TEST_F(Map, TheMapFadedInHandsTheFreedHeapBackOnce)
{
    // Read before show(), so that only releases made from then on count.
    const int textures_before = m_resources.releases;
    show();
    // The frames run on past the end of the fade-in, so a hand-back repeated in each frame would
    // show as a count above 1.
    frames(20);
    EXPECT_EQ(m_resources.heap_returns, 1);
    EXPECT_GT(m_resources.releases, textures_before);
}
