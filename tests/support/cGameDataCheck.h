#pragma once
#include <gtest/gtest.h>

// Ends a test program with a message before its first test when the data its engine starts with is not
// where the engine looks for it: the game-data folder below the working folder, as in the
// game, which runs from its build folder.
class cGameDataCheck : public ::testing::Environment
{
public:
    void SetUp() override;
};
