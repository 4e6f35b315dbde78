/*
 * Keeps one complete cState per button state and shows a state by copying its face over the
 * control's own. The prototype's state machine calls setStatePicture, which picks the face through
 * stateFace and assigns it. loadXML seeds the four faces from the picture loaded into the control
 * itself, and the texture setters go through changeFace, which edits one face and then shows the
 * current state again.
 */
#include "ui/views/widgets/cButton.h"
#include "core/callStack.h"
#include "core/iXml.h"

namespace ruk
{
cButton::cButton(cView* parent) : cButtonPrototype(parent) {}

cButton::cButton(const cButton& proto)
    : cButtonPrototype(proto), m_state_normal(proto.m_state_normal), m_state_pressed(proto.m_state_pressed),
      m_state_hover(proto.m_state_hover), m_state_disabled(proto.m_state_disabled)
{
}

cButton::~cButton() {}

Int cButton::getType() { return VIEW_TYPE_BUTTON; }

cState* cButton::stateFace(eButtonState state)
{
    switch (state)
    {
    case BS_DISABLED: return &m_state_disabled;
    case BS_NORMAL: return &m_state_normal;
    case BS_HOVERED: return &m_state_hover;
    case BS_PRESSED: return &m_state_pressed;
    }
    // Reached by the −1 a button holds before its first setState; setStatePicture then leaves the
    // picture alone.
    return nullptr;
}

void cButton::setStatePicture(eButtonState state)
{
    const cState* face = stateFace(state);
    if (!face)
        return;
    // Held so that the texture shown so far outlives the copy.
    const Ogre::TexturePtr shown = getTexture();
    assignState(*face);
    // Compared after the copy, so a change between two faces that share one texture does not call
    // markChanged.
    if (getTexture() != shown)
        markChanged();
}

void cButton::loadXML(iXml* xml)
{
    // The base loads first because the faces are copied from the control it fills.
    RUK_TRY
    cButtonPrototype::loadXML(xml);
    // The element's picture is the normal face and the start of the other three.
    for (cState* face : {&m_state_normal, &m_state_pressed, &m_state_hover, &m_state_disabled})
        face->assignState(*this);
    const std::pair<const char*, cState*> textures[] = {
        {"TexturePressed", &m_state_pressed}, {"TextureHover", &m_state_hover}, {"TextureDisabled", &m_state_disabled}};
    // Runs after the copying above, which would otherwise overwrite these textures; a face whose
    // attribute is empty keeps the normal picture.
    for (const auto& texture : textures)
    {
        const String& name = xml->getAttribute(texture.first);
        if (!name.empty())
            texture.second->setTextureByName(name);
    }
    RUK_CATCH("void cButton::loadXML(iXml* xml_doc)")
}

void cButton::getDebugInfo(tDebugInfo& info)
{
    cButtonPrototype::getDebugInfo(info);
    info["Type"] = std::to_string(VIEW_TYPE_BUTTON);
}

namespace
{
// The two overloads let the one body of changeFace take either a texture pointer or a name.
void setFaceTexture(cState& face, const Ogre::TexturePtr& texture) { face.setTexture(texture); }
void setFaceTexture(cState& face, const String& name) { face.setTextureByName(name); }
}

template <class tTexture>
void cButton::changeFace(cState& face, const tTexture& texture, const char* signature)
{
    RUK_TRY
    setFaceTexture(face, texture);
    // The stored state, even on an inactive button, so the face on screen follows.
    setStatePicture(getState());
    RUK_CATCH(signature)
}

// Changes the normal face alone: the other three hold copies made in loadXML and keep the earlier
// picture.
void cButton::setTextureNormal(Ogre::TexturePtr texture)
{
    changeFace(m_state_normal, texture, "void cButton::setTextureNormal( TexturePtr _texture )");
}

void cButton::setTextureNormal(const String& name)
{
    changeFace(m_state_normal, name, "void cButton::setTextureNormal( TexturePtr _texture )");
}

void cButton::setTexturePressed(Ogre::TexturePtr texture)
{
    changeFace(m_state_pressed, texture, "void cButton::setTexturePressed( TexturePtr _texture )");
}

void cButton::setTexturePressed(const String& name)
{
    changeFace(m_state_pressed, name, "void cButton::setTexturePressed( TexturePtr _texture )");
}

void cButton::setTextureHover(Ogre::TexturePtr texture)
{
    changeFace(m_state_hover, texture, "void cButton::setTextureHover( TexturePtr _texture )");
}

void cButton::setTextureHover(const String& name)
{
    changeFace(m_state_hover, name, "void cButton::setTextureHover( TexturePtr _texture )");
}

void cButton::setTextureDisabled(Ogre::TexturePtr texture)
{
    changeFace(m_state_disabled, texture, "void cButton::setTextureDisabled( TexturePtr _texture )");
}

void cButton::setTextureDisabled(const String& name)
{
    changeFace(m_state_disabled, name, "void cButton::setTextureDisabled( TexturePtr _texture )");
}
}
