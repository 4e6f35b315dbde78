/*
 * Drives two statistics overlays from OGRE scripts and, when debug keys are on, reacts to key
 * presses sent by the input manager. Between initialize and shutdown, process runs once a frame:
 * it fills whichever overlay is visible and then drops the debug lines gathered since the last
 * call. The F2 key walks through the overlay states, which are held partly in the overlays' own
 * visibility and partly in m_showDebugText. The overlay pointers may be null when the scripts
 * define no such overlay, and the code then goes on without them.
 */
#include "debug/cEngineDebug.h"
#include "core/cEngine.h"
#include "debug/cSnapshotManager.h"
#include "input/iInputManager.h"
#include "utils/iTime.h"
#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <OgreTextureManager.h>
#include <Overlay/OgreOverlay.h>
#include <Overlay/OgreOverlayElement.h>
#include <Overlay/OgreOverlayManager.h>
#include <sstream>

namespace ruk
{
namespace
{
Ogre::Overlay* findOverlay(const char* name) { return Ogre::OverlayManager::getSingleton().getByName(name); }

Bool isVisible(Ogre::Overlay* overlay) { return overlay && overlay->isVisible(); }

void setVisible(Ogre::Overlay* overlay, Bool visible)
{
    if (!overlay)
        return;
    if (visible)
        overlay->show();
    else
        overlay->hide();
}

// Unlike findOverlay, which gives null, this throws when no element has the name.
Ogre::OverlayElement* element(const char* name)
{
    return Ogre::OverlayManager::getSingleton().getOverlayElement(name);
}

Bool isAltDown(iInputManager* input) { return input->isKeyDown(OIS::KC_LMENU) || input->isKeyDown(OIS::KC_RMENU); }
}

cEngineDebug::cEngineDebug()
    : m_fullOverlay(nullptr), m_minOverlay(nullptr), m_showDebugText(false), m_textColourIndex(0),
      m_debugKeys(false)
{
}

cEngineDebug::~cEngineDebug() {}

void cEngineDebug::initialize(Bool debugKeys)
{
    m_debugKeys = debugKeys;
    m_fullOverlay = findOverlay("Core/DebugOverlay");
    m_minOverlay = findOverlay("Core/DebugOverlayMin");
    if (debugKeys)
    {
        // The manager is not kept in a field: keyPressed and shutdown reach it through its
        // singleton pointer, and shutdown deletes it.
        new cSnapshotManager();
        iInputManager* input = iInputManager::getSingletonPtr();
        input->registerKeyListener(this);
        input->registerMouseListener(this);
    }
    m_textColours = {Ogre::ColourValue(0, 0, 1, 1), Ogre::ColourValue(1, 0, 0, 1), Ogre::ColourValue(0, 1, 0, 1),
                     Ogre::ColourValue(1, 1, 0, 1), Ogre::ColourValue(1, 0, 1, 1), Ogre::ColourValue(0, 1, 1, 1),
                     Ogre::ColourValue(1, 1, 1, 1), Ogre::ColourValue(0, 0, 0, 1)};
    // Has to come after the colour list is filled, since it indexes that list.
    applyTextColour();
}

// Must run while OGRE's overlay manager and the input manager still exist, and before the input
// manager's own shutdown, which throws while a listener is registered.
void cEngineDebug::shutdown()
{
    Ogre::OverlayManager& overlays = Ogre::OverlayManager::getSingleton();
    if (m_fullOverlay)
        overlays.destroy(m_fullOverlay);
    if (m_minOverlay)
        overlays.destroy(m_minOverlay);
    // With null pointers the visibility checks report false and later show requests do nothing.
    m_fullOverlay = m_minOverlay = nullptr;
    if (m_debugKeys)
    {
        iInputManager* input = iInputManager::getSingletonPtr();
        input->unregisterKeyListener(this);
        input->unregisterMouseListener(this);
    }
    if (cSnapshotManager* snapshots = cSnapshotManager::getSingletonPtr())
    {
        // Throws when a builder is still registered, so the subsystems have to unregister theirs
        // before this call.
        snapshots->shutdown();
        delete snapshots;
    }
}

void cEngineDebug::showOverlay(Bool show, Bool minimal) { setVisible(minimal ? m_minOverlay : m_fullOverlay, show); }

Bool cEngineDebug::isOverlayVisible() { return isVisible(m_fullOverlay) || isVisible(m_minOverlay); }

void cEngineDebug::addDebugText(const String& text)
{
    m_debugText += text;
    m_debugText += "\n";
}

void cEngineDebug::applyTextColour()
{
    // Only the minimal overlay's text takes the chosen colour.
    if (m_minOverlay)
        element("Core/MinFpsDebugText")->setColour(m_textColours[m_textColourIndex]);
}

void cEngineDebug::process()
{
    if (isVisible(m_fullOverlay))
        updateFullOverlay();
    if (isVisible(m_minOverlay))
        updateMinimalOverlay();
    // Cleared even when no overlay showed the text, so that lines don't pile up while the overlays
    // are hidden. Text added after this call appears in the next frame.
    m_debugText.clear();
}

void cEngineDebug::updateFullOverlay()
{
    static const String currentFps = "Current FPS: ", averageFps = "Average FPS: ", bestFps = "Best FPS: ",
                        worstFps = "Worst FPS: ", triangles = "Triangle Count: ", batches = "Batch Count: ";
    try
    {
        const Ogre::RenderTarget::FrameStats& stats = cEngine::getSingletonPtr()->mWindow->getStatistics();
        auto text = [](const String& label, auto value, const String& more = String()) {
            std::ostringstream stream;
            stream << label << value << more;
            return stream.str();
        };
        element("Core/AverageFps")->setCaption(text(averageFps, stats.avgFPS));
        element("Core/CurrFps")->setCaption(text(currentFps, stats.lastFPS));
        // The frame time is cut to whole milliseconds.
        element("Core/BestFps")->setCaption(
            text(bestFps, stats.bestFPS, " " + std::to_string(unsigned(stats.bestFrameTime)) + " ms"));
        element("Core/WorstFps")->setCaption(
            text(worstFps, stats.worstFPS, " " + std::to_string(unsigned(stats.worstFrameTime)) + " ms"));
        element("Core/NumTris")->setCaption(text(triangles, size_t(stats.triangleCount)));
        element("Core/NumBatches")->setCaption(text(batches, size_t(stats.batchCount)));
    }
    catch (...)
    {
        // The full overlay is a convenience: a broken script must not stop the frame.
    }
}

void cEngineDebug::updateMinimalOverlay()
{
    const Ogre::RenderTarget::FrameStats& stats = cEngine::getSingletonPtr()->mWindow->getStatistics();
    iTime* time = iTime::getSingletonPtr();
    std::ostringstream stream;
    // Without a time object the speed reads 1 and the frame time 0. Real frame time is in seconds,
    // so 0.016 shows as 16 ms; the shift turns bytes into mebibytes, so 52428800 shows as 50.
    stream << "Speed: " << (time ? time->getTimeSpeed() : 1.0f) << "x\nFPS: " << stats.avgFPS
           << "\nFrame: " << (time ? time->getRealFrameTime() * 1000 : 0.0f) << " ms"
           << "\nBatch: " << stats.batchCount
           << "\nTexMem: " << (Ogre::TextureManager::getSingleton().getMemoryUsage() >> 20);
    if (m_showDebugText)
        stream << "\n-------\n" << m_debugText;
    element("Core/MinFpsDebugText")->setCaption(stream.str());
}

void cEngineDebug::cycleOverlays()
{
    // The states follow each other as nothing, minimal, minimal with debug lines, full, nothing.
    // The debug lines are a second stage of the same overlay, so this test has to come before the
    // plain visibility test.
    if (isVisible(m_minOverlay) && !m_showDebugText)
        m_showDebugText = true;
    else if (isVisible(m_minOverlay))
    {
        m_showDebugText = false;
        setVisible(m_minOverlay, false);
        setVisible(m_fullOverlay, true);
    }
    else if (isVisible(m_fullOverlay))
        setVisible(m_fullOverlay, false);
    else if (m_minOverlay)
    {
        setVisible(m_minOverlay, true);
        m_showDebugText = false;
    }
    else
        // Without the minimal overlay the cycle is: full, nothing.
        setVisible(m_fullOverlay, true);
}

bool cEngineDebug::keyPressed(const OIS::KeyEvent& arg)
{
    iInputManager* input = iInputManager::getSingletonPtr();
    cEngine* engine = cEngine::getSingletonPtr();
    const Bool alt = isAltDown(input);
    // Only the left Alt key works here, while the other combinations take either one. The modes go
    // from solid to wireframe to points and back to solid.
    if (arg.key == OIS::KC_T && input->isKeyDown(OIS::KC_LMENU))
    {
        Ogre::Camera* camera = engine->mCamera;
        switch (camera->getPolygonMode())
        {
        case Ogre::PM_SOLID:
            camera->setPolygonMode(Ogre::PM_WIREFRAME);
            break;
        case Ogre::PM_WIREFRAME:
            camera->setPolygonMode(Ogre::PM_POINTS);
            break;
        default:
            camera->setPolygonMode(Ogre::PM_SOLID);
            break;
        }
    }
    if (arg.key == OIS::KC_F2 && alt)
    {
        // Wraps around: with eight colours, index 7 is followed by 0.
        m_textColourIndex = (m_textColourIndex + 1) % UInt(m_textColours.size());
        applyTextColour();
    }
    else if (arg.key == OIS::KC_F2)
        cycleOverlays();
    if (arg.key == OIS::KC_F3)
        engine->mWindow->writeContentsToTimestampedFile("screen", ".png");
    // From here on the keys need Alt.
    if (!alt)
        return true;
    iTime* time = iTime::getSingletonPtr();
    // The pointer is valid here because the key listener is registered only together with the
    // creation of the snapshot manager.
    if (arg.key == OIS::KC_F10)
        cSnapshotManager::getSingletonPtr()->buildAllSnapshots();
    else if (arg.key == OIS::KC_COMMA && time)
        time->setTimeSpeed(time->getTimeSpeed() > 1.0f ? 1.0f : 0.5f);
    else if (arg.key == OIS::KC_PERIOD && time)
        time->setTimeSpeed(time->getTimeSpeed() < 1.0f ? 1.0f : 2.0f);
    return true;
}
}
