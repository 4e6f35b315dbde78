/*
 * Decides when a tutorial tip may show, runs it in the single tip view and remembers which tips
 * are done. Game code asks through checkAndShow, process runs the countdowns, and a tip ends as
 * done through stopCurrentTip or onHideTip, or unfinished through cancelActiveTip. At most one tip
 * is current, and while it is, m_current_tip points at the shared view, whose m_tip tells which
 * tip it is. A tip may hold the level's pause, the click gate and the app's active view, and the
 * ways of ending it give all three back.
 */
#include "Tutorial/TutorialManager.h"
#include "Tutorial/TutorialGate.h"
#include "Tutorial/BriefTip.h"
#include "Tips/tipPlacement.h"
#include "Units/cUnit.h"
#include "cAppDelegate.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "Config/GameStatics.h"
#include "Util/cZoomObj.h"
#include "core/cProfile.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/views/core/cPicture.h"
#include "core/log.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include "utils/toString.h"
#include <OgreException.h>
#include <algorithm>
#include <cassert>

using namespace ruk;

const char* const cTutorialManager::FILE_NAME = "Tutorial/Tutorial.xml";

namespace
{
const Int TIP_NOT_DONE = 0;
const Int TIP_DONE = 2;
// While a house is dragged only these tips may show.
const Int TIPS_WHILE_DRAGGING[] = {TIP_BUILD_HOUSE, TIP_DRAG_HOUSE,     TIP_BUILD_GARDEN,
                                   TIP_BUILD_GENERATOR, TIP_PLATFORM_HOUSE, TIP_DRAG_IDLE};

// The tip's number is part of the saved key, so renumbering the tips would attach a player's saved
// progress to other tips.
String profileKey(Int tip) { return PROFILE_TUTORIAL_TIP + toString(tip); }

Bool tipsDisabled()
{
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    return config && config->disable_tutor_tips;
}

cAppDelegate* appDelegate() { return cAppDelegate::getSingletonPtr(); }
}

cTutorialManager::sTipData::sTipData()
    : id(-1), center(Vector2::ZERO), arrow(Vector2::ZERO), has_arrow(false), dir(Vector2::ZERO),
      offset(Vector2::ZERO), text_mult(-1), text_interlinear(-1), level(0), pending(false), timer(0), countdown(0),
      zoom(1), scroll(Vector2::ZERO), pointed_control(nullptr)
{
}

void cTutorialManager::sTipData::loadXML(iXml* xml, Int index)
{
    RUK_TRY
    id = index;
    xml->getChildValue("Text", text);
    fromString(center, xml->getAttribute("Center"));
    // The presence of the attribute is recorded apart from its value, so an arrow at cell (0, 0)
    // still counts as one.
    has_arrow = !xml->getAttribute("Arrow").empty();
    fromString(arrow, xml->getAttribute("Arrow"));
    fromString(dir, xml->getAttribute("Dir"));
    fromString(offset, xml->getAttribute("Offset"));
    fromString(level, xml->getAttribute("Level"));
    fromString(zoom, xml->getAttribute("Zoom"));
    fromString(scroll, xml->getAttribute("Scroll"));
    // Dir may have any length in the file: (3, 4) becomes (0.6, 0.8). A zero direction stays zero
    // and leaves the arrow without a shift along it.
    if (dir.squaredLength() > 0)
        dir.normalise();
    fromString(text_mult, xml->getAttribute("TextMult"));
    fromString(text_interlinear, xml->getAttribute("TextInterlinear"));
    fromString(timer, xml->getAttribute("Timer"));
    Int before = -1;
    fromString(before, xml->getAttribute("Previous"));
    if (before >= 0)
        previous.push_back(before);
    // The countdown starts full but stands still until the tip is marked pending.
    countdown = timer;
    RUK_CATCH("cTutorialManager::sTipData::loadXML")
}

