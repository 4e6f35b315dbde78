/*
 * Draws an Ogre mesh as a control of the 2D UI and plays its skeletal animations, fading from one
 * to the next. Setting a mesh builds an entity, and the animation states all belong to that
 * entity, so they are let go before it is replaced or rebuilt. Each frame, process advances the
 * current and the fading state and has the entity skinned on the CPU. For drawing, makeSprite
 * refreshes the world transform and names the control as the renderable, whose render operations
 * come from the entity's sub-entities.
 */
#include "ui/views/core/uiControl3d.h"
#include "core/cEngine.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/platform.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include "utils/toString.h"
#include <OgreAnimationState.h>
#include <OgreEntity.h>
#include <OgreMesh.h>
#include <OgreSceneManager.h>
#include <OgreSkeletonInstance.h>
#include <OgreSkeletonManager.h>
#include <OgreSubEntity.h>

namespace ruk
{
namespace
{
// Throws instead of returning null, so createEntity can use the result unchecked.
Ogre::SceneManager* sceneManager()
{
    cEngine* engine = cEngine::getSingletonPtr();
    if (!engine || !engine->mSceneManager)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "A 3D control needs the engine's scene manager",
                    "Ogre::SceneManager* sceneManager()");
    return engine->mSceneManager;
}

Float degreesToRadians(Float degrees) { return Ogre::Degree(degrees).valueRadians(); }

// Makes clone names distinct, since Ogre refuses a second entity with the same name in a scene
// manager.
UInt g_cloneCounter = 0;
}

cControl3d::cControl3d(cView* parent)
    : cControl(parent), m_onPlay(nullptr), m_onAnimationEnd(nullptr), m_onStop(nullptr), m_entity(nullptr),
      m_posed(false), m_scale(1, 1, 1), m_yaw(0), m_pitch(0), m_roll(0), m_worldTransform(Ogre::Matrix4::IDENTITY),
      m_current(nullptr), m_previous(nullptr), m_blendTime(0.2f), m_blendElapsed(0), m_speed(1), m_blendDuration(0)
{
    m_sprite.renderable = this;
}

// Copies the look and the blend time, but not the playback: callbacks, current animation and speed
// start afresh. The entity is cloned because each control needs its own animation states.
cControl3d::cControl3d(const cControl3d& prototype)
    : cControl(prototype), m_onPlay(nullptr), m_onAnimationEnd(nullptr), m_onStop(nullptr), m_entity(nullptr),
      m_posed(false), m_scale(prototype.m_scale), m_yaw(prototype.m_yaw), m_pitch(prototype.m_pitch), m_roll(prototype.m_roll),
      m_worldTransform(prototype.m_worldTransform), m_current(nullptr), m_previous(nullptr),
      m_blendTime(prototype.m_blendTime), m_blendElapsed(0), m_speed(1), m_blendDuration(0)
{
    RUK_TRY
    m_sprite.renderable = this;
    if (prototype.m_entity)
    {
        m_entity = prototype.m_entity->clone("Control3d_" + std::to_string(++g_cloneCounter));
        m_entity->addSoftwareAnimationRequest(true);
    }
    RUK_CATCH("cControl3d::cControl3d(const cControl3d& prototype)")
}

cControl3d::~cControl3d() { destroyEntity(); }

Int cControl3d::getType() { return VIEW_TYPE_CONTROL_3D; }

void cControl3d::loadXML(iXml* xml)
{
    RUK_TRY
    cControl::loadXML(xml);
    // The attributes are in degrees and the fields in radians, so "90" is stored as about 1.5708.
    // The fields are written directly and the transform is rebuilt once at the end.
    Float yaw = 0, pitch = 0, roll = 0;
    fromString(yaw, xml->getAttribute("Yaw"));
    fromString(pitch, xml->getAttribute("Pitch"));
    fromString(roll, xml->getAttribute("Roll"));
    m_yaw = degreesToRadians(yaw);
    m_pitch = degreesToRadians(pitch);
    m_roll = degreesToRadians(roll);
    fromString(m_scale, xml->getAttribute("Scale"));
    updateTransform();
    RUK_CATCH("void cControl3d::loadXML(iXml* xml)")
}

void cControl3d::getDebugInfo(tDebugInfo& info)
{
    cControl::getDebugInfo(info);
    info["Type"] = toString(Int(VIEW_TYPE_CONTROL_3D));
    info["Scale"] = toString(m_scale);
    info["Yaw"] = toString(Float(Ogre::Radian(m_yaw).valueAngleUnits()));
    info["Pitch"] = toString(Float(Ogre::Radian(m_pitch).valueAngleUnits()));
    info["Roll"] = toString(Float(Ogre::Radian(m_roll).valueAngleUnits()));
}

