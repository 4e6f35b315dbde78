/*
 * Shows one goal at a time in a popup and takes it down again. open() copies the goal's texts,
 * icon and fill into the child widgets, then makes the brief the application's current view and
 * listens for keys. The OK button and Escape both end in close(), which gives those claims up and
 * calls back into the panel. release() drops the same claims without the callback, for when the
 * panel is going away.
 */
#include "UI/Hud/cGoalBrief.h"
#include "Config/GameStatics.h"
#include "Interface/iTutorialManager.h"
#include "UI/Hud/cGoalsPanel.h"
#include "UI/Hud/cIconProgress.h"
#include "UI/Hud/goalCounts.h"
#include "cAppDelegate.h"
#include "Level/cGame.h"
#include "Level/cGameGoals.h"
#include "Config/cGameSounds.h"
#include "UI/Buttons/cUIButton.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/loadChild.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextLine.h"

using namespace ruk;

namespace
{
void bindBriefEscape(cView* brief, Bool bind)
{
    cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    if (!input)
        return;
    if (bind)
        input->bindKeyPress(brief, cGoalBrief::onEscapeKey);
    else
        input->unbindKeyPress(brief, cGoalBrief::onEscapeKey);
}
}

String goalIconTexture(const sGoal& goal)
{
    // An icon named "bridge" gives the folder followed by bridge.png, an empty one
    // bad_goal_icon.png.
    return UI_IMAGES_FOLDER + (goal.icon.empty() ? String("bad_goal_icon") : goal.icon) + ".png";
}

cGoalBrief::cGoalBrief(cGoalsPanel* parent)
    : cControl(nullptr), m_title(nullptr), m_text(nullptr), m_icon(nullptr), m_descr(nullptr), m_ok_btn(nullptr),
      m_progress(nullptr), m_panel(parent)
{
    RUK_TRY
    m_title = new cTextLine(this);
    m_descr = new cMultilineText(this);
    m_text = new cTextLine(this);
    m_icon = new cPicture(this);
    m_ok_btn = new cUIButton(this);
    m_progress = new cIconProgress(this);
    RUK_CATCH("cGoalBrief::cGoalBrief( cView* parent )")
}

cGoalBrief::~cGoalBrief() { release(); }

// Runs from the panel's destructor and again from the brief's own. With m_panel cleared, a later
// close() skips the callback.
void cGoalBrief::release()
{
    m_panel = nullptr;
    bindBriefEscape(this, false);
    // Another view may have become current since the brief opened, so the entry is cleared only
    // while it still points here.
    cAppDelegate* delegate = cAppDelegate::getSingletonPtr();
    if (delegate && delegate->m_activeView == this)
        delegate->m_activeView = nullptr;
}

void cGoalBrief::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cControl::loadXML(xml_doc);
    loadChild(xml_doc, "Title", m_title);
    loadChild(xml_doc, "Text", m_text);
    loadChild(xml_doc, "Icon", m_icon);
    loadChild(xml_doc, "Descr", m_descr);
    loadChild(xml_doc, "Progress", m_progress);
    loadChild(xml_doc, "OkBtn", m_ok_btn);
    m_progress->setMaxValue(1);
    RUK_CATCH("void cGoalBrief::loadXML(iXml *xml_doc)")
}

// The panel calls this again without a close() in between when another goal is pressed, so
// whatever depends on the goal is set anew.
void cGoalBrief::open(const sGoal& goal)
{
    RUK_TRY
    m_title->setText(goal.title);
    m_descr->setText(goal.descr, false);
    const UTFString counts = goalCountsText(goal, false);
    m_text->setText(counts);
    m_icon->setTextureByName(goalIconTexture(goal));
    m_icon->markChanged();
    m_progress->showIcon(false);
    m_progress->showText(true);
    m_progress->showCancelBtn(false);
    // The maximum of 1 makes the fill a fraction: 0.25 fills a quarter of the bar.
    m_progress->setCurrent(goalFilled(goal));
    // The bar's own text would read the fraction of 1; it shows the goal's
    // counts.
    m_progress->updateText(counts);
    m_ok_btn->setOnClick(onOk);
    show();
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->playSingle(SND_BRIEF_PAGE, PAGE_SOUND_SILENCE, 0);
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = this;
    bindBriefEscape(this, true);
    RUK_CATCH("void cGoalBrief::open( const sGoal& goal )")
}

// The panel's callback resumes the level and clears its selection. When there is no level object,
// the current view becomes null.
void cGoalBrief::close()
{
    RUK_TRY
    hide();
    m_ok_btn->setOnClick(nullptr);
    if (m_panel)
        m_panel->onHideGoalBrief();
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = cGame::getSingletonPtr();
    bindBriefEscape(this, false);
    RUK_CATCH("void cGoalBrief::close()")
}

void cGoalBrief::onOk(cView* btn)
{
    RUK_TRY
    if (cGoalBrief* brief = dynamic_cast<cGoalBrief*>(btn->getParent()))
        brief->close();
    RUK_CATCH("void cGoalBrief::onOk(cView*)")
}

// Escape is ignored while the brief or its parent is hidden and while a tutorial tip is shown. The
// result is true whether or not the key closed anything.
Bool cGoalBrief::onEscapeKey(cView* view, const OIS::KeyEvent& event)
{
    RUK_TRY
    if (event.key != OIS::KC_ESCAPE)
        return true;
    cGoalBrief* brief = static_cast<cGoalBrief*>(view);
    if (brief->m_visible && brief->m_parentVisible && !iTutorialManager::instance()->isTipShown())
        brief->close();
    return true;
    RUK_CATCH("Bool cGoalBrief::onEscapeKey( cView* view, const OIS::KeyEvent& event )")
}
