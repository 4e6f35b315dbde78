/*
 * Plays one comic: scenes of timed texts and pictures seen through a moving camera, under a
 * separate fade cover. The constructor reads the layout and finds the comic's element; showComics
 * then runs processLoad to its end, starts the opening fade and binds input. From there process
 * advances m_time and starts what falls due, while nextScene only asks for a switch that process
 * carries out once the cover is finished. Skip, Escape and the end of the last scene go through
 * startHiding to finish; a comic that failed to load goes to finish directly.
 */
#include "UI/Comics/cComics.h"
#include "Config/GameStatics.h"
#include "UI/Comics/comicsClock.h"
#include "UI/escapeKey.h"
#include "cAppDelegate.h"
#include "Level/cGame.h"
#include "core/cProfile.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "resources/iResourceManager.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/loadChild.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/core/uiControl3d.h"
#include "utils/fromString.h"
#include <algorithm>
#include <cassert>

using namespace ruk;

const char* const cComics::LAYOUT = "Comics/Comics.xml";

namespace
{
const Float SCENE_FADE_TIME = 0.5f;
// With MAX_FRAME_TIME this bounds the advance of one frame: 100 * 0.1 is 10 seconds of scene time.
const Float FAST_FORWARD = 100.0f;
// The longest frame the scene clock takes into account. A frame that comes late (the one
// that put the level behind the comic, or any on a machine busy with other work) would
// otherwise carry the scene past texts the player never saw; the comic slows down instead.
const Float MAX_FRAME_TIME = 0.1f;

// Comic 3 gives "Comics3", which names both its element in the layout and its resource group.
String comicsTag(Int comics_id) { return "Comics" + std::to_string(comics_id); }

cInputManagerUI* inputManager() { return cInputManagerUI::getSingletonPtr(); }

// Escape closes the comic; the comic takes every key.
const cInputManagerUI::fKey onActionBack = closeOnEscape<cComics, &cComics::startHiding, true>;

// A 3D picture whose layout asks for it plays its first skeletal animation.
void playFirstAnimation(cControl3d* picture)
{
    if (!picture->getMesh() || !picture->getPlayAnimation() || !picture->getAnimation())
        return;
    // With no names, or an empty first name, the picture is left as it is.
    tStringVectorPtr names = picture->getAnimationNames();
    if (names && !names->empty() && !names->front().empty())
        picture->playAnimation(names->front(), picture->getAnimLoop(), picture->getIsAniblend());
}
}

// The button and the cover must exist before loadXML, which loads their layout into them. The
// scenes are only counted here; processLoad fills them.
cComics::cComics(Int comics_id)
    : cBack(nullptr), iLoading(false), m_skipButton(nullptr), m_skipBtnPressOffset(Vector2::ZERO), m_fade(nullptr),
      m_fadeIn{0, 0.5f, {}}, m_fadeOut{1, 0.5f, {}}, m_sceneFade{0, SCENE_FADE_TIME, {}}, m_fadeDeep(0),
      m_time(0), m_currentScene(0), m_nextScene(0), m_comicsId(comics_id), m_changeScene(false), m_timeSpeed(1),
      m_xml(nullptr), m_loadScene(0), m_comicsNode(nullptr), m_sceneNode(nullptr), m_loadStep(LOAD_HEAD),
      m_maxTime(0), m_textIndex(0), m_pictureIndex(0), m_cameraIndex(0), m_finished(false),
      m_closing(false)
{
    RUK_TRY
    m_skipButton = new cTextAnimButton(this);
    m_skipButton->setOnClick(
        [](cView* sender)
        {
            // The comic is looked up at the time of the click, so the handler does nothing once
            // there is no instance.
            if (cComics* comics = cComics::getSingletonPtr())
                comics->onSkipButton(sender);
        });
    // Unlike the button, the cover is not given the comic as parent here; the destructor discards
    // it, and setPause and finish disable it separately.
    m_fade = new cFadeEffect(1);
    // m_xml and the scene nodes point into this document and are used from one processLoad call to
    // the next, so m_layout holds it until the destructor.
    m_layout = cXmlManager::getSingletonPtr()->getXml(LAYOUT);
    m_xml = m_layout->getXml();
    loadXML(m_xml);
    RUK_CATCH("cComics::cComics(int comics_id)")
}

cComics::~cComics()
{
    unbindInput();
    m_fadeIn.callback.clear();
    m_fadeOut.callback.clear();
    m_sceneFade.callback.clear();
    m_showTimes.clear();
    m_scenes.clear();
    m_layout.reset();
    // The cover goes with the comic, after it: nothing here touches it once it is gone.
    if (m_fade && !cScavenger::isInGarbage(m_fade))
        cScavenger::discard(m_fade);
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->forgetView(this);
}

