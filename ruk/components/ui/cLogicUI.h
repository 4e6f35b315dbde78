#pragma once
#include "core/iEngineListener.h"
#include "core/iSubLogic.h"
#include "utils/cSingleton.h"

namespace ruk
{
class cInputManagerUI;
class cControl;

// The UI's per-frame work: the absolute and regular passes over the views, the fades
// of root views, deferred deletion and the render pass that queues the visible
// controls in depth order.
class cLogicUI : public iSubLogic, public cSingleton<cLogicUI>, public iEngineListener
{
public:
    typedef void (*fCallback)(UInt userData);

    cLogicUI();
    ~cLogicUI() override;

    void process(Float dt) override;
    Bool isPaused() override { return m_paused; }
    String getName() override;
    void onRegister() override;
    void onUnregister() override;

    void onFullScreenChanged(Bool fullScreen) override;
    void onWindowResized(const Vector2& origin, const Vector2& size) override;

    void setCallback(fCallback callback, UInt userData);

    // "Absolute: ..." and "Enabled: ..." counts of the two registries.
    static String getStatistics();

    // Bumped by every change of the window size or full-screen mode. A control whose
    // sprites were built for an older layout is marked changed when it is next drawn,
    // also when it was hidden at the moment of the change.
    static UInt getScreenGeneration() { return ms_screenGeneration; }

    // The controls under the depth are the ground of the scene shown (a level's field under
    // its units): the sprite manager may keep a picture of them while they stand still.
    static void setGroundDepth(Float deep)
    {
        ms_groundDepth = deep;
        ms_hasGround = true;
    }
    static void clearGroundDepth() { ms_hasGround = false; }
    static Bool hasGroundDepth() { return ms_hasGround; }
    static Float getGroundDepth() { return ms_groundDepth; }

private:
    static void renderControl(cControl* control);

    Bool m_paused;
    cInputManagerUI* m_inputManager;
    UInt m_userData;
    fCallback m_callback;

    static UInt ms_screenGeneration;
    static Bool ms_hasGround;
    static Float ms_groundDepth;
};
}
