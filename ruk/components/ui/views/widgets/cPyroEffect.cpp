/*
 * Runs a particle emitter as a control with a clock of its own. start sets the clock, process
 * feeds it the frame time, processPyroEffect turns gathered time into small emitter steps, and
 * finish ends, repeats or discards the effect when the time is up. The emitter may be missing, in
 * which case the clock and the callback work as usual and nothing is drawn. Time waits in
 * m_accumulated until m_time_delta is reached.
 */
#include "ui/views/widgets/cPyroEffect.h"
#include "core/callStack.h"
#include "core/cXmlResource.h"
#include "core/cXml.h"
#include "core/iXml.h"
#include "core/platform.h"
#include "render/cPyroResourceManager.h"
#include "resources/iResourceManager.h"
#include "ui/cComponentUI.h"
#include "ui/utils/layoutError.h"
#include "ui/utils/uiScavenger.h"
#include <cmath>
#include "utils/fromString.h"
#include "utils/iTime.h"
#include "utils/toString.h"

namespace ruk
{
const Float cPyroEffect::MAX_STEP = 0.05f;

namespace
{
// The time gathered before the emitter advances, unless the layout gives another: at 0.01 a frame
// it advances every second frame.
const Float DEFAULT_TIME_DELTA = 0.017f;
// An effect starts at most a minute into its run (or holds back as long): the run up to
// the offset is simulated in steps at the start.
const Float MAX_TIME_OFFSET = 60;

template <class T>
void readAttribute(iXml* xml, const char* name, T& value)
{
    fromString(value, xml->getAttribute(name));
}
}

cPyroEffect::cPyroEffect(cView* parent, const String& xml_file)
    : cControl(parent), m_emitter(nullptr), m_finish_func(nullptr), m_finish_data(nullptr), m_started(false),
      m_time_left(0), m_live_time(0), m_time_delta(DEFAULT_TIME_DELTA), m_accumulated(0), m_time_offset(0),
      m_time(0), m_offset(0, 0, 0), m_pyro_scale(1), m_auto_kill(false), m_use_offset(false),
      m_ignore_scale_factor(true), m_size(1, 1)
{
    RUK_TRY
    if (!xml_file.empty())
        loadXML(iResourceManager::getSingletonPtr()->getXml(xml_file)->getXml());
    RUK_CATCH("cPyroEffect::cPyroEffect(cView* parent, const String& xml_file)")
}

// The copy gets an emitter of its own and stands still: the clock, the callback and the auto-kill
// flag of the source are not taken over. Unless effects are switched off, the source must have a
// file name, as loadEmitter throws without one.
cPyroEffect::cPyroEffect(const cPyroEffect& proto)
    : cControl(proto), m_pyro_file(proto.m_pyro_file), m_emitter(nullptr), m_finish_func(nullptr),
      m_finish_data(nullptr), m_started(false), m_time_left(0), m_live_time(proto.m_live_time),
      m_time_delta(proto.m_time_delta), m_accumulated(0), m_time_offset(proto.m_time_offset), m_time(0),
      m_offset(proto.m_offset), m_pyro_scale(1), m_auto_kill(false), m_use_offset(proto.m_use_offset),
      m_ignore_scale_factor(proto.m_ignore_scale_factor), m_size(1, 1)
{
    RUK_TRY
    loadEmitter();
    if (proto.isVisible())
        show();
    RUK_CATCH("cPyroEffect::cPyroEffect( const cPyroEffect& proto )")
}

cPyroEffect::~cPyroEffect()
{
    // The emitter was created by the resource, so it goes first, while the resource is still held.
    delete m_emitter;
    m_emitter = nullptr;
    m_resource.reset();
}

Int cPyroEffect::getKind() { return 5; }

Int cPyroEffect::getType() { return VIEW_TYPE_PYRO_EFFECT; }

void cPyroEffect::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cControl::loadXML(xml_doc);
    m_pyro_file = xml_doc->getAttribute("PyroFile");
    loadEmitter();
    // Read with or without an emitter: the live time ends an undrawn effect too.
    readAttribute(xml_doc, "LiveTime", m_live_time);
    readAttribute(xml_doc, "TimeDelta", m_time_delta);
    readLayoutNumber(xml_doc, "TimeOffset", m_time_offset, -MAX_TIME_OFFSET, MAX_TIME_OFFSET);
    readAttribute(xml_doc, "PyroScale", m_pyro_scale);
    m_size *= m_pyro_scale;
    readAttribute(xml_doc, "IgnoreScaleFactor", m_ignore_scale_factor);
    readAttribute(xml_doc, "UseOffset", m_use_offset);
    RUK_CATCH("void cPyroEffect::loadXML( iXml* xml_doc )")
}

