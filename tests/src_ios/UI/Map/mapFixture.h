#pragma once
#include "Awards/AwardManager.h"
#include "Awards/cAwardInfoPanel.h"
#include "UI/Dialogs/cYesNoDlg.h"
#include "UI/Map/District.h"
#include "UI/Map/LevelButton.h"
#include "UI/Map/MapView.h"
#include "UI/Menus/cFadeScreen.h"
#include "UI/Menus/cMainMenu.h"
#include "UI/Loading/cPreloader.h"
#include "Tips/TooltipManager.h"
#include "Config/GameStatics.h"
#include "Level/cByteWriter.h"
#include "Level/levelSaveFile.h"
#include "Util/Util.h"
#include "cAppDelegate.h"
#include "Config/cGameConfig.h"
#include "../../cGameDataFixture.h"
#include "core/cEngine.h"
#include "core/cProfile.h"
#include "support/cFakeStrings.h"
#include "support/cNoTextureResources.h"
#include "support/cQuietSoundManager.h"
#include "support/cTempDir.h"
#include "ui/cLogicUI.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/cUI.h"
#include "ui/utils/uiScavenger.h"
#include "utils/cTime.h"
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include <vector>

// The levels of a map layout: per district, its element's attributes and its number of
// levels (-1 for a district without "Levels"). Every level has a decor.
struct sMapShape
{
    ruk::UInt rows = 2;
    ruk::UInt columns = 3;
    std::vector<int> levels = {6, 6};
    std::string attributes = "before_start_time='0.3' show_black_pixel_time='0.5'";
    bool districts = true;
};

// The district map over test layouts without pictures: the level-button looks differ in
// their sizes (10 + the look's number), a named profile in a temporary writable folder,
// the game configuration with gold_rep 3, the fade screen, the main menu's and the yes/no
// layouts, run frame by frame (a twentieth of a second each) through the UI logic.
class cMapFixture : public cGameDataFixture
{
protected:
    static constexpr ruk::Float FRAME = 0.05f;
    static constexpr ruk::Int GOLD_REP = 3;

    cMapFixture()
    {
        m_engine.mWritableDir = m_writable.path();
        ruk::cProfile::clearProperties();
        write("Ui/FixedBack.xml", "<Fixed/>");
        write("UI/FadeScreen.xml", "<Fade Enable='true' Alpha='0.5'/>");
        write(cMainMenu::LAYOUT, "<Menu ShowTime='0.25' HideTime='0.25'/>");
        write("UI/YesNo.xml", "<YesNo Enable='true' ShowTime='0.1' HideTime='0.1'>"
                                     "<Text type='mtxt' Visible='true' Enable='true' Localized='false'/>"
                                     "<YesButton type='tabtn' Visible='true' Enable='true' Size='40 20'/>"
                                     "<NoButton type='tabtn' Visible='true' Enable='true' Size='40 20'/></YesNo>");
        write(cAwardManager::FILE_NAME, "<AwardManager><Awards><A id='a' stat_id='b'/></Awards></AwardManager>");
        write(cAwardInfoPanel::LAYOUT, "<InfoPanel/>");
        write("GameConfig.xml", "<GameConfig gold_rep='3' levels_number='12'/>");
        write("UnlockTable.xml", "<UnlockTable/>");
        write("UI/UnlockLvl.xml", unlockLayout());
        // A level button under the pointer shows its tip.
        write("UI/Tooltip.xml", "<Tooltip/>");
        // A level starts through the loading screen.
        write(cPreloader::LAYOUT, "<Preloader/>");
        writeMap(sMapShape());
        index();
        m_resources.initialize();
        for (const char* group : {"map", "mainmenu", "game1", "game2", "awards", "options", "credits", "moregames"})
            m_resources.createResourceGroup(group);
        m_strings.table["Continue"] = "Continue level";
        m_fade = new cFadeScreen();
        m_profile = new ruk::cProfile(ruk::UTFString("Anna"));
    }
    ~cMapFixture() override
    {
        if (cMapView* map = cMapView::getSingletonPtr())
            if (!ruk::cScavenger::isInGarbage(map))
                ruk::cScavenger::discard(map);
        if (cMainMenu* menu = cMainMenu::getSingletonPtr())
            ruk::cScavenger::discard(menu);
        takeLoadingScreen();
        // A question left open goes with the test.
        for (ruk::cView* root : std::vector<ruk::cView*>(ruk::cUI::getRoots().begin(), ruk::cUI::getRoots().end()))
            if (dynamic_cast<cYesNoDlg*>(root) && !ruk::cScavenger::isInGarbage(root))
                ruk::cScavenger::discard(root);
        ruk::cScavenger::discard(m_fade);
        delete TooltipManager::getSingletonPtr();
        ruk::cScavenger::freeAll();
        delete cAwardManager::getSingletonPtr();
        delete ruk::cProfile::getSingletonPtr();
        ruk::cProfile::clearProperties();
        delete cGameConfig::getSingletonPtr();
        m_resources.shutdown();
    }

