/*
 * Sets up a level, a set of unit types and a complete tooltip layout, and offers helpers that read
 * tips and rows back as plain strings and flags. The layout is put together from small string
 * builders, so that tips with the same parts share them. Construction has a fixed order: the
 * configuration is replaced, the layout written, and only then the manager made. Tests pick tips
 * and rows by the manager's enums, run frames through m_ui and compare what is shown.
 */
#pragma once
#include "Tips/TooltipManager.h"
#include "Tips/cCascadeTip.h"
#include "Tips/cChildTip.h"
#include "Tips/cTip.h"
#include "Tips/cTipRowItem.h"
#include "../cLevelFixture.h"
#include "Effects/cScaleEffect.h"
#include "core/cXmlManager.h"
#include "support/cUiFrames.h"
#include "ui/views/widgets/cMultilineText.h"
#include <vector>

// The tooltip manager over a shown level, loaded from a layout of the test without
// pictures or fonts: every tip comes up at once, and every text a tip may show is tagged.
class cTooltipsFixture : public cLevelFixture
{
protected:
    // Used for the level fixture and again for the configuration that replaces its own, so both
    // agree on these values. A square of 3 cells has room for the largest type below, which is 2 x
    // 2.
    static constexpr const char* CONFIG =
        "eco_effect_distance='2' max_param_value='99999' max_unit_size='3' show_worker_param_lvl='3'";

    // The types differ in which parameters they carry, so that each leads to other rows and texts.
    // Cottage has the only negative value, an EcoParam of -3. Office has a capacity but no
    // RentValue, and Bank has nothing but its bonus. Plant has a price of two resources and a
    // power feature, and two of Pond's three EcoUps change the rent.
    static std::string tooltipTypes()
    {
        return "<Unit Name='Cottage' Category='house' Rent='true' Power='true' Ecology='true' Population='true'"
               " Size='1 2'><Upgrades><U RentValue='40' PowerSupply='10' PowerConsumption='4' EcoParam='-3'"
               " PplValue='5'><Plan Name='Rose Cottage'/></U></Upgrades></Unit>"
               "<Unit Name='Cafe' Category='commercial' Rent='true' Population='true' Size='2 2'><Upgrades>"
               "<U RentValue='20' PplMax='5' PplBonus='0.2'/></Upgrades></Unit>"
               "<Unit Name='Office' Category='commercial' Rent='true' Size='2 2'><Upgrades>"
               "<U PplMax='8' PplBonus='0.2'/></Upgrades></Unit>"
               "<Unit Name='Bank' Category='commercial' Rent='true' Size='1 1'><Upgrades><U BankBonus='2'/>"
               "</Upgrades></Unit>"
               "<Unit Name='Mill' Category='industrial' Rent='true' Power='true' Population='true' Size='2 1'>"
               "<Upgrades><U RentValue='30' PowerSupply='20' PplValue='4'/></Upgrades></Unit>"
               "<Unit Name='Plant' Category='industrial' Power='true' Size='1 1'><Upgrades><U PowerSupply='8'>"
               "<ResUp><R Name='Money' Count='120'/><R Name='Men' Count='4'/></ResUp></U></Upgrades>"
               "<PowerUps><F PowerSupply='5' PowerConsumption='2'/></PowerUps></Unit>"
               "<Unit Name='Pond' Category='eco_unit' Ecology='true' Rent='true' Size='1 1'><Upgrades>"
               "<U EcoMult='1.2'/></Upgrades><EcoUps><F EcoMult='0.3'/><F RentValue='7'/><F RentValue='15'/></EcoUps>"
               "<PowerUps><F PowerSupply='1'/></PowerUps></Unit>";
    }
    // The name becomes the element's name. AlphaDisabled lies below the 0.5 that expectRowsSeen
    // asks for, so a row at its disabled alpha does not pass there as seen.
    static std::string row(const std::string& name)
    {
        return "<" + name + " Enable='true' Localized='false' Height='20' AlphaDisabled='0.4'/>";
    }
    // Tags go into the XML as they are, so they must not contain quotes or other markup
    // characters. The order of the list is the order of the elements.
    static std::string texts(const std::vector<std::string>& tags)
    {
        std::string list = "<Texts>";
        for (const std::string& tag : tags)
            list += "<T Tag='" + tag + "' Localized='false' Size='100 20'/>";
        return list + "</Texts>";
    }
    static std::string pics(const std::vector<std::string>& tags)
    {
        std::string list = "<Pics>";
        for (const std::string& tag : tags)
            list += "<P Tag='" + tag + "' Size='10 10'/>";
        return list + "</Pics>";
    }
    static std::string layout()
    {
        std::string xml = "<Tooltip>";
        for (const char* name : {"EcoParam", "PplParam", "PwrParam", "RentParam", "PplCapLbl", "PplCapValue",
                                 "NeededLbl", "MoneyValue", "MenValue", "EffectsLbl", "PwrEffect", "EcoEffect",
                                 "IncomeLbl", "ActionBtn"})
            xml += row(name);
        // Begins with attributes and ends with the child's element, so it has to follow an opened
        // tag name such as "<NormalUnitTip". The caller adds the texts and the closing tag.
        const std::string tip = " Enable='true' Size='200 80'><ChildTip Enable='true' Size='100 10'/>";
        xml += "<NormalUnitTip" + tip + texts({"UnitName"}) + "</NormalUnitTip>";
        xml += "<ProblemUnitTip" + tip +
               texts({"UnitName", "EnemyUnit", "NoPower", "DamagedUnit", "NoCustomers", "NoMoney", "NoRent", "LowEco"}) +
               "</ProblemUnitTip>";
        xml += "<ToolBtnTip" + tip + "</ToolBtnTip><UpgradeBtnTip" + tip + "</UpgradeBtnTip>";
        // One list for all the build tips, with separate tags for negative power and ecology
        // values. The manager can thus show or hide any of them without a text missing from the
        // layout.
        const std::string values =
            texts({"rent_val", "power_txt", "power_val", "power_val_neg", "eco_txt", "eco_val", "eco_val_neg",
                   "ppl_txt", "people_val", "size_txt", "pplcap", "pplcapvalue"}) +
            pics({"rent", "power", "power_neg", "ecology", "ecology_neg", "people", "size", "pplcap"});
        const std::string panel = "<Panel Enable='true' Size='200 80'/><Cell Size='8 8'/>";
        // Only the tips that are also given a ChildShowDelay get this child; the house and
        // industrial tips have neither.
        const std::string child = "<ChildTip><Panel Enable='true' Size='200 40'/>" +
                                  texts({"rent_bonus", "ppl_bonus", "eco_bonus", "bank_bonus", "unit", "park"}) +
                                  "</ChildTip>";
        xml += "<BuildCategoryTip ChildShowDelay='1'>" + panel +
               texts({"houses", "commercial", "eco", "industrial"}) + child + "</BuildCategoryTip>";
        for (const char* name : {"BuildHouseTip", "BuildIndustrialTip"})
            xml += std::string("<") + name + ">" + panel + values + "</" + name + ">";
        for (const char* name : {"BuildCommercialTip", "BuildCommercialTipWithCapacity", "BuildEcoTip"})
            xml += std::string("<") + name + " ChildShowDelay='1'>" + panel + values + child + "</" + name + ">";
        xml += "<GuiTip>" + panel + texts({"tip_money", "tip_rent"}) + "</GuiTip>";
        xml += "<InfoTip>" + panel + texts({"UnitName", "InfoMsg", "GoalMsg"}) + "</InfoTip>";
        return xml + "<FlashEffect amp='0.3' flash_period='0.5'/></Tooltip>";
    }

