#pragma once
#include "UI/Buttons/cUIButton.h"
#include "core/iEngineListener.h"
#include <vector>

class cGoalBrief;
class cGoalItem;

// The strip of goal buttons on the level HUD, one per goal of the level, at
// fixed steps from the panel. Pointing at a button shows the goal's tip;
// pressing it pauses the level and opens the goal's brief; pressing it again,
// OK or Escape closes the brief and the level resumes. While the brief is open
// the panel stands alone as a root view, so that its buttons stay pressable in
// the paused HUD.
class cGoalsPanel : public cUIButton, public ruk::iEngineListener
{
public:
    explicit cGoalsPanel(ruk::cView* parent);
    // The brief goes with the panel.
    ~cGoalsPanel() override;

    // The button's own look, "first_goal_pos", "next_goal_offset", "last_goal_room",
    // the brief from "GoalBrief", and one goal button per goal of the running level
    // from "GoalItem". A column too short for the level's goals grows downwards until
    // it ends last_goal_room below the middle of the last one.
    void loadXML(ruk::iXml* xml_doc) override;
    void update();
    // Null when the level has no goals.
    cGoalItem* firstItem() const;
    // Opens the brief of the item, switches it to the item, or closes it when the
    // item's brief is open.
    void showGoalBrief(cGoalItem* item);
    // The brief is closing: the panel returns under the HUD and the level
    // resumes.
    void onHideGoalBrief();
    // Closes an open brief; nothing when none is open.
    void hideBrief();
    void hideSelection();
    void updateItemsPos();
    // Grows the column downwards so that it holds every goal button.
    void fitGoals();

    static void onGoalClick_s(ruk::cView* _btn);
    static void onGoalHover_s(ruk::cView* _btn);
    static void onGoalUnhover_s(ruk::cView* _btn);

    void onFullScreenChanged(ruk::Bool isFullScreen) override;
    void onWindowResized(const ruk::Vector2&, const ruk::Vector2&) override {}

    ruk::cView* m_parent;
    cGoalBrief* m_brief;
    std::vector<cGoalItem*> m_goal_items;
    ruk::Vector2 m_first_goal_pos;
    ruk::Vector2 m_next_goal_offset;
    // The room the column keeps below the middle of its last goal button (its icon's
    // lower half and its progress); 0 leaves the column as laid out.
    ruk::Float m_last_goal_room;
    // The item whose brief is open; null while the brief is closed.
    cGoalItem* m_selected;
};
