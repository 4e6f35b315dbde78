#include "Config/GameStatics.h"
#include "Config/cGameConfig.h"
#include "UI/Map/UnlockLevelDlg.h"
#include "Util/Util.h"
#include "core/cXml.h"
#include "core/iStringManager.h"
#include "core/iXml.h"
#include "resources/iResourceManager.h"
#include "support/cUiTestEngine.h"
#include "support/shippedData.h"
#include "support/xmlText.h"
#include "ui/utils/textLayout.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/dialogs/cSelectProfile.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextInput.h"
#include "ui/views/widgets/cTextLine.h"
#include "utils/fromString.h"
#include "utils/utf8.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Every text of every layout the game ships, laid out with the game's fonts for every
// string it can show: the layout's own string and those the game puts into it (the
// names of the string table, the levels' goals, the loading hints, the longest name the
// name field takes). No text may be wider or taller than its own box (a text with a
// "Size"), nor reach out of the plate it stands on, keeping clear of the plate's
// outline. A position is the view's centre on the screen whatever its parent; a text
// without one stands at its parent's centre (a button's caption).
namespace
{
using namespace ruk;

// Texts keep clear of their plate's outline (2 to 3 pixels in the art) and a pixel beside it.
const Float FRAME = 4;

struct sRect
{
    Float left, top, right, bottom;
    Float area() const { return (right - left) * (bottom - top); }
    Bool holds(const Vector2& p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    Bool holds(const sRect& r) const
    {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
};

std::string describe(const sRect& r)
{
    std::ostringstream text;
    text << "(" << r.left << ", " << r.top << ") to (" << r.right << ", " << r.bottom << ")";
    return text.str();
}

Vector2 pair(iXml* xml, const char* attribute, const Vector2& otherwise)
{
    std::istringstream text(xml->getAttribute(attribute));
    Vector2 value;
    return text >> value.x >> value.y ? value : otherwise;
}

// An element of a layout with what the walk needs to know of it.
struct sNode
{
    iXml* xml = nullptr;
    std::string path;
    const sNode* parent = nullptr;
    std::vector<const sNode*> children;
    Vector2 centre{0, 0};

    Bool isText() const { return !xml->getAttribute("Font").empty(); }
    Bool isPlate() const { return !xml->getAttribute("Picture").empty() && !xml->getAttribute("Size").empty(); }
    sRect rect() const
    {
        const Vector2 size = pair(xml, "Size", Vector2(0, 0));
        return {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2, centre.y + size.y / 2};
    }
    // A button's caption that stays hidden: it only names the button's tip.
    Bool isHiddenCaption() const
    {
        return parent && parent->isPlate() && xml->getAttribute("Visible") == "false";
    }
};

// The box of a text's icon, whose position is its offset from its text's anchor.
sRect iconOf(const sNode& icon, const Vector2& anchor)
{
    const Vector2 size = pair(icon.xml, "Size", Vector2(0, 0));
    const Vector2 at = anchor + pair(icon.xml, "Position", Vector2(0, 0));
    return {at.x - size.x / 2, at.y - size.y / 2, at.x + size.x / 2, at.y + size.y / 2};
}

// Plates whose picture is more than the plate, in the picture's pixels (drawn at the
// size it is shown): a bubble's tail is no place for text, and the game mirrors the
// bubble past its flip point, so texts keep to the part of the body that stays body
// either way round.
const std::map<String, sRect> PLATE_BODIES = {
    {"textures/tips/tip_panel.png", {13, 13, 187, 99}},
    // A build button's parchment face inside its wooden frame; the frame's shadow falls
    // to the right and below.
    {"textures/hud/build/house_button.png", {4.5f, 4.5f, 93.5f, 121.5f}},
};

// What of a plate a text may stand on.
sRect bodyOf(const sNode& plate)
{
    const sRect box = plate.rect();
    const auto body = PLATE_BODIES.find(plate.xml->getAttribute("Picture"));
    if (body == PLATE_BODIES.end())
        return box;
    return {box.left + body->second.left, box.top + body->second.top, box.left + body->second.right,
            box.top + body->second.bottom};
}

Bool overlap(const sRect& a, const sRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

class cLayout
{
public:
    explicit cLayout(const std::string& name) : m_name(name), m_document(xmlDocument(shippedData(name), name))
    {
        add(m_document.get(), nullptr, "");
    }

    const std::string& name() const { return m_name; }
    const std::vector<std::unique_ptr<sNode>>& nodes() const { return m_nodes; }
    // The element at that path, or null.
    const sNode* find(const std::string& path) const
    {
        for (const auto& node : m_nodes)
            if (node->path == path)
                return node.get();
        return nullptr;
    }

    // The plate a text stands on: the smallest picture drawn under it (a lower "Deep")
    // that holds its anchor, looked for at its parent, then its grandparent and so on:
    // the ancestor itself and its children, and the children of groups among them (an
    // element without attributes only gathers its children). The parts of other views
    // are left out: the game places them where it shows them.
    const sNode* plateOf(const sNode& text) const
    {
        const Float deep = depth(text);
        const sNode* best = nullptr;
        const auto consider = [&](const sNode& node) {
            if (&node != &text && node.isPlate() && depth(node) < deep && node.rect().holds(text.centre) &&
                (!best || node.rect().area() < best->rect().area()))
                best = &node;
        };
        for (const sNode* level = text.parent; level && !best; level = level->parent)
        {
            consider(*level);
            visitGroups(*level, consider);
        }
        return best;
    }

private:
    void add(iXml* xml, sNode* parent, const std::string& path)
    {
        m_nodes.push_back(std::make_unique<sNode>());
        sNode& node = *m_nodes.back();
        node.xml = xml;
        node.path = path;
        node.parent = parent;
        node.centre = pair(xml, "Position", parent ? parent->centre : Vector2(0, 0));
        if (parent)
            parent->children.push_back(&node);
        for (UInt i = 0;; ++i)
        {
            iXml* child = nullptr;
            String tag;
            if (!xml->getChild(i, child, &tag) || !child)
                break;
            add(child, &node, path.empty() ? tag : path + "/" + tag);
        }
    }
    static Float depth(const sNode& node)
    {
        Float deep = 0;
        std::istringstream(node.xml->getAttribute("Deep")) >> deep;
        return deep;
    }
    template <class tVisit>
    static void visitGroups(const sNode& node, const tVisit& each)
    {
        for (const sNode* child : node.children)
        {
            each(*child);
            if (child->xml->getAttributeCount() == 0)
                visitGroups(*child, each);
        }
    }

    std::string m_name;
    std::unique_ptr<cXml> m_document;
    std::vector<std::unique_ptr<sNode>> m_nodes;
};

// Every layout of the shipped data: the XML files with a text.
std::vector<std::string> shippedLayouts()
{
    const std::filesystem::path root = std::filesystem::path(RUK_TEST_SOURCE_DIR) / "data" / "game";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.path().extension() == ".xml")
        {
            const std::string name = std::filesystem::relative(entry.path(), root).generic_string();
            if (shippedData(name).find("Font=\"") != std::string::npos)
                names.push_back(name);
        }
    std::sort(names.begin(), names.end());
    return names;
}

// The attribute of every element of that name in the shipped files of a folder.
std::vector<UTFString> attributesIn(const std::string& folder, const String& element, const String& attribute)
{
    std::vector<UTFString> values;
    const std::filesystem::path root = std::filesystem::path(RUK_TEST_SOURCE_DIR) / "data" / "game";
    for (const auto& entry : std::filesystem::directory_iterator(root / folder))
    {
        const std::string name = folder + "/" + entry.path().filename().string();
        const auto document = xmlDocument(shippedData(name), name);
        tXmlList found;
        document->getChildrenRecursive(element, found);
        for (iXml* xml : found)
            if (!xml->getAttribute(attribute).empty())
                values.push_back(decodeUtf8(xml->getAttribute(attribute)));
    }
    return values;
}

// The keys of the string table that start so.
std::vector<UTFString> stringKeys(const std::string& prefix)
{
    std::vector<UTFString> keys;
    const auto table = xmlDocument(shippedData("common/strings.xml"), "common/strings.xml");
    tXmlList items;
    table->getChildren("string", items);
    for (iXml* item : items)
    {
        UTFString key;
        if (item->getChildValue("text", key) && key.asUTF8().rfind(prefix, 0) == 0)
            keys.push_back(key);
    }
    return keys;
}

// Calls visit with every shipped unit type that has a first upgrade, and that upgrade.
void forEachFirstUpgrade(const std::function<void(iXml* type, iXml* first)>& visit)
{
    const auto units = xmlDocument(shippedData("Units/Units.xml"), "Units/Units.xml");
    tXmlList types;
    units->getChildren("Unit", types);
    for (iXml* type : types)
    {
        iXml* upgrades = nullptr;
        iXml* first = nullptr;
        if (type->getChild("Upgrades", upgrades) && upgrades->getChild(UInt(0), first) && first)
            visit(type, first);
    }
}

// The names the unit tips show: a unit's first plan, or its type for a type no plan builds.
std::vector<UTFString> unitTipNames()
{
    std::vector<UTFString> names;
    forEachFirstUpgrade([&](iXml* type, iXml* first) {
        iXml* plan = nullptr;
        const String name = first->getChild("Plan", plan) ? plan->getAttribute("Name") : String();
        names.push_back(decodeUtf8(name.empty() ? type->getAttribute("Name") : name));
    });
    return names;
}

// The name field's filter, reached as the dialog's subclasses reach it.
struct sNameFilter : cSelectProfile
{
    static Bool accepts(UInt code) { return OnConfirmChar(code); }
};

// The longest names the profile dialog's name field takes: each of its characters
// typed until the field is full, for every letter and digit and for the widest
// character the field accepts (a name set in another font or scale grows by the
// characters it is made of), and a long name typed in full.
std::vector<UTFString> longestNames()
{
    const cLayout layout("UI/SelectUser.xml");
    const sNode* found = layout.find("NameEdit");
    iXml* field = found ? found->xml : nullptr;
    EXPECT_NE(field, nullptr);
    if (!field)
        return {};
    cTextInput input(nullptr);
    input.loadXML(field);
    const auto typed = [&](const UTFString& keys) {
        UTFString name;
        for (size_t i = 0; sNameFilter::accepts(keys[i % keys.size()]) &&
                           input.getMaxLength() > input.getCursorWidth() + input.measureWidth(name + keys[i % keys.size()]);
             ++i)
            name.push_back(keys[i % keys.size()]);
        return name;
    };
    const Ogre::FontPtr font = iResourceManager::getSingletonPtr()->getFont(field->getAttribute("Font"));
    UTFString::code_point widest = 'W';
    std::vector<UTFString> names;
    for (UInt code = 33; code < 0x2100; ++code)
    {
        const Ogre::Font::UVRect& rect = font->getGlyphTexCoords(code);
        const Bool present = rect.left != 0 || rect.top != 0 || rect.right != 0 || rect.bottom != 0;
        if (!present || !sNameFilter::accepts(code))
            continue;
        const UTFString one(1, UTFString::code_point(code));
        if (std::isalnum(Int(code)) && code < 128)
            names.push_back(typed(one));
        if (input.measureWidth(one) > input.measureWidth(UTFString(1, widest)))
            widest = UTFString::code_point(code);
    }
    names.push_back(typed(UTFString(1, widest)));
    names.push_back(typed(UTFString("WolfgangAmadeusMozarttheThirdofPlumvale")));
    return names;
}

// The most coins a player is thought to gather: five digits.
const Int MOST_COINS = 99999;

UTFString translated(const char* key) { return iStringManager::getSingletonPtr()->getString(UTFString(key)); }

// Each lock's number of that attribute in the lock table, after the text and a blank when
// there is a text.
std::vector<UTFString> lockNumbers(const String& attribute, const UTFString& text)
{
    const auto table = xmlDocument(shippedData("UnlockTable.xml"), "UnlockTable.xml");
    std::vector<UTFString> shown;
    for (UInt i = 0;; ++i)
    {
        iXml* lock = nullptr;
        if (!table->getChild(i, lock) || !lock)
            break;
        const UTFString number = decodeUtf8(lock->getAttribute(attribute));
        shown.push_back(text.empty() ? number : text + UTFString(" ") + number);
    }
    return shown;
}

// Pictures the game shows beside a text of another element, by layout and text: the text
// keeps clear of them as of its own icon.
const std::map<std::pair<std::string, std::string>, std::string> ICONS_BESIDE = {
    {{"UI/Map.xml", "LvlBtnLocked/Text"}, "LvlBtnLocked/StarIcon"},
    {{"UI/GoalsPanel.xml", "GoalBrief/Descr"}, "GoalBrief/Icon"},
    {{"UI/UnlockLvl.xml", "StarsCost"}, "Icon"},
    {{"UI/UnlockLvl.xml", "CoinsCost"}, "Icon"},
};

// The map's tips of its last level, open and not yet open (the level before it opens it).
std::vector<UTFString> mapLevelTips()
{
    const auto map = xmlDocument(shippedData("UI/Map.xml"), "UI/Map.xml");
    const Int last = cGameConfig::loaded().levels_number;
    const UTFString open = translated(map->getAttribute("lvl_tip_text").c_str()) + UTFString(" ") + toUTFString(last);
    return {open, open + UTFString(" ") + translated(map->getAttribute("lvl_closed_tip_text").c_str()) +
                      UTFString(" ") + toUTFString(last - 1)};
}

// The texts of the tutorial's tips, which its tip view shows.
std::vector<UTFString> tutorialTips()
{
    const auto tutorial = xmlDocument(shippedData("Tutorial/Tutorial.xml"), "Tutorial/Tutorial.xml");
    tXmlList tips;
    tutorial->getChildrenRecursive("Tip", tips);
    std::vector<UTFString> texts;
    for (iXml* tip : tips)
    {
        UTFString text;
        if (tip->getChildValue("Text", text) && !text.empty())
            texts.push_back(text);
    }
    return texts;
}

// The first costs of that resource of every unit type a build button offers (a type
// whose first upgrade has a plan).
std::vector<UTFString> buildCosts(const char* resource)
{
    std::vector<UTFString> costs;
    forEachFirstUpgrade([&](iXml*, iXml* first) {
        iXml* plan = nullptr;
        iXml* price = nullptr;
        if (!first->getChild("Plan", plan) || !first->getChild("ResUp", price))
            return;
        tXmlList items;
        price->getChildren("Res", items);
        for (iXml* item : items)
            if (item->getAttribute("Name") == resource)
                costs.push_back(decodeUtf8(item->getAttribute("Count")));
    });
    return costs;
}

// What the game puts into a view besides the layout's own string, by layout and view.
typedef std::function<std::vector<UTFString>()> tShown;
typedef std::map<std::pair<std::string, std::string>, tShown> tGameStrings;
tGameStrings gameStrings()
{
    const tShown houseNames = [] { return stringKeys("plan_"); };
    const tShown tipNames = [] { return unitTipNames(); };
    const tShown names = [] { return longestNames(); };
    // The profile dialog's delete question names the player on a line of its own.
    const tShown deleteQuestion = [] {
        const cLayout dialog("UI/SelectUser.xml");
        const UTFString question = decodeUtf8(dialog.nodes().front()->xml->getAttribute("StringConfirm"));
        std::vector<UTFString> questions;
        for (const UTFString& name : longestNames())
            questions.push_back(iStringManager::getSingletonPtr()->getString(question) + UTFString("\n") + name);
        return questions;
    };
    // The same dialog asks the in-game menu's questions.
    const tShown questions = [deleteQuestion] {
        std::vector<UTFString> all = deleteQuestion();
        const auto menu = xmlDocument(shippedData("GameMenu.xml"), "GameMenu.xml");
        for (const char* name : {"MapTxt", "MapTxtUnsaved", "Replay"})
        {
            UTFString question;
            menu->getChildValue(name, question);
            all.push_back(iStringManager::getSingletonPtr()->getString(question));
        }
        return all;
    };
    // The level's counters, at the limits the HUD holds them to (the people never below 0).
    const tShown parameter = [] {
        const Int limit = cGameConfig::loaded().max_param_value;
        return std::vector<UTFString>{toUTFString(limit), toUTFString(-limit)};
    };
    const tShown workers = [] {
        const UTFString most = toUTFString(cGameConfig::loaded().max_workers_value);
        return std::vector<UTFString>{most + "/" + most};
    };
    const tShown money = [] { return std::vector<UTFString>{toUTFString(cGameConfig::loaded().max_money_value)}; };
    // A locked level's badge shows the stars its lock asks for; the unlock dialog writes
    // the stars or the price, and the player's coins, after its texts.
    const tShown lockStars = [] { return lockNumbers("stars", UTFString()); };
    // The free way sets the player's stars against the lock's: at least as many.
    const tShown starsCost = [] {
        std::vector<UTFString> shown;
        for (const UTFString& stars : lockNumbers("stars", UTFString()))
        {
            Int need = 0;
            fromString(need, stars.asUTF8());
            shown.push_back(cUnlockLevelDlg::starsCostText(translated("unlock_cost_stars"),
                                                           translated("unlock_stars_of"), need, need));
        }
        return shown;
    };
    const tShown coinsCost = [] { return lockNumbers("coins", translated("unlock_cost_coins")); };
    const tShown purse = [] {
        return std::vector<UTFString>{translated("unlock_purse") + UTFString(" ") + toUTFString(MOST_COINS)};
    };
    const tShown goalTitles = [] { return attributesIn("Levels", "Goal", "title"); };
    const tShown goalTexts = [] { return attributesIn("Levels", "Goal", "descr"); };
    return {
        {{"UI/HousePanel.xml", "HouseBtnProto/Name"}, houseNames},
        {{"UI/HousePanel.xml", "HouseBtnProto/MatsField"}, [] { return buildCosts(RES_MONEY); }},
        {{"UI/HousePanel.xml", "HouseBtnProto/MenField"}, [] { return buildCosts(RES_MEN); }},
        {{"UI/Tooltip.xml", "NormalUnitTip/Texts/Name"}, tipNames},
        {{"UI/Tooltip.xml", "ProblemUnitTip/Texts/Name"}, tipNames},
        {{"UI/YesNo.xml", "Text"}, questions},
        {{"UI/MainMenu.xml", "UserName"}, names},
        {{"UI/SelectUser.xml", "UserList/Button/Text"}, names},
        {{"UI/GoalsPanel.xml", "GoalBrief/Title"}, goalTitles},
        {{"UI/GoalsPanel.xml", "GoalBrief/Descr"}, goalTexts},
        {{"Tutorial/BriefTip.xml", "Text"}, tutorialTips},
        {{"UI/Tooltip.xml", "InfoTip/Texts/InfoMsg"}, mapLevelTips},
        {{"Game.xml", "LevelUI/ParamsPanel/EcoText"}, parameter},
        {{"Game.xml", "LevelUI/ParamsPanel/PowerText"}, parameter},
        {{"Game.xml", "LevelUI/ParamsPanel/PplText"},
         [] { return std::vector<UTFString>{toUTFString(cGameConfig::loaded().max_param_value)}; }},
        {{"Game.xml", "LevelUI/ParamsPanel/MenText"}, workers},
        {{"Game.xml", "LevelUI/Money"}, money},
        {{"UI/Map.xml", "LvlBtnLocked/Text"}, lockStars},
        {{"UI/UnlockLvl.xml", "StarsCost"}, starsCost},
        {{"UI/UnlockLvl.xml", "CoinsCost"}, coinsCost},
        {{"UI/UnlockLvl.xml", "PurseText"}, purse},
        {{"UI/Preloader.xml", "HintTitle"}, [] { return attributesIn("UI", "Hint", "title"); }},
        {{"UI/Preloader.xml", "HintDescr"}, [] { return attributesIn("UI", "Hint", "descr"); }},
        // A goal's tip beside its button in the goals column.
        {{"UI/Tooltip.xml", "InfoTip/Texts/GoalMsg"}, [] { return attributesIn("Levels", "Goal", "text"); }},
    };
}

// The titles of the action tips: a special unit's button's, for the special type of the
// most upgrades, and the hire button's.
std::vector<UTFString> actionTipTitles()
{
    const auto units = xmlDocument(shippedData("Units/Units.xml"), "Units/Units.xml");
    tXmlList types;
    units->getChildren("Unit", types);
    Int stages = 0;
    for (iXml* type : types)
    {
        iXml* upgrades = nullptr;
        if (type->getAttribute("Category") == CATEGORY_SPECIAL && type->getChild("Upgrades", upgrades))
            stages = std::max(stages, Int(upgrades->getChildCount()) - 1);
    }
    iStringManager& strings = *iStringManager::getSingletonPtr();
    std::vector<UTFString> titles = {strings.getString("hire_workers")};
    for (const char* action : {"special_upgrade", "special_pull_down", "special_clear_site"})
        titles.push_back(strings.getString(UTFString(action)) + " " + toUTFString(stages) + "/" + toUTFString(stages));
    return titles;
}

// What the game writes into each row of the tips, by row: the numbers at their widest,
// four digits and a sign (the parameter limit, above which the game writes thousands
// as "k") and the thousands beyond it; a label row shows its own string alone.
std::vector<UTFString> rowStrings(const String& row)
{
    const Int limit = cGameConfig::loaded().max_param_value;
    const UTFString number = toUTFString(limit);
    const UTFString thousands = convertGoalParam(limit * 10 + 9, false);
    const std::vector<UTFString> signedValues = {UTFString("+") + number, UTFString("-") + number};
    const std::map<String, std::vector<UTFString>> shown = {
        {"EcoParam", signedValues},
        {"PplParam", signedValues},
        {"PwrParam", signedValues},
        {"PwrEffect", signedValues},
        {"EcoEffect", signedValues},
        {"RentParam", {UTFString("+") + number, UTFString("+") + thousands}},
        {"PplCapValue", {number + "/" + number}},
        {"MoneyValue", {number, thousands}},
        {"MenValue", {number}},
        // The title of an action tip: a special unit's action and stage, at the most stages,
        // or the hire button's.
        {"ActionBtn", actionTipTitles()},
    };
    const auto found = shown.find(row);
    return found == shown.end() ? std::vector<UTFString>() : found->second;
}

// The extents a text takes on the screen with that string, in its own font or the one
// named: one per line.
std::vector<sRect> layOut(const sNode& node, const UTFString& shown, Vector2* block, const String& font = String())
{
    iXml* xml = node.xml;
    const auto lineRect = [](Float x, Float y, Float width, Float height, UInt align) {
        const Float left = align == 0 ? x - width / 2 : align == 2 ? x - width : x;
        return sRect{left, y - height / 2, left + width, y + height / 2};
    };
    std::vector<sRect> rects;
    if (xml->getAttribute("Size").empty())
    {
        cTextLine line(nullptr);
        line.loadXML(xml);
        Float multiplier = line.getMultiplier();
        std::istringstream(xml->getAttribute("MultiplierHover")) >> multiplier;
        line.setMultiplier(std::max(multiplier, line.getMultiplier()));
        if (!font.empty())
            line.setFont(font);
        line.setText(shown);
        rects.push_back(lineRect(node.centre.x, node.centre.y, line.getWidth(), line.getHeight(), line.getAlign()));
        *block = Vector2(line.getWidth(), line.getHeight());
        return rects;
    }
    cMultilineText* text = new cMultilineText(nullptr);
    text->loadXML(xml);
    text->setText(shown, true);
    const Vector2 anchor = text->getScreenPosition();
    for (cTextLine* line : text->getLines())
        rects.push_back(lineRect(node.centre.x + line->getPosition().x - anchor.x,
                                 node.centre.y + line->getPosition().y - anchor.y, line->getWidth(), line->getHeight(),
                                 line->getAlign()));
    *block = text->getTextSize();
    cScavenger::discard(text);
    return rects;
}

class ShippedTextFit : public ::testing::Test
{
protected:
    ~ShippedTextFit() override { cScavenger::freeAll(); }

    cUiTestEngine m_engine{"common"};
    const std::unique_ptr<cGameConfig> m_config{new cGameConfig()};
};

// A text that the walk lays out: not a hidden caption, and not a tip's row (a text with a
// row "Height"), which is lent to the tips that show it and laid out by them.
Bool isLaidOutText(const sNode& node)
{
    return node.isText() && !node.isHiddenCaption() && node.xml->getAttribute("Height").empty();
}

// Every string a text can show: its own, an action button's "Name" for the button's
// caption, and what the game puts into it.
std::vector<UTFString> stringsOf(const std::string& name, const sNode& node, const tGameStrings& shownByGame)
{
    std::vector<UTFString> strings;
    UTFString own = decodeUtf8(node.xml->getAttribute("String"));
    replaceLineBreaks(own);
    if (!own.empty())
        strings.push_back(own);
    const String button = node.parent ? node.parent->xml->getAttribute("Name") : String();
    if (node.xml->getElementName() == "Text" && !button.empty())
        strings.push_back(decodeUtf8(button));
    const auto game = shownByGame.find(std::make_pair(name, node.path));
    if (game != shownByGame.end())
    {
        const std::vector<UTFString> more = game->second();
        EXPECT_FALSE(more.empty()) << name << " " << node.path << ": the game shows nothing there";
        strings.insert(strings.end(), more.begin(), more.end());
    }
    return strings;
}

// The boxes of a text's own icons.
std::vector<sRect> iconsOf(const sNode& node)
{
    std::vector<sRect> icons;
    for (const sNode* child : node.children)
        if (child->xml->getElementName() == "Icon")
            icons.push_back(iconOf(*child, node.centre));
    return icons;
}

// Everything the other texts on a text's card take with any string they show: their
// lines and their icons. A card is a plate whose children are texts (a build button).
std::vector<std::pair<const sNode*, sRect>> cardNeighbours(const std::string& name, const sNode& node,
                                                            const tGameStrings& shownByGame)
{
    std::vector<std::pair<const sNode*, sRect>> taken;
    if (!node.parent || !node.parent->isPlate())
        return taken;
    for (const sNode* other : node.parent->children)
    {
        if (other == &node || !isLaidOutText(*other))
            continue;
        for (const sRect& icon : iconsOf(*other))
            taken.emplace_back(other, icon);
        for (const UTFString& shown : stringsOf(name, *other, shownByGame))
        {
            Vector2 block;
            for (const sRect& line : layOut(*other, shown, &block))
                taken.emplace_back(other, line);
        }
    }
    return taken;
}

TEST_F(ShippedTextFit, EveryTextFitsItsBoxAndPlateWithEveryStringItCanShow)
{
    const auto shownByGame = gameStrings();
    size_t checked = 0;
    for (const std::string& name : shippedLayouts())
    {
        const cLayout layout(name);
        for (const auto& node : layout.nodes())
        {
            if (!isLaidOutText(*node))
                continue;
            const std::vector<UTFString> strings = stringsOf(name, *node, shownByGame);
            const sNode* plate = layout.plateOf(*node);
            const Vector2 box = pair(node->xml, "Size", Vector2(0, 0));
            std::vector<sRect> icons = iconsOf(*node);
            const auto neighbours = cardNeighbours(name, *node, shownByGame);
            const auto beside = ICONS_BESIDE.find(std::make_pair(name, node->path));
            if (beside != ICONS_BESIDE.end())
            {
                const sNode* icon = layout.find(beside->second);
                EXPECT_NE(icon, nullptr) << name << " " << beside->second;
                if (icon)
                    icons.push_back(icon->rect());
            }
            for (const UTFString& shown : strings)
            {
                ++checked;
                Vector2 block;
                const std::vector<sRect> lines = layOut(*node, shown, &block);
                const std::string where = name + " " + node->path + " \"" + shown.asUTF8() + "\"";
                if (box != Vector2(0, 0))
                {
                    EXPECT_LE(block.x, box.x) << where << ": wider than its box";
                    EXPECT_LE(block.y, box.y) << where << ": taller than its box";
                }
                for (const sRect& line : lines)
                {
                    for (const sRect& icon : icons)
                        EXPECT_FALSE(overlap(line, icon))
                            << where << ": the line " << describe(line) << " covers its icon " << describe(icon);
                    for (const auto& other : neighbours)
                        EXPECT_FALSE(overlap(line, other.second)) << where << ": the line " << describe(line)
                                                                  << " meets " << other.first->path << " "
                                                                  << describe(other.second) << " on its card";
                }
                if (!plate)
                    continue;
                sRect inside = bodyOf(*plate);
                inside = {inside.left + FRAME, inside.top + FRAME, inside.right - FRAME, inside.bottom - FRAME};
                for (const sRect& line : lines)
                    EXPECT_TRUE(inside.holds(line)) << where << ": the line " << describe(line)
                                                    << " leaves its plate " << plate->path << " " << describe(inside);
            }
        }
    }
    // The walk found the layouts' texts.
    EXPECT_GT(checked, 100u);
}

// The rows of the tips stand in the columns of values under them (each "ChildTip" with a
// picture), one under another at the column's "rowOffset" plus the row's own
// "Position". Each row, with its label or every number the game writes into it, in its
// font and in the font of a value that falls short ("TextureBad"), stays inside the
// column clear of its outline, within its row's "Height", and clear of its own icon.
TEST_F(ShippedTextFit, EveryTipRowFitsItsColumnAndKeepsClearOfItsIcon)
{
    const cLayout layout("UI/Tooltip.xml");
    std::vector<const sNode*> columns;
    for (const auto& node : layout.nodes())
        if (node->xml->getElementName() == "ChildTip" && node->isPlate())
            columns.push_back(node.get());
    ASSERT_FALSE(columns.empty());
    size_t rows = 0;
    for (const auto& node : layout.nodes())
    {
        if (!node->isText() || node->xml->getAttribute("Height").empty())
            continue;
        ++rows;
        std::vector<UTFString> strings = rowStrings(node->xml->getElementName());
        const UTFString own = decodeUtf8(node->xml->getAttribute("String"));
        if (!own.empty())
            strings.push_back(own);
        std::vector<String> fonts = {node->xml->getAttribute("Font")};
        if (!node->xml->getAttribute("TextureBad").empty())
            fonts.push_back(node->xml->getAttribute("TextureBad"));
        Float height = 0;
        std::istringstream(node->xml->getAttribute("Height")) >> height;
        const sNode* icon = node->children.empty() ? nullptr : node->children.front();
        for (const sNode* column : columns)
        {
            sNode row = *node;
            row.centre = column->centre + pair(column->xml, "rowOffset", Vector2(0, 0)) +
                         pair(node->xml, "Position", Vector2(0, 0));
            const sRect outline = column->rect();
            const sRect inside{outline.left + FRAME, row.centre.y - height / 2, outline.right - FRAME,
                               row.centre.y + height / 2};
            sRect iconBox{0, 0, 0, 0};
            if (icon)
            {
                iconBox = iconOf(*icon, row.centre);
                EXPECT_TRUE(inside.holds(iconBox)) << column->path << " " << node->path << ": the icon "
                                                   << describe(iconBox) << " leaves its row " << describe(inside);
            }
            for (const UTFString& shown : strings)
                for (const String& font : fonts)
                {
                    Vector2 block;
                    const std::string where =
                        column->path + " " + node->path + " \"" + shown.asUTF8() + "\" in " + font;
                    for (const sRect& line : layOut(row, shown, &block, font))
                    {
                        EXPECT_TRUE(inside.holds(line))
                            << where << ": the line " << describe(line) << " leaves its row " << describe(inside);
                        EXPECT_TRUE(!icon || !overlap(line, iconBox))
                            << where << ": the line " << describe(line) << " covers its icon " << describe(iconBox);
                    }
                }
        }
    }
    // The walk found the rows.
    EXPECT_GT(rows, 0u);
}
}