void cControl3d::setMesh(const Ogre::MeshPtr& mesh)
{
    RUK_TRY
    const Bool differs = mesh != getMesh();
    // Stopping comes before the switch because createEntity destroys the old entity and its
    // states. Here m_onStop still gets the animation's name; destroyEntity alone would clear the
    // pointers without calling it. Setting the same mesh again leaves playback running.
    if (differs)
        stopAnimations();
    cControl::setMesh(mesh);
    if (differs)
        createEntity();
    RUK_CATCH("void cControl3d::setMesh(const Ogre::MeshPtr& mesh)")
}

void cControl3d::setAnimation(const Ogre::ResourcePtr& animation)
{
    RUK_TRY
    const Bool differs = animation != getAnimation();
    if (differs)
        stopAnimations();
    cControl::setAnimation(animation);
    if (differs && animation && getMesh())
    {
        // The skeleton is set on the mesh, and the entity reads it only when initialised. Forcing
        // that again replaces its animation states, which is why they were stopped above.
        getMesh()->setSkeletonName(animation->getName());
        if (m_entity)
            m_entity->_initialise(true);
    }
    RUK_CATCH("void cControl3d::setAnimation(const Ogre::ResourcePtr& animation)")
}

void cControl3d::createEntity()
{
    destroyEntity();
    const Ogre::MeshPtr mesh = getMesh();
    if (!mesh)
        return;
    // The skeleton has to be on the mesh before the entity is created, because the entity takes
    // its bones and animation states from the mesh at that moment.
    const Ogre::ResourcePtr skeleton = getAnimation();
    if (skeleton)
    {
        if (mesh->getSkeletonName().empty())
            mesh->setSkeletonName(skeleton->getName());
        else
        {
            Ogre::SkeletonPtr own = Ogre::static_pointer_cast<Ogre::Skeleton>(skeleton);
            mesh->_notifySkeleton(own);
        }
    }
    m_entity = sceneManager()->createEntity(mesh);
    // Skinned on the CPU: the render operations then carry the animated vertices.
    m_entity->addSoftwareAnimationRequest(true);
}

void cControl3d::destroyEntity()
{
    if (!m_entity)
        return;
    // The states die with the entity, so their pointers are cleared rather than disabled. If the
    // engine or its scene manager is already gone, the entity pointer is just forgotten.
    m_current = m_previous = nullptr;
    cEngine* engine = cEngine::getSingletonPtr();
    if (engine && engine->mSceneManager)
        engine->mSceneManager->destroyEntity(m_entity);
    m_entity = nullptr;
    m_posed = false;
}

void cControl3d::setPlayAnimation(Bool play)
{
    cControl::setPlayAnimation(play);
    if (m_current && m_onPlay)
        m_onPlay(this, m_current->getAnimationName());
}

void cControl3d::playAnimation(const String& name, Bool loop, Bool blend)
{
    // Selecting comes first because setPlayAnimation passes the name of m_current to m_onPlay; the
    // other way round it would report the old animation.
    RUK_TRY
    setSkeletalAnimation(name, loop, blend);
    setPlayAnimation(true);
    RUK_CATCH("void cControl3d::playAnimation(const String& name, Bool loop, Bool blend)")
}

// Makes the named animation current without starting playback. Asking for the one already current
// changes nothing, neither its time nor its loop setting. Otherwise the new one starts at time 0,
// either fading in over the old one or replacing it at once.
void cControl3d::setSkeletalAnimation(const String& name, Bool loop, Bool blend)
{
    RUK_TRY
    if (m_current && m_current->getAnimationName() == name)
        return;
    if (!m_entity)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "No mesh to play '" + name + "' on",
                    "void cControl3d::setSkeletalAnimation(const String& name, Bool loop, Bool blend)");
    Ogre::AnimationState* next = m_entity->getAnimationState(name);
    // An animation that has nothing left cannot fade out: the new one takes over at once.
    const Float left = m_current ? m_current->getLength() - m_current->getTimePosition() : 0;
    // The fade lasts no longer than the old animation has left: with a blend time of 0.2 and 0.1
    // seconds left, it takes 0.1. Requiring more than zero also keeps advanceAnimations from
    // dividing by a zero duration.
    if (blend && m_current && std::min(m_blendTime, left) > 0)
    {
        // Only two animations are mixed, so an older fade is cut short. Going from A to B and back
        // to A during the fade disables A here, and setEnabled(true) below turns it on again.
        dropPrevious();
        m_previous = m_current;
        m_previous->setWeight(1);
        // Without looping, the old animation plays out its end instead of jumping back to its
        // start during the fade.
        m_previous->setLoop(false);
        next->setWeight(0);
        m_blendElapsed = 0;
        m_blendDuration = std::min(m_blendTime, left);
    }
    else
    {
        if (m_current)
            m_current->setEnabled(false);
        next->setWeight(1);
    }
    next->setLoop(loop);
    next->setEnabled(true);
    next->setTimePosition(0);
    m_current = next;
    RUK_CATCH("void cControl3d::setSkeletalAnimation(const String& name, Bool loop, Bool blend)")
}