cTutorialManager::cTutorialManager()
    : cView(nullptr), m_tutorial_on(true), m_current_tip(nullptr), m_delay(0), m_paused_by_tip(false),
      m_brief_tip(nullptr), m_start_flag(false)
{
    RUK_TRY
    m_tip_states.fill(TIP_NOT_DONE);
    loadXML(cXmlManager::getSingletonPtr()->getXml(FILE_NAME)->getXml());
    if (!isVisible() || !isEnabled())
    {
        // The countdowns and the tip view need a shown, enabled manager.
        logWarning(String(FILE_NAME) + ": the tutorial's root must be visible and enabled");
        show();
        enable();
    }
    readStates();
    // The manager becomes the instance only after its tips and their saved states are read.
    install(this);
    RUK_CATCH("cTutorialManager::cTutorialManager")
}

cTutorialManager::~cTutorialManager()
{
    // The app delegate may still have the tip view as its active one, so that is given back before
    // the manager goes.
    giveBackCurrentView();
    // Another manager may have been installed in the meantime, and it must not be removed here.
    if (instance() == this)
        install(nullptr);
}

void cTutorialManager::loadXML(iXml* xml)
{
    RUK_TRY
    cView::loadXML(xml);
    iXml* tips = nullptr;
    if (!xml->getChild("Tips", tips) || !tips)
        return;
    // An element's place in the file is its tip number, so the order there matters. Elements
    // beyond TIPS_COUNT are ignored, since the arrays hold no more, and tips without an element
    // keep their defaults.
    const Int count = std::min<Int>(Int(tips->getChildCount()), TIPS_COUNT);
    for (Int index = 0; index < count; ++index)
    {
        iXml* tip = nullptr;
        if (tips->getChild(UInt(index), tip) && tip)
            m_tips[index].loadXML(tip, index);
    }
    RUK_CATCH("void cTutorialManager::loadXML( iXml* xml )")
}

void cTutorialManager::readStates()
{
    RUK_TRY
    Bool all_done = true;
    for (Int tip = 0; tip < TIPS_COUNT; ++tip)
    {
        m_tip_states[tip] = getProfileData(tip) ? TIP_DONE : TIP_NOT_DONE;
        all_done = all_done && m_tip_states[tip] == TIP_DONE;
    }
    m_tutorial_on = !all_done && !tipsDisabled();
    // The view is made only when the tutorial runs, and a later reset reuses it. checkAndShow
    // refuses while m_tutorial_on is false, so runBriefTip can count on the view being there.
    if (m_tutorial_on && !m_brief_tip)
    {
        m_brief_tip = new cBriefTip(this);
        m_brief_tip->loadXML();
    }
    RUK_CATCH("void cTutorialManager::readStates()")
}

Bool cTutorialManager::isValidTip(Int tip, const char* request)
{
    if (tip >= 0 && tip < TIPS_COUNT)
        return true;
    logWarning(String("cTutorialManager::") + request + ": there is no tip " + toString(tip));
    return false;
}

void cTutorialManager::process()
{
    RUK_TRY
    const Float dt = iTime::getSingletonPtr()->getLastFrameTime();
    // This delay holds back all tips and runs down even while one shows, unlike the countdowns
    // below.
    if (m_delay > 0)
        m_delay -= dt;
    // The countdowns stand still while a tip is current, even one hidden for a while by
    // showActiveTip.
    if (m_current_tip)
        return;
    for (sTipData& tip : m_tips)
        if (tip.pending)
            tip.countdown = std::max(0.0f, tip.countdown - dt);
    RUK_CATCH("void cTutorialManager::process()")
}

Int cTutorialManager::currentTipId() const { return m_current_tip ? m_current_tip->m_tip : -1; }

Bool cTutorialManager::isTipShown() const { return m_current_tip && m_current_tip->isVisible(); }

Bool cTutorialManager::isTipDone(Int tip) const
{
    // The range test comes first, so a bad number never reaches the array.
    return isValidTip(tip, "isTipDone") && m_tip_states[tip] == TIP_DONE;
}