void cPyroEffect::loadEmitter()
{
    cComponentUI* ui = cComponentUI::getSingletonPtr();
    // Returns before the name is checked, so with effects off even one without a file loads.
    // m_emitter may thus stay null, and code that calls it tests it first.
    if (ui && ui->isNoPyro())
        return;
    if (m_pyro_file.empty())
        OGRE_EXCEPT(Ogre::Exception::ERR_FILE_NOT_FOUND, "A particle effect names no \"PyroFile\"",
                    "void cPyroEffect::loadEmitter()");
    cPyroResourceManager* effects = cPyroResourceManager::getSingletonPtr();
    if (!effects)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The particle kit is not initialised",
                    "void cPyroEffect::loadEmitter()");
    m_resource = effects->load(m_pyro_file, RESOURCE_GROUP_GAME_DATA);
    if (m_resource)
        m_emitter = m_resource->createEmitter();
}

void cPyroEffect::getDebugInfo(tDebugInfo& info)
{
    cControl::getDebugInfo(info);
    info["Type"] = toString(VIEW_TYPE_PYRO_EFFECT);
    info["Pyro_size"] = toString(m_size);
    info["Live_time"] = toString(m_live_time);
    info["File_name"] = m_pyro_file;
    info["Is_started"] = m_started ? "true" : "false";
    info["Scale"] = toString(m_pyro_scale);
    info["Kill_at_end"] = m_auto_kill ? "true" : "false";
}

void cPyroEffect::start(Bool autoKill, Float time, fOnFinish finishFunc, void* finishData)
{
    RUK_TRY
    m_auto_kill = autoKill;
    // The clock runs without an emitter too, so that an effect switched off by
    // "no_pyro" still ends, calls back and goes away like a drawn one.
    m_started = true;
    // A given time wins over the layout's live time; 0 means that the run has no end.
    m_time_left = time > 0 ? time : (m_live_time > 0 ? m_live_time : 0);
    m_time = 0;
    m_accumulated = 0;
    markChanged();
    if (m_time_offset != 0)
    {
        // A positive offset runs the particles ahead and uses up life: 5 seconds with an offset of
        // 2 leave 3. A negative one leaves a debt in m_accumulated: at -2 the emitter waits until
        // later frames have made up the two seconds and m_time_delta, and the 5 seconds become 7.
        processPyroEffect(m_time_offset, false);
        if (m_time_left > 0)
            m_time_left -= m_time_offset;
    }
    // A callback of an earlier start must not run with its stale data.
    const Bool ends = autoKill && m_time_left > 0;
    // Kept only for a run that kills itself and has an end; other runs call nobody.
    m_finish_func = ends ? finishFunc : nullptr;
    m_finish_data = ends ? finishData : nullptr;
    RUK_CATCH("void cPyroEffect::start(Bool autoKill, Float time, fOnFinish finishFunc, void* finishData)")
}

void cPyroEffect::processPyroEffect(Float dt, Bool force)
{
    m_accumulated += dt;
    if (!force && m_accumulated < m_time_delta)
        return;
    if (m_emitter)
    {
        const Float scale = getContentScale();
        const Vector2 point = getScreenPosition() * scale;
        // Counted, not subtracted (a large time minus a small step may stay the same), and
        // no longer than the longest offset: a stalled frame is not worth minutes of steps.
        const Float span = std::min(m_accumulated, MAX_TIME_OFFSET);
        // The test keeps a negative span from being cast to unsigned. A span of 0.12 gives 3
        // steps: 0.05, 0.05 and the remaining 0.02.
        const UInt steps = span > 0 ? UInt(std::ceil(span / MAX_STEP)) : 0;
        for (UInt i = 0; i < steps; ++i)
        {
            const Float step = i + 1 < steps ? MAX_STEP : span - MAX_STEP * Float(i);
            // The particles of this step come from the control's place.
            m_emitter->Move(point.x, point.y);
            m_emitter->Update(step);
        }
    }
    m_time += m_accumulated;
    m_accumulated = 0;
}

