#pragma once
#include "ui/views/core/cControl.h"
#include "ui/views/core/cPicture.h"
#include <vector>

class cLevelButton;
class cMapView;

// One page of the district map: the district's icon and a button per level. While the map
// loads, each level gets a clone of the map's prototype for its state in the profile; the
// district records the highest level open to play. Only the open district answers clicks.
class cDistrict : public ruk::cControl
{
public:
    cDistrict(cMapView* parent, ruk::Int number);
    ~cDistrict() override;

    void process() override;
    // Reads the district element and builds the buttons of the levels from start_level on.
    // The scroller is not used: the map reparents the district itself.
    virtual void loadXML(ruk::iXml* xml_doc, size_t start_level, ruk::cControl* scroller);
    virtual const ruk::Bool& getOpened() const { return m_opened; }
    virtual void setOpened(const ruk::Bool& opened) { m_opened = opened; }
    virtual const ruk::Int& getMaxRepute() const { return m_max_repute; }
    virtual void setMaxRepute(const ruk::Int& repute) { m_max_repute = repute; }

    void open();
    void close();
    // The first button under the point, or null; always null while the district is closed.
    cLevelButton* getClickedButton(const ruk::Vector2& pos);

    const std::vector<cLevelButton*>& getButtons() const { return m_buttons; }
    ruk::Int getNumber() const { return m_number; }
    ruk::Int getStartLevel() const { return m_start_level; }
    // Whether the level is one of the district's.
    ruk::Bool holdsLevel(ruk::Int level) const
    {
        return level >= m_start_level && level - m_start_level < static_cast<ruk::Int>(m_buttons.size());
    }
    const ruk::Vector2& getTrafficDensity() const { return m_traffic_density; }
    ruk::cPicture* getIcon() const { return m_icon; }

    // The value of "DR" that makes every button of the district active.
    static const ruk::Int ALL_ACTIVE_REPUTE;

private:
    using ruk::cControl::loadXML;
    // The clone of the map's prototype for the level's state; opened_level grows for an
    // open level. A state outside 0..4 counts as 0, with a warning.
    cLevelButton* makeButton(ruk::Int level, ruk::iXml* level_xml, ruk::Int& opened_level);

    cMapView* m_parent;
    ruk::cPicture* m_icon;
    std::vector<cLevelButton*> m_buttons;
    ruk::Int m_number;
    ruk::Int m_start_level;
    ruk::Int m_open_lvl;
    ruk::Int m_max_repute;
    ruk::Bool m_opened;
    ruk::Vector2 m_traffic_density;
    ruk::cPicture* m_picture;
};