// Meant to be asked again and again, even every frame: it returns true only in the call that
// starts the tip. A refusal before the pending mark leaves the countdown alone, while one after it
// means that the tip is only waiting for its time.
Bool cTutorialManager::checkAndShow(Int tip, Int tip_type, Bool pause, cView* control, cUnitWPtr unit,
                                    const Vector2&)
{
    RUK_TRY
    if (!isValidTip(tip, "checkAndShow"))
        return false;
    if (tipsDisabled() || !m_tutorial_on || m_delay > 0 || m_tip_states[tip] != TIP_NOT_DONE || m_current_tip)
        return false;
    sTipData& data = m_tips[tip];
    cGame* level = cGame::getSingletonPtr();
    // A tip level of -1 fits any level; without a running game the level tests are skipped.
    if (level && data.level != -1 && data.level != level->m_level)
        return false;
    // Once the goals are met no tip may come: the awards and the results wait while one shows,
    // and a panel asking for its tip every frame would hold them back for good.
    if (level && level->m_level_state >= LEVEL_COMPLETE)
        return false;
    if (level && level->isDragging() &&
        std::find(std::begin(TIPS_WHILE_DRAGGING), std::end(TIPS_WHILE_DRAGGING), tip) == std::end(TIPS_WHILE_DRAGGING))
        return false;
    // An earlier tip that was skipped or cancelled still counts as not done and holds this one
    // back.
    for (Int before : data.previous)
        if (before >= 0 && before < TIPS_COUNT && m_tip_states[before] != TIP_DONE)
            return false;
    cControl* pointed = dynamic_cast<cControl*>(control);
    if (data.check && !data.check(pointed))
        return false;
    // The step was already carried out, so the tip is recorded as done without being shown. With
    // no tip current, setDone also goes through its whole release and empties the click gate.
    if (data.done && data.done(pointed))
    {
        setDone(tip);
        return false;
    }
    // The first request to get this far starts the countdown, which then runs even in frames
    // without a request. With a timer of 2 and frames of 0.5, four calls of process bring it to 0
    // and the next request shows the tip.
    data.pending = true;
    if (data.countdown > 0)
        return false;
    data.pointed_control = pointed;
    data.unit = unit;
    // An unknown type is caught here, before the view or the level is changed.
    if (tip_type != TIP_TYPE_OK && tip_type != TIP_TYPE_PAUSING && tip_type != TIP_TYPE_POINTER)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "cTutorialManager::checkAndShow(): unknown type of tip",
                    "cTutorialManager::checkAndShow");
    // The view starts before the level is paused, because startup looks at the level's state to
    // decide on the page sound.
    runBriefTip(tip, tip_type, pointed);
    if (level)
        level->forceGiveRent();
    if (pause && level)
    {
        level->setPause(true);
        // Remembers that the pause belongs to the tip, so that ending the tip lifts this pause and
        // not one made elsewhere.
        m_paused_by_tip = true;
    }
    if (level)
        if (iToolPanel* panel = level->getToolPanel())
            panel->stop();
    return true;
    RUK_CATCH("cTutorialManager::checkAndShow")
}

void cTutorialManager::runBriefTip(Int tip, Int tip_type, cControl* pointed_control)
{
    RUK_TRY
    assert(m_current_tip == nullptr && "m_current_tip == 0");
    sTipData& data = m_tips[tip];
    data.pointed_control = pointed_control;
    // The view is shared, so its scale, direction and offset are set for each tip, and before
    // startup, which lays out the arrow from them. m_tip must be right too, as onHideTip matches
    // the view by it.
    m_brief_tip->setTextMultiplier(data.text_mult);
    m_brief_tip->setTextInterlinear(data.text_interlinear);
    m_brief_tip->m_tip = tip;
    m_brief_tip->setDir(data.dir);
    m_brief_tip->setOffset(data.offset);
    m_brief_tip->startup(data.text, tip_type, data.center, pointed_control);
    m_current_tip = m_brief_tip;
    logMessage("cTutorialManager: tip " + toString(tip) + " shows");
    if (cAppDelegate* delegate = appDelegate())
        delegate->m_activeView = m_brief_tip;
    RUK_CATCH("void cTutorialManager::runBriefTip( eTips _tip, eTipType _tip_type, cControl* pointed_control )")
}

