#pragma once
#include "support/cCountedAwards.h"
#include "Interface/iGame.h"
#include "Units/cViewState.h"
#include "cUnitActionFixture.h"
#include <string>

// A running level as the field actions see it: it counts the pulled-down flag and takes
// treasures off the field, counting each once.
class cFieldGame : public iGame
{
public:
    cFieldGame() { install(this); }
    ~cFieldGame() override { install(nullptr); }
    ruk::Bool isActive() const override { return true; }
    ruk::Bool isDragging() const override { return false; }
    ruk::Int getMouseState() const override { return MOUSE_NONE; }
    void setMouseState(ruk::Int) override {}
    void pickupTreasure(cUnitPtr unit) override { destroyTreasure(unit); }
    void cheatHideCellPos() override {}
    iToolPanel* getToolPanel() override { return nullptr; }
    void setUnitDestroyed(ruk::Bool flag) override { unit_destroyed = flag; }
    void destroyTreasure(cUnitPtr unit) override
    {
        if (unit->isDestroyed())
            return;
        unit->destroy();
        ++treasures_removed;
    }

    bool unit_destroyed = false;
    int treasures_removed = 0;
};

// The unit actions' level with the units the field clears and makes. Shack: a house of
// Money 200 and Men 4 over 4 s; Rubbish: 1 by 1 waste of Money 100 and Men 2 over 2 s;
// PlatformSand: a 1 by 1 waste platform of Money 100 and Men 2 over 2 s, which leaves a
// 2 by 2 Platform; OldHouseSmall; Ruin: a disaster; Junk: dynamic garbage; Treasure.
// A demolition takes half the build time and half the men (rounded half up); clearing
// garbage costs half its price, a building pays half its price back. The features fade
// over the first quarter of a demolition. A disaster clears in 1.5 s, garbage fades in
// over 2 s, a treasure over 1 s and lives 10 s.
class cFieldActionFixture : public cUnitActionFixture
{
protected:
    static std::string fieldTypes()
    {
        return unitType("Shack", "house", "1 1", 4, 200, 4) + unitType("Rubbish", "waste", "1 1", 2, 100, 2) +
               unitType("PlatformSand", "waste", "1 1", 2, 100, 2) + unitType("Platform", "decking", "2 2", 1, 0, 0) +
               unitType("OldHouseSmall", "house", "1 1", 2, 100, 2) + unitType("Ruin", "disaster", "1 1", 2, 100, 2) +
               unitType("Junk", "dynwaste", "1 1", 2, 100, 2) + unitType("Treasure", "treasure", "1 1", 1, 0, 0);
    }
    static std::string unitType(const std::string& name, const std::string& category, const std::string& size,
                                int time, int money, int men)
    {
        return "<Unit Name='" + name + "' Category='" + category + "' Size='" + size + "'><Upgrades><U UpgradeTime='" +
               std::to_string(time) + "'><ResUp><R Name='Money' Count='" + std::to_string(money) +
               "'/><R Name='Men' Count='" + std::to_string(men) + "'/></ResUp></U></Upgrades></Unit>";
    }

    cFieldActionFixture()
        : cUnitActionFixture("eco_effect_distance='1' auto_rent_time='3' max_income_value='1000'"
                             " max_money_value='99999' max_workers_value='999' houses_rent_kk='1'",
                             fieldTypes())
    {
        config().destroy_time_factor = 0.5f;
        config().destroy_men_factor = 0.5f;
        config().destroy_resin_k = 0.5f;
        config().destroy_resout_k = 0.5f;
        config().hide_features_time_k = 0.25f;
        config().remove_disaster_time = 1.5f;
        config().waste_show_time = 2;
        config().treasure_show_time = 1;
        config().treasure_live_time = 10;
        // One view state for every state, so that fades and the tips have a view to act on.
        for (const char* name : {"Shack", "Rubbish", "PlatformSand", "Platform", "Ruin", "Junk", "Treasure"})
            write(std::string("Units/") + name + ".xml",
                  "<View><UpStatesMatrix><Row idle='s' destroy='s' upgrade='s' damaged='s'/></UpStatesMatrix>"
                  "<ViewStates><State Name='s' Size='8 8' Visible='true' Enable='true'/></ViewStates></View>");
        m_log.clear();
    }

    bool onField(const cUnitPtr& unit) const
    {
        return std::find(m_level->m_units.begin(), m_level->m_units.end(), unit) != m_level->m_units.end();
    }
    // The first unit of the type on the level, empty when none.
    cUnitPtr find(const std::string& type_name) const
    {
        for (const cUnitPtr& unit : m_level->m_units)
            if (unit->isTypeOf(type_name))
                return unit;
        return cUnitPtr();
    }

    cFieldGame m_game;
    cCountedAwards m_awards;
};
