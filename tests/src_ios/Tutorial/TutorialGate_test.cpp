/*
 * Checks the two global sets that decide which views and units may be clicked during a tutorial.
 * An empty set lets everything of its kind through, and a first entry shuts out whatever is not in
 * it. The sets outlive a test, so the fixture empties both on the way out; otherwise one test's
 * entries would restrict the next.
 */
#include "Tutorial/TutorialGate.h"
#include "ui/views/core/cView.h"
#include <gtest/gtest.h>

namespace
{
using ruk::cView;

// A unit handle without a unit class: the pointer shares the ownership of an int and
// is never dereferenced, which is all the gate looks at.
cUnitPtr makeUnit()
{
    // The aliasing constructor ties the handle to the int's reference count, so each call yields a
    // distinct owner, freed with its last handle.
    boost::shared_ptr<int> owner(new int(0));
    return cUnitPtr(owner, reinterpret_cast<cUnit*>(owner.get()));
}

class TutorialGate : public ::testing::Test
{
protected:
    ~TutorialGate() override
    {
        clearEnabledUnits();
        clearEnabledViews();
    }
    cView m_button{nullptr};
    cView m_other{nullptr};
    cUnitPtr m_unit = makeUnit();
    cUnitPtr m_otherUnit = makeUnit();
};

TEST_F(TutorialGate, EmptySetsRestrictNothingAndEachSetOnlyItsOwnKind)
{
    EXPECT_TRUE(isViewClickable(&m_other));
    EXPECT_TRUE(isUnitClickable(m_otherUnit));

    addEnabledView(&m_button);
    EXPECT_TRUE(isViewClickable(&m_button));
    EXPECT_FALSE(isViewClickable(&m_other));
    EXPECT_TRUE(isUnitClickable(m_otherUnit)) << "units are not restricted by views";

    clearEnabledViews();
    addEnabledUnit(m_unit);
    EXPECT_TRUE(isUnitClickable(m_unit));
    EXPECT_FALSE(isUnitClickable(m_otherUnit));
    EXPECT_TRUE(isViewClickable(&m_other)) << "views are not restricted by units";
}

TEST_F(TutorialGate, AUnitMatchesThroughAnyWeakPointerToIt)
{
    // The unit's own weak self pointer, as its click handler would look it up.
    const cUnitWPtr self(m_unit);
    // Same owner, different address: the single entry below shows that units are told apart by
    // ownership, not by the pointer stored.
    cUnitPtr alias(m_unit, reinterpret_cast<cUnit*>(&m_button));
    addEnabledUnit(cUnitWPtr(alias));
    addEnabledUnit(cUnitWPtr(m_unit));
    EXPECT_EQ(s_enabledUnits.size(), 1u) << "one unit, one entry";
    EXPECT_TRUE(isUnitClickable(self));
}

TEST_F(TutorialGate, ADestroyedUnitKeepsTheRestrictionUntilTheSetIsEmptied)
{
    addEnabledUnit(m_unit);
    m_unit.reset();
    // The expired entry still counts, so the set is not empty and a unit created afterwards stays
    // refused.
    cUnitPtr newcomer = makeUnit();
    EXPECT_EQ(s_enabledUnits.size(), 1u);
    EXPECT_FALSE(isUnitClickable(newcomer));
    EXPECT_FALSE(isUnitClickable(m_otherUnit));
    clearEnabledUnits();
    EXPECT_TRUE(isUnitClickable(newcomer));
}

TEST_F(TutorialGate, AViewAddedTwiceIsGoneAfterOneEmptying)
{
    addEnabledView(&m_button);
    addEnabledView(&m_button);
    EXPECT_EQ(s_enabledViews.size(), 1u);
    clearEnabledViews();
    EXPECT_TRUE(s_enabledViews.empty());
    EXPECT_TRUE(isViewClickable(&m_other));
}

TEST_F(TutorialGate, ANullViewBlocksEveryView)
{
    // Null is stored as an entry like another, which makes the set non-empty while matching
    // neither button.
    addEnabledView(nullptr);
    EXPECT_FALSE(isViewClickable(&m_button));
    EXPECT_FALSE(isViewClickable(&m_other));
}
}
