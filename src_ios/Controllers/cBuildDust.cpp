/*
 * Times and shows the dust pictures over a unit's cells during the last part of an action. The
 * owner calls plan() with the action's length, polls isDue(), calls start() once, reads effect()
 * for the unit's look and ends with stop(). The list of views is what setDeep() and stop() work
 * on, and it stays empty when no pictures can be shown.
 */
#include "Controllers/cBuildDust.h"
#include "UI/Hud/cGameUI.h"
#include "Units/cUnit.h"
#include "Config/cGameConfig.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include <OgreMath.h>

using namespace ruk;

cBuildDust::cBuildDust() : m_start_time(0), m_duration(0), m_started(false) {}

void cBuildDust::plan(Float time)
{
    m_started = false;
    // With a share of 0.3 and an action of 10 seconds the dust begins at 3 and lasts 7; at 6.5
    // seconds effect() gives 0.5.
    m_start_time = cGameConfig::getSingletonPtr()->start_smoke_time_k * time;
    m_duration = time - m_start_time;
}

Float cBuildDust::effect(Float elapsed) const
{
    // The action ends before the dust's time is spent, so the duration is above 0 here.
    return m_started && m_duration > 0 ? (elapsed - m_start_time) / m_duration : 0;
}

void cBuildDust::start(const cUnit& unit, Float deep)
{
    // Set before the early return, so isDue() turns false and effect() advances even when no
    // picture is made.
    m_started = true;
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    cGameUI* hud = cGameUI::getSingletonPtr();
    if (!config->UsePyro || !hud || !hud->getLevelUI())
        return;
    const Bool zooming = config->m_use_zoom;
    for (const cUnitPtr& cell : unit.getInsideUnits())
    {
        cZoomObjT<cPicture>* dust = hud->createDustEffect();
        // A unit is always made as a field view.
        const Vector2& at =
            zooming ? static_cast<const cZoomObjT<cUnit>*>(cell.get())->getModelPos() : cell->getPosition();
        dust->setPosition(at);
        dust->setDeep(deep);
        // Keeps the cells' animations from running in step.
        dust->setAnimPosition(Ogre::Math::RangeRandom(0, dust->getAnimLength()));
        dust->show();
        m_views.push_back(dust);
    }
    if (zooming)
    {
        cZoomObj::storeAllModelPos();
        cZoomObj::zoomAll();
    }
}

void cBuildDust::setDeep(Float deep)
{
    for (cZoomObjT<cPicture>* dust : m_views)
        dust->setDeep(deep);
}

void cBuildDust::stop()
{
    for (cZoomObjT<cPicture>* dust : m_views)
    {
        dust->setParent(nullptr);
        dust->hide();
        cScavenger::discard(dust);
    }
    // Drops the pointers handed over for deletion, so a second stop() finds nothing to discard.
    m_views.clear();
}
