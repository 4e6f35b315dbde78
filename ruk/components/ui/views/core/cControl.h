#pragma once
#include "render/sSpriteElement.h"
#include "resources/cMask.h"
#include "ui/views/core/cState.h"
#include "ui/views/core/cView.h"
#include "ui/views/core/sScreenAlign.h"
#include "utils/cRect.h"
#include <functional>
#include <list>

namespace ruk
{
// The drawable view. Its position is its centre in virtual-screen units; it is drawn
// as one quad or, when multi-sprite or sliced, as a vector of sprite elements, rebuilt
// only after a change. A member of the render set while it is effectively visible,
// drawn in ascending depth.
class cControl : public cView, public cState
{
public:
    // Called once per processed frame; a callback that returns true is removed.
    typedef std::function<Bool(cControl*)> tProcessCallback;

    // Bits of the animation flow.
    enum eAnimFlow
    {
        ANIM_FLOW_PING_PONG = 0x1,
        ANIM_FLOW_FORWARD = 0x2,
        ANIM_FLOW_BACKWARD = 0x4
    };

    explicit cControl(cView* parent);
    cControl(const cControl& other);
    ~cControl() override;

    Int getKind() override;
    Int getType() override;
    void process() override;
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    void showed() override;
    void hid() override;
    void parentTransparenty() override;

    virtual const Float& getAngle() const { return m_angle; }
    virtual void setAngle(const Float& angle);
    virtual const Vector2& getSize() const { return m_size; }
    virtual void setSize(const Vector2& size);
    virtual const Ogre::uint8& getAlphaRef() const { return m_alphaRef; }
    virtual void setAlphaRef(const Ogre::uint8& reference);
    virtual const Vector2& getTile() const { return m_tile; }
    virtual void setTile(const Vector2& tile);
    virtual const Bool& getInverceX() const { return m_inverceX; }
    virtual void setInverceX(const Bool& inverse);
    virtual const Bool& getInverceY() const { return m_inverceY; }
    virtual void setInverceY(const Bool& inverse);
    virtual const Bool& getDoubleAnimRender() const { return m_doubleAnimRender; }
    virtual void setDoubleAnimRender(const Bool& value);
    virtual const Ogre::ColourValue& getColor() const { return m_color; }
    virtual void setColor(const Ogre::ColourValue& color);
    virtual const Bool& getLightingEnable() const { return m_lightingEnable; }
    virtual void setLightingEnable(const Bool& enable);
    virtual const Int& getLightTable() const { return m_lightTable; }
    virtual void setLightTable(const Int& table);
    virtual const Float& getPower() const { return m_power; }
    virtual void setPower(const Float& power);
    virtual const Bool& getIsAniblend() const { return m_isAniblend; }
    virtual void setIsAniblend(const Bool& blend) { m_isAniblend = blend; }
    virtual const Float& getAnimationBlend() const { return m_animationBlend; }
    virtual void setAnimationBlend(const Float& blend) { m_animationBlend = blend; }
    virtual const Float& getAnimBlendTime() const { return m_animBlendTime; }
    virtual void setAnimBlendTime(const Float& seconds) { m_animBlendTime = seconds; }
    // Moves the control and every descendant by the same delta.
    virtual void setPosition(const Vector2& position);
    virtual const UInt& getRenderType() const { return m_renderType; }
    virtual void setRenderType(const UInt& flags) { m_renderType = flags; }
    virtual const Int& getAnimFlow() const { return m_animFlow; }
    virtual void setAnimFlow(const Int& flow) { m_animFlow = flow; }
    virtual UInt getCurrentFrame() const;
    virtual void setAnimFrame(UInt frame);
    virtual const Float& getAnimPosition() const { return m_animPosition; }
    virtual void setAnimPosition(const Float& seconds);
    // Changes the depth of the control and every descendant by the same delta.
    virtual void setDeep(const Float& v);
    virtual Float getAlpha();
    // Clamps to 0..1.
    virtual void setAlpha(const Float& v);
    // Replaces the alignment.
    virtual void setScreenAlign(const sScreenAlign& align);
    virtual sScreenAlign& getScreenAlign() { return m_screenAlign; }
    // The point (virtual-screen units) lies in the control's turned rectangle, edges included.
    virtual Bool pointInRect(const Vector2& point);
    // Called at a rebuild while a non-looping animation stands past its end.
    virtual void animationEnded() {}
    // Rebuilds the sprites when the control was changed.
    virtual void makeTransform();
    virtual void makeSprite(sSpriteElement& sprite, UInt frame, Float alpha);
    virtual void makeSprites(tSpriteElementVector& sprites, UInt frame, Float alpha);
    void setAnimation(const Ogre::ResourcePtr& animation) override;

