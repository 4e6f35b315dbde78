/*
 * Runs the particle effect classes against a real Ogre render window, from loading effect files to
 * the draw calls of the device. One sWorld is built for the whole suite and reached through
 * g_world, so resources, log and device state carry over from test to test. Setup writes two small
 * effect files into a temporary group beside the built effects; the tests load through the
 * resource manager, make emitters from the resources, and meet failures as exceptions, log lines
 * or return codes.
 */
#include "core/cStaticPluginLoader.h"
#include "core/rukTypes.h"
#include "render/cGraphicsDevice_Ogre.h"
#include "render/cPyroResourceManager.h"
#include "render/cPyroRoot.h"
#include "support/cLogCapture.h"
#include "support/cTempDir.h"
#include <Ogre.h>
#include <gtest/gtest.h>
#include <fstream>
#include <memory>

using namespace ruk;

namespace
{
const unsigned SIZE = 256;

// The window and the scene are made by root and go with it; root and pyro are raw pointers that
// TearDownTestSuite deletes in a fixed order.
struct sWorld
{
    cLogCapture log;
    cTempDir otherGroup;
    Ogre::Root* root = nullptr;
    std::unique_ptr<cStaticPluginLoader> plugins;
    Ogre::RenderWindow* window = nullptr;
    Ogre::SceneManager* scene = nullptr;
    cPyroRoot* pyro = nullptr;
};
sWorld* g_world = nullptr;

class PyroWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        g_world = new sWorld();
        sWorld& w = *g_world;
        w.root = new Ogre::Root("", "", "");
        w.plugins.reset(new cStaticPluginLoader(w.root));
        // The plugin loader has to come first: front() needs at least one registered renderer.
        w.root->setRenderSystem(w.root->getAvailableRenderers().front());
        // False asks Ogre for no window of its own; the next line makes one of a known size.
        w.root->initialise(false);
        w.window = w.root->createRenderWindow("pyro", SIZE, SIZE, false);
        w.scene = w.root->createSceneManager();
        Ogre::Camera* camera = w.scene->createCamera("camera");
        w.scene->getRootSceneNode()->attachObject(camera);
        w.window->addViewport(camera)->setBackgroundColour(Ogre::ColourValue::Black);

        // An effect of a 100 x 64 picture, only in the group "Other".
        Ogre::Image picture(Ogre::PF_A8R8G8B8, 100, 64);
        picture.setTo(Ogre::ColourValue::White);
        Ogre::DataStreamPtr png = picture.encode("png");
        // The header gives the byte count of the encoded PNG, whose raw bytes follow right after
        // the data line.
        const String header = "pyro 1\ntexture wide " + std::to_string(png->size()) +
                              "\nemitter wide\n  texture wide\nend\ndata\n";
        // Binary mode keeps newline translation from altering the PNG bytes.
        std::ofstream file(w.otherGroup.file("wide.pyro"), std::ios::binary);
        file << header << png->getAsString();
        file.close();
        std::ofstream(w.otherGroup.file("broken.pyro")) << "pyro 1\nemitter\n";

        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        groups.addResourceLocation(RUK_TEST_BUILD_DIR "/pyro/effects", "FileSystem", RESOURCE_GROUP_GAME_DATA);
        groups.addResourceLocation(w.otherGroup.path(), "FileSystem", "Other");
        groups.initialiseAllResourceGroups();

        w.pyro = new cPyroRoot();
        w.pyro->initialize();
    }

    static void TearDownTestSuite()
    {
        // Pyro goes while Ogre still runs, then the root shuts down, then the plugins go while the
        // root they were given still exists, and the root is deleted last.
        sWorld& w = *g_world;
        w.pyro->shutdown();
        delete w.pyro;
        w.root->shutdown();
        w.plugins.reset();
        delete w.root;
        delete g_world;
        g_world = nullptr;
    }

    static cPyroResourcePtr load(const String& name)
    {
        return cPyroResourceManager::getSingletonPtr()->load(name, RESOURCE_GROUP_GAME_DATA);
    }
};

TEST_F(PyroWindowTest, OneFileIsLoadedOnceForAllItsUsers)
{
    // Of the tests here this is the first to load smoke.pyro, so its load line falls after this
    // clear, and the second load must add none.
    g_world->log.clear();
    cPyroResourcePtr a = load("smoke.pyro");
    cPyroResourcePtr b = load("smoke.pyro");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(1u, g_world->log.count("Load pyro from file: smoke.pyro"));
    // The resource is shared, but each createEmitter() call makes a new emitter that the caller
    // owns.
    std::unique_ptr<PyroParticles::IPyroParticleEmitter> one(a->createEmitter());
    std::unique_ptr<PyroParticles::IPyroParticleEmitter> two(b->createEmitter());
    EXPECT_NE(one.get(), two.get());
    EXPECT_STREQ("smoke", one->GetName());
}