void cComics::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cBack::loadXML(xml_doc);
    loadChild(xml_doc, "SkipButton", m_skipButton);
    loadChild(xml_doc, "Fade", m_fade);
    m_fade->hide();
    fromString(m_fadeIn.time, xml_doc->getAttribute("FadeInTime"));
    fromString(m_fadeOut.time, xml_doc->getAttribute("FadeOutTime"));
    fromString(m_skipBtnPressOffset, xml_doc->getAttribute("SkipBtnPressOffset"));
    // Kept because showComics and startHiding put this depth back before they start their fades.
    m_fadeDeep = m_fade->getDeep();
    assert(m_scenes.empty() && "m_scenes.empty()");
    m_comicsNode = nullptr;
    // A failure is only noted in m_fault, so construction still completes; processLoad reports it
    // later and leaves the comic without scenes.
    if (!xml_doc->getChild(comicsTag(m_comicsId), m_comicsNode) || !m_comicsNode)
        m_fault = "element " + comicsTag(m_comicsId);
    else
        m_scenes.resize(m_comicsNode->getChildCount());
    m_loadScene = 0;
    m_loadStep = LOAD_HEAD;
    if (iResourceManager* resources = iResourceManager::getSingletonPtr())
        if (m_fault.empty() && !resources->isResourceGroupLoaded(comicsTag(m_comicsId)))
        {
            // Without its pictures the comic shows nothing: it closes at once instead.
            try
            {
                resources->loadResourceGroup(comicsTag(m_comicsId));
            }
            catch (...)
            {
                m_fault = "resource group " + comicsTag(m_comicsId);
            }
        }
    RUK_CATCH("void cComics::loadXML(iXml *xml_doc)")
}

// Loads one piece a call: a scene's head, a text, a picture or a camera key. It answers true once
// there is nothing more to load or a fault has emptied the scenes. When a text or picture list is
// absent, the switch breaks and the loop goes on to the next step within the same call.
Bool cComics::processLoad()
{
    RUK_TRY
    while (m_fault.empty() && !isLoaded())
    {
        sComicsScene& scene = m_scenes[m_loadScene];
        switch (m_loadStep)
        {
        case LOAD_HEAD:
            loadSceneHead(scene);
            return false;
        case LOAD_TEXTS:
            if (loadText(scene))
                return false;
            break;
        case LOAD_PICTURES:
            if (loadPicture(scene))
                return false;
            break;
        default:
            // The answer differs from the two loaders above: true means the scene's cameras are
            // complete, false that another key follows or m_fault is set. A fault is then handled
            // by the next call.
            if (!loadCamera(scene))
                return false;
            if (++m_loadScene < m_scenes.size())
            {
                m_loadStep = LOAD_HEAD;
                return false;
            }
            m_showTimes = m_scenes[m_currentScene].showTimes;
            return true;
        }
    }
    if (!m_fault.empty())
        dropScenes();
    return true;
    RUK_CATCH("bool cComics::processLoad()")
}

void cComics::loadSceneHead(sComicsScene& scene)
{
    const String name = "Scene" + std::to_string(m_loadScene + 1);
    m_sceneNode = nullptr;
    if (!m_comicsNode->getChild(name, m_sceneNode) || !m_sceneNode)
    {
        m_fault = "element " + name;
        return;
    }
    fromString(scene.timeShowing, m_sceneNode->getAttribute("TimeShowing"));
    // Gathered anew for each scene over its texts, pictures and camera keys; loadCamera closes the
    // scene's camera track with it.
    m_maxTime = 0;
    m_textIndex = 0;
    m_loadStep = LOAD_TEXTS;
}

// Finds a numbered child, index 0 with prefix "t" being "t1", or sets m_fault and gives null. A
// list that is present but empty is a fault, whereas the callers take an absent list as nothing to
// load.
iXml* cComics::listItem(iXml* list, const char* list_name, const char* prefix, UInt index)
{
    iXml* item = nullptr;
    const String name = prefix + std::to_string(index + 1);
    if (list->getChildCount() == 0)
        m_fault = "empty element " + String(list_name);
    else if (!list->getChild(name, item) || !item)
        m_fault = "element " + String(list_name) + "/" + name;
    return m_fault.empty() ? item : nullptr;
}

