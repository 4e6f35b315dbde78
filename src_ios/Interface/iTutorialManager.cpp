#include "Interface/iTutorialManager.h"

using namespace ruk;

namespace
{
class cNullTutorialManager : public iTutorialManager
{
public:
    void reset() override {}
    Int currentTipId() const override { return -1; }
    Bool isTipShown() const override { return false; }
    Bool isTipDone(Int) const override { return true; }
    Bool checkAndShow(Int, Int, Bool, cView*, cUnitWPtr, const Vector2&) override { return false; }
    void stopCurrentTip() override {}
    void setDone(Int) override {}
};

cNullTutorialManager g_null;
iTutorialManager* g_installed = nullptr;
}

iTutorialManager* iTutorialManager::instance() { return g_installed ? g_installed : &g_null; }

void iTutorialManager::install(iTutorialManager* manager) { g_installed = manager; }
