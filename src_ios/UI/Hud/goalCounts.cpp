/*
 * Turns a goal's progress into a label and a bar fraction, both treating GOAL_NO_FREE_LOT apart
 * because its progress counts down.
 */
#include "UI/Hud/goalCounts.h"
#include "Level/cGame.h"
#include "Level/cGameGoals.h"
#include "Util/Util.h"
#include "core/iStringManager.h"

using namespace ruk;

UTFString goalCountsText(const sGoal& goal, Bool short_numbers)
{
    if (goal.type == GOAL_NO_FREE_LOT)
    {
        iStringManager* strings = iStringManager::getSingletonPtr();
        const UTFString left("left");
        // The word "left" is both the lookup key and the text used when no string manager exists.
        return toUTFString(goal.progress) + " " + (strings ? strings->getString(left) : left);
    }
    if (short_numbers)
        return convertGoalParam(goal.progress, true) + "/" + convertGoalParam(goal.number, false);
    return toUTFString(goal.progress) + "/" + toUTFString(goal.number);
}

Float goalFilled(const sGoal& goal)
{
    if (goal.type == GOAL_NO_FREE_LOT)
    {
        cGame* game = cGame::getSingletonPtr();
        // With 10 plots and 7 still free, (10 - 7) / 10 fills 0.3 of the bar; without a game or
        // plots it stands full, which also avoids dividing by zero.
        const Int plots = game ? game->plotsNumber() : 0;
        return plots > 0 ? Float(plots - goal.progress) / Float(plots) : 1.0f;
    }
    // A goal of nothing is met from the start: a full bar.
    return goal.number > 0 ? Float(goal.progress) / Float(goal.number) : 1.0f;
}
