#pragma once
#include "Interface/iAwardManager.h"
#include <map>
#include <set>

// Counts the award statistics it is told of and keeps the awards it is asked to give;
// it installs itself for its lifetime.
class cCountedAwards : public iAwardManager
{
public:
    cCountedAwards() { install(this); }
    ~cCountedAwards() override { install(nullptr); }
    void incStatParameter(eAwards award_type, ruk::Int add) override { stats[award_type] += add; }
    ruk::Bool ruleXmoreY(eAwards, ruk::Int) override { return false; }
    ruk::Bool addNewAward(size_t index) override
    {
        earned.insert(int(index));
        return false;
    }
    void showAward() override {}
    ruk::Bool hasPendingAwards() const override { return false; }
    ruk::Int getAwardData(eAwards award_type) const override
    {
        const auto counted = stats.find(award_type);
        return counted == stats.end() ? 0 : counted->second;
    }
    void reset() override {}
    std::map<int, int> stats;
    std::set<int> earned;
};