Bool cComics::loadText(sComicsScene& scene)
{
    iXml* list = nullptr;
    if (!m_sceneNode->getChild("MultilineTexts", list) || !list)
    {
        m_pictureIndex = 0;
        m_loadStep = LOAD_PICTURES;
        return false;
    }
    iXml* element = listItem(list, "MultilineTexts", "t", m_textIndex);
    if (!element)
        return true;
    tComicsText* text = new tComicsText(this);
    text->loadXML(element);
    scene.texts.push_back(text);
    scene.showTimes.push_back(text->m_timeShow);
    // The end of the text counts, not its start: shown at 2 for 3 seconds, it raises m_maxTime to
    // at least 5.
    m_maxTime = std::max(m_maxTime, text->m_timeShow + text->m_timeShowing);
    if (++m_textIndex >= list->getChildCount())
    {
        m_pictureIndex = 0;
        m_loadStep = LOAD_PICTURES;
    }
    return true;
}

iComicsItem* cComics::createPicture(iXml* element)
{
    if (element->getAttribute("Mesh").empty())
    {
        tComicsPicture2d* picture = new tComicsPicture2d(this);
        picture->loadXML(element);
        return picture;
    }
    tComicsPicture3d* picture = new tComicsPicture3d(this);
    picture->loadXML(element);
    playFirstAnimation(picture);
    return picture;
}

Bool cComics::loadPicture(sComicsScene& scene)
{
    iXml* list = nullptr;
    if (!m_sceneNode->getChild("Pictures", list) || !list)
    {
        m_cameraIndex = 0;
        m_loadStep = LOAD_CAMERAS;
        return false;
    }
    iXml* element = listItem(list, "Pictures", "p", m_pictureIndex);
    if (!element)
        return true;
    iComicsItem* picture = createPicture(element);
    scene.pictures.push_back(picture);
    m_maxTime = std::max(m_maxTime, picture->getTimeShow() + picture->getTimeShowing());
    // Hidden until startDueItems fades it in at its time.
    picture->getControl()->hide();
    if (++m_pictureIndex >= list->getChildCount())
    {
        m_cameraIndex = 0;
        m_loadStep = LOAD_CAMERAS;
    }
    return true;
}

Bool cComics::loadCamera(sComicsScene& scene)
{
    // A new key each call, so an attribute absent from one element does not take the value of the
    // key before. Without a Cameras list this default, (0, 0) at scale 1 and time 0, serves the
    // whole scene.
    cCameraProperty key;
    iXml* list = nullptr;
    if (m_sceneNode->getChild("Cameras", list) && list)
    {
        iXml* element = listItem(list, "Cameras", "p", m_cameraIndex);
        if (!element)
            return false;
        key.loadXML(element);
        scene.cameras.push_back(key);
        m_maxTime = std::max(m_maxTime, key.m_time);
        if (++m_cameraIndex < list->getChildCount())
            return false;
    }
    else
        scene.cameras.push_back(key);
    // The last key is repeated at the scene's latest time, so the camera rests there. With keys at
    // 0 and 4 and a text ending at 7, the copy stands at 7 and the position holds from 4 on.
    cCameraProperty closing = scene.cameras.back();
    closing.m_time = m_maxTime;
    scene.cameras.push_back(closing);
    return true;
}

void cComics::dropScenes()
{
    logError("cComics: comic " + std::to_string(m_comicsId) + " lacks its " + m_fault + "; it is not shown");
    m_fault.clear();
    // One fault drops the whole comic, including scenes already loaded. Their views are hidden and
    // disabled while the lists still reach them.
    for (sComicsScene& scene : m_scenes)
    {
        for (tComicsText* text : scene.texts)
        {
            text->hide();
            text->disable();
        }
        for (iComicsItem* picture : scene.pictures)
        {
            picture->getControl()->hide();
            picture->getControl()->disable();
        }
    }
    m_scenes.clear();
    m_loadScene = 0;
    m_showTimes.clear();
}

// Loading is driven by showComics through processLoad, not through this call; a build with asserts
// stops here.
void cComics::onLoadFinish() { assert(false && "false"); }

void cComics::showComics()
{
    RUK_TRY
    while (!processLoad())
    {
    }
    // Finishing without a fade still records the comic as shown and tells the game, so the game
    // goes on as after a played comic.
    if (m_scenes.empty())
    {
        finish();
        return;
    }
    logMessage("cComics: comic " + std::to_string(m_comicsId) + " starts");
    m_fade->setDeep(m_fadeDeep);
    m_fade->start(m_fadeIn);
    enable();
    show();
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = this;
    bindInput();
    RUK_CATCH("void cComics::showComics()")
}

