/*
 * Moves a level's loading screen through its stages with flags that process() reads frame by
 * frame. The fade-in's end, onAlphaShow(), arms the start countdown; beginLoading() then raises
 * m_loading, processSteps() swaps it for m_sun_rising, and processSun() enables the button. The
 * click leads through onExitBtn() and the fade-out to onAlphaHide(), which arms the countdown to
 * handOver(). The steps are raw pointers in m_steps, run in list order by the index m_current.
 * Whichever comes first, handOver() or the destructor, deletes those flagged for it.
 */
#include "UI/Loading/cPreloader.h"
#include "cAppDelegate.h"
#include "UI/Menus/cFadeScreen.h"
#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Loading/iLoading.h"
#include "Level/cGame.h"
#include "Level/cGameLoader.h"
#include "core/cEngine.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "ogre/cWindowEvents.h"
#include "resources/iResourceManager.h"
#include "ui/utils/loadChild.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include "core/readAttribute.h"
#include <algorithm>

using namespace ruk;

const char* const cPreloader::LAYOUT = "UI/Preloader.xml";
// In seconds: a frame of 0.5 s that a heavy step caused moves the sun by 0.04 s, so the sunrise
// does not jump.
const Float cPreloader::MAX_FRAME_TIME = 0.04f;

namespace
{
// What a level needs, "UI/GameUI.xml" among it; the groups of screens a level leaves.
const char* const LEVEL_GROUP = "game1";
const char* const UNNEEDED_GROUPS[] = {"credits", "moregames"};

Bool isWindowActive()
{
    cEngine* engine = cEngine::getSingletonPtr();
    return cWindowEvents::isAppActive(engine ? engine->mWindow : nullptr);
}

// Without a timer a frame counts as 0 s, so the countdowns stand still.
Float lastFrameTime()
{
    iTime* time = iTime::getSingletonPtr();
    return time ? time->getLastFrameTime() : 0.0f;
}

// Child `index` of the list element named, or null.
iXml* listEntry(iXml* xml_doc, const char* list, Int index)
{
    iXml* entries = nullptr;
    iXml* entry = nullptr;
    // The sign is tested before the cast: -1 as a UInt would be a huge index. Level 0 gives such a
    // hint index.
    if (index < 0 || !xml_doc->getChild(list, entries) || !entries || !entries->getChild(UInt(index), entry))
        return nullptr;
    return entry;
}

void unloadUnusedTextures()
{
    if (iResourceManager* resources = iResourceManager::getSingletonPtr())
        resources->unloadUnusedTextures();
}
}

// The hint index is the level less one, since levels count from 1 and list children from 0: level
// 3 takes child 2 of "Hints".
cPreloader::cPreloader(const sLevelInfo& info)
    : cAlphaBack(nullptr), m_info(info), m_button(nullptr), m_hint_index(info.level - 1), m_hint_icon(nullptr),
      m_hint_title(nullptr), m_hint_descr(nullptr), m_current(0), m_loading(false), m_sun_rising(false),
      m_scene(nullptr), m_night(nullptr), m_sun(nullptr), m_sun_time(0), m_src_pos(Vector2::ZERO),
      m_dst_pos(Vector2::ZERO), m_sun_elapsed(0), m_dots_on(false), m_dots_dt(0), m_dots_timer(0), m_dots(0),
      m_started(false), m_start_delay(0), m_start_countdown(0), m_start_pending(false), m_finish_delay(0),
      m_finish_countdown(0), m_finish_pending(false), m_pulse_time(0.5f), m_pulse_factor(2.0f), m_pulse_countdown(0),
      m_base_multiplier(1), m_finished(false)
{
    RUK_TRY
    m_scene = new cPicture(this);
    m_night = new cPicture(this);
    m_sun = new cPicture(this);
    m_hint_icon = new cPicture(this);
    m_hint_title = new cMultilineText(this);
    m_hint_descr = new cMultilineText(this);
    m_button = new cTextAnimButton(this);
    cXmlResourcePtr layout = cXmlManager::getSingletonPtr()->getXml(LAYOUT);
    // The widgets must exist by now, because loadXML() fills them in. Called from a constructor,
    // the virtual call runs this class's own version, not that of a derived class.
    loadXML(layout->getXml());
    // Whatever the layout says, the screen runs its steps: it is never left waiting.
    enable();
    hide();
    RUK_CATCH("cPreloader::cPreloader( const sLevelInfo& info )")
}