TEST_F(PyroWindowTest, SeekFollowsTheKitsRules)
{
    cPyroResourcePtr effect = load("smoke.pyro");
    const int size = int(effect->getSize());
    ASSERT_GT(size, 100);
    // Seek returns the new position. Origin 0 counts from the start, 1 from the current position
    // and 2 backwards from the end, so 10 with origin 2 gives size - 10.
    EXPECT_EQ(size, effect->Seek(0, 2));
    EXPECT_EQ(size - 10, effect->Seek(10, 2));
    EXPECT_EQ(10, effect->Seek(10, 0));
    // Builds on the seek before it: 10 + 5 = 15.
    EXPECT_EQ(15, effect->Seek(5, 1));
    EXPECT_EQ(15, effect->Tell());
    // An unknown origin or a position before the start gives 0; one past the end is held to the
    // size.
    EXPECT_EQ(0, effect->Seek(7, 9));
    EXPECT_EQ(0, effect->Seek(-5, 0));
    EXPECT_EQ(size, effect->Seek(size + 50, 0));
    char bytes[6] = {};
    effect->Seek(0, 0);
    EXPECT_EQ(6, effect->Read(bytes, 6));
    EXPECT_EQ(String("pyro 1"), String(bytes, 6));
    EXPECT_EQ(0, effect->Write(bytes, 6));
}

TEST_F(PyroWindowTest, AFileOfAnotherGroupLoadsAndAnOddTextureIsReported)
{
    g_world->log.clear();
    cPyroResourcePtr effect = load("wide.pyro");
    EXPECT_TRUE(effect->isLoaded());
    // 100 is not a power of two; this is logged, yet the effect loads and can make emitters.
    EXPECT_EQ(1u, g_world->log.count(
                      "Error: Texture in pyro file has none power of two size. Texture size is: 100x64"));
    std::unique_ptr<PyroParticles::IPyroParticleEmitter> emitter(effect->createEmitter());
    EXPECT_STREQ("wide", emitter->GetName());
}

TEST_F(PyroWindowTest, BadOrMissingFilesStayUnloaded)
{
    EXPECT_THROW(load("missing.pyro"), Ogre::FileNotFoundException);
    EXPECT_THROW(load("broken.pyro"), PyroParticles::CPyroException);
    // The failed load leaves the resource registered under the group that was asked for, but
    // unloaded, and createEmitter() on it throws.
    Ogre::ResourcePtr broken = cPyroResourceManager::getSingletonPtr()->getResourceByName("broken.pyro",
                                                                                          RESOURCE_GROUP_GAME_DATA);
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->isLoaded());
    EXPECT_THROW(Ogre::static_pointer_cast<cPyroResource>(broken)->createEmitter(), Ogre::Exception);
}

TEST_F(PyroWindowTest, TheDeviceChecksItsDrawsAndBlendCodes)
{
    PyroParticles::CGraphicsDevice_Ogre* device = g_world->pyro->getDevice();
    PyroParticles::PyroGraphics::IVertexBuffer2* buffer = nullptr;
    ASSERT_EQ(0, device->CreateVertexBuffer2(&buffer, 2048, 24, 0x10009, 0));
    EXPECT_EQ(0, device->RenderQuads2(buffer, 0, 0, 0));
    // A quad takes 4 vertices and 6 indices: 512 quads fill the 2048 vertices and need 3072
    // indices, while 513 would need 2052 vertices.
    EXPECT_EQ(0, device->RenderQuads2(buffer, 0, 512, 0));
    EXPECT_EQ(3072u, device->getRenderOperation().indexData->indexCount);
    EXPECT_EQ(2048u, device->getRenderOperation().vertexData->vertexCount);
    EXPECT_EQ(-1, device->RenderQuads2(buffer, 0, 513, 0));
    EXPECT_EQ(-1, device->RenderQuads2(buffer, 0, -1, 0));
    // A refused draw leaves the counts of the last accepted one in place.
    EXPECT_EQ(3072u, device->getRenderOperation().indexData->indexCount);
    delete buffer;

    EXPECT_EQ(0, device->SetBlending(4, 5));
    EXPECT_EQ(-1, device->SetBlending(9, 1));
    EXPECT_EQ(-1, device->SetBlending(4, -1));

    PyroParticles::PyroGraphics::IIndexBuffer* indices = nullptr;
    ASSERT_EQ(0, device->CreateIndexBuffer(&indices, 0, 12, 0));
    EXPECT_EQ(-1, indices->Unlock());
    EXPECT_EQ(0, indices->Lock());
    EXPECT_NE(nullptr, indices->GetData());
    EXPECT_EQ(0, indices->Unlock());
    delete indices;
}
}
