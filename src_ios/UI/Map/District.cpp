/*
 * Builds one page of the map from its XML element and the player's profile. loadXML() numbers the
 * children of "Levels" on from the start level, has makeButton() clone a prototype for each, then
 * places it and gives it its level info. The highest open level passes between districts through
 * the profile: loadXML() reads it, makeButton() raises it and loadXML() writes it back. Afterwards
 * open() and close() switch the page, and getClickedButton() finds the button under a point.
 */
#include "UI/Map/District.h"
#include "Config/GameStatics.h"
#include "UI/Map/LevelButton.h"
#include "UI/Map/MapView.h"
#include "Config/cGameConfig.h"
#include "core/cProfile.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "utils/fromString.h"

using namespace ruk;

const Int cDistrict::ALL_ACTIVE_REPUTE = 100500;

namespace
{
// The level states of the profile.
enum eLevelProgress
{
    // The order matters: makeButton() takes the first and last values as the valid range, and
    // anything from LP_NORMAL up as a won level.
    LP_CLOSED = 0,
    LP_OPEN = 1,
    LP_NORMAL = 2,
    LP_SILVER = 3,
    LP_GOLD = 4
};
}

// The map is kept in m_parent besides being the view's parent, because makeButton() needs its
// prototypes and the view may be given another parent.
cDistrict::cDistrict(cMapView* parent, Int number)
    : cControl(parent), m_parent(parent), m_icon(nullptr), m_number(number), m_start_level(0), m_open_lvl(0),
      m_max_repute(0), m_opened(false), m_traffic_density(Vector2::ZERO), m_picture(nullptr)
{
    RUK_TRY
    m_picture = new cPicture(this);
    m_icon = new cPicture(this);
    RUK_CATCH("cDistrict::cDistrict( cMapView* parent, Int number )")
}

cDistrict::~cDistrict() {}

void cDistrict::process()
{
    RUK_TRY
    cControl::process();
    RUK_CATCH("void cDistrict::process()")
}

// Opening and closing touch the flag and the icon but not the buttons; getClickedButton() checks
// the flag instead.
void cDistrict::open()
{
    m_opened = true;
    m_icon->show();
}

void cDistrict::close()
{
    m_opened = false;
    m_icon->hide();
}

cLevelButton* cDistrict::getClickedButton(const Vector2& pos)
{
    RUK_TRY
    if (!m_opened)
        return nullptr;
    // The buttons stand in level order, so where two overlap the lower level gets the click.
    for (cLevelButton* button : m_buttons)
        if (button->pointInRect(pos))
            return button;
    return nullptr;
    RUK_CATCH("cLevelButton* cDistrict::getClickedButton( const Vector2& pos )")
}

