#include "Tips/iTooltips.h"

iTooltips* iTooltips::ms_installed = nullptr;

iTooltips& iTooltips::get()
{
    static cNullTooltips none;
    return ms_installed ? *ms_installed : none;
}

void iTooltips::install(iTooltips* tooltips) { ms_installed = tooltips; }