    const Float& getDeep() const { return m_deep; }
    Vector2& getPosition() { return m_position; }
    const Vector2& getPosition() const { return m_position; }
    void setPosition(Float x, Float y) { setPosition(Vector2(x, y)); }
    void move(const Vector2& delta) { setPosition(m_position + delta); }
    // The position moved by the screen alignment against the visible screen.
    Vector2 getScreenPosition() const;
    // Centred on the screen position; the angle is ignored.
    cRect getRect() const;
    void setRect(const cRect& rect);

    Bool isMultiSprite() const { return m_multiSprites || m_sliced; }
    // Drawn through the sprite vector: multi-sprite and not cross-fading its frames,
    // which always uses the single and the second sprite.
    Bool drawsSpriteVector() const { return isMultiSprite() && !m_doubleAnimRender; }
    void setMultiSprites(Bool value);
    Bool isInRenderSet() const;

    // Calls the operation with the argument on every child control, in child-set order.
    template <class tArgument, class tValue>
    void forEachChild(void (cControl::*operation)(tArgument), const tValue& argument)
    {
        for (cView* child : m_children)
            if (cControl* control = dynamic_cast<cControl*>(child))
                (control->*operation)(argument);
    }

    void addProcessCallback(const tProcessCallback& callback) { m_processCallbacks.push_back(callback); }
    void runProcessCallbacks();

    // The single sprite (for a multi-sprite control that does not cross-fade its frames
    // the first element of the vector, or an empty element when there is none), rebuilt
    // first when changed.
    const sSpriteElement& getSprite();
    // The sprite vector of a multi-sprite control, rebuilt first when changed.
    const tSpriteElementVector& getSprites();
    // The next frame's sprite, drawn after the single sprite with DoubleAnimRender.
    const sSpriteElement& getSecondSprite() const { return m_secondSprite; }

    // Advances the animation position by the flow.
    void rollAnimation(Float dt);
    // The position brought into 0..AnimLength by AnimLoop.
    Float normalizeAnimPosition(Float position) const;
    // The frame after the last one wraps to 0 when looping, else stays at the last.
    UInt getNextFrame(UInt frame) const;

    // Whether two controls' masks overlap; without masks, whether their rectangles do.
    static Bool collide(const cControl* control1, const cControl* control2, const MaskPtr mask1,
                        const MaskPtr mask2);

    // The screen layout the sprites were last built for (see cLogicUI).
    UInt m_screenGeneration;

protected:
    void offsetPosition(const Vector2& delta);
    void offsetDeep(const Float& delta);
    // The colour of every vertex: the control's colour, its alpha times the root's fade
    // alpha and the factor.
    Color vertexColor(Float alpha) const;

    Float m_angle;
    Vector2 m_position;
    Vector2 m_size;
    Vector2 m_tile;
    UInt m_renderType;
    Ogre::uint8 m_alphaRef;
    sSpriteElement m_sprite;
    tSpriteElementVector m_sprites;
    sSpriteElement m_secondSprite;
    Float m_animPosition;
    std::list<tProcessCallback> m_processCallbacks;
    Bool m_inverceX;
    Bool m_inverceY;
    Bool m_doubleAnimRender;
    Bool m_multiSprites;
    Bool m_lightingEnable;
    Int m_lightTable;
    Float m_power;
    Ogre::ColourValue m_color;
    Float m_animationBlend;
    Float m_animBlendTime;
    Bool m_isAniblend;
    Int m_animFlow;
    sScreenAlign m_screenAlign;
    Float m_deep;
};

// Corners of a rectangle.
inline Vector2 rectLeftTop(const cRect& rect) { return Vector2(rect.left, rect.top); }
inline Vector2 rectRightTop(const cRect& rect) { return Vector2(rect.right, rect.top); }
inline Vector2 rectRightBottom(const cRect& rect) { return Vector2(rect.right, rect.bottom); }
inline Vector2 rectLeftBottom(const cRect& rect) { return Vector2(rect.left, rect.bottom); }
}
