/*
 * Makes the small effects of the level HUD. The constructor creates hidden prototypes as children
 * of this view and fills them from one layout; the create methods copy a prototype, hang the copy
 * under the level HUD and, for some, store its model position and zoom it. The flying resource and
 * parameter texts are built anew instead of copied. A HUD must be given to setLevelUI before an
 * effect is asked for, which also installs this object as the source of HUD effects and action
 * progress bars. Positions come in screen and model form, joined by the shared zoom offset and
 * scale.
 */
#include "UI/Hud/cGameUI.h"
#include "Config/GameStatics.h"
#include "UI/Hud/cHudActionProgress.h"
#include "UI/Hud/cIconProgress.h"
#include "UI/Hud/cIconTextExt.h"
#include "UI/Hud/cMeltingText.h"
#include "UI/Hud/cUnitProgress.h"
#include "Units/cUnitsConfig.h"
#include "Effects/cFlyingIconText.h"
#include "Effects/cFlyingIconTextExt.h"
#include "Config/cGameConfig.h"
#include "Level/cGameResources.h"
#include "Effects/cSpriteAnimEffect.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cPyroEffect.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/utils/loadChild.h"
#include <string>

using namespace ruk;

namespace
{
// A prototype is never shown: it stays out of the zoom registry, so that a zoom pass
// never rescales what its copies take over.
template <class T>
T* prototype(cView* factory)
{
    T* proto = new T(factory);
    cZoomObj::s_objects.erase(proto);
    return proto;
}

// Hides last, so the prototype ends hidden whatever reading the layout did to it.
void loadHidden(iXml* xml_doc, const char* name, cView* proto)
{
    loadChild(xml_doc, name, proto);
    proto->hide();
}

// Parallel to the values array in startFlyParamsEffect: 0 is eco, 1 is ppl, 2 is power. Reordering
// one without the other would show a value in the wrong layout.
const char* const FLY_PARAM_LAYOUTS[] = {"Effects/FlyEcoText.xml", "Effects/FlyPplText.xml",
                                         "Effects/FlyPowerText.xml"};
}

const char* const cGameUI::LAYOUT = "UI/GameUI.xml";

cGameUI::cGameUI()
    : cView(nullptr), m_status_icon(new cTextAnimButton(this)), m_fly_rent(nullptr), m_money_effect(nullptr),
      m_eco_side_effect_icon(nullptr), m_ppl_side_effect_icon(nullptr), m_diag_text(nullptr),
      m_fly_rent_text(prototype<cZoomObjT<cMeltingText>>(this)),
      m_consumption_bar(prototype<cZoomObjT<cUnitProgress>>(this)),
      m_eco_supply_bar(prototype<cZoomObjT<cUnitProgress>>(this)), m_dust(prototype<cZoomObjT<cPicture>>(this)),
      m_left_tile(prototype<cZoomObjT<cPicture>>(this)), m_bottom_tile(prototype<cZoomObjT<cPicture>>(this)),
      m_right_tile(prototype<cZoomObjT<cPicture>>(this)), m_top_tile(prototype<cZoomObjT<cPicture>>(this)),
      m_action_progress(prototype<cZoomObjT<cIconProgress>>(this)),
      m_fireworks(prototype<cZoomObjT<cSpriteAnimEffect>>(this)), m_level_ui(nullptr)
{
    RUK_TRY
    hide();
    // These five start as null in the initialiser list and must exist before loadXML below, which
    // reads the layout into them.
    m_fly_rent = new cPicture(this);
    m_money_effect = new cPyroEffect(this, String());
    m_eco_side_effect_icon = new cIconTextExt(this);
    m_ppl_side_effect_icon = new cIconTextExt(this);
    m_diag_text = new cMultilineText(this);
    loadXML(cXmlManager::getSingletonPtr()->getXml(LAYOUT)->getXml());
    RUK_CATCH("cGameUI::cGameUI()")
}

// The prototypes go with the children.
cGameUI::~cGameUI() { setLevelUI(nullptr); }

