#pragma once
#include "render/cPyroResource.h"
#include "render/iSelfRenderable.h"
#include "ui/views/core/cControl.h"

namespace ruk
{
// Called when an effect's live time ends.
typedef void (*fOnFinish)(void* data);

// Plays one particle effect inside the view tree: a control that draws itself at its
// place in the depth order. Its emitter is made from an effect file loaded through the
// "Pyro" resources (one load per file, shared by every view of it) and is stepped with
// the frame time in bounded sub-steps. With the UI's "no_pyro" switch on it loads
// nothing and draws nothing, but its clock still runs.
class cPyroEffect : public cControl, public iSelfRenderable
{
public:
    // Longest step the emitter is advanced by at once, in seconds.
    static const Float MAX_STEP;

    cPyroEffect(cView* parent, const String& xml_file);
    cPyroEffect(const cPyroEffect& proto);
    ~cPyroEffect() override;

    Int getKind() override;
    Int getType() override;
    void process() override;
    void loadXML(iXml* xml_doc) override;
    void getDebugInfo(tDebugInfo& info) override;
    // The effect's own size, not the control's.
    const Vector2& getSize() const override { return m_size; }
    void setPosition(const Vector2& position) override;
    using cControl::setPosition;
    void makeSprite(sSpriteElement& sprite, UInt frame, Float alpha) override;

    virtual void setScale(const Float& scale);
    virtual Bool& getUseOffset() { return m_use_offset; }
    virtual void setUseOffset(const Bool& use) { m_use_offset = use; }

    void render() override;
    bool getBounds(Ogre::FloatRect& bounds) const override;

    // Runs the effect from its start for time seconds (or its "LiveTime" when time is
    // not positive; without either it runs until it is stopped or discarded). With
    // autoKill the view is discarded when the time is over. The finish function is
    // called when the time is over; each start replaces it, and a start that cannot
    // end the effect by itself clears it.
    void start(Bool autoKill, Float time, fOnFinish finishFunc, void* finishData);
    // Gathers dt and, once at least "TimeDelta" has gathered (or when forced), steps
    // the emitter by all of it in steps of at most MAX_STEP.
    void processPyroEffect(Float dt, Bool force);
    void resetEmitter();
    void setOffset(const Vector2& offset);
    void setPyroScale(Float scale);

    Bool isStarted() const { return m_started; }
    Float getTimeLeft() const { return m_time_left; }
    const String& getPyroFile() const { return m_pyro_file; }
    const Vector3& getOffset() const { return m_offset; }
    Float getPyroScale() const { return m_pyro_scale; }
    Bool hasEmitter() const { return m_emitter != nullptr; }

protected:
    void loadEmitter();
    void updateEmitterTransform();
    // The live time is over: finish, then discard, loop or stop.
    void finish();

    String m_pyro_file;
    cPyroResourcePtr m_resource;
    PyroParticles::IPyroParticleEmitter* m_emitter;
    fOnFinish m_finish_func;
    void* m_finish_data;
    Bool m_started;
    Float m_time_left;
    Float m_live_time;
    Float m_time_delta;
    Float m_accumulated;
    Float m_time_offset;
    Float m_time;
    Vector3 m_offset;
    Float m_pyro_scale;
    Bool m_auto_kill;
    Bool m_use_offset;
    Bool m_ignore_scale_factor;
    Vector2 m_size;
};
}