// handOver() empties m_steps, so after a normal finish the loop here finds nothing and no step is
// deleted twice.
cPreloader::~cPreloader()
{
    // A screen taken down before the hand-over still owns its steps.
    for (iLoading* step : m_steps)
        if (step->m_delete_on_finish)
            delete step;
    // The resource manager was given a plain pointer to this screen, which must not outlive it.
    // Without a recorded group the call returns at once.
    stopListening();
    clear();
    unloadUnusedTextures();
    // open() stored this screen in the delegate's m_activeView, so the delegate is told before the
    // pointer goes stale.
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->forgetView(this);
}

void cPreloader::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cAlphaBack::loadXML(xml_doc);
    xml_doc->getChildValue("ContinueTxt", m_continue_text);
    loadChild(xml_doc, "ReturnBtn", m_button);
    // The caption is kept without dots because showDots() rebuilds the text from it; appending to
    // the button's current text would pile the dots up.
    m_base_caption = m_button->getCaption()->m_text;
    // Stays disabled until processSun() enables it, when the steps are done and the sun is up.
    m_button->disable();
    loadChild(xml_doc, "HintIcon", m_hint_icon);
    loadChild(xml_doc, "HintTitle", m_hint_title);
    loadChild(xml_doc, "HintDescr", m_hint_descr);
    loadChild(xml_doc, "Scene", m_scene);
    loadChild(xml_doc, "NightBack", m_night);
    // Has to follow the loading of "Scene" and "NightBack", or the layout's pictures would replace
    // the district's.
    loadDistrict(xml_doc);
    loadChild(xml_doc, "Sun", m_sun);
    m_sun->hide();
    readAttribute(xml_doc, "SunTime", m_sun_time);
    readAttribute(xml_doc, "SrcPos", m_src_pos);
    readAttribute(xml_doc, "DstPos", m_dst_pos);
    // The sun's positions are offsets from a night background that keeps to a screen edge.
    if (m_night->getScreenAlign().flags)
    {
        // Both ends shift by the same amount, so the path keeps its length: y from 600 to 200 with
        // the background at 50 becomes 650 to 250.
        m_src_pos += m_night->getScreenPosition();
        m_dst_pos += m_night->getScreenPosition();
    }
    m_sun->setPosition(m_src_pos);
    readAttribute(xml_doc, "ScalingTime", m_pulse_time);
    readAttribute(xml_doc, "ScalingFactor", m_pulse_factor);
    readAttribute(xml_doc, "points_dt", m_dots_dt);
    readAttribute(xml_doc, "before_destroy_time", m_finish_delay);
    readAttribute(xml_doc, "before_start_time", m_start_delay);
    // Comes after the hint widgets are loaded, so that the level's own hint overrides what the
    // layout put there.
    loadHint(xml_doc);
    RUK_CATCH("void cPreloader::loadXML( iXml *xml_doc )")
}

// A level without an entry keeps the layout's hint. Within an entry, an empty icon name keeps the
// icon, while title and description are set even when empty.
void cPreloader::loadHint(iXml* xml_doc)
{
    iXml* hint = listEntry(xml_doc, "Hints", m_hint_index);
    if (!hint)
        return;
    const String& icon = hint->getAttribute("icon");
    if (!icon.empty())
        m_hint_icon->setTextureByName(icon);
    m_hint_title->setText(UTFString(hint->getAttribute("title")), false);
    m_hint_descr->setText(UTFString(hint->getAttribute("descr")), false);
}

void cPreloader::loadDistrict(iXml* xml_doc)
{
    iXml* district = listEntry(xml_doc, "Districts", m_info.district);
    if (!district)
        return;
    const String& scene = district->getAttribute("scene");
    if (!scene.empty())
        m_scene->setTextureByName(scene);
    // Tested apart from the scene, so an entry may replace one picture and leave the other.
    const String& night = district->getAttribute("night");
    if (!night.empty())
        m_night->setTextureByName(night);
}

cPreloader* cPreloader::open(const sLevelInfo& info)
{
    RUK_TRY
    cPreloader* preloader = new cPreloader(info);
    // The game loader goes in first because handOver() calls onLoadFinish() on the front step
    // alone.
    preloader->addLoading(new cGameLoader(info, preloader));
    preloader->alphaShow();
    // The screen holds the game until the hand-over: the exit question pauses it.
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = preloader;
    return preloader;
    RUK_CATCH("cPreloader* cPreloader::open( const sLevelInfo& info )")
}

void cPreloader::addLoading(iLoading* loading) { m_steps.push_back(loading); }

