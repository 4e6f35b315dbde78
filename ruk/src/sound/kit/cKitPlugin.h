#pragma once
#include "core/rukTypes.h"
#include <OgrePlugin.h>

namespace ruk
{
namespace kit
{
class cKitManager;

// Puts the sound kit into OGRE's root: installing makes the kit's manager, uninstalling
// deletes it with every sound it still has.
class cKitPlugin : public Ogre::Plugin
{
public:
    cKitPlugin();
    ~cKitPlugin() override;

    const String& getName() const override;
    void install() override;
    void initialise() override {}
    void shutdown() override {}
    void uninstall() override;

    cKitManager* getManager() const { return m_manager; }

private:
    cKitManager* m_manager;
};
}
}