void cPyroEffect::process()
{
    RUK_TRY
    cControl::process();
    if (!m_started)
        return;
    const Float dt = iTime::getSingletonPtr()->getLastFrameTime();
    processPyroEffect(dt, false);
    if (m_time_left > 0)
    {
        m_time_left -= dt;
        if (m_time_left <= 0)
        {
            finish();
            // finish() has just handed the effect to the scavenger, so its emitter needs no new
            // place.
            if (m_auto_kill)
                return;
        }
    }
    updateEmitterTransform();
    RUK_CATCH("void cPyroEffect::process()")
}

void cPyroEffect::finish()
{
    m_time_left = 0;
    // Time still too short for an update is simulated now, so the particles reach the end of the
    // run before the callback hears of it.
    if (m_accumulated > 0)
        processPyroEffect(m_accumulated, true);
    // Called before the discard below, while the effect is still whole.
    if (m_finish_func)
        m_finish_func(m_finish_data);
    if (m_auto_kill)
    {
        m_started = false;
        cScavenger::discard(this);
    }
    else if (getAnimLoop())
    {
        resetEmitter();
        // A repeat lasts the layout's live time, not the time once passed to start; with a live
        // time of 0 it goes on without end.
        m_time_left = m_live_time;
        m_accumulated = 0;
    }
    else
        m_started = false;
}

void cPyroEffect::updateEmitterTransform()
{
    if (!m_emitter)
        return;
    const Float contentScale = getContentScale();
    const Float scale = m_pyro_scale * (m_ignore_scale_factor ? 1 : contentScale);
    const Vector2 p = getScreenPosition();
    // The emitter's space is scaled about the control's place.
    const Vector2 q = p - p * scale;
    // At x = 100 and scale 2, q is -100, and 100 * 2 - 100 = 100: the control's place stays put
    // while the particles around it spread.
    m_emitter->Scale(scale);
    m_emitter->Place((m_offset.x + q.x) * contentScale, (m_offset.y + q.y) * contentScale);
}

void cPyroEffect::resetEmitter()
{
    if (m_emitter)
        m_emitter->Restart();
}

void cPyroEffect::setOffset(const Vector2& offset)
{
    m_offset.x = offset.x;
    m_offset.y = offset.y;
    markChanged();
}

void cPyroEffect::setPyroScale(Float scale)
{
    m_pyro_scale = scale;
    m_size = Vector2(scale, scale);
    markChanged();
}

void cPyroEffect::setScale(const Float& scale) { setPyroScale(scale); }

// With m_use_offset the control stays where it is and only the emitter is shifted: at (100, 0) a
// call with (130, 0) sets the offset to (30, 0). Repeated calls do not add up, as each is measured
// from the same unmoved control.
void cPyroEffect::setPosition(const Vector2& position)
{
    RUK_TRY
    if (m_use_offset)
        setOffset(position - getPosition());
    else
        cControl::setPosition(position);
    markChanged();
    RUK_CATCH("void cPyroEffect::setPosition(const Vector2& position)")
}

void cPyroEffect::makeSprite(sSpriteElement& sprite, UInt, Float)
{
    // No vertices are made here: the sprite points back at this control, whose render() draws the
    // particles.
    sprite.selfRenderable = this;
    sprite.renderFlags = getRenderType();
}

void cPyroEffect::render()
{
    if (m_emitter)
        m_emitter->Render();
}

bool cPyroEffect::getBounds(Ogre::FloatRect& bounds) const
{
    // Without particles it draws nothing: a rectangle without area.
    bounds = Ogre::FloatRect(0, 0, 0, 0);
    if (m_emitter)
        m_emitter->GetBounds(bounds.left, bounds.top, bounds.right, bounds.bottom);
    return true;
}
}
