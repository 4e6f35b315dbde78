#pragma once
#include "ui/views/widgets/cButtonPrototype.h"
#include <OgreTexture.h>

namespace ruk
{
// A button with a complete visual state per button state, copied into the control
// when the state changes; its pictures are separate textures or atlas pieces.
class cButton : public cButtonPrototype
{
public:
    explicit cButton(cView* parent);
    cButton(const cButton& proto);
    ~cButton() override;

    Int getType() override;
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    void setStatePicture(eButtonState state) override;

    void setTextureNormal(Ogre::TexturePtr texture);
    void setTextureNormal(const String& name);
    void setTexturePressed(Ogre::TexturePtr texture);
    void setTexturePressed(const String& name);
    void setTextureHover(Ogre::TexturePtr texture);
    void setTextureHover(const String& name);
    void setTextureDisabled(Ogre::TexturePtr texture);
    void setTextureDisabled(const String& name);

private:
    // The face of a state; null for a value that is no state.
    cState* stateFace(eButtonState state);
    // Gives a face another texture and shows the current state's face again.
    template <class tTexture>
    void changeFace(cState& face, const tTexture& texture, const char* signature);

    cState m_state_normal;
    cState m_state_pressed;
    cState m_state_hover;
    cState m_state_disabled;
};
}
