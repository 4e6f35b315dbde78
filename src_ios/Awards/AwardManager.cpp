/*
 * Holds the award records read from the XML file, keeps their counters and earned flags in step
 * with the player's profile, and hands newly earned awards to the pop-up. Game events come in
 * through incStatParameter, ruleXmoreY or addNewAward; the first two end in the third, which
 * writes the earned flag and queues the award's index. From there showAward has to be called again
 * and again, since one call passes on at most one index and does so only when the panel is idle.
 * An award's index in m_awards, its eAwards value and its place in the file are the same number.
 */
#include "Awards/AwardManager.h"
#include "Awards/cAwardInfoPanel.h"
#include "Interface/iGame.h"
#include "Interface/iTutorialManager.h"
#include "Awards/TextureManager.h"
#include "core/cProfile.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "utils/fromString.h"
#include "utils/toString.h"
#include <cassert>
#include <limits>
#include <set>

using namespace ruk;

const char* const cAwardManager::FILE_NAME = "Awards/Awards.xml";

namespace
{
iAwardManager* g_installedAwards = nullptr;
// The attributes of an award that name its profile keys.
const char* const ID_ATTRIBUTE = "id";
const char* const STAT_ID_ATTRIBUTE = "stat_id";
}

// An installed manager takes precedence. Without one, the first call creates the cAwardManager,
// which reads the XML and the profile at that moment.
iAwardManager* iAwardManager::instance() { return g_installedAwards ? g_installedAwards : cAwardManager::getInstance(); }

// Just the pointer is stored, so the caller keeps ownership; passing null brings back the default
// manager.
void iAwardManager::install(iAwardManager* manager) { g_installedAwards = manager; }

void iAwardManager::onProfileChanged()
{
    // Uses getSingletonPtr so that a profile change doesn't create a manager: one made later reads
    // the then current profile in its constructor.
    if (cAwardManager* manager = cAwardManager::getSingletonPtr())
        manager->reset();
}

cAwardManager::sAwardInfo::sAwardInfo()
    : m_use_progress(false), m_data(0), m_stat_value(0), m_completed(false), m_coins(0), m_fbcoins(0), m_twcoins(0)
{
}

cAwardManager* cAwardManager::getInstance()
{
    RUK_TRY
    if (cAwardManager* manager = getSingletonPtr())
        return manager;
    return new cAwardManager();
    RUK_CATCH("cAwardManager* cAwardManager::getInstance()")
}

void cAwardManager::addProfileRanges(cProfile::tRanges& ranges)
{
    RUK_TRY
    iXml* awards = nullptr;
    if (!cXmlManager::getSingletonPtr()->getXml(FILE_NAME)->getXml()->getChild("Awards", awards))
        return;
    const String& type = cProfile::getTypeName<Int>();
    iXml* award = nullptr;
    // The same cap as in loadXML, so entries past AWARDS_COUNT get no range; a shorter list ends
    // the walk at its last child.
    for (UInt i = 0; i < AWARDS_COUNT && awards->getChild(i, award); ++i)
    {
        const String& id = award->getAttribute(ID_ATTRIBUTE);
        const String& statId = award->getAttribute(STAT_ID_ATTRIBUTE);
        if (!id.empty())
            ranges.push_back({type, id, false, 0, 1});
        // The counter has no upper limit at the target, because incStatParameter goes on counting
        // after the award is earned.
        if (!statId.empty())
            ranges.push_back({type, statId, false, 0, std::numeric_limits<Int>::max()});
    }
    RUK_CATCH("void cAwardManager::addProfileRanges(cProfile::tRanges& ranges)")
}

cAwardManager::cAwardManager() : cView(nullptr), m_info_panel(nullptr), m_texture_manager(nullptr)
{
    RUK_TRY
    m_info_panel = new cAwardInfoPanel(this);
    // The order matters from here on: checkIcons needs both the loaded records and the alias
    // table, and readProfile needs the keys that loadXML filled in.
    iXml* root = cXmlManager::getSingletonPtr()->getXml(FILE_NAME)->getXml();
    loadXML(root);
    m_texture_manager = new cTextureManager(root);
    checkIcons();
    readProfile();
    RUK_CATCH("cAwardManager::cAwardManager()")
}

