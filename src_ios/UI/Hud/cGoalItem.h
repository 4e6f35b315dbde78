#pragma once
#include "UI/Buttons/cUIButton.h"

namespace ruk
{
class cPicture;
class cPyroEffect;
class cTextLine;
}
struct sGoal;

// One goal button of the goals panel: the goal's icon as its picture, the
// progress text or, once the goal is met, a done mark, a selection mark while
// the goal's brief is open, and a particle effect that plays when the goal is
// met during play.
class cGoalItem : public cUIButton
{
public:
    // The goal lives in the level's goal list, which outlives the button.
    cGoalItem(ruk::cView* _parent, const sGoal& goal);
    ~cGoalItem() override;

    // The button, then "DoneIcon", "Text", "Selection" and "Effect"; the parts
    // start hidden and the button shows its goal at once.
    void loadXML(ruk::iXml* xml_doc) override;
    void hid() override;
    // The effect, a root view, follows at the button's position plus its own
    // layout position.
    void setPosition(const ruk::Vector2& _pos) override;
    using cUIButton::setPosition;
    // The progress text or the done mark; meeting the goal while the level runs
    // plays "game_goal" and starts the effect.
    void update();

    const sGoal& getGoal() const { return m_goal; }
    ruk::cPicture* getSelection() const { return m_selection; }
    ruk::cPicture* getDoneIcon() const { return m_done_icon; }
    ruk::cTextLine* getText() const { return m_text; }
    ruk::cPyroEffect* getEffect() const { return m_effect; }

private:
    const sGoal& m_goal;
    ruk::cTextLine* m_text;
    ruk::cPicture* m_done_icon;
    // Null when the configuration's "UsePyro" is off.
    ruk::cPyroEffect* m_effect;
    ruk::cPicture* m_selection;
    // The effect's layout position, its offset from the button.
    ruk::Vector2 m_effect_offset;
    // The progress and the number the text shows: the goals are updated every frame, the
    // text is made only when they change.
    ruk::Bool m_text_made;
    ruk::Int m_shown_progress;
    ruk::Int m_shown_number;
};
