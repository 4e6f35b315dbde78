/*
 * Holds one plain pointer to the installed tooltips and never deletes it.
 */
#include "Tips/iTooltips.h"

iTooltips* iTooltips::ms_installed = nullptr;

iTooltips* iTooltips::get() { return ms_installed; }

void iTooltips::install(iTooltips* tooltips) { ms_installed = tooltips; }
