/*
 * Keeps the look of a control consistent while its texture, sheet and slicing are set from code,
 * copied from another state or read from a layout. Assigning a texture resets the rectangle,
 * padding and image size to the whole image, so narrower values must be set after it. The object
 * registers itself as a listener on its current texture, and fills in the rectangle on load if the
 * size was not known before. Most setters mark the state changed, which is what later causes the
 * sprites to be rebuilt.
 */
#include "ui/views/core/cState.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "render/cSpriteManager.h"
#include "resources/iResourceManager.h"
#include "resources/sTextureInfo.h"
#include "ui/utils/layoutError.h"
#include "utils/fromString.h"

namespace ruk
{
cState::cState()
    : m_animLength(1), m_framesCount(1), m_animColumns(1), m_animRows(1), m_imageSize(0, 0), m_playAnimation(false),
      m_animLoop(true), m_changed(true), m_sliced(false), m_stretchMethod(1), m_luOffset(0, 0), m_rdOffset(0, 0)
{
}

// A copy starts changed because it has no sprites of its own yet. The texture is not copied in the
// initializer list but goes through setTexture, which registers the new object as a listener.
cState::cState(const cState& other)
    : Ogre::Resource::Listener(), m_animLength(other.m_animLength), m_framesCount(other.m_framesCount),
      m_animColumns(other.m_animColumns), m_animRows(other.m_animRows), m_imageSize(0, 0),
      m_playAnimation(other.m_playAnimation), m_animLoop(other.m_animLoop), m_changed(true),
      m_animation(other.m_animation), m_mesh(other.m_mesh), m_sliced(other.m_sliced),
      m_stretchMethod(other.m_stretchMethod), m_luOffset(other.m_luOffset), m_rdOffset(other.m_rdOffset)
{
    setTexture(other.m_texture);
    // Copied after setTexture, which has just reset these three to the whole texture.
    m_textureRect = other.m_textureRect;
    m_texturePadding = other.m_texturePadding;
    m_imageSize = other.m_imageSize;
}

cState::~cState()
{
    // The texture may be shared and outlive this object, so it must not keep a pointer to it.
    if (m_texture)
        m_texture->removeListener(this);
}

// Moves the listener registration from the old texture to the new one; the old one has to be
// released before m_texture is overwritten. A null texture clears the rectangle and the image
// size.
void cState::setTexture(const Ogre::TexturePtr& texture)
{
    if (m_texture)
        m_texture->removeListener(this);
    m_texture = texture;
    markChanged();
    if (m_texture)
    {
        m_texture->addListener(this);
        noteTexture();
        // Both are 0 if the size is not known yet; loadingComplete recognises the empty rectangle
        // and fills it in.
        const Float width = Float(m_texture->getSrcWidth()), height = Float(m_texture->getSrcHeight());
        m_textureRect = cRect(0, 0, width, height);
        m_imageSize = Vector2(width, height);
    }
    else
    {
        m_textureRect = cRect();
        m_imageSize = Vector2(0, 0);
    }
    m_texturePadding = cRect();
}

// Dereferences m_texture, so callers check it first. Without a sprite manager there is nobody to
// tell and the call does nothing.
void cState::noteTexture()
{
    if (cSpriteManager* sprites = cSpriteManager::getSingletonPtr())
        sprites->noteTexture(*m_texture);
}

void cState::setTextureByName(const String& name)
{
    iResourceManager* resources = iResourceManager::getSingletonPtr();
    // The plain assignment comes first and sets up the whole texture; for an atlas image the
    // region, padding and untrimmed size then replace those values.
    setTexture(resources->getTexture(name));
    if (!resources->isAtlas(name))
        return;
    const sTextureInfo& info = resources->getTextureInfo(name);
    m_texturePadding = info.localRect;
    // Empty sizes in the atlas entry are passed over, which keeps the values setTexture took from
    // the texture.
    if (info.localSize.x > 0 && info.localSize.y > 0)
        m_imageSize = info.localSize;
    const Vector2 atlasSize = info.atlasRect.getSize();
    if (atlasSize.x > 0 && atlasSize.y > 0)
        m_textureRect = info.atlasRect;
}

const String& cState::getTextureName() const
{
    static const String none;
    return m_texture ? m_texture->getName() : none;
}

void cState::loadingComplete(Ogre::Resource*)
{
    RUK_TRY
    if (!m_texture)
        return;
    // A rectangle with an area was set on purpose, by an atlas entry or a caller, and survives the
    // load. One that is empty in either direction is replaced by the whole image.
    const Vector2 size = m_textureRect.getSize();
    if (size.x == 0 || size.y == 0)
    {
        const Float width = Float(m_texture->getSrcWidth()), height = Float(m_texture->getSrcHeight());
        m_textureRect = cRect(0, 0, width, height);
        m_imageSize = Vector2(width, height);
    }
    noteTexture();
    // The sprites built while the texture was loading showed nothing.
    markChanged();
    RUK_CATCH("void cState::loadingComplete( Resource* resource )")
}

void cState::setTextureRect(const cRect& rect)
{
    m_textureRect = rect;
    markChanged();
}

void cState::setTexturePadding(const cRect& padding)
{
    m_texturePadding = padding;
    markChanged();
}

void cState::setAnimLength(Float seconds)
{
    if (seconds > 0)
        m_animLength = seconds;
    markChanged();
}

void cState::setFramesCount(UInt count)
{
    if (count > 0)
        m_framesCount = count;
    markChanged();
}

void cState::setAnimColumns(UInt columns)
{
    if (columns > 0)
        m_animColumns = columns;
    markChanged();
}

void cState::setAnimRows(UInt rows)
{
    if (rows > 0)
        m_animRows = rows;
    markChanged();
}

void cState::setLUOffset(const Vector2& offset)
{
    m_luOffset = offset;
    updateSliced();
}

void cState::setRDOffset(const Vector2& offset)
{
    m_rdOffset = offset;
    updateSliced();
}

void cState::updateSliced()
{
    // One non-zero component is enough: offsets of (8, 0) and (0, 0) already slice the control.
    m_sliced = m_luOffset != Vector2::ZERO || m_rdOffset != Vector2::ZERO;
}

// Takes over the look of another state but not its listener registration. The texture is assigned
// first because setTexture resets the rectangle, padding and image size copied below, and it is
// skipped when the texture is already the same.
void cState::assignState(const cState& other)
{
    if (other.m_texture != m_texture)
        setTexture(other.m_texture);
    // Mesh and animation go through their virtual setters, so a derived class can react to the
    // change.
    setMesh(other.m_mesh);
    if (other.m_animation != m_animation)
        setAnimation(other.m_animation);
    m_animColumns = other.m_animColumns;
    m_animRows = other.m_animRows;
    m_textureRect = other.m_textureRect;
    m_texturePadding = other.m_texturePadding;
    m_imageSize = other.m_imageSize;
    m_framesCount = other.m_framesCount;
    m_animLength = other.m_animLength;
    m_animLoop = other.m_animLoop;
    m_playAnimation = other.m_playAnimation;
    m_sliced = other.m_sliced;
    m_stretchMethod = other.m_stretchMethod;
    m_luOffset = other.m_luOffset;
    m_rdOffset = other.m_rdOffset;
    markChanged();
}

// Compares the look alone: m_changed is bookkeeping for the rebuild, and m_sliced follows from the
// two offsets.
Bool cState::operator!=(const cState& other) const
{
    RUK_TRY
    return m_texture != other.m_texture || m_animation != other.m_animation || m_mesh != other.m_mesh ||
           m_animColumns != other.m_animColumns || m_animRows != other.m_animRows ||
           m_textureRect != other.m_textureRect || m_texturePadding != other.m_texturePadding ||
           m_imageSize != other.m_imageSize || m_framesCount != other.m_framesCount ||
           m_animLength != other.m_animLength || m_animLoop != other.m_animLoop ||
           m_playAnimation != other.m_playAnimation || m_stretchMethod != other.m_stretchMethod ||
           m_luOffset != other.m_luOffset || m_rdOffset != other.m_rdOffset;
    RUK_CATCH("cState::operator!=")
}

void cState::readCount(iXml* xml, const String& attribute, UInt& value)
{
    // Starts from the current value, so if fromString leaves it untouched the count stays as it
    // was.
    UInt read = value;
    fromString(read, xml->getAttribute(attribute));
    if (read == 0)
        logLayoutError(xml, attribute, "must be at least 1; keeping " + std::to_string(value));
    else
        value = read;
}

void cState::loadXML(iXml* xml)
{
    RUK_TRY
    const String picture = xml->getAttribute("Picture");
    const String mesh = xml->getAttribute("Mesh");
    const String animation = xml->getAttribute("Animation");
    iResourceManager* resources = iResourceManager::getSingletonPtr();
    if (!picture.empty())
    {
        setTextureByName(picture);
        // The size is judged once the texture is loaded; before that 0 may just mean not known
        // yet, and loadingComplete supplies it.
        if (m_texture && m_texture->isLoaded() && (m_texture->getSrcWidth() == 0 || m_texture->getSrcHeight() == 0))
        {
            logLayoutError(xml, "Picture", "names the texture '" + picture + "' of size 0; it is not drawn");
            setTexture(Ogre::TexturePtr());
        }
    }
    if (!mesh.empty())
        setMesh(resources->getMesh(mesh));
    if (!animation.empty())
        setAnimation(resources->getSkeleton(animation));

    Float length = m_animLength;
    fromString(length, xml->getAttribute("AnimLength"));
    if (length > 0)
        m_animLength = length;
    else
        logLayoutError(xml, "AnimLength", "must be greater than 0; keeping " + std::to_string(m_animLength));
    fromString(m_playAnimation, xml->getAttribute("PlayAnimation"));
    readCount(xml, "FramesCount", m_framesCount);
    fromString(m_animLoop, xml->getAttribute("AnimLoop"));
    readCount(xml, "AnimColumns", m_animColumns);
    readCount(xml, "AnimRows", m_animRows);
    // The sheet has no cells beyond columns times rows: 10 frames on a sheet of 4 by 2 become 8.
    // All three counts must have been read by now.
    if (m_framesCount > m_animColumns * m_animRows)
        m_framesCount = m_animColumns * m_animRows;

    // Read after the picture, whose assignment would otherwise overwrite the rectangle.
    const String rect = xml->getAttribute("TextureRect");
    if (!rect.empty())
        fromString(m_textureRect, rect);

    // The stretch method and the offsets start from their defaults rather than their current
    // values, so loading again does not carry over earlier settings.
    m_stretchMethod = 1;
    fromString(m_stretchMethod, xml->getAttribute("StretchMethod"));
    Vector2 offset(0, 0);
    setLUOffset(fromString(offset, xml->getAttribute("LUOffset")));
    offset = Vector2(0, 0);
    setRDOffset(fromString(offset, xml->getAttribute("RDOffset")));
    RUK_CATCH("void cState::loadXML(iXML * _xml_doc)")
}
}