void cControl3d::stopAnimations()
{
    RUK_TRY
    if (m_current)
    {
        // The name is copied because m_current is already null when the callback runs.
        const String name = m_current->getAnimationName();
        dropCurrent();
        if (m_onStop)
            m_onStop(this, name);
    }
    dropPrevious();
    RUK_CATCH("void cControl3d::stopAnimations()")
}

// Disabling removes the state from the entity's pose; the state itself stays with the entity and
// can be played again.
void cControl3d::dropCurrent()
{
    if (m_current)
        m_current->setEnabled(false);
    m_current = nullptr;
}

void cControl3d::dropPrevious()
{
    if (m_previous)
        m_previous->setEnabled(false);
    m_previous = nullptr;
}

void cControl3d::process()
{
    RUK_TRY
    cControl::process();
    if (getPlayAnimation())
        advanceAnimations(iTime::getSingletonPtr()->getLastFrameTime() * m_speed);
    // Runs while paused too, when nothing else uses the skinned vertices.
    keepSkinnedCopies();
    RUK_CATCH("void cControl3d::process()")
}

// Moves the fade, then the current animation, then the outgoing one, and poses the entity last so
// that the pose reflects all three. Callbacks run in between and may change m_current, so it is
// checked again after them.
void cControl3d::advanceAnimations(Float step)
{
    if (m_current && m_previous)
    {
        m_blendElapsed += step;
        // With a duration of 0.2 and a first step of 0.05, w is 0.25: the new animation weighs
        // 0.25 and the old one 0.75. From w = 1 on, the old one is dropped.
        const Float w = m_blendElapsed / m_blendDuration;
        if (w < 1)
        {
            m_current->setWeight(w);
            m_previous->setWeight(1 - w);
        }
        else
        {
            m_current->setWeight(1);
            dropPrevious();
        }
    }
    if (Ogre::AnimationState* current = m_current)
    {
        const Float length = current->getLength();
        // The end time is worked out before addTime, which wraps it: at 0.95 of a 1-second loop, a
        // step of 0.1 gives 1.05 here but leaves the position at 0.05. A step spanning several
        // loops still calls back once.
        const Float t = current->getTimePosition() + step;
        current->addTime(step);
        // A step that lands exactly on the end wraps too.
        if (m_onAnimationEnd && current->getLoop() && length > 0 && t >= length)
            m_onAnimationEnd(this, current->getAnimationName());
        // The callback may have stopped or replaced the animation.
        if (m_current == current && current->hasEnded())
        {
            const String name = m_current->getAnimationName();
            dropCurrent();
            if (m_onAnimationEnd)
                m_onAnimationEnd(this, name);
        }
    }
    if (m_previous)
    {
        // The outgoing animation can end because its looping was switched off when the fade began.
        // It is also dropped when there is no current animation left to fade to. A remaining
        // current one then takes full weight, or it would stay stuck at its partial weight.
        if (m_previous->hasEnded() || !m_current)
        {
            dropPrevious();
            if (m_current)
                m_current->setWeight(1);
        }
        else
            m_previous->addTime(step);
    }
    if (m_entity)
    {
        m_entity->_updateAnimation();
        // From now on the entity has bone matrices and skinned vertices; getLocalBounds and
        // keepSkinnedCopies rely on this flag before using them.
        m_posed = true;
    }
}

// Ogre takes back temporary vertex copies that go unused for some frames. Marking them as used
// each frame keeps the last pose drawable while the animation is paused.
void cControl3d::keepSkinnedCopies()
{
    if (!m_entity || !m_posed)
        return;
    // Touching a copy that is not lent out does nothing, so the shared geometry's and
    // every sub-entity's copies can be touched alike.
    m_entity->_getSkelAnimTempBufferInfo()->buffersCheckedOut(true, true);
    for (Ogre::SubEntity* sub : m_entity->getSubEntities())
        sub->_getSkelAnimTempBufferInfo()->buffersCheckedOut(true, true);
}

void cControl3d::makeSprite(sSpriteElement& sprite, UInt, Float)
{
    sprite.renderable = this;
    sprite.renderFlags = getRenderType();
    sprite.texture = getTexture() ? getTexture()->getHandle() : 0;
    // Rebuilt here because position, depth and content scale come from the base control and may
    // have changed since the last call.
    updateTransform();
}

