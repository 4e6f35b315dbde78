#pragma once
// The tutorial's click gate: while a step of the tutorial runs, only the units and the
// views it names may react to clicks. An empty set restricts nothing of its kind. The
// sets are only ever emptied whole; the code that receives clicks asks isUnitClickable
// or isViewClickable before it reacts, and drops the input silently when refused.
#include "Units/UnitPtr.h"
#include <boost/smart_ptr/owner_less.hpp>
#include <set>

namespace ruk
{
class cView;
}

// Weak pointers compared by ownership: every weak pointer to one unit is the same entry,
// and the entry of a destroyed unit matches no other unit.
typedef std::set<cUnitWPtr, boost::owner_less<cUnitWPtr>> tEnabledUnits;
typedef std::set<ruk::cView*> tEnabledViews;

extern tEnabledUnits s_enabledUnits;
extern tEnabledViews s_enabledViews;

void addEnabledUnit(cUnitWPtr unit);
// A null view makes the set non-empty while matching no view: every gated view is blocked.
void addEnabledView(ruk::cView* view);
void clearEnabledUnits();
void clearEnabledViews();

// The unit is looked up by its own weak self pointer.
bool isUnitClickable(const cUnitWPtr& unit);
bool isViewClickable(const ruk::cView* view);
