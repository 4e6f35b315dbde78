/*
 * Drives the build panel inside a live engine window and judges it by its state and by pixels of
 * screenshots. The fixture builds the engine, the configs and a level first; load() then hangs a
 * fresh panel under a parent view, and the pointer helpers and settle() render frames until the
 * panel has caught up. One test reloads the panel at several stages of progress and compares the
 * houses with the level their plans ask for. The other opens the panel, switches the tab and picks
 * a house, whose name comes back through a static list filled by the pick callback.
 */
#include "Config/GameStatics.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cHouseView.h"
#include "Units/cUnitsConfig.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "core/cXmlResource.h"
#include "resources/iResourceManager.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include <OgreRenderWindow.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// The shipped build panel in a 1024 x 768 window, where one virtual-screen unit is one
// pixel, over a level of the shipped unit types; a picked house is recorded.
namespace
{
using namespace ruk;

class HousePanelInWindow : public ::testing::Test
{
protected:
    HousePanelInWindow()
    {
        // The list is static and outlives the fixture, so picks of an earlier test would otherwise
        // count in this one.
        ms_picked.clear();
        m_level->m_level = 3;
        m_level->m_level_state = 3;
        m_level->m_resources.addItem(RES_MONEY, 5000);
        m_level->m_resources.addItem(RES_MEN, 50);
    }
    ~HousePanelInWindow() override
    {
        if (m_parent)
            cScavenger::discard(m_parent);
        // Two frames run after the views are discarded and before the level is released, so
        // whatever those frames still execute finds the level in place.
        app().frames(2);
        m_level.reset();
        // The launched level a test sets lives in the profile, outside the fixture, and would leak
        // into the next test.
        cProfile::clearProperties();
    }

    // Set the profile before calling this, as both tests do. A second call discards the earlier
    // parent, so panel and house pointers taken before it must not be used again.
    cHousePanel& load()
    {
        if (m_parent)
            cScavenger::discard(m_parent);
        m_parent = new cView(nullptr);
        m_parent->show();
        m_parent->enable();
        m_panel = new cHousePanel(m_parent);
        m_panel->loadXML(iResourceManager::getSingletonPtr()->getXml("UI/HousePanel.xml")->getXml());
        m_panel->m_pick_house = record;
        return *m_panel;
    }
    // Needs a type with at least one upgrade, since front() of an empty list is undefined.
    static Int planLevel(const cHouseView* house) { return house->getUnitType()->m_upgrades.front()->m_plan.m_level; }
    cTestApplication& app() { return m_engine.app(); }
    // Moves the pointer there and renders until the UI has seen it arrive.
    void pointAt(const Vector2& point)
    {
        const auto [atX, atY] = app().movePointer(int(point.x), int(point.y));
        const Vector2 arrived{Float(atX), Float(atY)};
        // Waits for the position movePointer() reports back, because the requested one may carry a
        // fraction that the int conversion has cut off.
        EXPECT_TRUE(app().runUntil([&] { return cInputManagerUI::getSingletonPtr()->getMousePosition() == arrived; }));
        app().frames(2);
    }
    void clickAt(const Vector2& point)
    {
        pointAt(point);
        // A failed ASSERT leaves this helper only; the calling test carries on with its next line.
        ASSERT_TRUE(app().xdotool("click 1"));
        app().frames(3);
    }
    // Renders until the panel has stopped moving and its tabs stand at their places.
    void settle()
    {
        EXPECT_TRUE(
            app().runUntil([&] { return !m_panel->m_moving && m_panel->getTabBtn(0)->getOnClick() != nullptr; }));
        app().frames(2);
    }
    // Pixels of many hues and no background: a drawn picture.
    static bool drawnAround(const cScreenshot& shot, const Vector2& centre, int half)
    {
        // Counts reddish pixels in a square of 2 * half + 1 a side and wants about a quarter of
        // them. With half 6 that is more than 36 of 169 pixels, with half 16 more than 256 of
        // 1089.
        int warm = 0;
        for (int y = int(centre.y) - half; y <= int(centre.y) + half; ++y)
            for (int x = int(centre.x) - half; x <= int(centre.x) + half; ++x)
            {
                const cScreenshot::sPixel p = shot.at(x, y);
                if (p.r > 120 && p.r > p.b + 30)
                    ++warm;
            }
        return warm > half * half;
    }
    static void record(cUnitTypePtr type) { ms_picked.push_back(type->m_name); }

