/*
 * Keeps the units and views that may be clicked during a tutorial step, in two sets that work
 * independently.
 */
#include "Tutorial/TutorialGate.h"

tEnabledUnits s_enabledUnits;
tEnabledViews s_enabledViews;

void addEnabledUnit(cUnitWPtr unit) { s_enabledUnits.insert(unit); }

void addEnabledView(ruk::cView* view) { s_enabledViews.insert(view); }

void clearEnabledUnits() { s_enabledUnits.clear(); }

void clearEnabledViews() { s_enabledViews.clear(); }

bool isUnitClickable(const cUnitWPtr& unit) { return s_enabledUnits.empty() || s_enabledUnits.count(unit) != 0; }

bool isViewClickable(const ruk::cView* view)
{
    // The cast only matches the set's key type; the view itself is not touched.
    return s_enabledViews.empty() || s_enabledViews.count(const_cast<ruk::cView*>(view)) != 0;
}
