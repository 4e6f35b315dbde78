/*
 * Implements one house button of the build panel, from its layout to the pick. A prototype is
 * loaded from the layout once and copied for each house; a copy becomes usable only after init
 * gives it a unit type, its costs and its lock state. The panel then enables or disables it by the
 * level's resources and makes it rise from below the screen. A valid release of the button hands
 * the unit type to the panel, closes the panel and moves the tutorial on.
 */
#include "UI/Hud/cHouseView.h"
#include "Config/GameStatics.h"
#include "Interface/iTutorialManager.h"
#include "Tips/iTooltips.h"
#include "Tutorial/TutorialGate.h"
#include "Tweener/cActionTween.h"
#include "Tweener/cActionsController.h"
#include "Tweener/tween/Easing.h"
#include "UI/Hud/BuildTips.h"
#include "UI/Hud/cHousePanel.h"
#include "UI/Hud/cIconTextExt.h"
#include "Units/cUnitsConfig.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "render/sVirtualScreen.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/loadChild.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"
#include "utils/fromString.h"
#include <string>

using namespace ruk;

namespace
{
// Tutorial tips that picking a unit type offers on a level.
struct sPickTip
{
    Int level;
    const char* unit_type;
    Int tip;
};
// Level and type name must both match: picking a "Garden" on level 2 offers its tip, on level 3 it
// offers none.
const sPickTip PICK_TIPS[] = {{2, "Garden", TIP_BUILD_GARDEN}, {13, "WindGenerator2x2", TIP_BUILD_GENERATOR}};

// Offers the tip; once shown only the level's menu button takes clicks.
void offerPickTip(Int tip)
{
    if (iTutorialManager::instance()->checkAndShow(tip, TIP_TYPE_POINTER, false, nullptr, cUnitWPtr(), Vector2::ZERO))
        cHousePanel::restrictInputTo(nullptr);
}

// The tutorial steps of a picked house, with the tip that was on screen before
// the pick.
void pickTutorSteps(Int level, const String& type_name, Int shown_tip)
{
    // Works from the tip seen before the pick, because the current one may have changed by now.
    // The tutorial house is handled apart and returns before the table is searched.
    iTutorialManager* tutor = iTutorialManager::instance();
    if (level == BUILD_TUTOR_LEVEL && type_name == TUTORIAL_HOUSE_TYPE)
    {
        if (shown_tip == TIP_BUILD_PLATFORM)
            tutor->stopCurrentTip();
        offerPickTip(TIP_PLATFORM_HOUSE);
        if (shown_tip == TIP_FIRST_HOUSE)
            tutor->stopCurrentTip();
        // The build tip is held back until the main button's tip is done.
        if (tutor->isTipDone(TIP_MAIN_BUTTON))
            offerPickTip(TIP_BUILD_HOUSE);
        return;
    }
    for (const sPickTip& step : PICK_TIPS)
        if (level == step.level && type_name == step.unit_type)
            offerPickTip(step.tip);
}

// The men and the money the first upgrade costs; 0 where it names none.
Int firstUpgradeCost(const cUnitTypePtr& type, const String& resource)
{
    // The type must have at least one upgrade; init tests this before asking for a cost.
    return type->m_upgrades.front()->m_res_up.getItemValue(resource);
}

// The buttons cannot be laid out without the configuration, so its absence raises an exception
// instead of giving a default.
const cGameConfig& gameConfig()
{
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    if (!config)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The house buttons need the game configuration", "cHouseView");
    return *config;
}

// The cost is stored as a threshold beside the text, since later updates bring the field only the
// amount the level has.
void showCost(cIconTextExt* field, Int cost)
{
    field->setText(std::to_string(cost));
    field->m_ok_threshold = cost;
}
}