// Gives the box in model space, without m_worldTransform. Returns false and leaves the box
// untouched when there is no mesh; before the first pose it is the mesh's own box.
Bool cControl3d::getLocalBounds(Ogre::AxisAlignedBox& box)
{
    if (!m_entity || !m_entity->getMesh())
        return false;
    const Ogre::AxisAlignedBox& still = m_entity->getMesh()->getBounds();
    const Ogre::Affine3* bones = m_entity->hasSkeleton() && m_posed ? m_entity->_getBoneMatrices() : nullptr;
    if (!bones)
    {
        box = still;
        return true;
    }
    // A skinned vertex is a weighted mean of its place moved by each of its bones, so it
    // stays within the union of the still box moved by every bone.
    box.setNull();
    // If one bone leaves a box of 0 to 2 in place and another shifts it by 10, the merged box runs
    // from 0 to 12.
    for (unsigned short bone = 0; bone < m_entity->_getNumBoneMatrices(); ++bone)
    {
        Ogre::AxisAlignedBox moved = still;
        moved.transform(bones[bone]);
        box.merge(moved);
    }
    return true;
}

void cControl3d::updateTransform()
{
    const Float s = getContentScale();
    const Vector2 p = getScreenPosition();
    // The rightmost factor applies first: the model is rolled, then yawed, then pitched.
    const Ogre::Quaternion orientation = Ogre::Quaternion(Ogre::Radian(m_pitch), Ogre::Vector3::UNIT_X) *
                                         Ogre::Quaternion(Ogre::Radian(m_yaw), Ogre::Vector3::UNIT_Y) *
                                         Ogre::Quaternion(Ogre::Radian(m_roll), Ogre::Vector3::UNIT_Z);
    // The negative y scale turns the model's up to the screen's downward y.
    m_worldTransform.makeTransform(Vector3(p.x * s, p.y * s, -getDeep() * s),
                                   Vector3(m_scale.x * s, -m_scale.y * s, m_scale.z * s), orientation);
}

void cControl3d::setScale(const Vector3& scale)
{
    m_scale = scale;
    updateTransform();
}

// Takes radians, as do setPitch and setRoll, whereas the XML attributes are in degrees.
void cControl3d::setYaw(Float yaw)
{
    m_yaw = yaw;
    updateTransform();
}

void cControl3d::setPitch(Float pitch)
{
    m_pitch = pitch;
    updateTransform();
}

void cControl3d::setRoll(Float roll)
{
    m_roll = roll;
    updateTransform();
}

// The index must be below getRenderOperationCount, which is 0 without an entity.
void cControl3d::getRenderOperation(UInt index, Ogre::RenderOperation& operation)
{
    m_entity->getSubEntity(index)->getRenderOperation(operation);
}

UInt cControl3d::getRenderOperationCount() { return m_entity ? UInt(m_entity->getNumSubEntities()) : 0; }

tStringVectorPtr cControl3d::getAnimationNames() const
{
    // Without a skeleton the result is a null pointer, not an empty list, so callers must test it
    // first.
    if (!m_entity || !m_entity->hasSkeleton())
        return tStringVectorPtr();
    tStringVectorPtr names = std::make_shared<tStringVector>();
    Ogre::SkeletonInstance* skeleton = m_entity->getSkeleton();
    for (unsigned short i = 0; i < skeleton->getNumAnimations(); ++i)
        names->push_back(skeleton->getAnimation(i)->getName());
    return names;
}

Bool cControl3d::hasAnimation(const String& name) const { return m_entity && m_entity->hasAnimationState(name); }

Float cControl3d::getAnimationLength(const String& name) const
{
    // A length of -1 means that there is no such animation, or no entity at all.
    return hasAnimation(name) ? m_entity->getAnimationState(name)->getLength() : -1;
}

// This and the two time accessors below need a current animation. There is none before the first
// setSkeletalAnimation, after stopAnimations, or once an animation that plays once has ended.
const String& cControl3d::getAnimationName() const { return m_current->getAnimationName(); }

Float cControl3d::getAnimationTime() const { return m_current->getTimePosition(); }

void cControl3d::setAnimationTime(Float seconds) { m_current->setTimePosition(seconds); }

// Applies to the current animation at once; the next setSkeletalAnimation goes by its own loop
// argument.
void cControl3d::setAnimationLoop(Bool loop)
{
    setAnimLoop(loop);
    if (m_current)
        m_current->setLoop(loop);
}

void cControl3d::setSkeletalAnimationBlendTime(Float blendTime)
{
    if (blendTime <= 0)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "Use blendTime > 0.f",
                    "void cEntityActor::setSkeletalAnimationBlendTime(Float blendTime)");
    // Read only when a fade starts, so a running fade keeps its duration.
    m_blendTime = blendTime;
}

// Returns 0 when nothing is current; during a fade, this weight and the previous one's add up to
// 1.
Float cControl3d::getCurrentWeight() const { return m_current ? m_current->getWeight() : 0; }

Float cControl3d::getPreviousWeight() const { return m_previous ? m_previous->getWeight() : 0; }
}