    cTooltipsFixture()
        : cLevelFixture(CONFIG, tooltipTypes())
    {
        // The features cost half the building's money.
        delete cGameConfig::getSingletonPtr();
        // The file's old document is dropped from the XML manager under the same name and group,
        // so that the configuration made next is read from the new text. The old configuration
        // object is deleted before that, as a singleton allows one instance at a time.
        ruk::cXmlManager::getSingletonPtr()->remove("GameConfig.xml", ruk::RESOURCE_GROUP_GAME_DATA);
        makeConfig(CONFIG, "<EcoUpgradeK><K value='2'/><K value='2'/><K value='2'/></EcoUpgradeK>");
        // The layout has to be in place before the manager, which loads it, is made.
        write(TooltipManager::LAYOUT_FILE, layout());
        m_tips = new TooltipManager();
        // The level shows: its units' tips come up.
        m_level->m_level_state = LEVEL_READY;
        // Whatever the setup logged is dropped, so a test that looks at the log sees its own
        // messages only.
        m_log.clear();
    }
    // Runs before the members and the level fixture are torn down, so the manager goes while the
    // level and its units still exist.
    ~cTooltipsFixture() override { delete TooltipManager::getSingletonPtr(); }

    cTipRowItem* row(TooltipManager::eRow which) const { return m_tips->getRow(which); }
    cToolTip* toolTip(TooltipManager::eToolTip which) const { return m_tips->getToolTip(which); }
    // The rows the tip's column holds, in order.
    std::vector<cTipRowItem*> rowsOf(const cTip* tip) const { return tip->getChildTip()->getRows(); }
    std::vector<cTipRowItem*> rows(std::initializer_list<TooltipManager::eRow> which) const
    {
        std::vector<cTipRowItem*> list;
        for (TooltipManager::eRow r : which)
            list.push_back(row(r));
        // The order given is kept, so comparing the list with rowsOf checks the order of the rows
        // as well as their presence.
        return list;
    }
    static std::string text(const cTipRowItem* item) { return item->m_text.asUTF8(); }
    // After the fade-in, every row the tip's column holds is up and seen.
    void expectRowsSeen(const cTip* tip)
    {
        m_ui.frames(30, 0.1f);
        // Without this check an empty column would pass, as the loop below would have nothing to
        // test.
        EXPECT_FALSE(rowsOf(tip).empty());
        for (cTipRowItem* held : rowsOf(tip))
        {
            EXPECT_TRUE(held->isVisible()) << text(held);
            EXPECT_GT(held->getAlpha(), 0.5f) << text(held);
        }
    }
    // The tagged text when it is shown, "-" when it is hidden.
    static std::string shown(const cTipTags* tip, const char* tag)
    {
        // A tag the tip does not have also gives "-". A test that expects "-" therefore proves
        // only that nothing is shown, while one that expects a text proves the tag as well.
        const ruk::cMultilineText* text = tip->findText(tag);
        return text && text->m_visible ? text->getText().asUTF8() : "-";
    }
    static bool positive(const cTipRowItem* item) { return item->isPositive(); }
    // False for a missing picture as well as for a hidden one.
    static bool picShown(const cTipTags* tip, const char* tag)
    {
        const ruk::cPicture* pic = tip->findPic(tag);
        return pic && pic->m_visible;
    }

    // A working unit of the type on the level.
    cUnitPtr unit(const std::string& type_name, const ruk::Vector2& cell = ruk::Vector2(2, 2))
    {
        return working(type_name, cell);
    }

    // The singleton made in the constructor, kept for short access. The destructor deletes it, so
    // a test must not.
    TooltipManager* m_tips;
    cUiFrames m_ui;
};
