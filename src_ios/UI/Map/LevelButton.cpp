/*
 * Shows one level on the map and passes its clicks on to the map. A button starts as a copy of a
 * prototype; update() with the level's info then chooses its face and writes its tip. It has three
 * faces: inactive, active but locked, and active with its number. While pressed it borrows the
 * map's one overlay picture, which goes back on release or when the button is disabled. Its decor
 * is a separate picture in the district that follows the button's state.
 */
#include "UI/Map/LevelButton.h"
#include "Tips/iTooltips.h"
#include "UI/Map/MapView.h"
#include "UI/Map/ScrollPad.h"
#include "UI/Hud/cIconText.h"
#include "Util/Util.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/loadChild.h"
#include "ui/views/core/cPicture.h"

using namespace ruk;

// m_map is null when the parent is not a map, hence the checks on it throughout.
cLevelButton::cLevelButton(cView* parent)
    : cUIButton(parent), m_map(dynamic_cast<cMapView*>(parent)), m_decor(nullptr), m_corner(nullptr),
      m_star_icon(nullptr)
{
    RUK_TRY
    m_corner = new cIconText(this);
    m_star_icon = new cPicture(this);
    RUK_CATCH("cLevelButton::cLevelButton( cView* parent )")
}

// The map pointer comes from the prototype because the copy's parent becomes a district. Corner
// and star are copied and reparented, so each button has its own pair to change. The decor starts
// empty, as it belongs to a single level. The hover handlers are set here and not in the other
// constructor.
cLevelButton::cLevelButton(const cLevelButton& proto)
    : cUIButton(proto), m_map(proto.m_map), m_decor(nullptr), m_corner(nullptr), m_star_icon(nullptr)
{
    RUK_TRY
    m_corner = new cIconText(*proto.m_corner);
    m_corner->setParent(this);
    m_star_icon = new cPicture(*proto.m_star_icon);
    m_star_icon->setParent(this);
    setOnHover(onHovered_s);
    setOnUnhover(onHideTip_s);
    RUK_CATCH("cLevelButton::cLevelButton( const cLevelButton& parent )")
}

void cLevelButton::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cUIButton::loadXML(xml_doc);
    loadChild(xml_doc, "Corner", m_corner);
    loadChild(xml_doc, "StarIcon", m_star_icon);
    // Both stay hidden until update() decides which of them the level needs.
    m_star_icon->hide();
    m_corner->hide();
    RUK_CATCH("void cLevelButton::loadXML( iXml* xml_doc )")
}

void cLevelButton::loadDecor(iXml* xml_doc, cView* district)
{
    RUK_TRY
    iXml* element = nullptr;
    // A second call changes nothing once there is a decor, so no second picture is made.
    if (m_decor || !xml_doc->getChild("Decor", element))
        return;
    // The district is its parent, not the button, which is why the state hooks below have to pass
    // each change on by hand.
    m_decor = new cPicture(district);
    m_decor->loadXML(element);
    m_decor->hide();
    RUK_CATCH("void cLevelButton::loadDecor( iXml* xml_doc, cView* district )")
}

void cLevelButton::showDecor()
{
    if (m_decor)
        m_decor->show();
}

void cLevelButton::showed()
{
    RUK_TRY
    cUIButton::showed();
    if (m_decor)
        m_decor->show();
    RUK_CATCH("void cLevelButton::showed()")
}

void cLevelButton::hid()
{
    RUK_TRY
    cUIButton::hid();
    if (m_decor)
        m_decor->hide();
    RUK_CATCH("void cLevelButton::hid()")
}

void cLevelButton::enabled()
{
    RUK_TRY
    cUIButton::enabled();
    if (m_decor)
        m_decor->enable();
    RUK_CATCH("void cLevelButton::enabled()")
}

void cLevelButton::disabled()
{
    RUK_TRY
    cUIButton::disabled();
    if (m_decor)
        m_decor->disable();
    // A dialog the press opened disables the map before the release reaches the button.
    dropOverlay();
    RUK_CATCH("void cLevelButton::disabled()")
}

// All the buttons share one overlay, so it is hidden only if this button holds it: disabling one
// level must not take it from another that is pressed.
void cLevelButton::dropOverlay()
{
    cPicture* overlay = m_map ? m_map->getLvlBtnOverlay() : nullptr;
    if (overlay && overlay->getParent() == this)
        m_map->hideLvlBtnOverlay();
}

