#pragma once
#include "core/cEngine.h"
#include "core/cLogic.h"
#include "core/iSubLogic.h"
#include "render/cSpriteManager.h"
#include "support/cTestApplication.h"
#include <OgreTexture.h>
#include <gtest/gtest.h>
#include <vector>

// Queues its sprites every frame, as the UI pass does.
class cSpriteQueue : public ruk::iSubLogic
{
public:
    void process(ruk::Float) override;
    ruk::Bool isPaused() override { return false; }
    ruk::String getName() override { return "sprite queue"; }
    void onRegister() override {}
    void onUnregister() override {}

    std::vector<ruk::sSpriteElement> sprites;
    // The sprites before this index are marked as the ground.
    size_t groundEnd = size_t(-1);
};

// A texture of one row of RGBA pixels.
Ogre::TexturePtr makeTexture(const ruk::String& name, const std::vector<Ogre::uint32>& rgbaPixels);

// Fills a texture of one pixel with the colour, in place.
void repaint(const Ogre::TexturePtr& texture, const ruk::Color& colour);

ruk::sSpriteElement quad(ruk::Float left, ruk::Float top, ruk::Float right, ruk::Float bottom,
                         Ogre::ResourceHandle texture = 0, ruk::UInt flags = 0,
                         ruk::Color colour = ruk::Color::White);

// Sprites of every kind of drawing: textured, untextured, each blending, the stencil
// marked and read, texels mapped 1:1.
void queueEveryKind(std::vector<ruk::sSpriteElement>& s);

// Draws only changed pictures from now on, and waits until the window's own events
// (mapping, exposure) have been answered and nothing is drawn any more.
void settle(cTestApplication& app, const ruk::cSpriteManager& sprites);

// A live engine without the game whose sprite manager draws what the test puts in the
// queue, on the fixed path until told otherwise. Test is the gtest fixture it extends.
template <class Test = ::testing::Test> class cSpriteWindow : public Test
{
protected:
    cSpriteWindow() : m_app(false)
    {
        ruk::cEngine* engine = m_app.engine();
        m_sprites.initialize(engine->mSceneManager, engine->mViewport, Ogre::RENDER_QUEUE_OVERLAY);
        engine->mLogic->addSubLogic(&m_queue);
    }
    ~cSpriteWindow() override
    {
        m_app.engine()->mLogic->removeSubLogic(&m_queue);
        m_sprites.shutdown();
    }

    cTestApplication m_app;
    ruk::cSpriteManager m_sprites;
    cSpriteQueue m_queue;
};