void cDistrict::loadXML(iXml* xml_doc, size_t start_level, cControl*)
{
    RUK_TRY
    cControl::loadXML(xml_doc);
    const Int repute = cProfile::getInt(PROFILE_DISTRICT_REPUTE + std::to_string(m_number));
    Int opened_level = cProfile::getInt(PROFILE_OPENED_LEVEL);
    m_start_level = static_cast<Int>(start_level);
    iXml* element = nullptr;
    if (xml_doc->getChild("Icon", element))
        m_icon->loadXML(element);
    m_picture->hide();
    fromString(m_open_lvl, xml_doc->getAttribute("open_lvl"));
    fromString(m_traffic_density, xml_doc->getAttribute("traffic_density"));
    m_max_repute = 0;
    m_buttons.clear();
    iXml* levels = nullptr;
    if (xml_doc->getChild("Levels", levels))
    {
        const UInt count = levels->getChildCount();
        const cGameConfig* config = cGameConfig::getSingletonPtr();
        // The most the district can earn, with gold on each level: 8 levels at a gold_rep of 3
        // make 24. Without a config it is 0.
        m_max_repute = Int(count) * (config ? config->gold_rep : 0);
        m_buttons.reserve(count);
        for (UInt i = 0; i < count; ++i)
        {
            iXml* level_xml = nullptr;
            levels->getChild(i, level_xml);
            // With a start level of 11, the third child (i = 2) is level 13. holdsLevel() relies
            // on this unbroken numbering.
            const Int level = m_start_level + Int(i);
            cLevelButton* button = makeButton(level, level_xml, opened_level);
            button->setParent(this);
            Vector2 pos = Vector2::ZERO;
            fromString(pos, level_xml->getAttribute("pos"));
            button->setPosition(pos);
            button->show();
            // loadDecor() leaves the decor hidden; for a level not yet won there is none and the
            // call does nothing.
            button->showDecor();
            sLevelInfo info;
            info.district = m_number;
            info.level = level;
            info.traffic_density = m_traffic_density;
            m_buttons.push_back(button);
            // Must come before update(), which picks the button's look and tip by whether it is
            // active.
            if (repute == ALL_ACTIVE_REPUTE)
                button->active(true);
            button->update(info);
        }
    }
    // Written once after the loop, when makeButton() has seen all the levels of this district.
    cProfile::setInt(PROFILE_OPENED_LEVEL, opened_level);
    show();
    // The buttons take the pointer only inside an enabled district.
    enable();
    RUK_CATCH("void cDistrict::loadXML( iXml* xml_doc, size_t start_level, cControl* scroller )")
}

// Picks the prototype by state and copies it, so changes to the button leave the map's prototype
// alone. The map must have a prototype for each look used here, because the pointer is
// dereferenced unchecked.
cLevelButton* cDistrict::makeButton(Int level, iXml* level_xml, Int& opened_level)
{
    const String property = PROFILE_LEVEL_STATE + std::to_string(level);
    Int state = cProfile::getInt(property);
    if (state < LP_CLOSED || state > LP_GOLD)
    {
        const cProfile* profile = cProfile::getSingletonPtr();
        const String file = profile ? cProfile::getProfilesDir() + profile->getProfileID() + ".xml" : String();
        logWarning("cDistrict: the property '" + property + "' of the profile file '" + file + "' is the unknown state " +
                   std::to_string(state) + "; level " + std::to_string(level) + " counts as not open");
        // Corrects the local value alone; the profile keeps what it held.
        state = LP_CLOSED;
    }
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    const cLevelButton* proto = nullptr;
    Bool active = true;
    switch (state)
    {
    case LP_CLOSED:
        // Level 1 is playable even with nothing in the profile: it looks new, is active and counts
        // as opened. Other closed levels are shown unavailable and inactive.
        proto = level == 1 ? m_parent->getPrototype(cMapView::LOOK_NEW) : m_parent->getPrototype(cMapView::LOOK_UNAVAILABLE);
        active = level == 1;
        if (level == 1)
            opened_level = 1;
        break;
    case LP_OPEN:
        // An open level may still be locked by the config. It then gets the locked look but stays
        // active.
        proto = m_parent->getPrototype(config && config->isLevelLocked(level) ? cMapView::LOOK_LOCKED
                                                                              : cMapView::LOOK_NEW);
        // Keeps the maximum: from 5, an open level 7 gives 7, while an open level 3 leaves 5.
        opened_level = std::max(opened_level, level);
        break;
    // Only 2 to 4 get here, since any other value was turned into LP_CLOSED above.
    default:
        proto = m_parent->getPrototype(state == LP_NORMAL   ? cMapView::LOOK_NORMAL
                                       : state == LP_SILVER ? cMapView::LOOK_SILVER
                                                            : cMapView::LOOK_GOLD);
        break;
    }
    cLevelButton* button = new cLevelButton(*proto);
    // A won level takes its activity from the prototype and is the one kind that gets a decor
    // picture.
    if (state >= LP_NORMAL)
    {
        active = proto->isActive();
        button->loadDecor(level_xml, this);
    }
    button->active(active);
    return button;
}
