#pragma once
#include "core/rukTypes.h"
#include "utils/cSingleton.h"
#include <OIS/OISKeyboard.h>
#include <OIS/OISMouse.h>
#include <vector>

namespace Ogre { class Overlay; }

namespace ruk
{
// The statistics overlays, free debug lines of the frame and, in debug runs, the debug
// keys (polygon mode, overlays, text colour, screenshot, snapshots, game speed).
class cEngineDebug : public cSingleton<cEngineDebug>, public OIS::KeyListener, public OIS::MouseListener
{
public:
    cEngineDebug();
    ~cEngineDebug() override;

    // debugKeys: the keys and snapshots of debug runs; without them only the overlays.
    void initialize(Bool debugKeys);
    void shutdown();
    void process();

    void showOverlay(Bool show, Bool minimal);
    Bool isOverlayVisible();
    void addDebugText(const String& text);
    void applyTextColour();

    bool keyPressed(const OIS::KeyEvent& arg) override;
    bool keyReleased(const OIS::KeyEvent& arg) override { return true; }
    bool mouseMoved(const OIS::MouseEvent& arg) override { return true; }
    bool mousePressed(const OIS::MouseEvent& arg, OIS::MouseButtonID id) override { return true; }
    bool mouseReleased(const OIS::MouseEvent& arg, OIS::MouseButtonID id) override { return true; }

    Bool isDebugTextShown() const { return m_showDebugText; }
    UInt getTextColourIndex() const { return m_textColourIndex; }
    const String& getDebugText() const { return m_debugText; }

private:
    void cycleOverlays();
    void updateFullOverlay();
    void updateMinimalOverlay();

    Ogre::Overlay* m_fullOverlay;
    Ogre::Overlay* m_minOverlay;
    String m_debugText;
    Bool m_showDebugText;
    std::vector<Ogre::ColourValue> m_textColours;
    UInt m_textColourIndex;
    Bool m_debugKeys;
};
}