    // Declaration order is construction order: the log capture is up before the engine and the
    // configs, and the level comes last.
    cLogCapture m_log;
    cUiTestEngine m_engine{"common"};
    std::unique_ptr<cGameConfig> m_config{new cGameConfig()};
    std::unique_ptr<cUnitsConfig> m_units{new cUnitsConfig()};
    std::unique_ptr<cGameBase> m_level{new cGameBase()};
    cView* m_parent = nullptr;
    cHousePanel* m_panel = nullptr;
    static std::vector<String> ms_picked;
};
std::vector<String> HousePanelInWindow::ms_picked;

TEST_F(HousePanelInWindow, TheShippedHousesUnlockAndTurnNewAsThePlayerAdvances)
{
    for (int launched : {-1, 0, 3, 10})
    {
        SCOPED_TRACE(launched);
        cProfile::clearProperties();
        // With -1 the property stays unset, which has to give the same panel as a launched level
        // of 0.
        if (launched >= 0)
            cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, launched);
        const Int reached = launched < 0 ? 0 : launched;
        m_log.clear();
        load();
        EXPECT_EQ(m_log.problems(), "");
        size_t houses = 0;
        for (UInt tab = 0; tab < 4; ++tab)
        {
            bool tab_new = false;
            for (cHouseView* house : m_panel->getHouses(tab))
            {
                SCOPED_TRACE(house->getUnitType()->m_name);
                ++houses;
                const Int plan = planLevel(house);
                // With 3 reached, a plan of level 2 is available without an icon, one of level 3
                // is available and new, and one of level 4 is still locked.
                EXPECT_EQ(house->isAvailable(), plan <= reached);
                EXPECT_EQ(house->getNewIcon() != nullptr, plan == reached);
                tab_new = tab_new || plan == reached;
            }
            m_panel->getTabBtn(tab)->show();
            // The first tab is expected to stay without the icon even when it holds a new house.
            EXPECT_EQ(m_panel->getNewCategoryIcon(tab)->isVisible(), tab != 0 && tab_new) << "tab " << tab;
            m_panel->getTabBtn(tab)->hide();
        }
        EXPECT_EQ(houses, 27u) << "every buildable type of the shipped units";
    }
}

TEST_F(HousePanelInWindow, TheTabsSlideOutAndARowRisesAndAPickedHouseStartsItsDrag)
{
    cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, 10);
    load();
    app().frames(2);
    m_panel->open(true, false);
    settle();
    const cScreenshot opened(app().engine()->mWindow);
    ASSERT_TRUE(opened.ok());
    for (UInt tab = 0; tab < 4; ++tab)
        EXPECT_TRUE(drawnAround(opened, m_panel->getTabBtn(tab)->getScreenPosition(), 16)) << "tab " << tab;
    for (cHouseView* house : m_panel->getHouses(0))
        EXPECT_TRUE(drawnAround(opened, house->getScreenPosition() + Vector2(0, 50), 6))
            << house->getUnitType()->m_name << " stands in its slot";

    // The eco tab raises its seven houses; the last one ends the switch.
    const Vector2 eco_tab = m_panel->getTabBtn(2)->getScreenPosition();
    clickAt(eco_tab);
    EXPECT_EQ(m_panel->m_current_tab, 2u);
    settle();
    const cScreenshot eco(app().engine()->mWindow);
    ASSERT_TRUE(eco.ok());
    const cHouseView* last = m_panel->getHouses(2).back();
    EXPECT_TRUE(drawnAround(eco, last->getScreenPosition() + Vector2(0, 50), 6)) << "the row's last house";
    EXPECT_FALSE(m_panel->getHouses(0).front()->isVisible()) << "the houses tab's row has gone";

    // A house of the row, affordable and unlocked: picked, it starts its drag and the panel closes.
    cHouseView* garden = m_panel->getHouses(2).front();
    ASSERT_TRUE(garden->isActive());
    clickAt(garden->getScreenPosition());
    // Comparing the whole list also catches a click that picks twice.
    EXPECT_EQ(ms_picked, std::vector<String>{garden->getUnitType()->m_name});
    EXPECT_TRUE(m_panel->isClosed());
    // isClosed() holds right after the click, while the tabs may take further frames to disappear,
    // hence the wait.
    EXPECT_TRUE(app().runUntil([&] { return !m_panel->getTabBtn(0)->isVisible(); }));
}
}
