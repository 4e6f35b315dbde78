/*
 * Holds a bag of resource counts keyed by unit type id, used both as the level's stock and as
 * prices or deliveries. Names are turned into ids through the units configuration, which must be
 * loaded before a bag is filled or read by name. Assignment, += and -= end in changed(), which
 * tells the game when the bag reports to one; addItem, clear, loadXML and load change the counts
 * silently. The caps for money and men are applied by validate(), and saved records are checked
 * against the same caps.
 */
#include "Level/cGameResources.h"
#include "Config/GameStatics.h"
#include "Units/cUnitsConfig.h"
#include "Util/Util.h"
#include "Level/cGameBase.h"
#include "Config/cGameConfig.h"
#include "Level/cRecordReader.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "utils/fromString.h"

using namespace ruk;

namespace
{
// Throws when the configuration is absent, so callers can use the reference without a test.
const cUnitsConfig& unitsConfig()
{
    cUnitsConfig* config = cUnitsConfig::getSingletonPtr();
    if (!config)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "The unit types are not loaded", "cGameResources");
    return *config;
}

// Lowers the item of that name to the cap; the bag holds only known names' ids.
void capItem(cGameResources::tItems& items, const String& name, Int cap)
{
    cUnitsConfig* units = cUnitsConfig::getSingletonPtr();
    // Without a configuration or with an unknown name the id is -1 and nothing is capped.
    UnitTypeId id = units ? units->findUnitType(name) : -1;
    if (id < 0)
        return;
    // An absent item counts as 0 and the lookup adds no entry. With a cap of 100, a count of 130
    // becomes 100 and 80 stays.
    auto item = items.find(id);
    Int count = item == items.end() ? 0 : item->second;
    if (count > cap)
        items[id] = cap;
}
}

cGameResources::cGameResources() : m_notify_game(false), m_game(nullptr) {}

// Zero amounts get no entry, so price(50, 0) holds money alone and needs no id for men.
cGameResources cGameResources::price(Int money, Int men)
{
    cGameResources bag;
    if (money)
        bag.addItem(RES_MONEY, money);
    if (men)
        bag.addItem(RES_MEN, men);
    return bag;
}

// A copy takes the counts but not the link to the game, so temporary bags can be changed without
// setting off the level's hooks.
cGameResources::cGameResources(const cGameResources& other)
    : m_items(other.m_items), m_notify_game(false), m_game(nullptr)
{
}

cGameResources& cGameResources::operator=(const cGameResources& rh)
{
    RUK_TRY
    if (&rh != this)
        m_items = rh.m_items;
    // The bag keeps its own link to the game, as only the items are copied. The report is sent
    // even on self-assignment.
    changed();
    return *this;
    RUK_CATCH("cGameResources& cGameResources::operator=( const cGameResources &rh )")
}

// Has no lower limit: 5 less 8 leaves -3. A caller that must not go below zero checks first, as
// buyRes() does with the money.
cGameResources& cGameResources::operator-=(const cGameResources& rh)
{
    RUK_TRY
    for (const auto& item : rh.m_items)
        m_items[item.first] -= item.second;
    validate();
    changed();
    return *this;
    RUK_CATCH("cGameResources& cGameResources::operator-=( const cGameResources &rh )")
}

cGameResources& cGameResources::operator+=(const cGameResources& rh)
{
    RUK_TRY
    for (const auto& item : rh.m_items)
        m_items[item.first] += item.second;
    // The caps come after all the items are added and before the report, so the game sees only
    // capped counts. What is above a cap is lost, and a caller who needs the real gain compares
    // the counts before and after.
    validate();
    changed();
    return *this;
    RUK_CATCH("cGameResources & cGameResources::operator+=( const cGameResources &rh )")
}

void cGameResources::clear() { m_items.clear(); }

void cGameResources::loadXML(iXml* xml_resources)
{
    RUK_TRY
    const UInt count = xml_resources->getChildCount();
    for (UInt i = 0; i < count; ++i)
    {
        iXml* child = nullptr;
        if (!xml_resources->getChild(i, child))
            continue;
        const String& name = child->getAttribute("Name");
        if (name.empty())
            continue;
        Int value = 0;
        fromString(value, child->getAttribute("Count"));
        // Sets the count rather than adding to it, so of two entries with the same name the later
        // one wins.
        addItem(name, value);
    }
    validate();
    RUK_CATCH("void cGameResources::loadXML( iXml* xml_resources )")
}