void cComics::cameraAt(const sComicsScene& scene, Vector2& position, Float& scale) const
{
    // Before a first key that lies after the scene's start, that first key holds.
    size_t key = 0;
    // The last key in the list at or before the clock is taken, so the keys must stand in rising
    // order of time.
    for (size_t i = 0; i < scene.cameras.size(); ++i)
        if (scene.cameras[i].m_time <= m_time)
            key = i;
    const cCameraProperty& from = scene.cameras[key];
    if (key + 1 >= scene.cameras.size() || m_time < from.m_time)
    {
        position = from.m_pos;
        scale = from.m_scale;
        return;
    }
    const cCameraProperty& to = scene.cameras[key + 1];
    const Float span = to.m_time - from.m_time;
    // Between keys at 2 and 6 a clock of 3 gives (3 - 2) / 4 = 0.25, a quarter of the way to the
    // next position.
    const Float f = span > 0 ? (m_time - from.m_time) / span : 1;
    position = from.m_pos + (to.m_pos - from.m_pos) * f;
    scale = to.m_scale;
}

void cComics::startDueItems(const sComicsScene& scene)
{
    Vector2 camera;
    Float scale = 1;
    cameraAt(scene, camera, scale);
    for (iComicsItem* picture : scene.pictures)
    {
        // Worked out from the base position each frame, so the zoom does not build up. With the
        // camera at x 100, a base of 300 and a scale of 0.5, the picture stands at 200.
        picture->getControl()->setPosition(camera + (picture->getBasePosition() - camera) * scale);
        if (!picture->isStarted() && picture->getTimeShow() <= m_time)
            picture->fadeIn();
    }
    for (size_t i = 0; i < scene.texts.size(); ++i)
    {
        tComicsText* text = scene.texts[i];
        if (text->isStarted() || text->getTimeShow() > m_time)
            continue;
        text->fadeIn();
        // What a watcher of the comic waits on: the scene's clock runs on wall time.
        logMessage("cComics: comic " + std::to_string(m_comicsId) + " scene " + std::to_string(m_currentScene + 1) +
                   " shows text " + std::to_string(i + 1));
    }
}

// Called by process once the cover is finished. The old scene's views are hidden and disabled but
// stay in m_scenes.
void cComics::switchScene()
{
    m_changeScene = false;
    m_fade->start(m_sceneFade);
    sComicsScene& old_scene = m_scenes[m_currentScene];
    for (tComicsText* text : old_scene.texts)
    {
        text->hide();
        text->disable();
    }
    for (iComicsItem* picture : old_scene.pictures)
    {
        picture->getControl()->hide();
        picture->getControl()->disable();
    }
    m_currentScene = m_nextScene;
    // A copy: process takes times off its front while the scene keeps its own list.
    m_showTimes = m_scenes[m_currentScene].showTimes;
    logMessage("cComics: comic " + std::to_string(m_comicsId) + " shows scene " + std::to_string(m_currentScene + 1));
}

void cComics::process()
{
    RUK_TRY
    cBack::process();
    // Returning here leaves m_time alone, so a paused or closing comic stands still and a resumed
    // one goes on from the same moment.
    if (!isComicsWindowActive() || !isVisible() || !isEnabled() || m_transparencyState != TRANSPARENCY_NONE ||
        m_currentScene >= m_scenes.size())
        return;
    const sComicsScene& scene = m_scenes[m_currentScene];
    // The m_changeScene test matters for a scene whose TimeShowing is 0: without it each frame
    // would return here, with nextScene refusing a second request, and the switch below would not
    // be reached.
    if (!m_changeScene && m_time >= scene.timeShowing)
    {
        nextScene();
        return;
    }
    // Runs before the clock moves, so items due at 0 start on the scene's first frame.
    startDueItems(scene);
    if (m_changeScene && m_fade->isFinished())
    {
        switchScene();
        return;
    }
    m_time += m_timeSpeed * std::min(comicsFrameTime(), MAX_FRAME_TIME);
    if (!m_showTimes.empty() && m_showTimes.front() <= m_time)
    {
        // A fast-forward stops at the text it runs to: on a slow frame it would otherwise
        // carry the clock past the scene's end and the player would never see that text.
        if (m_timeSpeed != 1)
            m_time = m_showTimes.front();
        // One time is taken off a frame, and normal speed returns with it. With a text due at 5, a
        // fast-forward from 3 on a 0.05 second frame reaches 8, is set back to 5, and the text
        // starts next frame.
        m_showTimes.pop_front();
        m_timeSpeed = 1;
    }
    RUK_CATCH("void cComics::process()")
}