// Takes the step off the list without deleting it; an unknown pointer is ignored.
void cPreloader::dropLoading(const iLoading* loading)
{
    const auto found = std::find(m_steps.begin(), m_steps.end(), loading);
    if (found == m_steps.end())
        return;
    // Keeps m_current on the same step. With steps A, B, C and C running (index 2), dropping A
    // leaves B, C and index 1, still C. Dropping the current step itself leaves the index, which
    // then means the next one.
    if (size_t(found - m_steps.begin()) < m_current)
        --m_current;
    m_steps.erase(found);
}

void cPreloader::onAlphaShow()
{
    RUK_TRY
    m_sun->show();
    m_sun->setPlayAnimation(true);
    m_night->setAlpha(1.0f);
    m_sun_elapsed = 0;
    m_current = 0;
    m_dots_timer = m_dots_dt;
    m_dots = 0;
    m_dots_on = true;
    // Until this is set, process() goes no further than the base class and the dots.
    m_started = true;
    m_start_countdown = m_start_delay;
    m_start_pending = true;
    unloadUnusedTextures();
    // A level started again is gone by the end of the fade: what it freed goes back
    // before the next one loads.
    if (iResourceManager* resources = iResourceManager::getSingletonPtr())
        resources->returnFreeHeap();
    RUK_CATCH("void cPreloader::onAlphaShow()")
}

void cPreloader::process()
{
    RUK_TRY
    cAlphaBack::process();
    // m_finished also stops the frames between handOver() and the deletion of the screen from
    // running anything again.
    if (m_finished || !isWindowActive())
        return;
    const Float frame_time = lastFrameTime();
    // Two clocks run here: the dots, the start delay and the sun use the capped dt, the pulse and
    // the finish delay the full frame time. A 0.5 s frame takes 0.04 s off the start delay but 0.5
    // s off the finish delay.
    const Float dt = std::min(frame_time, MAX_FRAME_TIME);
    if (m_dots_on)
    {
        m_dots_timer -= dt;
        if (m_dots_timer < 0)
        {
            m_dots_timer = m_dots_dt;
            // Cycles through 0, 1, 2, 3 and back to 0, one change per frame at most.
            m_dots = (m_dots + 1) % 4;
            showDots();
        }
    }
    if (!m_started)
        return;
    if (m_start_pending)
    {
        m_start_countdown -= dt;
        if (m_start_countdown <= 0)
        {
            m_start_pending = false;
            beginLoading();
        }
        // The frame that calls beginLoading() ends here too, so the first step runs in a later
        // frame.
        return;
    }
    // The order lets one stage pass to the next within a frame: the last step's end starts the
    // sun, and the sun's end starts the pulse.
    if (m_loading)
        processSteps();
    if (m_sun_rising)
        processSun(dt);
    if (m_pulse_countdown > 0)
        processPulse(frame_time);
    if (m_finish_pending)
    {
        m_finish_countdown -= frame_time;
        if (m_finish_countdown <= 0)
            handOver();
    }
    RUK_CATCH("void cPreloader::process()")
}

void cPreloader::showDots()
{
    // A caption of "Loading" with m_dots at 2 reads "Loading..", and with 0 it stands bare.
    m_button->setText(m_base_caption + UTFString(String(size_t(m_dots), '.')));
}

// If the level's group is already in, the game UI is made here, unless one exists. Otherwise the
// group is loaded, and resourceGroupLoadEnded() makes the UI if this screen listens to it.
void cPreloader::beginLoading()
{
    if (iResourceManager* resources = iResourceManager::getSingletonPtr())
    {
        for (const char* group : UNNEEDED_GROUPS)
            resources->unloadResourceGroupIfLoaded(group);
        // The level makes the effects factory when it is still missing then.
        if (!resources->isResourceGroupLoaded(LEVEL_GROUP))
            resources->loadResourceGroup(LEVEL_GROUP);
        else if (!cGameUI::getSingletonPtr())
            new cGameUI();
    }
    // Set even without a resource manager, so the steps run in that case as well.
    m_loading = true;
}

void cPreloader::processSteps()
{
    // A step may append further steps while it runs; they run after those already there.
    if (m_current < m_steps.size() && m_steps[m_current]->processLoad())
        ++m_current;
    // The size is read again after the call. If a sole step finishes but has just appended
    // another, m_current is 1 and the size 2, so loading goes on. An empty list passes straight to
    // the sunrise.
    if (m_current >= m_steps.size())
    {
        m_loading = false;
        m_sun_rising = true;
    }
}

