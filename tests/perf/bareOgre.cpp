// The floor the game's drawing is weighed against: OGRE alone, with the plug-ins the game
// loads, opening a 1024 x 768 window as the game does.
//   bareOgre first-frame   draws one frame, prints "first frame shown" and ends
//   bareOgre quad          draws one full-screen textured quad per frame at 60 frames a
//                          second until it is killed (filling the screen once a frame)
#include <OgreImage.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRectangle2D.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreViewport.h>
#include "core/cFramePacer.h"
#include "core/cStaticPluginLoader.h"
#include <cstdio>
#include <cstring>

namespace
{
const unsigned WIDTH = 1024, HEIGHT = 768;

// A picture the size of the window with something in every pixel, so that sampling it
// costs what sampling a level's ground does.
Ogre::TexturePtr makeTexture()
{
    Ogre::Image image(Ogre::PF_BYTE_RGBA, WIDTH, HEIGHT);
    Ogre::uchar* pixel = image.getData();
    for (unsigned y = 0; y < HEIGHT; ++y)
        for (unsigned x = 0; x < WIDTH; ++x, pixel += 4)
        {
            pixel[0] = Ogre::uchar(x);
            pixel[1] = Ogre::uchar(y);
            pixel[2] = Ogre::uchar(x ^ y);
            pixel[3] = 255;
        }
    return Ogre::TextureManager::getSingleton().loadImage("floor", Ogre::RGN_DEFAULT, image);
}

void showQuad(Ogre::SceneManager* scene)
{
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().create("floor", Ogre::RGN_DEFAULT);
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setLightingEnabled(false);
    pass->setDepthCheckEnabled(false);
    pass->setDepthWriteEnabled(false);
    pass->createTextureUnitState()->setTexture(makeTexture());
    auto* quad = new Ogre::Rectangle2D(true);
    quad->setCorners(-1, 1, 1, -1);
    quad->setMaterial(material);
    quad->setBoundingBox(Ogre::AxisAlignedBox::BOX_INFINITE);
    scene->getRootSceneNode()->attachObject(quad);
}
}

int main(int argc, char** argv)
{
    const bool quad = argc > 1 && std::strcmp(argv[1], "quad") == 0;
    Ogre::LogManager* logs = new Ogre::LogManager();
    logs->createLog("bareOgre.log", true, false, true);
    Ogre::Root root("", "", "");
    ruk::cStaticPluginLoader plugins(&root);
    root.setRenderSystem(root.getAvailableRenderers().front());
    root.initialise(false);
    Ogre::NameValuePairList creation;
    creation["vsync"] = "false";
    creation["border"] = "fixed";
    Ogre::RenderWindow* window = root.createRenderWindow("bare OGRE", WIDTH, HEIGHT, false, &creation);
    Ogre::SceneManager* scene = root.createSceneManager();
    Ogre::Camera* camera = scene->createCamera("camera");
    window->addViewport(camera)->setBackgroundColour(Ogre::ColourValue::Black);
    if (!quad)
    {
        root.renderOneFrame();
        std::puts("first frame shown");
        std::fflush(stdout);
        return 0;
    }
    showQuad(scene);
    // Paced as the game's main loop is.
    ruk::cFramePacer pacer(60);
    for (;;)
    {
        root.renderOneFrame();
        pacer.frameDone();
    }
}
