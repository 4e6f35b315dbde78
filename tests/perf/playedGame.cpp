// The game with a player at it, for the measuring script: the whole game as the player
// runs it, and once a level waits for its first command or runs, the head-less player
// gives it commands through the buttons on screen every few frames, as a person clicks
// (houses built, upgraded and repaired, rent taken, garbage cleared, the field zoomed),
// until its goals are met. It stands aside while the in-game menu is up. The log tells
// when a build comes to be under way and when none is, for the script to wait for one.
#include "Controllers/BuildActionItem.h"
#include "cAppDelegate.h"
#include "cHeadlessPlayer.h"
#include "UI/Menus/cUGameMenu.h"
#include "core/cApplication.h"
#include "core/cEngine.h"
#include "core/cLogic.h"
#include "core/entry.h"
#include "core/iSubLogic.h"
#include "core/log.h"
#include "render/cSpriteManager.h"
#include <OgreResourceGroupManager.h>
#include <OgreResourceManager.h>
#include <algorithm>
#include <malloc.h>
#include <memory>
#include <sstream>

namespace
{
// The player looks at the field every few frames, as in the head-less tests.
const int FRAMES_PER_MOVE = 5;
// What the game holds is logged every few hundred frames of play.
const unsigned FRAMES_PER_HELD = 300;

// What the game holds while a level is in play: the loaded resources of each of OGRE's
// managers (count and kilobytes), the batch draws of the last frame the sprite pass drew and the
// most of any frame since the last look (each a draw call; the driver keeps the state of
// each until the frame is shown) and the heap, in use and free but kept by the allocator.
void logHeld(int level, size_t mostBatches)
{
    std::ostringstream held;
    held << "played game: level " << level << " holds";
    for (const auto& entry : Ogre::ResourceGroupManager::getSingleton().getResourceManagers())
    {
        const Ogre::String& type = entry.first;
        Ogre::ResourceManager* manager = entry.second;
        size_t loaded = 0;
        auto resources = manager->getResourceIterator();
        while (resources.hasMoreElements())
            loaded += resources.getNext()->isLoaded() ? 1 : 0;
        held << " " << type << " " << loaded << "/" << manager->getMemoryUsage() / 1024 << "k";
    }
    if (const ruk::cSpriteManager* sprites = ruk::cSpriteManager::getSingletonPtr())
        held << ", batches drawn " << sprites->getBatchesDrawn() << " (most " << mostBatches << ")";
    const struct mallinfo2 heap = mallinfo2();
    held << ", heap in use " << (heap.uordblks + heap.hblkhd) / (1024 * 1024) << " MB, kept free "
         << heap.fordblks / (1024 * 1024) << " MB";
    ruk::logMessage(held.str());
}

class cPlayer : public ruk::iSubLogic
{
public:
    void process(ruk::Float) override
    {
        cGame* game = cGame::getSingletonPtr();
        const bool playing = game && (game->m_level_state == LEVEL_READY || game->m_level_state == LEVEL_RUNNING);
        if (!playing)
        {
            m_player.reset();
            m_game = nullptr;
            return;
        }
        const cUGameMenu* menu = cUGameMenu::getSingletonPtr();
        if (menu && menu->isVisible())
            return;
        if (game != m_game)
        {
            m_game = game;
            m_player.reset(new cHeadlessPlayer(*game));
        }
        if (const ruk::cSpriteManager* sprites = ruk::cSpriteManager::getSingletonPtr())
            m_mostBatches = std::max(m_mostBatches, sprites->getBatchesDrawn());
        if (++m_frames % FRAMES_PER_HELD == 0)
        {
            logHeld(game->m_lvl_info.level, m_mostBatches);
            m_mostBatches = 0;
        }
        if (m_frames % FRAMES_PER_MOVE != 0)
            return;
        m_player->move();
        const bool building = isBuilding(*game);
        if (building != m_building)
            ruk::logMessage(building ? "played game: a build is under way" : "played game: no build under way");
        m_building = building;
    }
    ruk::Bool isPaused() override { return false; }
    ruk::String getName() override { return "played game's player"; }
    void onRegister() override {}
    void onUnregister() override {}

private:
    static bool isBuilding(const cGame& game)
    {
        for (const auto& entry : game.m_controller.getStartedActions())
            if (dynamic_cast<const BuildActionItem*>(entry.second.get()))
                return true;
        return false;
    }

    const cGame* m_game = nullptr;
    bool m_building = false;
    std::unique_ptr<cHeadlessPlayer> m_player;
    unsigned m_frames = 0;
    size_t m_mostBatches = 0;
};

class cPlayedDelegate : public cAppDelegate
{
public:
    void onInit() override
    {
        cAppDelegate::onInit();
        ruk::cEngine::getSingletonPtr()->mLogic->addSubLogic(&m_player);
    }
    void onShutdown() override
    {
        ruk::cEngine::getSingletonPtr()->mLogic->removeSubLogic(&m_player);
        cAppDelegate::onShutdown();
    }

private:
    cPlayer m_player;
};

ruk::cApplication g_application(new cPlayedDelegate());
}

int main(int argc, char** argv) { return ruk::runApplication(ruk::joinArguments(argc, argv)); }
