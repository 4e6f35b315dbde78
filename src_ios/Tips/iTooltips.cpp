#include "Tips/iTooltips.h"

namespace
{
class cNoTooltips : public iTooltips
{
public:
    void onUnitDestroy(cUnitPtr) override {}
    void unitHovered(cUnitView*) override {}
    void unitUnhovered() override {}
    void hideAllTooltips() override {}
    void hideAllToolBtnTips() override {}
    void toolBtnUnhovered() override {}
    void showInOutResTip(cUnitView*, const ruk::Vector2&, ruk::Int, const cGameResources&,
                         const cGameResources&) override
    {
    }
    void showUpgradeTip(cUnitView*, ruk::Int, ruk::Bool, const ruk::Vector2&) override {}
};
}

iTooltips* iTooltips::ms_installed = nullptr;

iTooltips& iTooltips::get()
{
    static cNoTooltips none;
    return ms_installed ? *ms_installed : none;
}

void iTooltips::install(iTooltips* tooltips) { ms_installed = tooltips; }
