// The power and eco feature bars over a unit, and its dim look.
#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cUnitProgress.h"
#include "Units/cUnit.h"
#include "Units/cUnitView.h"
#include "Units/cViewState.h"
#include "Units/unitOverlays.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include <vector>

using namespace ruk;

namespace
{
typedef cZoomObjT<cUnitProgress>* (cGameUI::*tBarFactory)(const Vector2&);

// What tells the two bars apart.
struct sFeatureBar
{
    Bool has_flag;
    const std::vector<sFeature>& features;
    tBarFactory create;
    const Vector2& offset;
    Int level;
};

// Creates, updates or removes the bar of one kind of feature; the value is the number of
// features bought. A first feature the player cannot have yet makes no bar.
void updateBar(cUnitView& view, const sFeatureBar& kind, cZoomObjT<cUnitProgress>*& bar, Bool tinted)
{
    if (!kind.has_flag || kind.features.empty())
    {
        discardOverlay(bar);
        return;
    }
    if (!kind.features.front().isAvailable())
        return;
    if (!bar)
    {
        cGameUI* factory = cGameUI::getSingletonPtr();
        // No level on the screen: nothing to put a bar under.
        if (!factory || !factory->getLevelUI())
            return;
        bar = (factory->*kind.create)(view.getPosition() + kind.offset);
        if (cGameConfig::loaded().m_use_zoom)
        {
            bar->m_keepPosition = true;
            bar->storeModelPos();
            bar->zoom();
            bar->useZoom();
        }
    }
    bar->setCurrent(static_cast<Float>(kind.level + 1));
    if (!tinted)
        bar->setColor(view.isDimmed() ? cGameConfig::loaded().dimmish_color : Color::White);
}

// Shows or hides a bar that may not exist, with its alpha.
void showBar(cZoomObjT<cUnitProgress>* bar, Bool visible, Float alpha)
{
    if (!bar)
        return;
    if (visible)
        bar->show();
    else
        bar->hide();
    bar->setAlpha(alpha);
}
}

void cUnitView::updatePowerProgress(cUnitPtr unit)
{
    RUK_TRY
    if (!unit)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "No unit", "cUnitView::updatePowerProgress");
    const cUnitTypePtr type = unit->unitType();
    updateBar(*this,
              sFeatureBar{type->m_power, type->m_power_features, &cGameUI::createPowerProgress, m_powerOffset,
                          unit->m_power_up_level},
              m_powerProgress, m_sideEffectTint);
    RUK_CATCH("void cUnitView::updatePowerProgress( cUnitPtr unit )")
}

void cUnitView::updateEcoProgress(cUnitPtr unit)
{
    RUK_TRY
    if (!unit)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, "No unit", "cUnitView::updateEcoProgress");
    const cUnitTypePtr type = unit->unitType();
    updateBar(*this,
              sFeatureBar{type->m_ecology, type->m_eco_features, &cGameUI::createEcoProgress, m_ecoOffset,
                          unit->m_eco_up_level},
              m_ecoProgress, m_sideEffectTint);
    RUK_CATCH("void cUnitView::updateEcoProgress( cUnitPtr unit )")
}

void cUnitView::deletePowerProgress() { discardOverlay(m_powerProgress); }

void cUnitView::deleteEcoProgress() { discardOverlay(m_ecoProgress); }

void cUnitView::processFeaturesAlpha(Float dt)
{
    RUK_TRY
    // Only under the pointer or on the selected unit; they fade in each time, not out.
    if (m_selected)
        m_featuresAlpha = fadeInStep(m_featuresAlpha, m_featuresAlphaSpeed, dt);
    else
        m_featuresAlpha = 0;
    showBar(m_powerProgress, m_selected, m_featuresAlpha);
    showBar(m_ecoProgress, m_selected, m_featuresAlpha);
    RUK_CATCH("void cUnitView::processFeaturesAlpha( const Float& dt )")
}

void cUnitView::updateDimmish()
{
    RUK_TRY
    if (m_current_state && !m_sideEffectTint)
        m_current_state->setDimmish(m_dimmed);
    if (cUnitPtr unit = getUnit())
    {
        updateEcoProgress(unit);
        updatePowerProgress(unit);
    }
    RUK_CATCH("void cUnitView::updateDimmish()")
}

void cUnitView::setControlColor(const Color& v)
{
    if (m_current_state)
        m_current_state->setControlColor(v);
}