void cComics::nextScene()
{
    RUK_TRY
    // One switch at a time: a second click while the cover is still busy must not skip the
    // next scene.
    if (m_changeScene)
        return;
    // Only the request moves on; m_currentScene changes in switchScene, so process works on the
    // old scene until then.
    ++m_nextScene;
    if (m_nextScene < m_scenes.size())
    {
        m_changeScene = true;
        m_time = 0;
    }
    else
        startHiding();
    RUK_CATCH("void cComics::nextScene()")
}

// Disabling the comic stops process at its guard, so the scene freezes under the closing fade,
// whose callback leads to finish. m_closing keeps setPause from enabling the comic again.
void cComics::startHiding()
{
    RUK_TRY
    m_closing = true;
    disable();
    m_fadeOut.callback = [this]() { finish(); };
    m_fade->setDeep(m_fadeDeep);
    m_fade->start(m_fadeOut);
    RUK_CATCH("void cComics::startHiding()")
}

void cComics::finish()
{
    RUK_TRY
    if (m_finished)
        return;
    // Set before the work below, so a second call changes nothing and setPause no longer binds
    // input.
    m_finished = true;
    cProfile::setBool(PROFILE_COMICS_SHOWED + std::to_string(m_comicsId), true);
    setParent(nullptr);
    // The lines below still use members, so this discard must not delete the comic on the spot.
    cScavenger::discard(this);
    m_fade->hide();
    m_fade->disable();
    unbindInput();
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->forgetView(this);
    logMessage("cComics: comic " + std::to_string(m_comicsId) + " ends");
    // Told last, when the comic has no parent, its input is unbound and the delegate has forgotten
    // it.
    if (cGame* game = cGame::getSingletonPtr())
        game->onComicsFinished();
    RUK_CATCH("void cComics::finish()")
}

void cComics::setPause(Bool flag)
{
    RUK_TRY
    if (flag)
    {
        disable();
        m_fade->disable();
        // Unbound before the question takes its first key: the key that answers it is not
        // the comic's.
        unbindInput();
        return;
    }
    // A comic paused during its opening or a scene switch would never come back if it
    // waited for its cover; only the closing fade keeps it disabled.
    if (!m_closing)
        enable();
    // The cover resumes even for a closing comic: its fade must run out for finish to be called.
    m_fade->enable();
    if (!m_finished)
        bindInput();
    RUK_CATCH("void cComics::setPause(bool flag)")
}

void cComics::onSkipButton(cView* sender)
{
    RUK_TRY
    startHiding();
    if (cControl* button = dynamic_cast<cControl*>(sender))
        button->move(m_skipBtnPressOffset);
    RUK_CATCH("void cComics::onSkipButton(cView* sender)")
}

// The static form the dispatcher can bind; a sender that is not a comic leaves the click untaken.
Bool cComics::s_onMouseClick(cView* sender, const OIS::MouseEvent& evt, OIS::MouseButtonID id)
{
    cComics* comics = dynamic_cast<cComics*>(sender);
    return comics && comics->onMouseClick(evt, id);
}

Bool cComics::onMouseClick(const OIS::MouseEvent& evt, OIS::MouseButtonID id)
{
    RUK_TRY
    if (id != OIS::MB_Left)
        return false;
    // A press on the skip button is left to the button, so it does not also hurry the scene.
    if (m_skipButton->pointInRect(Vector2(Float(evt.state.X.abs), Float(evt.state.Y.abs))))
        return false;
    // With texts still to come, a click runs the clock to the next one; once the last has come up,
    // it asks for the next scene. With three texts and one shown, two clicks bring the others and
    // a third moves on.
    if (m_showTimes.empty())
        nextScene();
    else
        m_timeSpeed = FAST_FORWARD;
    return true;
    RUK_CATCH("bool cComics::onMouseClick(const OIS::MouseEvent& evt, OIS::MouseButtonID id)")
}

// Called when the comic is shown and after a pause; unbindInput must release the same handlers, so
// a change to one needs the same change in the other.
void cComics::bindInput()
{
    if (cInputManagerUI* dispatcher = inputManager())
    {
        dispatcher->bindKeyPress(this, onActionBack);
        dispatcher->bindMousePress(this, s_onMouseClick);
    }
}

// Called on pause, by finish and by the destructor, which covers a comic deleted without
// finishing.
void cComics::unbindInput()
{
    if (cInputManagerUI* dispatcher = inputManager())
    {
        dispatcher->unbindKeyPress(this, onActionBack);
        dispatcher->unbindMousePress(this, s_onMouseClick);
    }
}
