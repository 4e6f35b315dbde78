/*
 * Drives one UI frame from process(): the view passes, the fades, the callback, deferred deletion
 * and then drawing. The views come from the registries of cUI, and renderControl() passes the
 * sprites of each visible control to the sprite manager. With m_paused set, deletion and drawing
 * still run and the rest is skipped. Window changes only raise a counter, which renderControl()
 * compares with the value stored in the control.
 */
#include "ui/cLogicUI.h"
#include "core/callStack.h"
#include "core/cEngine.h"
#include "debug/cEngineDebug.h"
#include "render/cSpriteManager.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/cUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cButtonPrototype.h"
#include "ui/views/core/cControl.h"

namespace ruk
{
UInt cLogicUI::ms_screenGeneration = 0;
// While this is false ms_groundDepth has no meaning, so both are read together.
Bool cLogicUI::ms_hasGround = false;
Float cLogicUI::ms_groundDepth = 0;

cLogicUI::cLogicUI() : m_paused(false), m_inputManager(nullptr), m_userData(0), m_callback(nullptr) {}

cLogicUI::~cLogicUI() {}

String cLogicUI::getName()
{
    static const String name = "UI component sub-logic";
    return name;
}

void cLogicUI::onRegister()
{
    m_inputManager = new cInputManagerUI();
    m_inputManager->registerListeners();
    cEngine::getSingletonPtr()->registerListener(this);
}

// The input manager's shutdown() throws while key or mouse bindings are left, and then the object
// is kept. The listener check lets this method be called again after such a failure.
void cLogicUI::onUnregister()
{
    cEngine* engine = cEngine::getSingletonPtr();
    if (engine->isListenerRegistered(this))
        engine->unregisterListener(this);
    m_inputManager->shutdown();
    delete m_inputManager;
    m_inputManager = nullptr;
}

void cLogicUI::onFullScreenChanged(Bool) { ++ms_screenGeneration; }

void cLogicUI::onWindowResized(const Vector2&, const Vector2&) { ++ms_screenGeneration; }

void cLogicUI::setCallback(fCallback callback, UInt userData)
{
    m_callback = callback;
    m_userData = userData;
}

void cLogicUI::process(Float dt)
{
    RUK_TRY
    if (!m_paused)
    {
        // While a root view fades, the per-frame work of every view stands still.
        if (cUI::getTransparenty().empty())
        {
            // Between begin and end, additions and removals wait, so the iterators stay valid.
            // This pass ends before the next begins: a view that joins the process registry from
            // absoluteProcess() is processed in the same frame.
            cUI::beginAbsolutePass();
            for (const auto& entry : cUI::getAbsolute())
                if (!cUI::isPendingAbsoluteRemoval(entry.first))
                    entry.second->absoluteProcess();
            cUI::endAbsolutePass();

            cUI::beginProcessPass();
            for (const auto& entry : cUI::getProcess())
                if (!cUI::isPendingProcessRemoval(entry.first))
                    entry.second->process();
            cUI::endProcessPass();
        }

        // Collects the views whose fade has ended; they leave the fading set after the walk. The
        // passes above were already skipped for this frame, so they resume on the next one.
        static tViewSet finished;
        RUK_TRY
        tViewSet& fading = cUI::getTransparenty();
        for (auto it = fading.begin(); it != fading.end();)
        {
            // The next view is taken first: a step may take its own view out of the set.
            cView* view = *it++;
            view->changeTransparency();
            if (view->m_transparencyState == cView::TRANSPARENCY_NONE)
                finished.insert(view);
        }
        RUK_CATCH("for (tViewSet::iterator it = cUI::getTransparenty().begin(); it != cUI::getTransparenty().end(); ++it)")
        RUK_TRY
        for (cView* view : finished)
            cUI::getTransparenty().erase(view);
        finished.clear();
        RUK_CATCH("for (tViewSet::iterator it = views.begin(); it != views.end(); ++it)")

        if (m_callback)
            m_callback(m_userData);
    }

    // Emptied first: the views freed here then have nothing to take out of the list.
    if (cSpriteManager* sprites = cSpriteManager::getSingletonPtr())
        sprites->clearSprites();
    // Deletion waits until the passes, the fades and the callback are done, and comes before
    // drawing, so no view freed here is drawn.
    cScavenger::freeAll();
    cUI::forEachVisible(renderControl);
    cButtonPrototype::resetTopDeepButton();
    if (cEngineDebug* debug = cEngineDebug::getSingletonPtr())
        debug->addDebugText(getStatistics());
    RUK_CATCH("void cLogicUI::process(Float dt)")
}

void cLogicUI::renderControl(cControl* control)
{
    // A control this faint returns before the generation check, so it is still marked changed once
    // it is drawn again.
    if (control->getAlpha() < 0.01f)
        return;
    if (control->m_screenGeneration != ms_screenGeneration)
    {
        control->m_screenGeneration = ms_screenGeneration;
        control->markChanged();
    }
    cSpriteManager* sprites = cSpriteManager::getSingletonPtr();
    if (!sprites)
        return;
    // Controls arrive in ascending depth, so the ground comes first. With a ground depth of 10 and
    // depths 5, 9, 10 and 12, the mark is set before 10 and again before 12.
    if (ms_hasGround && control->getDeep() >= ms_groundDepth)
        sprites->markGroundEnd();
    if (control->drawsSpriteVector())
    {
        for (const sSpriteElement& sprite : control->getSprites())
            sprites->addSprites(&sprite);
        return;
    }
    sprites->addSprites(&control->getSprite());
    if (control->getDoubleAnimRender())
        sprites->addSprites(&control->getSecondSprite());
}

// The vis count uses isVisible(), s_vis the view's own flag. Ten views with six visible and eight
// flags set give "10; vis: 6; inv: 4; s_vis: 8; s_inv: 2" after the title.
String cLogicUI::getStatistics()
{
    auto counts = [](const char* title, const tViewsBySerial& views) {
        size_t visible = 0, ownVisible = 0;
        for (const auto& entry : views)
        {
            visible += entry.second->isVisible();
            ownVisible += entry.second->m_visible;
        }
        return String(title) + std::to_string(views.size()) + "; vis: " + std::to_string(visible) +
               "; inv: " + std::to_string(views.size() - visible) + "; s_vis: " + std::to_string(ownVisible) +
               "; s_inv: " + std::to_string(views.size() - ownVisible);
    };
    return counts("Absolute: ", cUI::getAbsolute()) + "\n" + counts("Enabled: ", cUI::getProcess());
}
}