void cLevelButton::clicked()
{
    RUK_TRY
    cUIButton::clicked();
    if (cPicture* overlay = m_map ? m_map->getLvlBtnOverlay() : nullptr)
    {
        overlay->setParent(this);
        overlay->setPosition(getPosition());
        // The small offset keeps overlay and button from sharing one depth.
        overlay->setDeep(getDeep() + 0.001f);
        overlay->show();
    }
    RUK_CATCH("void cLevelButton::clicked()")
}

void cLevelButton::unclicked()
{
    RUK_TRY
    cUIButton::unclicked();
    if (m_map)
        m_map->hideLvlBtnOverlay();
    // A level not yet open answers a click with its tip, which says what opens it.
    if (!isActive())
        onHovered_s(this);
    RUK_CATCH("void cLevelButton::unclicked()")
}

void cLevelButton::update(const sLevelInfo& lvl_info)
{
    RUK_TRY
    m_lvl_info = lvl_info;
    // Reads the level just stored and isActive(), so the caller must set the button's activity
    // before this.
    update();
    setOnUnclick(onBtnClicked);
    // With texts "Level" and "Win level", level 7 reads "Level 7" when active and "Level 7 Win
    // level 6" when not. The tip is built here alone, so a later change of activity needs this
    // overload again, not the plain update().
    m_tip_text = (m_map ? m_map->getLvlTipText() : UTFString()) + UTFString(" ") + toUTFString(m_lvl_info.level);
    // The level before a level not yet open opens it when won.
    if (!isActive() && m_map)
        m_tip_text = m_tip_text + UTFString(" ") + m_map->getLvlClosedTipText() + UTFString(" ") +
                     toUTFString(m_lvl_info.level - 1);
    RUK_CATCH("void cLevelButton::update( const sLevelInfo& lvl_info )")
}

void cLevelButton::update()
{
    RUK_TRY
    if (!isActive())
    {
        // An inactive button shows its corner disabled and without a number. This case returns
        // first, so the config's lock is looked at for active levels alone.
        m_star_icon->hide();
        m_corner->disable();
        m_corner->setText(UTFString());
        m_corner->show();
        return;
    }
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    if (config && config->isLevelLocked(m_lvl_info.level))
    {
        m_star_icon->show();
        m_corner->hide();
        // The number on a locked level is the stars from its lock info, not the level.
        setText(toUTFString(config->getLockInfo(m_lvl_info.level).stars));
        return;
    }
    m_star_icon->hide();
    m_corner->enable();
    m_corner->setText(toUTFString(m_lvl_info.level));
    m_corner->show();
    // Clears the star count that an earlier call may have left while the level was locked.
    setText(UTFString());
    RUK_CATCH("void cLevelButton::update()")
}

// Set as the release handler, so by now the pad knows whether the press became a drag. The cast
// holds because update() installs it on level buttons.
void cLevelButton::onBtnClicked(cView* v)
{
    RUK_TRY
    cLevelButton* button = static_cast<cLevelButton*>(v);
    // A press that dragged the map turns its page; it starts no level.
    cScrollPad* pad = button->m_map ? button->m_map->getScrollPad() : nullptr;
    // Without a scroll pad the press counts as a plain click.
    if (button->m_map && !(pad && pad->wasDragged()))
        button->m_map->onLvlButtonClicked(button);
    RUK_CATCH("void cLevelButton::onBtnClicked( cView* v )")
}

// Serves both as the hover handler and as a direct call from unclicked(), so a tap on an inactive
// level shows the same tip.
void cLevelButton::onHovered_s(cView* v)
{
    RUK_TRY
    cLevelButton* button = static_cast<cLevelButton*>(v);
    if (iTooltips* tips = cMapView::tooltips())
        tips->showInfotip(button->m_tip_text, button->getPosition());
    RUK_CATCH("void cLevelButton::onHovered_s( cView* v )")
}

// Hides all tooltips, not just this button's, so the view passed in is not needed.
void cLevelButton::onHideTip_s(cView*)
{
    RUK_TRY
    if (iTooltips* tips = iTooltips::get())
        tips->hideAllTooltips();
    RUK_CATCH("void cLevelButton::onHideTip_s( cView* v )")
}
