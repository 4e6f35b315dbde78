// The build tips of the build panel: the category of a tab, and what a unit type's first
// upgrade yields with its footprint, in one of five tips chosen by the type's category.
#include "Config/GameStatics.h"
#include "Tips/TooltipManager.h"
#include "Tips/cCascadeTip.h"
#include "Tips/cToolTip.h"
#include "Units/cUnitsConfig.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "core/callStack.h"
#include "core/log.h"

using namespace ruk;

namespace
{
// The texts of the category tip, by tab.
const char* const CATEGORY_TEXTS[] = {"houses", "commercial", "eco", "industrial"};
// Follows the table's length, so the range check in showBuildCategoryTip needs no change when a
// tab's text is added.
const Int CATEGORIES = sizeof(CATEGORY_TEXTS) / sizeof(CATEGORY_TEXTS[0]);

// The child of a cascade tip, null for a plain tool tip.
cToolTip* childOf(cToolTip* tip)
{
    // A failed cast gives null, which prepareTypeTip skips. Callers that use the result directly
    // need their tip to be a cascade tip.
    const cCascadeTip* cascade = dynamic_cast<cCascadeTip*>(tip);
    return cascade ? cascade->getChildTip() : nullptr;
}

// Goes by the category id of the type, not by its name; showBuildUnitTip asks this for one
// category after another.
Bool isCategory(const cUnitType& ut, const char* category)
{
    return cUnitsConfig::getSingletonPtr()->isCategoryOf(ut.m_category_id, category);
}
} // namespace

// One tip serves the tabs in turn: the index picks its text from CATEGORY_TEXTS, and an index
// outside the table is logged and leaves the shown tip alone.
void TooltipManager::showBuildCategoryTip(cView* anchor, Int category)
{
    RUK_TRY
    if (category < 0 || category >= CATEGORIES)
    {
        logError("TooltipManager: the build panel has no category " + std::to_string(category));
        return;
    }
    cToolTip* tip = m_tool_tips[TOOL_BUILD_CATEGORY];
    // The repeat check looks at the anchor and not at the category, so it relies on each tab
    // having an anchor of its own.
    if (tip->isVisible() && anchorOf(tip) == anchor)
        return;
    attach(tip, anchor, false);
    tip->showAllTexts(false);
    // Both the tip and its child are blanked before one text is turned on; otherwise the text of
    // the tab shown before would stay visible.
    childOf(tip)->showAllTexts(false);
    tip->showText(CATEGORY_TEXTS[category], true);
    // The empty unit pointer says that the tip belongs to no placed unit; the type tips below do
    // the same.
    setUpCurrentTip(tip, cUnitPtr());
    RUK_CATCH("void TooltipManager::showBuildCategoryTip( cView* anchor, Int category )")
}

// The first matching category wins, in the order house, commercial, eco, industrial. The type is
// dereferenced at once, so it must not be null.
void TooltipManager::showBuildUnitTip(cView* anchor, cUnitTypePtr ut)
{
    RUK_TRY
    if (isCategory(*ut, CATEGORY_HOUSE))
        showBuildHouseTip(ut, anchor);
    else if (isCategory(*ut, CATEGORY_COMMERCIAL))
    {
        // These two commercial types are picked by name for the tip that can show a people
        // maximum; the others get the tip that names one bonus.
        if (ut->m_name == UNIT_TYPE_CAFE_GOOD || ut->m_name == UNIT_TYPE_OFFICE)
            showBuildCommercTipWithCapacity(ut, anchor);
        else
            showBuildCommercTip(ut, anchor);
    }
    else if (isCategory(*ut, CATEGORY_ECO_UNIT))
        showBuildEcoHouseTip(ut, anchor);
    else if (isCategory(*ut, CATEGORY_INDUSTRIAL))
        showBuildIndustryTip(ut, anchor);
    else
        logError("TooltipManager: the unit type " + ut->m_name + " is of no build category and gets no tip");
    RUK_CATCH("void TooltipManager::showBuildUnitTip( cView* anchor, cUnitTypePtr ut )")
}

