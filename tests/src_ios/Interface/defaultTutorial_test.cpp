// Every test starts as the game runs once a level's loading has made the tutorial: with a
// tutorial manager installed, here one that does nothing. Tests that watch the tutorial
// install their own over it.
#include "support/cNullTutorialManager.h"
#include <gtest/gtest.h>

namespace
{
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

const bool registered = (testing::UnitTest::GetInstance()->listeners().Append(new cDefaultTutorial), true);
}
