#pragma once
#include "ui/views/cView.h"

namespace ruk
{
// The drawable view: a member of the render set while it is effectively visible,
// drawn in ascending depth. This holds what the UI logic's render pass needs of it.
class cControl : public cView
{
public:
    explicit cControl(cView* parent);
    ~cControl() override;

    Int getKind() override;
    Int getType() override;
    void showed() override;
    void hid() override;
    void parentTransparenty() override;

    const Bool& getDoubleAnimRender() const { return m_doubleAnimRender; }
    void setDoubleAnimRender(const Bool& value);
    const Ogre::ColourValue& getColor() const { return m_color; }
    void setColor(const Ogre::ColourValue& color);
    virtual void setDeep(const Float& v);
    const Float& getDeep() const { return m_deep; }
    virtual Float getAlpha();
    virtual void setAlpha(const Float& v);

    Bool isMultiSprite() const { return m_multiSprites; }
    void setMultiSprites(Bool value);
    Bool isInRenderSet() const;

    // Set by every change that needs the sprites rebuilt; cleared by the rebuild.
    void markChanged() { m_changed = true; }
    Bool isChanged() const { return m_changed; }

    // The screen layout the sprites were last built for (see cLogicUI).
    UInt m_screenGeneration;

protected:
    Bool m_changed;

private:
    Bool m_doubleAnimRender;
    Bool m_multiSprites;
    Ogre::ColourValue m_color;
    Float m_deep;
};
}