// The pop-up is a view of its own; it goes with the manager that made it.
cAwardManager::~cAwardManager()
{
    delete m_info_panel;
    delete m_texture_manager;
}

void cAwardManager::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cView::loadXML(xml_doc);
    m_txt = xml_doc->getAttribute("txt");
    iXml* awards = nullptr;
    // Without the element all records keep empty keys, so hasKeys turns away each later attempt to
    // count or earn.
    if (!xml_doc->getChild("Awards", awards))
    {
        logError(String(FILE_NAME) + " has no \"Awards\" element; no award can be earned");
        return;
    }
    const UInt count = awards->getChildCount();
    if (count > AWARDS_COUNT)
        logWarning(String(FILE_NAME) + " lists " + toString(count) + " awards; only the first " +
                   toString(Int(AWARDS_COUNT)) + " are used");
    iXml* child = nullptr;
    for (UInt i = 0; i < AWARDS_COUNT && awards->getChild(i, child); ++i)
        loadAward(i, child);
    RUK_CATCH("void cAwardManager::loadXML(iXml* xml_doc)")
}

// The index is the entry's position in the file and is later looked up by eAwards value, so
// reordering the file would give the game's events other awards' targets and keys.
void cAwardManager::loadAward(size_t index, iXml* xml)
{
    sAwardInfo& info = m_awards[index];
    info.m_id = xml->getAttribute(ID_ATTRIBUTE);
    info.m_stat_id = xml->getAttribute(STAT_ID_ATTRIBUTE);
    info.m_name = xml->getAttribute("Name");
    info.m_text = xml->getAttribute("Text");
    info.m_icon = xml->getAttribute("Icon");
    fromString(info.m_use_progress, xml->getAttribute("UseProgress"));
    fromString(info.m_data, xml->getAttribute("data"));
    fromString(info.m_coins, xml->getAttribute("coins"));
    fromString(info.m_fbcoins, xml->getAttribute("fbcoins"));
    fromString(info.m_twcoins, xml->getAttribute("twcoins"));
    info.m_iconurl = xml->getAttribute("iconurl");

    // An empty key would be a nameless profile value, and a key shared with an earlier
    // award would earn both at once: such an award is left out.
    String fault;
    if (info.m_id.empty() || info.m_stat_id.empty())
        fault = "has an empty \"id\" or \"stat_id\"";
    else if (info.m_id == info.m_stat_id)
        fault = "uses \"" + info.m_id + "\" as both \"id\" and \"stat_id\"";
    // Comparing with earlier records is enough, as later ones make the same check when their turn
    // comes. A refused record has its keys cleared, so they are free again: if award 3 is refused
    // for its "id", award 7 may still use award 3's "stat_id".
    for (size_t i = 0; fault.empty() && i < index; ++i)
    {
        const sAwardInfo& other = m_awards[i];
        for (const String& key : {info.m_id, info.m_stat_id})
            if (key == other.m_id || key == other.m_stat_id)
                fault = "repeats the key \"" + key + "\" of award " + toString(Int(i));
    }
    if (fault.empty())
        return;
    logError(String(FILE_NAME) + ": award " + toString(Int(index)) + " (\"" + info.m_name + "\") " + fault +
             "; it can't be earned");
    // Both keys go even if one was good. The name, text and icon stay, so the awards screen still
    // has a row to show.
    info.m_id.clear();
    info.m_stat_id.clear();
}

void cAwardManager::checkIcons()
{
    for (size_t i = 0; i < AWARDS_COUNT; ++i)
    {
        sAwardInfo& info = m_awards[i];
        // Asks hasTexture because getTexture would log its own error; clearing the alias
        // afterwards keeps later lookups from logging it again.
        if (info.m_icon.empty() || m_texture_manager->hasTexture(info.m_icon))
            continue;
        logError(String(FILE_NAME) + ": the icon \"" + info.m_icon + "\" of award " + toString(Int(i)) +
                 " is not in \"Textures\"; the award shows no icon");
        info.m_icon.clear();
    }
}