    static std::string unlockLayout()
    {
        const std::string button = " type='btn' Visible='true' Enable='true' Size='80 30'>"
                                   "<Text Localized='false' String=";
        return "<Unlock Enable='true' ShowTime='0.1' HideTime='0.1' stars_of='of'>"
               "<LvlText type='txt' Visible='true' Localized='false' String='Level'/>"
               "<UnlockButton" + button + "'Unlock'/></UnlockButton>"
               "<BuyButton" + button + "'Buy for'/></BuyButton>"
               "<CloseBtn" + button + "'Close'/></CloseBtn>"
               "<BuyCoinsBtn" + button + "'Coins'/></BuyCoinsBtn>"
               "<Title type='txt' Visible='true' Localized='false'/>"
               "<Descr type='mtxt' Visible='true' Localized='false'/>"
               "<Icon type='pic' Visible='true' Size='64 64' FramesCount='2' AnimColumns='2'/>"
               "<CoinsText Visible='true' Localized='false'/>"
               "<StarsCost type='txt' Visible='true' Localized='false' String='Free, your stars:'/>"
               "<CoinsCost type='txt' Visible='true' Localized='false' String='Spends coins:'/>"
               "<PurseText type='txt' Visible='true' Localized='false' String='Your coins:'/></Unlock>";
    }