void cGameUI::loadXML(iXml* xml_doc)
{
    RUK_TRY
    m_damaged_icon = xml_doc->getAttribute("DamagedIcon");
    m_no_money_icon = xml_doc->getAttribute("NoMoneyIcon");
    m_no_power_icon = xml_doc->getAttribute("NoPowerIcon");
    m_rent_icon = xml_doc->getAttribute("RentIcon");
    m_bad_eco_icon = xml_doc->getAttribute("BadEcoIcon");
    loadHidden(xml_doc, "UnitProgress", m_action_progress);
    loadHidden(xml_doc, "FlyRentText", m_fly_rent_text);
    loadHidden(xml_doc, "StatusIcon", m_status_icon);
    loadHidden(xml_doc, "FlyRent", m_fly_rent);
    loadHidden(xml_doc, "LeftRepairTile", m_left_tile);
    loadHidden(xml_doc, "TopRepairTile", m_top_tile);
    loadHidden(xml_doc, "BottomRepairTile", m_bottom_tile);
    loadHidden(xml_doc, "RightRepairTile", m_right_tile);
    loadHidden(xml_doc, "DustEffect", m_dust);
    loadChild(xml_doc, "FireworksEffect", m_fireworks);
    m_fireworks->setAutoDestroy(true);
    m_fireworks->hide();
    loadHidden(xml_doc, "MoneyEffect", m_money_effect);
    loadHidden(xml_doc, "ConsumptionProgress", m_consumption_bar);
    loadHidden(xml_doc, "EcoSupplyProgress", m_eco_supply_bar);
    loadHidden(xml_doc, "DiagText", m_diag_text);
    loadHidden(xml_doc, "EcoSideEffectIcon", m_eco_side_effect_icon);
    loadHidden(xml_doc, "PplSideEffectIcon", m_ppl_side_effect_icon);
    RUK_CATCH("void cGameUI::loadXML(iXml *xml_doc)")
}

// With a HUD this object becomes the provider of both interfaces; with null it steps down, and
// creating an effect then throws.
void cGameUI::setLevelUI(cView* level_ui)
{
    m_level_ui = level_ui;
    if (level_ui)
    {
        iHudEffects::install(this);
        iActionProgressSource::install(this);
        return;
    }
    // Withdraws only what is still its own: if another object has been installed meanwhile, that
    // one stays in place.
    if (iHudEffects::installed() == this)
        iHudEffects::install(nullptr);
    if (iActionProgressSource::installed() == this)
        iActionProgressSource::install(nullptr);
}

cView* cGameUI::levelUI() const
{
    if (!m_level_ui)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "There is no level HUD to put the effect under",
                    "cGameUI::levelUI");
    return m_level_ui;
}

template <class T>
T* cGameUI::copyUnderHud(const T& proto)
{
    // Fetched before the copy is made: without a HUD the throw comes first, and no copy is left
    // without an owner.
    cView* parent = levelUI();
    T* copy = new T(proto);
    copy->setParent(parent);
    return copy;
}

template <class T>
T* cGameUI::copyUnderHud(const T& proto, const Vector2& pos)
{
    T* copy = copyUnderHud(proto);
    copy->setPosition(pos);
    return copy;
}

cZoomObjT<cUnitProgress>* cGameUI::createPowerProgress(const Vector2& pos)
{
    RUK_TRY
    return copyUnderHud(*m_consumption_bar, pos);
    RUK_CATCH("cZoomObjT<cUnitProgress>* cGameUI::createPowerProgress( const Vector2& pos )")
}

cZoomObjT<cUnitProgress>* cGameUI::createEcoProgress(const Vector2& pos)
{
    RUK_TRY
    return copyUnderHud(*m_eco_supply_bar, pos);
    RUK_CATCH("cZoomObjT<cUnitProgress>* cGameUI::createEcoProgress( const Vector2& pos )")
}

// No position is given here, so the copy keeps what it takes from the prototype until the caller
// moves it. The four repair tiles below work the same way.
cZoomObjT<cPicture>* cGameUI::createDustEffect()
{
    RUK_TRY
    return copyUnderHud(*m_dust);
    RUK_CATCH("cZoomObjT<cPicture>* cGameUI::createDustEffect()")
}

cZoomObjT<cPicture>* cGameUI::createLeftTile()
{
    RUK_TRY
    return copyUnderHud(*m_left_tile);
    RUK_CATCH("cZoomObjT<cPicture>* cGameUI::createLeftTile()")
}

cZoomObjT<cPicture>* cGameUI::createRightTile()
{
    RUK_TRY
    return copyUnderHud(*m_right_tile);
    RUK_CATCH("cZoomObjT<cPicture>* cGameUI::createRightTile()")
}

cZoomObjT<cPicture>* cGameUI::createTopTile()
{
    RUK_TRY
    return copyUnderHud(*m_top_tile);
    RUK_CATCH("cZoomObjT<cPicture>* cGameUI::createTopTile()")
}

cZoomObjT<cPicture>* cGameUI::createBottomTile()
{
    RUK_TRY
    return copyUnderHud(*m_bottom_tile);
    RUK_CATCH("cZoomObjT<cPicture>* cGameUI::createBottomTile()")
}

