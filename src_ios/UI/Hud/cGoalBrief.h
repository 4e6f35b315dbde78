#pragma once
#include "ui/views/core/cControl.h"
#include <OIS/OISKeyboard.h>

namespace ruk
{
class cMultilineText;
class cPicture;
class cTextLine;
}
class cGoalsPanel;
class cIconProgress;
class cUIButton;
struct sGoal;

// The popup the goals panel opens for a goal: its title, description, icon,
// progress text and bar, and an OK button. OK or Escape closes it and hands
// control back to the panel.
class cGoalBrief : public ruk::cControl
{
public:
    // A root view; the panel is told when the brief closes.
    explicit cGoalBrief(cGoalsPanel* parent);
    ~cGoalBrief() override;

    // The control, then "Title", "Text", "Icon", "Descr", "Progress" and "OkBtn";
    // the bar's maximum is 1.
    void loadXML(ruk::iXml* xml_doc) override;
    // Fills the popup from the goal, shows it and takes Escape.
    void open(const sGoal& goal);
    // Hides the popup; the panel takes over again and the level becomes the
    // current view.
    void close();
    // The owner goes with the level: the brief tells it nothing more and lets go of Escape
    // and of the application's current view.
    void release();

    static void onOk(ruk::cView* btn);
    static ruk::Bool onEscapeKey(ruk::cView* view, const OIS::KeyEvent& event);

    ruk::cTextLine* m_title;
    ruk::cTextLine* m_text;
    ruk::cPicture* m_icon;
    ruk::cMultilineText* m_descr;
    cUIButton* m_ok_btn;
    cIconProgress* m_progress;

private:
    cGoalsPanel* m_panel;
};

// The picture of a goal's icon; a goal without one shows the bad goal icon.
ruk::String goalIconTexture(const sGoal& goal);