// Used for the prototype: it gets all its parts but no controller, so it must not be asked to rise
// with the effect.
cHouseView::cHouseView(cView* _parent)
    : cUIButton(_parent), m_first_cell_pos(Vector2::ZERO), m_next_cell_pos(Vector2::ZERO),
      m_cell_proto(new cPicture(this)), m_owner(_parent), m_available(false), m_icon(new cPicture(this)),
      m_lock(new cPicture(this)), m_new_icon(new cPicture(this)), m_name(new cMultilineText(this)),
      m_men_field(new cIconTextExt(this)), m_mats_field(new cIconTextExt(this)), m_norm_icon_color(Color::White),
      m_bad_icon_color(Color::White), m_controller(nullptr), m_start_offset(Vector2::ZERO), m_end_offset(Vector2::ZERO),
      m_last_in_row(false)
{
}

// Gives the copy parts and a controller of its own, while the owner stays the prototype's. The
// copy starts locked, without a unit type or a new icon, until init and showNewIcon supply them.
cHouseView::cHouseView(const cHouseView& proto)
    : cUIButton(proto), m_first_cell_pos(proto.m_first_cell_pos), m_next_cell_pos(proto.m_next_cell_pos),
      m_cell_proto(nullptr), m_owner(proto.m_owner), m_available(false), m_icon(nullptr), m_lock(nullptr),
      m_new_icon(nullptr), m_name(nullptr), m_men_field(nullptr), m_mats_field(nullptr),
      m_norm_icon_color(proto.m_norm_icon_color), m_bad_icon_color(proto.m_bad_icon_color),
      m_controller(new cActionsController(nullptr)), m_start_offset(Vector2::ZERO), m_end_offset(Vector2::ZERO),
      m_last_in_row(false)
{
    RUK_TRY
    m_icon = clonePart(proto.m_icon);
    m_lock = clonePart(proto.m_lock);
    m_name = clonePart(proto.m_name);
    m_men_field = clonePart(proto.m_men_field);
    m_mats_field = clonePart(proto.m_mats_field);
    // Copied without the shift that clonePart applies, because drawUnitSize sets the place of each
    // cell itself.
    m_cell_proto = new cPicture(*proto.m_cell_proto);
    m_cell_proto->setParent(this);
    m_cell_proto->hide();
    RUK_CATCH("cHouseView::cHouseView(const cHouseView& proto)")
}

cHouseView::~cHouseView()
{
    m_unit_type.reset();
    // The prototype has no controller, hence the test.
    if (m_controller)
        cScavenger::discard(m_controller);
}

// The part's position counts as relative to the button, so the button's own is added: a part at
// (5, 10) on a button at (100, 200) goes to (105, 210).
template <class T>
T* cHouseView::clonePart(const T* part)
{
    T* copy = new T(*part);
    copy->setParent(this);
    copy->setPosition(part->getPosition() + getPosition());
    return copy;
}

// Null when the owner is not a build panel; callers then skip the panel's share of the work.
cHousePanel* cHouseView::panel() const { return dynamic_cast<cHousePanel*>(m_owner); }

void cHouseView::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cUIButton::loadXML(xml_doc);
    fromString(m_norm_icon_color, xml_doc->getAttribute("NormIconColor"));
    fromString(m_bad_icon_color, xml_doc->getAttribute("BadIconColor"));
    loadChild(xml_doc, "Icon", m_icon);
    loadChild(xml_doc, "Lock", m_lock);
    loadChild(xml_doc, "NewIcon", m_new_icon);
    loadChild(xml_doc, "Name", m_name);
    loadChild(xml_doc, "MenField", m_men_field);
    loadChild(xml_doc, "MatsField", m_mats_field);
    loadChild(xml_doc, "Cell", m_cell_proto);
    // The cell is only a pattern for drawUnitSize and is not shown itself.
    m_cell_proto->hide();
    fromString(m_first_cell_pos, xml_doc->getAttribute("FirstCellPos"));
    fromString(m_next_cell_pos, xml_doc->getAttribute("NextCellPos"));
    RUK_CATCH("void cHouseView::loadXML(iXml* xml_doc)")
}