// Fills the flags and counters without queuing anything, so awards earned in earlier sessions are
// not announced again.
void cAwardManager::readProfile()
{
    for (sAwardInfo& info : m_awards)
    {
        if (!hasKeys(info))
            continue;
        info.m_completed = cProfile::getInt(info.m_id) != 0;
        info.m_stat_value = cProfile::getInt(info.m_stat_id);
    }
}

void cAwardManager::incStatParameter(eAwards award_type, Int add)
{
    RUK_TRY
    sAwardInfo& info = m_awards[award_type];
    if (!hasKeys(info))
        return;
    // Starts from the profile's value, not from m_stat_value. With a target of 10, a stored 8 and
    // an add of 1 give 9 and no award; one more gives 10 and earns it.
    const Int value = cProfile::getInt(info.m_stat_id) + add;
    cProfile::setInt(info.m_stat_id, value);
    info.m_stat_value = value;
    ruleXmoreY(award_type, value);
    RUK_CATCH("void cAwardManager::incStatParameter(eAwards award_type, Int add)")
}

// Reaching the target is enough: with a target of 50, 49 fails and 50 passes. The result is true
// only when the award is newly earned, and the number itself is not stored, so m_stat_value stays
// as it was.
Bool cAwardManager::ruleXmoreY(eAwards award_type, Int number)
{
    RUK_TRY
    if (number < m_awards[award_type].m_data)
        return false;
    return addNewAward(award_type);
    RUK_CATCH("Bool cAwardManager::ruleXmoreY(eAwards award_type, Int number)")
}

Bool cAwardManager::addNewAward(size_t index)
{
    RUK_TRY
    assert(index < AWARDS_COUNT);
    sAwardInfo& info = m_awards[index];
    // Callers may report the same deed repeatedly; this test keeps an earned award from being
    // queued twice.
    if (info.m_completed || !hasKeys(info))
        return false;
    m_pending.push_back(index);
    info.m_completed = true;
    cProfile::setInt(info.m_id, 1);
    // Saved at once, so the earned flag doesn't depend on a later save.
    if (cProfile* profile = cProfile::getSingletonPtr())
        profile->save();
    return true;
    RUK_CATCH("Bool cAwardManager::addNewAward(size_t index)")
}

void cAwardManager::showAward()
{
    RUK_TRY
    const iTutorialManager* tutorial = iTutorialManager::instance();
    // Returning here leaves the queue untouched, so the award waits for a later call.
    if ((tutorial && tutorial->isTipShown()) || iGame::instance()->isDragging())
        return;
    if (m_pending.empty() || m_info_panel->isBusy())
        return;
    const size_t index = m_pending.front();
    m_pending.pop_front();
    m_info_panel->showAward(Int(index));
    RUK_CATCH("void cAwardManager::showAward()")
}

// Counts the award on show as well, so it turns false only once the last pop-up has slid back.
Bool cAwardManager::hasPendingAwards() const { return !m_pending.empty() || m_info_panel->isBusy(); }

const cAwardManager::sAwardInfo& cAwardManager::getAward(eAwards award_type) const
{
    assert(award_type >= 0 && award_type < AWARDS_COUNT);
    return m_awards[award_type];
}

// Queued awards already have their flag in the profile they were earned in; dropping the queue
// loses just their announcement.
void cAwardManager::reset()
{
    RUK_TRY
    m_pending.clear();
    m_info_panel->stop();
    readProfile();
    RUK_CATCH("void cAwardManager::reset()")
}

// Frees the panel but starts nothing; the next award comes with the next showAward call.
void cAwardManager::onInfoPanelFinished() { m_info_panel->stop(); }

String cAwardManager::getTextureByAlias(const String& alias) const
{
    // An empty alias is a normal case here, and getTexture would log it as an error.
    return alias.empty() ? String() : m_texture_manager->getTexture(alias);
}
