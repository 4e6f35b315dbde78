#include "Awards/TextureManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"

using namespace ruk;

cTextureManager::cTextureManager(iXml* xml)
{
    RUK_TRY
    loadXML(xml);
    RUK_CATCH("cTextureManager::cTextureManager( iXml* xml )")
}

cTextureManager::~cTextureManager() = default;

// The indexed walk keeps document order among entries of one element name, which is how
// the data writes them.
void cTextureManager::loadXML(iXml* xml)
{
    iXml* textures = nullptr;
    if (!xml || !xml->getChild("Textures", textures))
        return;
    iXml* entry = nullptr;
    for (UInt i = 0; textures->getChild(i, entry); ++i)
        m_textures[entry->getAttribute("TextureAlias")] = entry->getAttribute("Picture");
}

String cTextureManager::getTexture(const String& alias) const
{
    const auto found = m_textures.find(alias);
    if (found != m_textures.end())
        return found->second;
    logError("texture alias not found: \"" + alias + "\"");
    return String();
}
