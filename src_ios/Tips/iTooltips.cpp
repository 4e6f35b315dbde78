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
    void showGuiInfoTip(const ruk::UTFString&, ruk::cView*) override {}
    void showGoalTip(const ruk::UTFString&, ruk::cView*) override {}
};
}

iTooltips* iTooltips::ms_installed = nullptr;

iTooltips& iTooltips::get()
{
    static cNoTooltips none;
    return ms_installed ? *ms_installed : none;
}

void iTooltips::install(iTooltips* tooltips) { ms_installed = tooltips; }
