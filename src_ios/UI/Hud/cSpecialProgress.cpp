#include "UI/Hud/cSpecialProgress.h"
#include "Interface/iGame.h"
#include "Interface/iTutorialManager.h"
#include "Tips/iTooltips.h"
#include "Tutorial/TutorialTips.h"
#include "UI/Hud/cToolPanel.h"
#include "Units/cUnit.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "UI/Buttons/cUIButton.h"
#include "Util/cZoomObj.h"
#include "core/callStack.h"
#include "core/iStringManager.h"
#include "core/iXml.h"
#include "Util/Util.h"
#include "ui/views/core/cPicture.h"
#include "ui/utils/loadChild.h"
#include <OgreException.h>
#include <cmath>

using namespace ruk;

const char* const cSpecialProgress::LAYOUT_FILE = "UI/SpecialProgress.xml";

namespace
{
// The keys in the string table of what the button starts.
const char* const STRING_SPECIAL_UPGRADE = "special_upgrade";
const char* const STRING_SPECIAL_PULL_DOWN = "special_pull_down";
const char* const STRING_SPECIAL_CLEAR_SITE = "special_clear_site";

// A zoomable picture under the widget that the zoom scales but never moves.
cPicture* fieldPicture(cView* parent)
{
    cZoomObjT<cPicture>* picture = new cZoomObjT<cPicture>(parent);
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    if (config && config->m_use_zoom)
        picture->m_keepPosition = true;
    return picture;
}

// The number of upgrade levels of the view's unit type; 0 without a unit.
Int levelsOf(const cUnitView* unit_view)
{
    const cUnitPtr unit = unit_view ? unit_view->getUnit() : cUnitPtr();
    return unit ? static_cast<Int>(unit->unitType()->m_upgrades.size()) : 0;
}

cSpecialProgress* widgetOf(cView* btn)
{
    cSpecialProgress* widget = btn ? dynamic_cast<cSpecialProgress*>(btn->m_parent) : nullptr;
    if (!widget)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The button belongs to no special progress",
                    "cSpecialProgress::widgetOf");
    return widget;
}
} // namespace

cSpecialProgress::cSpecialProgress(cUnitView* unit_view)
    : cControl(unit_view), m_action_btn(nullptr), m_unit_view(unit_view), m_icon(nullptr), m_lines(nullptr),
      m_part_size(1.0f / 3), m_for_build(true), m_parts_count(3), m_start_level(0)
{
    RUK_TRY
    if (const cUnitPtr unit = unit_view ? unit_view->getUnit() : cUnitPtr())
        m_start_level = unit->upgradeLevel();
    // Each upgrade after the first level covers an equal part: a third with four levels.
    const Int levels = levelsOf(unit_view);
    if (levels >= 2)
    {
        m_parts_count = levels - 1;
        m_part_size = 1.0f / static_cast<Float>(m_parts_count);
    }
    m_icon = fieldPicture(this);
    m_lines = fieldPicture(this);
    m_action_btn = new cUIButton(this);
    RUK_CATCH("cSpecialProgress::cSpecialProgress( cUnitView* unit_view )")
}

cSpecialProgress::~cSpecialProgress() {}

void cSpecialProgress::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cControl::loadXML(xml_doc);
    loadChild(xml_doc, "Btn", m_action_btn);
    loadChild(xml_doc, "Icon", m_icon);
    loadChild(xml_doc, "Lines", m_lines);
    if (!m_for_build)
        for (const auto& look : {std::make_pair(static_cast<cControl*>(m_action_btn), "pull_down_btn"),
                                 std::make_pair(static_cast<cControl*>(m_icon), "pull_down_icon")})
        {
            const String picture = xml_doc->getAttribute(look.second);
            if (!picture.empty())
                look.first->setTextureByName(picture);
        }
    m_action_btn->setOnHover(onHover_s);
    m_action_btn->setOnUnhover(onUnHover_s);
    m_action_btn->setOnUnclick(onAction_s);
    m_action_btn->show();
    m_icon->show();
    m_lines->show();
    RUK_CATCH("void cSpecialProgress::loadXML( iXml* xml_doc )")
}

void cSpecialProgress::setProgressValue(const Float& start, const Float& value)
{
    RUK_TRY
    setAnimPosition(m_part_size * value + start);
    RUK_CATCH("void cSpecialProgress::setProgressValue( const Float& start, const Float& value )")
}

void cSpecialProgress::restart(const Float& part)
{
    RUK_TRY
    // The finished part by its number: sums of float parts need not reach a threshold.
    const Int finished = static_cast<Int>(std::lround(part / m_part_size));
    if (finished >= m_parts_count - 1)
    {
        m_unit_view->deleteSpecProgress();
        return;
    }
    m_action_btn->show();
    m_icon->hide();
    setAnimPosition(part + m_part_size);
    RUK_CATCH("void cSpecialProgress::restart( const Float& part )")
}

void cSpecialProgress::reset()
{
    RUK_TRY
    m_action_btn->show();
    m_icon->hide();
    markChanged();
    RUK_CATCH("void cSpecialProgress::reset()")
}