void cPreloader::processSun(Float dt)
{
    m_sun_elapsed += dt;
    // A sun time of 0 fails this test at once, which also keeps the division below from dividing
    // by zero.
    if (m_sun_elapsed < m_sun_time)
    {
        // With a sun time of 2 s, 0.5 s elapsed gives 0.25: from y 600 to 200 the sun stands at
        // 500 and the night's alpha is 0.75.
        const Float fraction = m_sun_elapsed / m_sun_time;
        m_sun->setPosition(Vector2(m_src_pos.x, m_src_pos.y + (m_dst_pos.y - m_src_pos.y) * fraction));
        m_night->setAlpha(1.0f - fraction);
        return;
    }
    m_sun_rising = false;
    // With the dots left on, showDots() would write the loading caption over the Continue text.
    m_dots_on = false;
    m_button->setText(m_continue_text);
    m_button->setOnClick(onBtnClick);
    m_button->enable();
    // Read before the pulse starts, since processPulse() adds to this value and comes back to it.
    m_base_multiplier = m_button->getCaption()->getMultiplier();
    m_sun->setPosition(m_dst_pos);
    m_night->setAlpha(0);
    m_pulse_countdown = m_pulse_time;
    logMessage("cPreloader: level " + std::to_string(m_info.level) + " is ready");
}

void cPreloader::processPulse(Float dt)
{
    m_pulse_countdown -= dt;
    const Float left = m_pulse_countdown;
    Float add = 0;
    if (left > m_pulse_time * 0.5f)
        add = m_pulse_factor * std::min((m_pulse_time - left) * 2 / m_pulse_time, 1.0f);
    else
        add = std::max(left * 2 * m_pulse_factor / m_pulse_time, 0.0f);
    m_button->getCaption()->setMultiplier(m_base_multiplier + add);
}

// Being static, it finds the screen through the button's parent. The button is disabled first, so
// that a second click does not start the exit again.
void cPreloader::onBtnClick(cView* view)
{
    RUK_TRY
    view->disable();
    if (cPreloader* preloader = dynamic_cast<cPreloader*>(view->getParent()))
        preloader->onExitBtn();
    RUK_CATCH("void cPreloader::onBtnClick( cView* view )")
}

void cPreloader::onExitBtn()
{
    RUK_TRY
    m_button->setOnClick(nullptr);
    // The end of this fade calls onAlphaHide(), which starts the countdown to the hand-over.
    alphaHide();
    // The comic that opens the level comes first: the level stays out of sight until it ends.
    if (cGame* game = cGame::getSingletonPtr())
        if (game->hasComicsToShow())
        {
            game->hide();
            if (cLevelUI* hud = game->getLevelUI())
                hud->hide();
        }
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->hide();
    RUK_CATCH("void cPreloader::onExitBtn()")
}

void cPreloader::onAlphaHide()
{
    RUK_TRY
    show();
    // Shown again but fully transparent: the view stays up unseen while process() counts down to
    // handOver().
    setupAlpha(0);
    m_finish_countdown = m_finish_delay;
    m_finish_pending = true;
    RUK_CATCH("void cPreloader::onAlphaHide()")
}

void cPreloader::handOver()
{
    m_finish_pending = false;
    m_finished = true;
    std::vector<iLoading*> steps;
    // The list is emptied before onLoadFinish() runs, so a dropLoading() made from inside it finds
    // nothing to change.
    steps.swap(m_steps);
    if (!steps.empty())
        steps.front()->onLoadFinish();
    // Deletion waits until onLoadFinish() has returned, because the front step may be among those
    // deleted.
    for (iLoading* step : steps)
        if (step->m_delete_on_finish)
            delete step;
    hide();
    disable();
    cScavenger::discard(this);
}

void cPreloader::startListening(const String& groupName)
{
    RUK_TRY
    if (iResourceManager* resources = iResourceManager::getSingletonPtr())
    {
        resources->registerListener(groupName, this);
        // Recorded only once registered, so that stopListening() can tell whether there is
        // anything to undo.
        m_listened_group = groupName;
    }
    RUK_CATCH("void cPreloader::startListening( const String& groupName )")
}

void cPreloader::stopListening()
{
    if (m_listened_group.empty())
        return;
    // Clearing the name first makes any further call return early; the destructor calls this again
    // after a group has ended.
    m_listened_group.clear();
    if (iResourceManager* resources = iResourceManager::getSingletonPtr())
        resources->unregisterListener(this);
}

// Whatever the group's name, the first end of loading reported here also ends the listening.
void cPreloader::resourceGroupLoadEnded(const String&)
{
    RUK_TRY
    if (!cGameUI::getSingletonPtr())
        new cGameUI();
    stopListening();
    m_loading = true;
    RUK_CATCH("void cPreloader::resourceGroupLoadEnded( const String& groupName )")
}
