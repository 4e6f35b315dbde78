/*
 * Checks that installing the helpers lets a scene manager create movable objects of type
 * "RenderGrid", that a second installation throws, and that uninstalling takes the type away
 * again.
 */
#include "core/helpers.h"
#include "render/cRenderGrid.h"
#include "support/cLogCapture.h"
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>

namespace
{
TEST(Helpers, RegisterTheRenderGridTypeForTheirLifetime)
{
    cLogCapture log;
    Ogre::Root root("", "", "");
    ruk::installHelpers();
    ASSERT_TRUE(root.hasMovableObjectFactory("RenderGrid"));

    Ogre::SceneManager* scene = root.createSceneManager();
    Ogre::MovableObject* object = scene->createMovableObject("cells", "RenderGrid");
    ASSERT_NE(nullptr, dynamic_cast<ruk::cRenderGrid*>(object));
    EXPECT_EQ("RenderGrid", object->getMovableType());
    scene->destroyMovableObject(object);
    root.destroySceneManager(scene);

    // A second installation is refused by the root.
    EXPECT_THROW(ruk::installHelpers(), Ogre::Exception);

    ruk::uninstallHelpers();
    EXPECT_FALSE(root.hasMovableObjectFactory("RenderGrid"));
    // The refused installation logs its start line before it throws, so two starts stand against
    // the one shutdown.
    const size_t up = log.count("-*- Initialize Helpers -*-");
    EXPECT_EQ(2u, up);
    EXPECT_EQ(1u, log.count("-*- Shutdown Helpers -*-"));
}
}
