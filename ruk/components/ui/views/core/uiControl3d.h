#pragma once
#include "core/iApplicationDelegate.h"
#include "render/iRenderable.h"
#include "ui/views/core/cControl.h"
#include <OgreMatrix4.h>

namespace Ogre
{
class AnimationState;
class Entity;
}

namespace ruk
{
// A skinned mesh shown inside the 2D UI: placed, scaled and turned like a sprite and
// drawn by the sprite pass at its depth, with depth testing, through the render
// operations of its entity. The entity is skinned in software, so its render
// operations carry the animated vertices; skeletal animations play with cross-fades.
class cControl3d : public cControl, public iRenderable
{
public:
    // The control and the animation's name.
    typedef void (*fAnimationEvent)(cControl3d* control, const String& animation);

    explicit cControl3d(cView* parent);
    cControl3d(const cControl3d& prototype);
    ~cControl3d() override;

    Int getType() override;
    void process() override;
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    void makeSprite(sSpriteElement& sprite, UInt frame, Float alpha) override;
    void setMesh(const Ogre::MeshPtr& mesh) override;
    void setAnimation(const Ogre::ResourcePtr& animation) override;
    void setPlayAnimation(Bool play) override;

    void getRenderOperation(UInt index, Ogre::RenderOperation& operation) override;
    UInt getRenderOperationCount() override;
    Ogre::Matrix4 getWorldTransform() override { return m_worldTransform; }
    Bool getLocalBounds(Ogre::AxisAlignedBox& box) override;

    const Vector3& getScale() const { return m_scale; }
    void setScale(const Vector3& scale);
    // Radians.
    Float getYaw() const { return m_yaw; }
    void setYaw(Float yaw);
    Float getPitch() const { return m_pitch; }
    void setPitch(Float pitch);
    Float getRoll() const { return m_roll; }
    void setRoll(Float roll);

    void playAnimation(const String& name, Bool loop, Bool blend);
    // Makes the named animation the current one; with blend it fades in over the blend
    // time (at most what the current animation has left). The current animation's own
    // name changes nothing. A name the entity lacks throws.
    void setSkeletalAnimation(const String& name, Bool loop, Bool blend);
    void stopAnimations();
    // Null without an entity or a skeleton.
    tStringVectorPtr getAnimationNames() const;
    Bool hasAnimation(const String& name) const;
    // -1 without an entity or such an animation.
    Float getAnimationLength(const String& name) const;
    Bool isAnimationPlaying() const { return m_current != nullptr; }
    // These three need a current animation.
    const String& getAnimationName() const;
    Float getAnimationTime() const;
    void setAnimationTime(Float seconds);
    void setAnimationLoop(Bool loop);
    void setAnimationSpeed(Float speed) { m_speed = speed; }
    // Refuses a time that is not positive.
    void setSkeletalAnimationBlendTime(Float blendTime);
    Float getSkeletalAnimationBlendTime() const { return m_blendTime; }

    void setOnPlay(fAnimationEvent callback) { m_onPlay = callback; }
    void setOnAnimationEnd(fAnimationEvent callback) { m_onAnimationEnd = callback; }
    void setOnStop(fAnimationEvent callback) { m_onStop = callback; }

    Ogre::Entity* getEntity() const { return m_entity; }
    // The weights of the current and the fading animation (0 without one).
    Float getCurrentWeight() const;
    Float getPreviousWeight() const;
    Bool isBlending() const { return m_previous != nullptr; }

private:
    void createEntity();
    void destroyEntity();
    void updateTransform();
    // Advances the playing animations by the step (seconds) and skins the entity.
    void advanceAnimations(Float step);
    // OGRE lends the vertex buffers the entity is skinned into for a few frames at a
    // time, takes them back unless they are touched, and lends them again at the next
    // skinning: each round costs heap allocations, and a copy taken back may be lent to
    // another entity of the same mesh while this one still draws from it. Touched every
    // frame, the copies stay this entity's.
    void keepSkinnedCopies();
    // The current (fading) animation is disabled and forgotten.
    void dropCurrent();
    void dropPrevious();

    fAnimationEvent m_onPlay;
    fAnimationEvent m_onAnimationEnd;
    fAnimationEvent m_onStop;
    Ogre::Entity* m_entity;
    // The entity's bone matrices hold its pose: they are filled by its first animation update.
    Bool m_posed;
    Vector3 m_scale;
    Float m_yaw;
    Float m_pitch;
    Float m_roll;
    Ogre::Matrix4 m_worldTransform;
    Ogre::AnimationState* m_current;
    Ogre::AnimationState* m_previous;
    Float m_blendTime;
    Float m_blendElapsed;
    Float m_speed;
    Float m_blendDuration;
};
}