    // The level-button prototypes, the panels and the other parts of the map's layout.
    static std::string mapLayout(const sMapShape& shape)
    {
        std::string looks;
        const char* names[] = {"LvlBtnUnavailable", "LvlBtnLocked", "LvlBtnNew",
                               "LvlBtnNormal",      "LvlBtnSilver", "LvlBtnGold"};
        for (int look = 0; look < 6; ++look)
            looks += std::string("<") + names[look] + " Visible='true' Enable='true' Size='" +
                     std::to_string(10 + look) + " 10'><Corner Localized='false'/><StarIcon Size='5 5'/></" +
                     names[look] + ">";
        std::string districts;
        int x = 0;
        for (int count : shape.levels)
        {
            districts += "<D traffic_density='3 7'>";
            if (count >= 0)
            {
                districts += "<Levels>";
                for (int i = 0; i < count; ++i, x += 100)
                    districts += "<L pos='" + std::to_string(x) + " 100'><Decor Visible='true' Size='4 4'/></L>";
                districts += "</Levels>";
            }
            districts += "</D>";
        }
        return "<Map ShowTime='0.25' HideTime='0.5' lvl_rows='" + std::to_string(shape.rows) + "' lvl_columns='" +
               std::to_string(shape.columns) + "' next_lvl_offset='1024 0' lvl_tip_text='Level' " +
               "lvl_closed_tip_text='opens after level' " +
               shape.attributes +
               "><LoadTxt>Continue</LoadTxt>"
               "<TopPanel type='pic' Visible='true' Enable='true'/>"
               "<BottomPanel type='pic' Visible='true' Enable='true'/>" +
               looks +
               "<LvlBtnOverlay Size='12 12'/>"
               "<BackBtn Visible='true' Enable='true' Position='30 30' Size='40 40'/>"
               "<AwardsButton Visible='true' Enable='true' Position='30 700' Size='40 40'/>"
               "<ReputeTipBtn Visible='true' Enable='true' Position='100 30' Size='40 40'/>"
               "<BlackPixel Visible='true' Size='1024 768'/>"
               "<ReputeTxt Localized='false'/>" +
               (shape.districts ? "<Districts>" + districts + "</Districts>" : std::string()) + "</Map>";
    }
    // The map layout, read afresh by the next map.
    void writeMap(const sMapShape& shape) { rewrite(cMapView::LAYOUT, mapLayout(shape)); }
    cGameConfig& config()
    {
        if (!cGameConfig::getSingletonPtr())
            new cGameConfig();
        return *cGameConfig::getSingletonPtr();
    }
    // A level save whose head starts with the values, the rest of it zeros, with a sound
    // trailer; its checksum.
    ruk::UInt writeSave(const std::vector<int>& values)
    {
        cByteWriter save;
        for (int value : values)
            for (int b = 0; b < 4; ++b)
                save.bytes() += char((unsigned(value) >> (8 * b)) & 0xff);
        save.bytes().resize(HEAD_BYTES);
        appendLevelSaveTrailer(save);
        writeBytes(save.bytes());
        return levelSaveChecksum(save.bytes());
    }
    // A level save of just these bytes.
    static void writeBytes(const std::string& bytes)
    {
        std::ofstream(getBinarySaveName(), std::ios::binary | std::ios::trunc) << bytes;
    }
    static constexpr size_t HEAD_BYTES = 70;

    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_time.update(FRAME);
            m_logic.process(FRAME);
        }
    }
    // The map shown and faded in.
    cMapView* show(ruk::Int spec_level = -1)
    {
        config();
        cMapView::showMap(spec_level);
        frames(6);
        return cMapView::getSingletonPtr();
    }
    // The description of the level the loading screen was made for; level -1 without one.
    // The screen is taken down before it makes the level.
    static sLevelInfo takeLoadingScreen()
    {
        for (ruk::cView* root : ruk::cUI::getRoots())
            if (cPreloader* preloader = dynamic_cast<cPreloader*>(root))
            {
                const sLevelInfo info = preloader->getLevelInfo();
                delete preloader;
                return info;
            }
        sLevelInfo none;
        none.level = -1;
        return none;
    }
    // Frames until the map left for a level, at most limit; the level's description.
    sLevelInfo runToLevel(int limit = 60)
    {
        for (int i = 0; i < limit; ++i)
        {
            frames(1);
            const sLevelInfo info = takeLoadingScreen();
            if (info.level != -1)
                return info;
        }
        return takeLoadingScreen();
    }
    // The player's mouse: the pointer moved to the point.
    void pointAt(const ruk::Vector2& point)
    {
        m_input.mouseMoved(mouseAt(point));
        frames(1);
    }
    // The left button pressed at from, the pointer moved to to in a few frames, the button
    // released there.
    void drag(const ruk::Vector2& from, const ruk::Vector2& to)
    {
        m_input.mouseMoved(mouseAt(from));
        m_input.mousePressed(mouseAt(from), OIS::MB_Left);
        frames(1);
        for (int step = 1; step <= 4; ++step)
        {
            m_input.mouseMoved(mouseAt(from + (to - from) * (ruk::Float(step) / 4)));
            frames(1);
        }
        m_input.mouseReleased(mouseAt(to), OIS::MB_Left);
    }
    // An event of the pointer at the point; the event holds the state it is made with.
    const OIS::MouseEvent& mouseAt(const ruk::Vector2& point)
    {
        m_mouse.X.abs = int(point.x);
        m_mouse.Y.abs = int(point.y);
        return m_mouse_event;
    }
    void escape() { m_input.keyPressed(OIS::KeyEvent(nullptr, OIS::KC_ESCAPE, 0)); }
    static cLevelButton* button(cMapView* map, ruk::Int level)
    {
        for (cDistrict* district : map->getDistricts())
            for (cLevelButton* button : district->getButtons())
                if (button->getLevelInfo().level == level)
                    return button;
        return nullptr;
    }
    // The look of a button: the prototypes differ in their widths.
    static int look(const cLevelButton* button) { return int(button->getSize().x) - 10; }
    static void setLevel(ruk::Int level, ruk::Int state)
    {
        ruk::cProfile::setInt(PROFILE_LEVEL_STATE + std::to_string(level), state);
    }

    cTempDir m_writable;
    ruk::cEngine m_engine;
    cFakeStrings m_strings;
    cNoTextureResources m_resources;
    cQuietSoundManager m_sound;
    ruk::cInputManagerUI m_input;
    ruk::cTime m_time;
    ruk::cLogicUI m_logic;
    cAppDelegate m_delegate;
    cFadeScreen* m_fade;
    ruk::cProfile* m_profile;
    OIS::MouseState m_mouse;
    const OIS::MouseEvent m_mouse_event{nullptr, m_mouse};
};