// Expects the button at its final slot, since both ends of the rise are derived from the current
// position, and a unit type that is not null.
void cHouseView::init(cUnitTypePtr unit_type, const String& icon_path, Bool is_available)
{
    RUK_TRY
    m_unit_type = unit_type;
    m_available = is_available;
    // Without an icon of its own the button keeps the prototype's picture.
    if (!icon_path.empty())
        m_icon->setTextureByName(icon_path);
    if (!m_unit_type->m_upgrades.empty())
    {
        m_name->setText(m_unit_type->m_upgrades.front()->m_plan.m_name, true);
        showCost(m_men_field, firstUpgradeCost(m_unit_type, RES_MEN));
        showCost(m_mats_field, firstUpgradeCost(m_unit_type, RES_MONEY));
    }
    // A locked house gets no hover handlers, hides its name and costs, and keeps the dimmed icon
    // because enable does not recolour it.
    if (m_available)
    {
        m_lock->hide();
        setOnHover(onHovered_s);
        setOnUnhover(onHideTips_s);
    }
    else
    {
        m_icon->setColor(m_bad_icon_color);
        m_men_field->hide();
        m_mats_field->hide();
        m_name->hide();
        m_lock->show();
    }
    // Comes after the branch above so that it also applies to unlocked houses.
    if (!gameConfig().showWorkerParam())
        m_men_field->hide();
    drawUnitSize();
    m_end_offset = getPosition();
    m_start_offset = getPosition();
    // Mirrors the slot at the lower edge of the layout: with a height of 768 and a slot at y 700,
    // the start is 2 * 768 - 700 = 836, as far below the edge as the slot is above it.
    m_start_offset.y = 2 * sVirtualScreen::LAYOUT_SIZE.y - m_end_offset.y;
    setPosition(m_start_offset);
    RUK_CATCH("void cHouseView::init(cUnitTypePtr unit_type, const String& "
              "icon_path, Bool is_available)")
}

void cHouseView::enable()
{
    RUK_TRY
    cView::enable();
    // A locked house stops here: it is neither made active nor given the normal icon colour,
    // however rich the player is.
    if (!m_available)
        return;
    active(true);
    m_icon->setColor(m_norm_icon_color);
    RUK_CATCH("void cHouseView::enable()")
}

// Clears only the active state, which onClick tests, and dims the icon; cView::disable is not
// called.
void cHouseView::disable()
{
    RUK_TRY
    active(false);
    m_icon->setColor(m_bad_icon_color);
    RUK_CATCH("void cHouseView::disable()")
}

// The panel passes the level's money as mats.
void cHouseView::update(Int men, Int mats)
{
    RUK_TRY
    m_men_field->update(men);
    m_mats_field->update(mats);
    RUK_CATCH("void cHouseView::update(Int men, Int mats)")
}

// Places the icon relative to where the button stands at the time of the call, so the button must
// have been positioned before.
void cHouseView::showNewIcon(cHouseView* proto)
{
    RUK_TRY
    m_new_icon = new cPicture(*proto->m_new_icon);
    m_new_icon->setParent(this);
    m_new_icon->setPosition(proto->m_new_icon->getPosition() + getPosition());
    m_new_icon->show();
    RUK_CATCH("void cHouseView::showNewIcon(cHouseView* proto)")
}

// Both offsets are relative to the owner, whose current place is added on each call, so the row
// follows a panel that has moved.
void cHouseView::startMoveUp(Float time, Bool with_effect)
{
    RUK_TRY
    cControl* owner = dynamic_cast<cControl*>(m_owner);
    Vector2 base = Vector2::ZERO;
    if (owner)
        base = owner->getScreenAlign().flags ? owner->getScreenPosition() : owner->getPosition();
    if (!with_effect)
    {
        setPosition(base + m_end_offset);
        return;
    }
    setPosition(base + m_start_offset);
    m_controller->clear();
    cAction* action = new cAction();
    action->addParam(new cTweenPositionsParam(action, base + m_start_offset, base + m_end_offset, this, time,
                                              tween::QUART, tween::EASE_IN_OUT, 0));
    action->m_callback = onMoveUpFinished_s;
    action->m_userData = this;
    m_controller->addAction(action);
    m_controller->start();
    RUK_CATCH("void cHouseView::startMoveUp(Float time, Bool with_effect)")
}