void cTutorialManager::resumeLevelPausedByTip()
{
    if (!m_paused_by_tip)
        return;
    m_paused_by_tip = false;
    if (cGame* level = cGame::getSingletonPtr())
        level->setPause(false);
}

void cTutorialManager::giveBackCurrentView()
{
    cAppDelegate* delegate = appDelegate();
    // Only a tip view that is still active is replaced, so another view that has taken over stays.
    // Without a level the active view becomes null.
    if (delegate && m_brief_tip && delegate->m_activeView == m_brief_tip)
        delegate->m_activeView = cGame::getSingletonPtr();
}

// Records the tip and frees what it held, but does not take down its view: stopCurrentTip does
// that itself, and onHideTip is called by a view that stops on its own.
void cTutorialManager::setDone(Int tip)
{
    RUK_TRY
    if (!m_tutorial_on || !isValidTip(tip, "setDone"))
        return;
    // The profile is written only at the change to done, so repeated calls do not save again; the
    // release further down still runs.
    if (m_tip_states[tip] != TIP_DONE)
    {
        m_tip_states[tip] = TIP_DONE;
        m_tips[tip].pending = false;
        setProfileData(tip, true);
    }
    // A tip marked done while another one shows leaves the shown tip its hold on the level.
    if (m_current_tip && m_current_tip->m_tip != tip)
        return;
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    if (config && config->m_use_zoom)
        cZoomObj::s_enabled = true;
    resumeLevelPausedByTip();
    clearEnabledViews();
    clearEnabledUnits();
    giveBackCurrentView();
    RUK_CATCH("cTutorialManager::setDone")
}

void cTutorialManager::stopCurrentTip()
{
    RUK_TRY
    if (!m_current_tip)
        return;
    // The number is read first because the pointer is dropped before setDone, which then sees no
    // current tip and goes on to the release.
    const Int tip = m_current_tip->m_tip;
    m_current_tip->stop();
    m_current_tip = nullptr;
    setDone(tip);
    RUK_CATCH("void cTutorialManager::stopCurrentTip()")
}

void cTutorialManager::onHideTip(cCommonHelpTip* view)
{
    RUK_TRY
    if (!view || !m_current_tip || view->m_tip != currentTipId())
        return;
    const Int tip = view->m_tip;
    m_current_tip = nullptr;
    setDone(tip);
    RUK_CATCH("cTutorialManager::onHideTip")
}

void cTutorialManager::cancelActiveTip()
{
    RUK_TRY
    if (!m_current_tip)
        return;
    const Int tip = m_current_tip->m_tip;
    // Unlike setDone this writes nothing to the profile, so the tip can come again. Its countdown
    // is not refilled: it is normally 0 by now, and the next accepted request shows the tip at
    // once unless restartTipTimer is called.
    m_tip_states[tip] = TIP_NOT_DONE;
    m_tips[tip].pending = false;
    resumeLevelPausedByTip();
    m_current_tip->stop();
    m_current_tip = nullptr;
    // The ended tip's views must not keep every other button dead.
    clearEnabledViews();
    clearEnabledUnits();
    giveBackCurrentView();
    RUK_CATCH("void cTutorialManager::cancelActiveTip()")
}

