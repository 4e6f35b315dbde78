#pragma once
#include "core/cProfile.h"
#include "Interface/iAwardManager.h"
#include "ui/views/core/cView.h"
#include "utils/cSingleton.h"
#include <deque>

class cAwardInfoPanel;
class cTextureManager;

// The game's 25 awards: their descriptions from "Awards/Awards.xml", and for each a
// counter and an earned flag kept in the player's profile under the award's own keys.
// Newly earned awards wait in a queue until the level lets the pop-up announce them,
// one at a time. The manager is a view that draws nothing; it lives until shut-down.
class cAwardManager : public ruk::cView, public ruk::cSingleton<cAwardManager>, public iAwardManager
{
public:
    static const char* const FILE_NAME;

    struct sAwardInfo
    {
        sAwardInfo();

        // Profile keys of the earned flag and of the counter. A record whose keys could
        // not be taken has them empty: it is never earned and never written.
        ruk::String m_id;
        ruk::String m_stat_id;
        // Texture alias of the icon; empty when the alias table lacks it.
        ruk::String m_icon;
        ruk::String m_name;
        ruk::String m_text;
        // The awards screen shows the counter as a bar with the counter and the target.
        ruk::Bool m_use_progress;
        // The target: a count, money, people or seconds, by kind.
        ruk::Int m_data;
        ruk::Int m_stat_value;
        ruk::Bool m_completed;
        // Kept with the award; nothing uses them.
        ruk::Int m_coins;
        ruk::Int m_fbcoins;
        ruk::Int m_twcoins;
        ruk::String m_iconurl;
    };

    static cAwardManager* getInstance();
    // The ranges of the award keys that FILE_NAME names: an earned flag 0 or 1, a counter
    // from 0. Read before the manager is made, so that the first profile is held to them.
    static void addProfileRanges(ruk::cProfile::tRanges& ranges);

    cAwardManager();
    ~cAwardManager() override;

    void loadXML(ruk::iXml* xml_doc) override;

    void incStatParameter(eAwards award_type, ruk::Int add) override;
    ruk::Bool ruleXmoreY(eAwards award_type, ruk::Int number) override;
    ruk::Bool addNewAward(size_t index) override;
    ruk::Int getAwardData(eAwards award_type) const override { return getAward(award_type).m_data; }
    void showAward() override;
    ruk::Bool hasPendingAwards() const override;
    void reset() override;

    const sAwardInfo& getAward(eAwards award_type) const;
    // The pop-up's slide-out ended: the next award may follow.
    void onInfoPanelFinished();
    // The picture of an icon alias; empty for an empty alias.
    ruk::String getTextureByAlias(const ruk::String& alias) const;

    cAwardInfoPanel* getInfoPanel() const { return m_info_panel; }

private:
    // Reads one record; a record with an empty or repeated key is refused.
    void loadAward(size_t index, ruk::iXml* xml);
    void readProfile();
    // Drops the icon aliases the alias table lacks.
    void checkIcons();
    static ruk::Bool hasKeys(const sAwardInfo& info) { return !info.m_id.empty() && !info.m_stat_id.empty(); }

    ruk::String m_txt;
    sAwardInfo m_awards[AWARDS_COUNT];
    std::deque<size_t> m_pending;
    cAwardInfoPanel* m_info_panel;
    cTextureManager* m_texture_manager;
};