void cHouseView::onMoveUpFinished_s(void* data)
{
    cHouseView* view = static_cast<cHouseView*>(data);
    if (!view->m_last_in_row)
        return;
    // The mark is used up here; the panel sets it again for the next animated switch.
    view->m_last_in_row = false;
    if (cHousePanel* owner = view->panel())
        owner->m_moving = false;
}

void cHouseView::onClick_s(cView* v)
{
    RUK_TRY
    static_cast<cHouseView*>(v)->onClick();
    RUK_CATCH("void cHouseView::onClick_s(cView* v)")
}

// Ignores a house that is locked, barred by the current input limits or not affordable.
void cHouseView::onClick()
{
    RUK_TRY
    if (!m_available || !isViewClickable(this) || !isActive())
        return;
    // The panel calls this on release, and the pointer may have left the button since the press;
    // such a release picks nothing.
    const cInputManagerUI* input = cInputManagerUI::getSingletonPtr();
    if (!input || !pointInRect(input->getMousePosition()))
        return;
    iTutorialManager* tutor = iTutorialManager::instance();
    // Read before the pick, because stopping a tip and closing the panel come before
    // pickTutorSteps needs it.
    const Int shown_tip = tutor->currentTipId();
    if (shown_tip == TIP_MORE_HOUSES)
        tutor->stopCurrentTip();
    cHousePanel* owner = panel();
    if (owner)
    {
        owner->pickHouse(m_unit_type);
        owner->close();
    }
    if (const cGameBase* level = cGameBase::getRunningLevel())
        pickTutorSteps(level->m_level, m_unit_type->m_name, shown_tip);
    // Only houses marked as new have this icon.
    if (m_new_icon)
        m_new_icon->hide();
    RUK_CATCH("void cHouseView::onClick()")
}

void cHouseView::onHovered_s(cView* _btn)
{
    RUK_TRY
    cHouseView* btn = static_cast<cHouseView*>(_btn);
    assert(btn->m_unit_type && "btn->m_unit_type");
    if (iTooltips* tips = iTooltips::get())
        tips->showBuildUnitTip(btn, btn->m_unit_type);
    RUK_CATCH("void cHouseView::onHovered_s(cView* _btn)")
}

void cHouseView::onHideTips_s(cView*) 
{
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
}


void cHouseView::drawUnitSize()
{
    RUK_TRY
    const Float max_size = Float(gameConfig().max_unit_size);
    const Vector2& size = m_unit_type->m_size;
    // Centres the unit in a square of max_unit_size cells. With a maximum of 4 and a unit of 2 x 1
    // the margins are 1 and 1.5 cells; at a step of 10 from (200, 300) the first cell lies at
    // (210, 315).
    const Vector2 margin((max_size - size.x) * 0.5f, (max_size - size.y) * 0.5f);
    const Vector2 origin = getPosition() + m_first_cell_pos;
    Vector2 p(m_next_cell_pos.x * margin.x + origin.x, m_next_cell_pos.y * margin.y + origin.y);
    const Float row_start = p.x;
    for (Int r = 0; r < Int(size.y); ++r)
    {
        for (Int c = 0; c < Int(size.x); ++c)
        {
            // Rounds to whole pixels, 307.5 becoming 308. The rounded value is kept, so the next
            // step starts from it.
            p = Vector2(Float(Int(p.x + 0.5f)), Float(Int(p.y + 0.5f)));
            cPicture* cell = new cPicture(*m_cell_proto);
            cell->setPosition(p);
            cell->setParent(this);
            cell->show();
            p.x += m_next_cell_pos.x;
        }
        // Each row starts again from the same unrounded x, so the columns line up.
        p.x = row_start;
        p.y += m_next_cell_pos.y;
    }
    RUK_CATCH("void cHouseView::drawUnitSize()")
}