// Does the work shared by the five type tips. True means the tip was filled anew and the caller
// must add its extras and show it; false means it is already up for this type, or was refused, and
// the caller stops.
Bool TooltipManager::prepareTypeTip(cToolTip* tip, cUnitTypePtr ut, cView* anchor, Bool with_rent, Bool with_ppl)
{
    if (tip->isVisible() && tip->getUnitType() == ut)
        return false;
    // Has to precede the call to front() below, which is undefined on an empty list.
    if (ut->m_upgrades.empty())
    {
        logError("TooltipManager: the unit type " + ut->m_name + " has no upgrades and gets no tip");
        return false;
    }
    attach(tip, anchor, false);
    // A plain tool tip has no child, so the second entry may be null and is skipped.
    for (cToolTip* part : {tip, childOf(tip)})
        if (part)
        {
            part->showAllTexts(false);
            part->showAllPics(false);
        }
    const cUnitUpgrade& first = *ut->m_upgrades.front();
    const cGameBase* level = cGameBase::getRunningLevel();
    // A zero makes fillUnitData leave a value out, which is how with_rent and with_ppl switch rent
    // and people off. Power is net: a supply of 0 and a consumption of 4 gives -4. Without a
    // running level the raw ecology value is used instead of the level's share.
    fillUnitData(tip, ut, with_rent ? ut->getInitialRent() : 0, first.m_power_supply - first.m_power_consumption,
                 level ? level->ecoShare(*ut, first.m_eco_param) : first.m_eco_param, with_ppl ? first.m_ppl_value : 0);
    // Remembered for the repeat check at the top, which compares it with the type asked for next.
    tip->setUnitType(ut);
    addUnitSizeInBuildTips(tip, ut);
    return true;
}

// The one build tip that asks for the initial rent as well as the people.
void TooltipManager::showBuildHouseTip(cUnitTypePtr ut, cView* anchor)
{
    RUK_TRY
    cToolTip* tip = m_tool_tips[TOOL_BUILD_HOUSE];
    if (prepareTypeTip(tip, ut, anchor, true, true))
        setUpCurrentTip(tip, cUnitPtr());
    RUK_CATCH("void TooltipManager::showBuildHouseTip( cUnitTypePtr ut, cView* anchor )")
}

// Leaves the rent out and names a bonus in the child instead.
void TooltipManager::showBuildCommercTip(cUnitTypePtr ut, cView* anchor)
{
    RUK_TRY
    cToolTip* tip = m_tool_tips[TOOL_BUILD_COMMERCIAL];
    if (!prepareTypeTip(tip, ut, anchor, false, true))
        return;
    // The first bonus the type gives at its base level.
    const struct
    {
        Float value;
        const char* tag;
    } bonuses[] = {{ut->getRentBonus(-1), "rent_bonus"},
                   {ut->getPplBonus(-1), "ppl_bonus"},
                   {ut->getEcoBonus(-1), "eco_bonus"},
                   {ut->getBankBonus(-1), "bank_bonus"}};
    // The table's order is the priority. With a rent bonus of 0, a people bonus of 0.2 and an
    // ecology bonus of 0.1, only "ppl_bonus" is shown.
    for (const auto& bonus : bonuses)
        if (bonus.value > 0)
        {
            childOf(tip)->showText(bonus.tag, true);
            break;
        }
    setUpCurrentTip(tip, cUnitPtr());
    RUK_CATCH("void TooltipManager::showBuildCommercTip( cUnitTypePtr ut, cView* anchor )")
}

void TooltipManager::showBuildCommercTipWithCapacity(cUnitTypePtr ut, cView* anchor)
{
    RUK_TRY
    cToolTip* tip = m_tool_tips[TOOL_BUILD_COMMERCIAL_CAP];
    if (!prepareTypeTip(tip, ut, anchor, false, true))
        return;
    // The bonus sentence goes into the child, while the maximum below goes into the tip itself.
    if (ut->getPplBonus(-1) > 0)
        childOf(tip)->showText("ppl_bonus", true);
    const Int max = ut->getPplMax(-1);
    // A type without a positive maximum at its base level shows neither the picture nor the
    // number.
    if (max > 0)
    {
        tip->showPic("pplcap");
        tip->showText("pplcap", true);
        tip->showText("pplcapvalue", true);
        tip->setText("pplcapvalue", toUTFString(max));
    }
    setUpCurrentTip(tip, cUnitPtr());
    RUK_CATCH("void TooltipManager::showBuildCommercTipWithCapacity( cUnitTypePtr ut, cView* anchor )")
}