void cSpecialProgress::hideBtn()
{
    RUK_TRY
    m_action_btn->hide();
    m_icon->show();
    RUK_CATCH("void cSpecialProgress::hideBtn()")
}

Int cSpecialProgress::priceIndex() const
{
    const cUnitPtr unit = m_unit_view->getUnit();
    const Int level = unit->upgradeLevel();
    const Int index = m_for_build ? level + 1 : level;
    const Int levels = static_cast<Int>(unit->unitType()->m_upgrades.size());
    // Building stops at the last level; pulling down at the first.
    if (index <= 0 || index >= levels)
        return -1;
    return index;
}

void cSpecialProgress::updateActionButton()
{
    RUK_TRY
    if (!m_unit_view)
        return;
    const cUnitPtr unit = m_unit_view->getUnit();
    if (!unit)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "Check failed: unit", "cSpecialProgress::updateActionButton");
    if (unit->isLocked())
        return;
    const Int index = priceIndex();
    if (index < 0)
        return;
    const cGameResources& price = unit->unitType()->m_upgrades[index]->m_res_up;
    m_action_btn->active(m_unit_view->m_game_base->m_resources.contains(price));
    RUK_CATCH("void cSpecialProgress::updateActionButton()")
}

void cSpecialProgress::onClick()
{
    RUK_TRY
    // The click that puts a carried house down, or presses its tick, is not for a button
    // the house stands over.
    if (iGame::isRunning() && iGame::instance()->isDragging())
        return;
    const cUnitPtr unit = m_unit_view->getUnit();
    // A unit with no stage left to run has nothing to start.
    if (!unit || priceIndex() < 0)
        return;
    hideBtn();
    GameController& controller = m_unit_view->m_game_base->m_controller;
    if (m_for_build)
        controller.upgradeUnit(unit);
    else
        controller.specialDestroy(unit);
    iTutorialManager* tutorial = iTutorialManager::instance();
    if (tutorial->currentTipId() == TIP_SPECIAL_BUTTON)
        tutorial->stopCurrentTip();
    if (iTooltips* tips = iTooltips::get())
        tips->toolBtnUnhovered();
    RUK_CATCH("void cSpecialProgress::onClick()")
}

UTFString cSpecialProgress::actionTitle() const
{
    RUK_TRY
    const cUnitPtr unit = m_unit_view->getUnit();
    const Int index = unit ? priceIndex() : -1;
    if (index < 0)
        return UTFString();
    // Building runs the upgrades up to the last level; pulling down runs them back, the
    // stage from level 1 taking the building away with the ground under it.
    const Int level = unit->upgradeLevel();
    const Int stages = m_for_build ? levelsOf(m_unit_view) - 1 - m_start_level : m_start_level;
    const Int stage = m_for_build ? level - m_start_level + 1 : m_start_level - level + 1;
    const char* action = m_for_build ? STRING_SPECIAL_UPGRADE
                         : index == 1 ? STRING_SPECIAL_CLEAR_SITE
                                      : STRING_SPECIAL_PULL_DOWN;
    iStringManager* strings = iStringManager::getSingletonPtr();
    UTFString title = strings ? strings->getString(action) : UTFString(action);
    if (stages > 1)
        title = title + " " + toUTFString(stage) + "/" + toUTFString(stages);
    return title;
    RUK_CATCH("ruk::UTFString cSpecialProgress::actionTitle() const")
}

Int cSpecialProgress::powerEffect() const
{
    RUK_TRY
    const cUnitPtr unit = m_unit_view->getUnit();
    // A building's power stays that of its first level whatever its floors: only the
    // stage that takes it away changes the balance, giving back what it drew.
    if (!unit || m_for_build || priceIndex() != 1 || !unit->unitType()->m_power)
        return 0;
    return unit->powerConsumption() - unit->powerSupply();
    RUK_CATCH("ruk::Int cSpecialProgress::powerEffect() const")
}

void cSpecialProgress::onHover_s(cView* v)
{
    RUK_TRY
    if (iToolPanel* panel = iGame::instance()->getToolPanel())
        panel->stop();
    const cSpecialProgress* widget = widgetOf(v);
    const cUnitPtr unit = widget->m_unit_view->getUnit();
    const Int index = unit ? widget->priceIndex() : -1;
    if (index < 0)
        return;
    if (iTooltips* tips = iTooltips::get())
        tips->showSpecialTip(widget->m_unit_view, static_cast<cControl*>(v)->getPosition(), widget->actionTitle(),
                             unit->unitType()->m_upgrades[index]->m_res_up, widget->powerEffect());
    RUK_CATCH("void cSpecialProgress::onHover_s( cView* v )")
}

void cSpecialProgress::onUnHover_s(cView*)
{
    RUK_TRY
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
    RUK_CATCH("void cSpecialProgress::onUnHover_s( cView* btn )")
}

void cSpecialProgress::onAction_s(cView* v)
{
    RUK_TRY
    widgetOf(v)->onClick();
    RUK_CATCH("void cSpecialProgress::onAction_s( cView* v )")
}
