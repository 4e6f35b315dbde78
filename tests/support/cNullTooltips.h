#pragma once
#include "Tips/iTooltips.h"
#include <string>

// Tooltips that show nothing; recording doubles derive from it and install themselves.
class cNullTooltips : public iTooltips
{
public:
    void onUnitDestroy(cUnitPtr) override {}
    void unitHovered(cUnitView*) override {}
    void unitUnhovered() override {}
    void hideAllTooltips() override {}
    void hideAllUnitTips() override {}
    void showBuildUnitTip(ruk::cView*, cUnitTypePtr) override {}
    void showBuildCategoryTip(ruk::cView*, ruk::Int) override {}
    void hideAllNotUnitTips() override {}
    void hideAllToolBtnTips() override {}
    void toolBtnUnhovered() override {}
    void showInOutResTip(cUnitView*, const ruk::Vector2&, ruk::Int, const cGameResources&,
                         const cGameResources&) override
    {
    }
    void showSpecialTip(cUnitView*, const ruk::Vector2&, const ruk::UTFString&, const cGameResources&,
                        ruk::Int) override
    {
    }
    void showHireTip(ruk::cView*, const ruk::UTFString&, const cGameResources&, const cGameResources&) override {}
    void showUpgradeTip(cUnitView*, ruk::Int, ruk::Bool, const ruk::Vector2&) override {}
    void showGuiInfoTip(const ruk::UTFString&, ruk::cView*) override {}
    void showGoalTip(const ruk::UTFString&, ruk::cView*) override {}
    void showInfotip(const ruk::UTFString&, const ruk::Vector2&) override {}
    void onResourcesChanged(cGameResources*) override {}
    void enableActionBtn(ruk::Bool) override {}
};

// Tooltips installed while they exist; a level loaded meanwhile keeps them instead of its
// own. They record the level's pauses ('P') and resumes ('R') in order: the level tells its
// tooltips of each once, together with its HUD.
class cTooltipsLog : public cNullTooltips
{
public:
    cTooltipsLog() { install(this); }
    ~cTooltipsLog() override { install(nullptr); }
    void enableActionBtn(ruk::Bool flag) override { pauses += flag ? 'R' : 'P'; }
    std::string pauses;
};