void TooltipManager::showBuildEcoHouseTip(cUnitTypePtr ut, cView* anchor)
{
    RUK_TRY
    cToolTip* tip = m_tool_tips[TOOL_BUILD_ECO];
    if (!prepareTypeTip(tip, ut, anchor, false, false))
        return;
    const Bool cleans = ut->m_name == UNIT_TYPE_WATER_CLEANER || ut->m_name == UNIT_TYPE_AIR_CONTROL;
    // The two types named above get the "unit" sentence, and the rest of the eco category gets
    // "park".
    childOf(tip)->showText(cleans ? "unit" : "park", true);
    setUpCurrentTip(tip, cUnitPtr());
    RUK_CATCH("void TooltipManager::showBuildEcoHouseTip( cUnitTypePtr ut, cView* anchor )")
}

void TooltipManager::showBuildIndustryTip(cUnitTypePtr ut, cView* anchor)
{
    RUK_TRY
    cToolTip* tip = m_tool_tips[TOOL_BUILD_INDUSTRIAL];
    // Asks for neither rent nor people, which leaves power, ecology and the footprint.
    if (prepareTypeTip(tip, ut, anchor, false, false))
        setUpCurrentTip(tip, cUnitPtr());
    RUK_CATCH("void TooltipManager::showBuildIndustryTip( cUnitTypePtr ut, cView* anchor )")
}

// A value appears only if the type's own flag for it is set and the number is not zero; a rent
// must also be positive. Elements are only turned on here, so the tip has to be blanked first, as
// prepareTypeTip does.
void TooltipManager::fillUnitData(cToolTip* tip, cUnitTypePtr ut, Int rent_value, Int power_value, Int eco_value,
                                  Int ppl_value)
{
    RUK_TRY
    if (ut->m_rent && rent_value > 0)
    {
        tip->showPic("rent");
        tip->showText("rent_val", true);
        tip->setText("rent_val", rentText(rent_value));
    }
    if (ut->m_power && power_value != 0)
    {
        // Gain and loss have separate elements, so just one of the two is turned on: -4 goes to
        // "power_val_neg" beside the picture "power_neg".
        const char* value = power_value > 0 ? "power_val" : "power_val_neg";
        tip->showPic(power_value > 0 ? "power" : "power_neg");
        tip->showText("power_txt", true);
        tip->showText(value, true);
        tip->setText(value, signedText(power_value));
    }
    if (ut->m_ecology && eco_value != 0)
        fillEcoValue(tip, eco_value);
    if (ut->m_population && ppl_value != 0)
    {
        tip->showPic("people");
        tip->showText("ppl_txt", true);
        tip->showText("people_val", true);
        tip->setText("people_val", signedText(ppl_value));
    }
    RUK_CATCH("void TooltipManager::fillUnitData(...)")
}

// The caller keeps zero out; a zero would land in the negative elements.
void TooltipManager::fillEcoValue(cToolTip* tip, Int eco_value)
{
    RUK_TRY
    const char* value = eco_value > 0 ? "eco_val" : "eco_val_neg";
    tip->showPic(eco_value > 0 ? "ecology" : "ecology_neg");
    tip->showText("eco_txt", true);
    tip->showText(value, true);
    tip->setText(value, signedText(eco_value));
    RUK_CATCH("void TooltipManager::fillEcoValue( cToolTip* tip, Int eco_value )")
}

void TooltipManager::addUnitSizeInBuildTips(cToolTip* tip, cUnitTypePtr ut)
{
    RUK_TRY
    tip->showPic("size");
    tip->showText("size_txt", true);
    // The sides are cast to Int before printing, so a footprint of 3 by 2 reads "3x2".
    tip->setText("size_txt", toUTFString(Int(ut->m_size.x)) + "x" + toUTFString(Int(ut->m_size.y)));
    tip->drawUnitSize();
    RUK_CATCH("void TooltipManager::addUnitSizeInBuildTips( cToolTip* tip, cUnitTypePtr ut )")
}