// Builds the derived cHudActionProgress from the plain prototype, so it cannot go through
// copyUnderHud, which makes a copy of the prototype's own type. The HUD is again looked up first,
// so its throw leaves no object behind.
iActionProgress* cGameUI::createActionProgress(Int icon_id)
{
    RUK_TRY
    cView* parent = levelUI();
    cHudActionProgress* progress = new cHudActionProgress(*m_action_progress);
    progress->setIcon(icon_id);
    progress->setParent(parent);
    return progress;
    RUK_CATCH("cZoomObjT<cIconProgress>* cGameUI::createActionProgress( Int icon_id )")
}

// Takes pos as a model position. The call to storeModelPos comes before zoom, so that the zoom
// works from the new place and not from one taken over from the prototype.
template <class T>
T* cGameUI::placedUnderHud(const T& proto, const Vector2& pos)
{
    T* copy = copyUnderHud(proto, pos);
    copy->storeModelPos();
    copy->zoom();
    return copy;
}

cZoomObjT<cSpriteAnimEffect>* cGameUI::createFireworksEffect(const Vector2& pos)
{
    RUK_TRY
    return placedUnderHud(*m_fireworks, pos);
    RUK_CATCH("cZoomObjT<cSpriteAnimEffect>* cGameUI::createFireworksEffect( const Vector2& pos )")
}

cZoomObjT<cMeltingText>* cGameUI::createFlyRentText(const Vector2& pos)
{
    RUK_TRY
    return placedUnderHud(*m_fly_rent_text, pos);
    RUK_CATCH("cZoomObjT<cMeltingText>* cGameUI::createFlyRentText( const Vector2& pos )")
}

// Places the text by its model position and leaves the screen place to the zoom. The explicit show
// is needed because the prototype it copies is hidden.
void cGameUI::showFlyRentText(const Vector2& model_pos, const Vector2&, const UTFString& text)
{
    RUK_TRY
    cZoomObjT<cMeltingText>* rising = createFlyRentText(model_pos);
    rising->setText(text);
    rising->useZoom();
    rising->show();
    RUK_CATCH("void cGameUI::showFlyRentText( const Vector2& model_pos, const Vector2& screen_pos, const UTFString& text )")
}

// Undoes the zoom, in which screen = model * scale + offset. With offset (100, 50) and scale 2,
// the screen point (300, 250) becomes the model point (100, 100). The scale must not be zero.
Vector2 cGameUI::toModel(const Vector2& screen) { return (screen - cZoomObj::s_offset) / cZoomObj::s_scale; }

// Starts one flying text per resource except men, all from the same point. The sign comes from inc
// and not from the amount: 50 gives "+50" when inc is set, otherwise "-50" in the bad colour.
void cGameUI::startChangeResourcesEffect(const Vector2& pos, const cGameResources& resources, Bool inc)
{
    RUK_TRY
    cView* parent = levelUI();
    const UnitTypeId men = cUnitsConfig::getSingletonPtr()->findUnitType(RES_MEN);
    for (const auto& item : resources.getItems())
    {
        if (item.first == men)
            continue;
        auto* text = new cZoomObjT<cFlyingIconText>(parent);
        // The given pos is a screen point: the stored model position needs it converted, while
        // start takes it as it is.
        text->setPosition(toModel(pos));
        text->storeModelPos();
        text->useZoom();
        if (!inc)
            text->setBadColor();
        text->start(pos, (inc ? "+" : "-") + std::to_string(item.second), size_t(item.first));
    }
    RUK_CATCH("void cGameUI::startChangeResourcesEffect( const Vector2& pos, const cGameResources& resources, Bool inc )")
}

void cGameUI::startFlyParamsEffect(const Vector2& pos, const Int& eco, const Int& ppl, const Int& power)
{
    RUK_TRY
    cView* parent = levelUI();
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    const Int values[] = {eco, ppl, power};
    Vector2 point = pos;
    Float delay = 0;
    for (size_t i = 0; i < 3; ++i)
    {
        const Int value = values[i];
        // A zero is skipped before point and delay advance, so the texts close up without a gap:
        // eco 5, ppl 0 and power -3 show "+5" at pos with no delay and "-3" one offset further and
        // one delay later.
        if (value == 0)
            continue;
        auto* text = new cZoomObjT<cFlyingIconTextExt>(parent);
        text->setPosition(toModel(point));
        text->storeModelPos();
        // The number's own text already carries a minus, so a plus is the one sign to add.
        text->start(point, (value > 0 ? "+" : "") + std::to_string(value), delay, FLY_PARAM_LAYOUTS[i]);
        text->changeFont(value > 0);
        text->useZoom();
        point += config->fly_param_offset;
        delay += config->fly_param_delay;
    }
    RUK_CATCH("void cGameUI::startFlyParamsEffect( const Vector2& pos, const Int& eco, const Int& ppl, const Int& power )")
}
