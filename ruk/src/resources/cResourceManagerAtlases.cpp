// The atlas table: pictures packed into atlas textures, looked up by their own names.
#include "resources/cResourceManager.h"
#include "core/cXmlResource.h"
#include "core/callStack.h"
#include "utils/fromString.h"

namespace ruk
{
namespace
{
const char* const ATLASES_FILE = "common/atlases.xml";

// The trimmed picture's rectangle inside the full picture becomes the share of the full
// size trimmed away on each side.
void toInsets(cRect& rect, const Vector2& size)
{
    // The division is left out for a zero size, each axis on its own.
    if (size.x != 0)
    {
        rect.left /= size.x;
        rect.right /= size.x;
    }
    if (size.y != 0)
    {
        rect.top /= size.y;
        rect.bottom /= size.y;
    }
    // Right and bottom were measured from the left and top edges and are now measured from the far
    // ones. For a picture 200 wide whose kept part runs from 20 to 170, left is 0.1 and right goes
    // from 0.85 to 0.15, the 30 pixels cut off there.
    rect.right = 1 - rect.right;
    rect.bottom = 1 - rect.bottom;
}
}

// A missing atlas file is no error: nothing is added. When two members share a lower-cased name,
// the later one replaces the earlier.
void cResourceManager::initAtlases()
{
    RUK_TRY
    if (!resourceExists(ATLASES_FILE))
        return;
    iXml* root = getXml(ATLASES_FILE)->getXml();
    const UInt count = root->getChildCount();
    for (UInt index = 0; index < count; ++index)
    {
        iXml* member = nullptr;
        if (!root->getChild(index, member))
            continue;
        sTextureInfo info;
        info.name = member->getAttribute("name");
        info.atlasName = member->getAttribute("atlasName");
        fromString(info.atlasRect, member->getAttribute("atlasRect"));
        fromString(info.localRect, member->getAttribute("localRect"));
        fromString(info.localSize, member->getAttribute("localSize"));
        toInsets(info.localRect, info.localSize);
        // Must come before the insertion, because look-ups use the lower-cased name as the key.
        Ogre::StringUtil::toLowerCase(info.name);
        m_textureInfos[info.name] = info;
    }
    RUK_CATCH("void cResourceManager::initAtlases()")
}

Bool cResourceManager::isAtlas(const String& name) const
{
    RUK_TRY
    return m_textureInfos.count(lowerCase(name)) > 0;
    RUK_CATCH("const Bool cResourceManager::isAtlas( const String &name ) const")
}

// A name outside the table comes back as the caller's own string, in its own case, so the
// reference may live no longer than the argument.
const String& cResourceManager::getAtlasName(const String& name) const
{
    RUK_TRY
    auto found = m_textureInfos.find(lowerCase(name));
    return found == m_textureInfos.end() ? name : found->second.atlasName;
    RUK_CATCH("const String& cResourceManager::getAtlasName( const String &name ) const")
}

// There is no fallback to return, so an unknown name throws; ask isAtlas first when unsure.
const sTextureInfo& cResourceManager::getTextureInfo(const String& name) const
{
    RUK_TRY
    auto found = m_textureInfos.find(lowerCase(name));
    if (found == m_textureInfos.end())
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "Texture info for " + name + " not found!",
                    "cResourceManager::getTextureInfo()");
    return found->second;
    RUK_CATCH("const sTextureInfo& cResourceManager::getTextureInfo( const String &name ) const")
}
}