// Tells whether this bag covers every nonzero count of the other. A zero count asks for nothing,
// so money 50 and men 0 are covered by a bag that holds only money 50.
Bool cGameResources::contains(const cGameResources& other) const
{
    for (const auto& item : other.m_items)
    {
        if (item.second == 0)
            continue;
        auto own = m_items.find(item.first);
        if (own == m_items.end() || own->second < item.second)
            return false;
    }
    return true;
}

// Replaces the count, with neither cap nor report; use += to add to what is there.
void cGameResources::addItem(Int id, Int count)
{
    RUK_TRY
    m_items[id] = count;
    RUK_CATCH("void cGameResources::addItem( Int id, Int count )")
}

void cGameResources::addItem(const String& name, Int count)
{
    RUK_TRY
    addItem(unitsConfig().unitIntType(name), count);
    RUK_CATCH("void cGameResources::addItem( const String& name, Int count )")
}

// Uses find() rather than the index operator, so that asking for an absent item gives 0 without
// creating an entry.
Int cGameResources::getItemValueById(Int id) const
{
    auto item = m_items.find(id);
    return item == m_items.end() ? 0 : item->second;
}

Int cGameResources::getItemValue(const String& name) const
{
    RUK_TRY
    return getItemValueById(unitsConfig().unitIntType(name));
    RUK_CATCH("ruk::Int cGameResources::getItemValue( const String& name )")
}

// The game is not owned and must outlive the link; passing null ends the reports.
void cGameResources::reportTo(cGameBase* game)
{
    m_game = game;
    m_notify_game = game != nullptr;
}

void cGameResources::changed()
{
    RUK_TRY
    if (m_notify_game && m_game)
        m_game->onResourcesChanged(this);
    RUK_CATCH("void cGameResources::changed()")
}

void cGameResources::validate()
{
    RUK_TRY
    // Without a configuration (tools, tests) there are no caps.
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    if (!config)
        return;
    capItem(m_items, RES_MONEY, config->max_money_value);
    capItem(m_items, RES_MEN, config->max_workers_value);
    RUK_CATCH("void cGameResources::validate()")
}

// Writes the flag, the number of items, then an id and a count for each; read() has to take them
// in exactly this order.
void cGameResources::save(Ogre::DataStream& saver) const
{
    RUK_TRY
    saveBool(saver, m_notify_game);
    saveInt(saver, static_cast<Int>(m_items.size()));
    for (const auto& item : m_items)
    {
        saveInt(saver, item.first);
        saveInt(saver, item.second);
    }
    RUK_CATCH("void cGameResources::save( DataStream &saver )")
}

cGameResources cGameResources::read(cRecordReader& in, const char* field, Bool* notify)
{
    const Bool flag = in.readFlag(field);
    if (notify)
        *notify = flag;
    // Each item takes two 32-bit values, an id and its count, hence the record size passed along.
    const Int count = in.readCount(field, 2 * sizeof(int32_t));
    cGameResources bag;
    for (Int i = 0; i < count; ++i)
    {
        const Int id = in.readInt(field);
        if (!unitsConfig().getUnitType(id))
            in.refuse(field, "names the unregistered resource " + std::to_string(id));
        // emplace() keeps the first entry and reports a second one with the same id, which is how
        // a repeated resource is noticed.
        if (!bag.m_items.emplace(id, in.readInt(field)).second)
            in.refuse(field, "lists resource " + std::to_string(id) + " twice");
    }
    return bag;
}

void cGameResources::load(Ogre::DataStream& loader)
{
    RUK_TRY
    // The whole record is read and checked before the bag changes.
    cRecordReader in(loader, "resource bag");
    Bool notify = false;
    cGameResources bag = read(in, "item", &notify);
    // The flag only has to agree with the bag's present link, so reportTo() must have been called
    // before a reporting bag is loaded.
    if (notify != m_notify_game)
        in.refuse("notify flag", notify ? "reports from a bag that reports nowhere" : "silences the level's bag");
    // A count above its cap is one the bag never held.
    cGameResources capped = bag;
    // The copy is capped and compared with the record: with a cap of 100, a stored 120 becomes 100
    // in the copy, differs, and is refused.
    capped.validate();
    for (const auto& item : bag.m_items)
        if (capped.getItemValueById(item.first) != item.second)
            in.refuse("item count", "of resource " + std::to_string(item.first) + " is " +
                                        std::to_string(item.second) + ", above its cap");
    // Only the items change hands and changed() is not called, so loading runs no resource hooks.
    m_items.swap(bag.m_items);
    RUK_CATCH("void cGameResources::load( DataStream &loader )")
}
