#pragma once
#include "UI/Buttons/cUIButton.h"
#include "Level/sLevelInfo.h"

namespace ruk
{
class cPicture;
}
class cIconText;
class cMapView;

// One level on the district map. The map loads one prototype per look; a district clones
// the one that fits the level's state and hands the clone the level's description. The
// button shows the level number in its corner or, while the unlock table locks the level,
// a star icon with the stars needed as its caption; a finished level can carry a decor
// picture, which belongs to the district so that it scrolls with its page and follows
// the button's visibility. While pressed it lays the map's overlay over itself, on hover it shows the
// level's tip, and a release over it hands the level to the map.
class cLevelButton : public cUIButton
{
public:
    // A prototype under the map.
    explicit cLevelButton(ruk::cView* parent);
    // A clone of a loaded prototype, without a parent.
    cLevelButton(const cLevelButton& proto);

    // The button's own layout, then "Corner" and "StarIcon"; both start hidden.
    void loadXML(ruk::iXml* xml_doc) override;
    void showed() override;
    void hid() override;
    void enabled() override;
    void disabled() override;
    // The press and the release pass the tutorial gate; the overlay follows the press
    // whatever the gate and the active flag say.
    void clicked() override;
    void unclicked() override;

    // The level's element: a "Decor" child becomes the button's decor picture under the
    // district, hidden.
    void loadDecor(ruk::iXml* xml_doc, ruk::cView* district);
    void showDecor();
    // Takes the level over, refreshes the looks, hands releases to the map and builds the
    // hover tip.
    void update(const sLevelInfo& lvl_info);
    // Corner, star icon and caption by the active flag and the level's lock.
    void update();

    static void onBtnClicked(ruk::cView* v);
    static void onHovered_s(ruk::cView* v);
    static void onHideTip_s(ruk::cView* v);

    const sLevelInfo& getLevelInfo() const { return m_lvl_info; }
    const ruk::UTFString& getTipText() const { return m_tip_text; }
    ruk::cPicture* getDecor() const { return m_decor; }
    cIconText* getCorner() const { return m_corner; }
    ruk::cPicture* getStarIcon() const { return m_star_icon; }

private:
    // The map's overlay, when it lies over this button, goes back to the map, hidden.
    void dropOverlay();

    ruk::UTFString m_tip_text;
    cMapView* m_map;
    sLevelInfo m_lvl_info;
    ruk::cPicture* m_decor;
    cIconText* m_corner;
    ruk::cPicture* m_star_icon;
};
