#pragma once
// Every test of a program that includes this starts as the game runs once a level's loading
// has made the tutorial: with a tutorial manager installed, here one that does nothing.
// Tests that watch the tutorial install their own over it.
#include "support/cNullTutorialManager.h"
#include <gtest/gtest.h>

class cDefaultTutorial : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override
    {
        if (!iTutorialManager::instance())
            iTutorialManager::install(&m_none);
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        if (iTutorialManager::instance() == &m_none)
            iTutorialManager::install(nullptr);
    }
    cNullTutorialManager m_none;
};

inline const bool g_default_tutorial = (testing::UnitTest::GetInstance()->listeners().Append(new cDefaultTutorial), true);
