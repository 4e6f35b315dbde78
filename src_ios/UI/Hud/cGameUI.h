#pragma once
#include "Controllers/iActionProgress.h"
#include "UI/Hud/iHudEffects.h"
#include "Util/cZoomObj.h"
#include "ui/views/core/cView.h"
#include "utils/cSingleton.h"

namespace ruk
{
class cMultilineText;
class cPicture;
class cPyroEffect;
class cTextAnimButton;
}
class cIconProgress;
class cIconTextExt;
class cMeltingText;
class cSpriteAnimEffect;
class cUnitProgress;

// The prototypes of the small views a level draws over its field, loaded once from
// "UI/GameUI.xml" and kept hidden for the whole run: status and side-effect icons, unit
// bars, the action progress, repair tiles, dust, fireworks, the rent coin and text, the
// money effect and a diagnostic text. Its create operations hand out field copies under
// the level HUD, which the HUD gives it while it exists (setLevelUI); then the factory
// also serves the level's HUD effects and action bars.
class cGameUI : public ruk::cView,
                public ruk::cSingleton<cGameUI>,
                public iHudEffects,
                public iActionProgressSource
{
public:
    static const char* const LAYOUT;

    // Loads the layout; the resource group that holds it must be loaded.
    cGameUI();
    ~cGameUI() override;

    // The five icon names from the root's attributes, then every prototype from its
    // child, each hidden; an absent child leaves its prototype as constructed.
    void loadXML(ruk::iXml* xml_doc) override;

    // The parent of every copy; null while no level HUD exists, when the factory serves
    // no HUD effects or action bars.
    void setLevelUI(ruk::cView* level_ui);
    ruk::cView* getLevelUI() const { return m_level_ui; }

    // Hidden copies under the HUD, in the zoom registry with their model position not yet
    // stored; the caller places, shows and removes them. The two bars stand at pos.
    cZoomObjT<cUnitProgress>* createPowerProgress(const ruk::Vector2& pos);
    cZoomObjT<cUnitProgress>* createEcoProgress(const ruk::Vector2& pos);
    cZoomObjT<ruk::cPicture>* createDustEffect();
    cZoomObjT<ruk::cPicture>* createLeftTile();
    cZoomObjT<ruk::cPicture>* createRightTile();
    cZoomObjT<ruk::cPicture>* createTopTile();
    cZoomObjT<ruk::cPicture>* createBottomTile();
    // The copy shows the icon of that id.
    iActionProgress* createActionProgress(ruk::Int icon_id) override;
    // These two take the model point pos and are placed by the zoom at once; a fireworks
    // copy discards itself when its animation ends.
    cZoomObjT<cSpriteAnimEffect>* createFireworksEffect(const ruk::Vector2& pos);
    cZoomObjT<cMeltingText>* createFlyRentText(const ruk::Vector2& pos);

    // One rising icon and amount per resource of the bag but "Men", in ascending id, all
    // from the screen point pos at once: "+n" for a gain, "-n" in the bad colour for a loss.
    void startChangeResourcesEffect(const ruk::Vector2& pos, const cGameResources& resources,
                                    ruk::Bool inc) override;
    // The rising rent text: "text" at the model point, following the zoom.
    void showFlyRentText(const ruk::Vector2& model_pos, const ruk::Vector2& screen_pos,
                         const ruk::UTFString& text) override;
    // A rising number for each non-zero change of ecology, people and power, in this
    // order: the first from pos at once, each next one a configured step further along
    // and a configured delay later.
    void startFlyParamsEffect(const ruk::Vector2& pos, const ruk::Int& eco, const ruk::Int& ppl,
                              const ruk::Int& power);

    // Texture names of the status icons.
    ruk::String m_damaged_icon;
    ruk::String m_no_money_icon;
    ruk::String m_no_power_icon;
    ruk::String m_rent_icon;
    ruk::String m_bad_eco_icon;

    // The prototypes, children of the factory; the units and the level copy the first
    // six themselves.
    ruk::cTextAnimButton* m_status_icon;
    ruk::cPicture* m_fly_rent;
    ruk::cPyroEffect* m_money_effect;
    cIconTextExt* m_eco_side_effect_icon;
    cIconTextExt* m_ppl_side_effect_icon;
    ruk::cMultilineText* m_diag_text;
    cZoomObjT<cMeltingText>* m_fly_rent_text;
    cZoomObjT<cUnitProgress>* m_consumption_bar;
    cZoomObjT<cUnitProgress>* m_eco_supply_bar;
    cZoomObjT<ruk::cPicture>* m_dust;
    cZoomObjT<ruk::cPicture>* m_left_tile;
    cZoomObjT<ruk::cPicture>* m_bottom_tile;
    cZoomObjT<ruk::cPicture>* m_right_tile;
    cZoomObjT<ruk::cPicture>* m_top_tile;
    cZoomObjT<cIconProgress>* m_action_progress;
    cZoomObjT<cSpriteAnimEffect>* m_fireworks;

private:
    // The HUD; without one there is nothing to put copies under, which fails.
    ruk::cView* levelUI() const;
    // A hidden copy of the prototype under the HUD, at the screen point pos when given.
    template <class T>
    T* copyUnderHud(const T& proto);
    template <class T>
    T* copyUnderHud(const T& proto, const ruk::Vector2& pos);
    // A copy at the model point pos, placed by the zoom at once.
    template <class T>
    T* placedUnderHud(const T& proto, const ruk::Vector2& pos);
    // The model point of a screen point.
    static ruk::Vector2 toModel(const ruk::Vector2& screen);

    ruk::cView* m_level_ui;
};
