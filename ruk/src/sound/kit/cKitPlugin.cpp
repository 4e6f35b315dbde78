/*
 * Owns the kit's manager: a second install keeps the existing one, a second uninstall deletes null
 * harmlessly, and destruction uninstalls too.
 */
#include "sound/kit/cKitPlugin.h"
#include "sound/kit/cKitManager.h"

namespace ruk
{
namespace kit
{
cKitPlugin::cKitPlugin() : m_manager(nullptr) {}

cKitPlugin::~cKitPlugin() { uninstall(); }

const String& cKitPlugin::getName() const
{
    static const String name = "RUK sound kit";
    return name;
}

void cKitPlugin::install()
{
    if (!m_manager)
        m_manager = new cKitManager();
}

void cKitPlugin::uninstall()
{
    delete m_manager;
    m_manager = nullptr;
}
}
}