void cTutorialManager::showActiveTip(Bool show)
{
    RUK_TRY
    if (!m_current_tip)
        return;
    cAppDelegate* delegate = appDelegate();
    if (show)
    {
        if (delegate)
            delegate->m_activeView = m_current_tip;
        m_current_tip->alphaContinue();
    }
    else
    {
        // The tip is only out of sight: it stays current, keeps its pause and still blocks other
        // tips until it is shown again or ended.
        m_current_tip->hide();
        if (delegate)
            delegate->m_activeView = nullptr;
    }
    RUK_CATCH("void cTutorialManager::showActiveTip( Bool show )")
}

void cTutorialManager::resetTip(Int tip)
{
    if (!isValidTip(tip, "resetTip"))
        return;
    // Only the state in memory changes; a tip saved as done is done again after the next
    // readStates.
    m_tip_states[tip] = TIP_NOT_DONE;
    m_tips[tip].pending = false;
}

void cTutorialManager::restartTipTimer(Int tip)
{
    if (isValidTip(tip, "restartTipTimer"))
        m_tips[tip].countdown = m_tips[tip].timer;
}

void cTutorialManager::setTipPending(Int tip, Float countdown)
{
    if (!isValidTip(tip, "setTipPending"))
        return;
    m_tips[tip].pending = true;
    m_tips[tip].countdown = countdown;
    m_tip_states[tip] = TIP_NOT_DONE;
}

void cTutorialManager::clearTipsForLevel(Int level)
{
    for (const sTipData& data : m_tips)
        if (data.level == level)
        {
            resetTip(data.id);
            restartTipTimer(data.id);
        }
}

void cTutorialManager::reset()
{
    RUK_TRY
    for (Int tip = 0; tip < TIPS_COUNT; ++tip)
    {
        resetTip(tip);
        restartTipTimer(tip);
    }
    // The new player's done tips, and whether the tutorial runs for them.
    readStates();
    RUK_CATCH("void cTutorialManager::reset()")
}

void cTutorialManager::resetDragUnitIdleTip()
{
    // Cancelling comes first since it clears the pending mark that the next call sets. The
    // countdown of 0 given there is at once replaced by the tip's timer, and it runs without
    // waiting for a request.
    RUK_TRY
    if (currentTipId() == TIP_DRAG_IDLE)
        cancelActiveTip();
    setTipPending(TIP_DRAG_IDLE, 0);
    restartTipTimer(TIP_DRAG_IDLE);
    RUK_CATCH("void cTutorialManager::resetDragUnitIdleTip()")
}

cView* cTutorialManager::getTrackedView()
{
    // The lock lasts only for this call: the result does not keep the unit alive, and it is null
    // once the unit is gone.
    cUnitPtr unit = m_tip_unit.lock();
    return unit.get();
}

Bool cTutorialManager::getTipArrowCell(Int tip, Vector2& cell) const
{
    // On false the caller's cell is left as it was.
    if (!isValidTip(tip, "getTipArrowCell") || !m_tips[tip].has_arrow)
        return false;
    cell = m_tips[tip].arrow;
    return true;
}

Bool cTutorialManager::getShownTipBox(cRect& box) const
{
    // A tip without text hides its background, so it has no box even while its arrow shows.
    if (!m_current_tip || !m_current_tip->isVisible() || !m_current_tip->m_image || !m_current_tip->m_image->isVisible())
        return false;
    box = boxOf(m_current_tip->m_image);
    return true;
}

void cTutorialManager::setProfileData(Int tip, Bool is_done)
{
    RUK_TRY
    cProfile::setInt(profileKey(tip), is_done ? 1 : 0);
    // Saving at once keeps a finished tip finished even if the game ends right after.
    if (cProfile* profile = cProfile::getSingletonPtr())
        profile->save();
    RUK_CATCH("void cTutorialManager::setProfileData( eTips tip, const Bool is_done )")
}

Bool cTutorialManager::getProfileData(Int tip) const
{
    // Asked without adding the key to a profile that lacks it.
    const String key = profileKey(tip);
    return cProfile::hasInt(key) && cProfile::getInt(key) == 1;
}
