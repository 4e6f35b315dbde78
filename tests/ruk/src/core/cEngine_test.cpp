/*
 * Exercises the engine's lists of components and listeners, and its version text, without starting
 * the engine. Installing a component calls its install() and logs its name; uninstalling calls
 * uninstall(). Both lists go by object address: adding the same object twice, or removing one that
 * is not there, throws an identity exception.
 */
#include "core/cEngine.h"
#include "core/iComponent.h"
#include "core/iEngineListener.h"
#include "support/cLogCapture.h"
#include <gtest/gtest.h>

namespace
{
// Counts the calls it gets, so a test can tell a single install from a repeated one.
class cNamedComponent : public ruk::iComponent
{
public:
    explicit cNamedComponent(const std::string& name) : m_name(name) {}
    void install() override { ++m_installs; }
    void uninstall() override { ++m_uninstalls; }
    ruk::String getName() override { return m_name; }

    int m_installs = 0, m_uninstalls = 0;

private:
    std::string m_name;
};

class cListener : public ruk::iEngineListener
{
public:
    void onFullScreenChanged(ruk::Bool) override {}
    void onWindowResized(const ruk::Vector2&, const ruk::Vector2&) override {}
};

class EngineRegistries : public ::testing::Test
{
protected:
    cLogCapture m_log;
    ruk::cEngine m_engine;
};

TEST_F(EngineRegistries, ComponentsAreRefusedByIdentityNotByName)
{
    // Two objects share the name "UI" on purpose: both are accepted, and only the repeated address
    // is refused.
    cNamedComponent ui("UI"), twin("UI");
    EXPECT_TRUE(m_engine.installComponent(&ui));
    EXPECT_TRUE(m_engine.installComponent(&twin));
    EXPECT_EQ(ui.m_installs, 1);
    EXPECT_EQ(m_log.count("Register: component 'UI'"), 2u);
    try
    {
        m_engine.installComponent(&ui);
        FAIL() << "installed twice";
    }
    catch (const Ogre::ItemIdentityException& e)
    {
        EXPECT_EQ(e.getDescription(), "Component 'UI' already installed");
    }
    m_engine.uninstallComponent(&ui);
    EXPECT_EQ(ui.m_uninstalls, 1);
    EXPECT_FALSE(m_engine.isComponentInstalled(&ui));
    // Removing ui must not take twin with it, which a lookup by name could do.
    EXPECT_TRUE(m_engine.isComponentInstalled(&twin));
    EXPECT_TRUE(m_log.contains("Unregister: component 'UI'"));
    EXPECT_THROW(m_engine.uninstallComponent(&ui), Ogre::ItemIdentityException);
    // The engine is a fixture member and outlives these locals, so twin leaves the list before it
    // is destroyed.
    m_engine.uninstallComponent(&twin);
}

TEST_F(EngineRegistries, ListenersAreRefusedTwiceAndMustExistToLeave)
{
    cListener first, second;
    m_engine.registerListener(&first);
    m_engine.registerListener(&second);
    EXPECT_THROW(m_engine.registerListener(&first), Ogre::ItemIdentityException);
    m_engine.unregisterListener(&first);
    EXPECT_FALSE(m_engine.isListenerRegistered(&first));
    EXPECT_TRUE(m_engine.isListenerRegistered(&second));
    try
    {
        m_engine.unregisterListener(&first);
        FAIL() << "no exception";
    }
    catch (const Ogre::ItemIdentityException& e)
    {
        EXPECT_EQ(e.getDescription(), "Listener doesn't registered");
    }
}

TEST(EngineVersion, TextHasNumbersNameAndRevision)
{
    EXPECT_EQ(ruk::cEngine::getVersionString(ruk::cEngine::getVersion()), "0.2.0 (Zanthor) rev. 0");
    // Numbers of several digits are printed whole, without padding.
    EXPECT_EQ(ruk::cEngine::getVersionString({1, 10, 300, 4000, "X"}), "1.10.300 (X) rev. 4000");
}
}
