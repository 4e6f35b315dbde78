#pragma once
// A running engine with the shipped data, a profile and the game's configuration, in
// which a test makes a level (m_game); the level and the singletons it made go with the
// test, at the end of a frame as in the game.
#include "Config/GameStatics.h"
#include "Units/cUnitsConfig.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "Util/discardRunViews.h"
#include "core/cProfile.h"
#include "render/cSpriteManager.h"
#include "support/cLogCapture.h"
#include "support/cUiTestEngine.h"
#include <gtest/gtest.h>

class cShippedLevelFixture : public ::testing::Test
{
protected:
    // settings: the player's settings file the engine starts with (none when empty).
    explicit cShippedLevelFixture(const std::string& settings = std::string()) : m_engine({"common"}, settings)
    {
        new ruk::cProfile(ruk::UTFString("Tess"));
        // A player who has seen the comics: the levels start at once.
        for (int comic = 1; comic <= 4; ++comic)
            ruk::cProfile::setInt(PROFILE_COMICS + std::to_string(comic), 1);
        new cGameConfig();
        m_engine.app().frames(2);
    }
    ~cShippedLevelFixture() override
    {
        if (m_game)
            m_game->destroyMe();
        m_engine.app().frames(2);
        discardRunViews();
        m_engine.app().frames(2);
        delete cUnitsConfig::getSingletonPtr();
        delete cGameConfig::getSingletonPtr();
        delete ruk::cProfile::getSingletonPtr();
        ruk::cProfile::clearProperties();
    }

    // The level loaded, one load step per frame, and faded in.
    bool startLevel(ruk::Int level)
    {
        sLevelInfo info;
        info.level = level;
        m_game = new cGame(info, nullptr);
        if (!m_engine.app().runUntil([this] { return m_game->processLoad(); }, 60))
            return false;
        m_game->onLoadFinish();
        m_engine.app().frames(3);
        return true;
    }
    bool startLevelOne() { return startLevel(1); }
    // The level started by a player who has won the levels before it: no tip of the
    // level comes; true once it waits for the player's first order.
    bool startAfterTheLevelsBefore(ruk::Int level)
    {
        ruk::cProfile::setInt(PROFILE_MAX_LAUNCHED_LVL, level - 1);
        ruk::cProfile::setInt(PROFILE_MAX_FINISHED_LVL, level - 1);
        for (ruk::Int tip = 0; tip < 40; ++tip)
            ruk::cProfile::setInt(PROFILE_TUTORIAL_TIP + std::to_string(tip), 1);
        return startLevel(level) &&
               m_engine.app().runUntil([this] { return m_game->m_level_state >= LEVEL_READY; }, 60);
    }
    // The pointer on a view of the UI (virtual-screen point), in window pixels.
    void pointAt(const ruk::Vector2& at)
    {
        const ruk::cSpriteManager& sprites = *ruk::cSpriteManager::getSingletonPtr();
        const ruk::Vector2 pixel = at * sprites.getViewportScale() + sprites.getViewportOffset();
        m_engine.app().movePointer(int(pixel.x), int(pixel.y));
    }

    cLogCapture m_log;
    cUiTestEngine m_engine;
    cGame* m_game = nullptr;
};
