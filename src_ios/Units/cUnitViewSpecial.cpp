// The upgrade widget that special units carry over them.
#include "UI/Hud/cSpecialProgress.h"
#include "Units/cUnitView.h"
#include "Config/cGameConfig.h"
#include "Util/cZoomObj.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "ui/utils/uiScavenger.h"

using namespace ruk;

void cUnitView::createSpecialProgress(Bool is_for_build)
{
    RUK_TRY
    cZoomObjT<cSpecialProgress>* progress = new cZoomObjT<cSpecialProgress>(this);
    progress->setForBuild(is_for_build);
    progress->loadXML(cXmlManager::getSingletonPtr()->getXml(cSpecialProgress::LAYOUT_FILE)->getXml());
    // Placed after loadXML, so the unit's position plus m_progressOffset replaces whatever
    // position the layout gave.
    progress->setPosition(getPosition() + m_progressOffset);
    if (cGameConfig::getSingletonPtr()->m_use_zoom)
    {
        // With zoom in use, the model position is stored after setPosition, so it comes from the
        // widget's place over the unit, and zoom() follows once it is known.
        progress->m_keepPosition = true;
        progress->storeModelPos();
        progress->zoom();
    }
    m_specProgress = progress;
    RUK_CATCH("void cUnitView::createSpecialProgress( Bool is_for_build )")
}

void cUnitView::deleteSpecProgress()
{
    RUK_TRY
    if (!m_specProgress)
        return;
    m_specProgress->hide();
    m_specProgress->disable();
    cScavenger::discard(static_cast<cView*>(m_specProgress));
    // Cleared once the widget is handed over, so a second call returns early and later progress
    // values or resource changes pass it by.
    m_specProgress = nullptr;
    RUK_CATCH("void cUnitView::deleteSpecProgress()")
}

void cUnitView::setSpecialProgressValue(Float value)
{
    RUK_TRY
    if (m_specProgress)
        m_specProgress->setProgressValue(value, 0);
    RUK_CATCH("void cUnitView::setSpecialProgressValue( Float value )")
}
