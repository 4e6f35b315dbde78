#pragma once
#include "core/rukTypes.h"
#include <map>

namespace ruk
{
class iXml;
}

// Maps short picture aliases to picture file names, so data files can name a picture by
// alias and the picture can change without touching them. Read from the "Textures"
// child of the element given: each child of it is one entry with the attributes
// "TextureAlias" and "Picture"; a later entry with the same alias replaces the earlier.
class cTextureManager
{
public:
    explicit cTextureManager(ruk::iXml* xml);
    virtual ~cTextureManager();

    // The picture of the alias (matched exactly, case and all). An unknown alias is a
    // data error: it is logged and the name is empty.
    ruk::String getTexture(const ruk::String& alias) const;
    // The alias has an entry; nothing is logged.
    ruk::Bool hasTexture(const ruk::String& alias) const { return m_textures.count(alias) != 0; }

private:
    void loadXML(ruk::iXml* xml);

    std::map<ruk::String, ruk::String> m_textures;
};
