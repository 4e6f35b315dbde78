/*
 * Tests the preview that a unit gives of its effect on the houses around it, and the fading of
 * units that stand in front of it. showNeighboursSideEffects on the source puts an icon and a tint
 * on the houses that qualify, and hideNeighboursSideEffect takes them away. Rent loss and people
 * brought use separate icons and follow different rules on whose houses count. The rent preview
 * also sets m_sideEffectTint, which keeps updateDimmish from painting over its colour.
 */
#include "cUnitViewOverlaysFixture.h"
#include <vector>

using namespace ruk;

namespace
{
class UnitViewSideEffects : public cUnitViewOverlaysFixture
{
protected:
    // A missing icon gives "(none)", so one comparison covers both whether an icon exists and what
    // it says. pplText works the same way for the people icon.
    static std::string ecoText(const cUnitPtr& house)
    {
        return house->m_ecoRentIcon ? house->m_ecoRentIcon->m_text.asUTF8() : "(none)";
    }
    static std::string pplText(const cUnitPtr& house)
    {
        return house->m_pplSideIcon ? house->m_pplSideIcon->m_text.asUTF8() : "(none)";
    }
    static Color tint(const cUnitPtr& unit) { return unit->getCurrentState()->getControlColor(); }
    // The houses around (5, 5): three that a preview marks (one of them not the player's),
    // and one each locked, damaged, busy and out of range.
    struct sHouses
    {
        cUnitPtr mine, near, foreign, locked, damaged, busy, far;
    };
    // Five of the houses differ from the plain pair, mine and near, in one respect each: owner,
    // lock, damage, state or distance. A wrong mark therefore points at a single condition.
    sHouses houses()
    {
        sHouses h;
        h.mine = idle("Home", Vector2(6, 6));
        h.near = idle("Home", Vector2(3, 5));
        h.foreign = idle("Home", Vector2(5, 7));
        h.foreign->setPlayer(false);
        h.locked = idle("Home", Vector2(7, 4));
        h.locked->m_locked_by = 1;
        h.damaged = idle("Home", Vector2(4, 4));
        h.damaged->setDamaged(true);
        h.busy = idle("Home", Vector2(7, 7));
        h.busy->setState(US_UPGRADE, true);
        h.far = idle("Home", Vector2(8, 5));
        return h;
    }
};

// Worked for Block with distance 1: the footprint 5 to 6 grows to 4 to 7 on both axes, so a house
// on (7, 5) is in, while with distance 0 it is out. The pairs of cases sit on either side of an
// edge, because the edge itself counts as inside.
TEST_F(UnitViewSideEffects, TheAreaIsTheFootprintGrownByTheDistanceAndTouchingCounts)
{
    struct sCase
    {
        const char* type;
        Float distance;
        Vector2 house;
        bool in;
    };
    const std::vector<sCase> cases = {
        // A 2 x 2 unit on (5, 5) covers (5, 5) to (6, 6); with 2 it reaches (3, 3) to (8, 8).
        {"Block", 2, {3, 3}, true},   {"Block", 2, {8, 8}, true},   {"Block", 2, {9, 8}, false},
        {"Block", 2, {5, 2}, false},  {"Block", 0, {6, 6}, true},   {"Block", 0, {7, 5}, false},
        {"Block", 1, {7, 5}, true},
        // A 3 x 3 unit on (5, 5) covers (4, 4) to (6, 6).
        {"Big", 0, {4, 4}, true},     {"Big", 0, {3, 4}, false},    {"Big", 0, {6, 6}, true},
        {"Big", 0, {7, 6}, false},
    };
    for (const sCase& c : cases)
    {
        // The distance has to be set before the unit is made, because a unit keeps the value it
        // was made with; TheAreaTestIsNotSymmetric relies on this.
        config().eco_effect_distance = c.distance;
        cUnitPtr unit = make(c.type, Vector2(5, 5));
        cUnitPtr house = make("Home", c.house, "h");
        EXPECT_EQ(unit->inSideEffectArea(house), c.in)
            << c.type << " with " << c.distance << " at " << c.house.x << " " << c.house.y;
    }
}

TEST_F(UnitViewSideEffects, TheAreaTestIsNotSymmetric)
{
    config().eco_effect_distance = 2;
    cUnitPtr reaching = make("Block", Vector2(5, 5));
    // The Block keeps the distance 2 it was made with and reaches x = 8, so the house on (8, 5) is
    // inside. The house is made with 0 and covers just its own place, which the Block's 5 to 6
    // does not touch. Who asks therefore decides the answer.
    config().eco_effect_distance = 0;
    cUnitPtr near = make("Home", Vector2(8, 5), "h");
    EXPECT_TRUE(reaching->inSideEffectArea(near));
    EXPECT_FALSE(near->inSideEffectArea(reaching));
}

TEST_F(UnitViewSideEffects, AnEcoUnitShowsItsRentLossOnTheIdleHousesAroundIt)
{
    const sHouses h = houses();
    cUnitPtr pond = idle("Pond", Vector2(5, 5));
    pond->showNeighboursSideEffects(pond);
    // The foreign house is marked too: a rent loss does not depend on the owner, unlike the people
    // that a shop brings.
    for (const cUnitPtr& marked : {h.mine, h.near, h.foreign})
    {
        EXPECT_EQ(ecoText(marked), "-20") << marked->getCellPos().x << " " << marked->getCellPos().y;
        EXPECT_EQ(tint(marked), config().red_unit_color);
        EXPECT_TRUE(marked->m_sideEffectTint);
        EXPECT_EQ(marked->m_ecoRentIcon->getParent(), marked.get());
    }
    for (const cUnitPtr& left : {h.locked, h.damaged, h.busy, h.far})
        EXPECT_EQ(ecoText(left), "(none)") << left->getCellPos().x << " " << left->getCellPos().y;

    // The icon fades in over the show time.
    EXPECT_FLOAT_EQ(h.mine->m_ecoRentIcon->getAlpha(), 0);
    // Two frames are a quarter of a second and give half the alpha, so the show time is half a
    // second. The three further frames go past its end and check that alpha stops at 1.
    frames(2);
    EXPECT_FLOAT_EQ(h.mine->m_ecoRentIcon->getAlpha(), 0.5f);
    frames(3);
    EXPECT_FLOAT_EQ(h.mine->m_ecoRentIcon->getAlpha(), 1);
}

// The rounded number decides, not the raw effect: without an icon there must be no tint and no
// flag either, or the house would be coloured with nothing to explain it.
TEST_F(UnitViewSideEffects, ARentChangeThatRoundsToNothingShowsNothing)
{
    cUnitPtr house = idle("Home", Vector2(6, 6));
    cUnitPtr puddle = idle("Puddle", Vector2(5, 5));
    puddle->showNeighboursSideEffects(puddle);
    EXPECT_EQ(ecoText(house), "(none)");
    EXPECT_FALSE(house->m_sideEffectTint);
    EXPECT_EQ(tint(house), Color::White);
}

TEST_F(UnitViewSideEffects, APositiveChangeIsShownWithItsSignInGreen)
{
    cUnitPtr house = idle("Home", Vector2(6, 6));
    // The effect is passed as a fraction, and 0.25 is shown as 25. The plus sign is written out,
    // and the sign also picks the colour: green here, red for the loss shown by the pond.
    house->showEcoEffectRent(0.25f);
    EXPECT_EQ(ecoText(house), "+25");
    EXPECT_EQ(tint(house), config().green_unit_color);
}

TEST_F(UnitViewSideEffects, AWorkingShopShowsThePeopleItBringsToThePlayersHouses)
{
    const sHouses h = houses();
    cUnitPtr shop = idle("Shop", Vector2(5, 5));
    shop->showNeighboursSideEffects(shop);
    for (const cUnitPtr& marked : {h.mine, h.near})
    {
        EXPECT_EQ(pplText(marked), "+5");
        EXPECT_EQ(tint(marked), config().green_unit_color);
        // The people icon colours the house but does not set the flag, so updateDimmish is not
        // held back by it as it is by the rent icon.
        EXPECT_FALSE(marked->m_sideEffectTint) << "the people icon leaves the dimming alone";
    }
    for (const cUnitPtr& left : {h.foreign, h.locked, h.damaged, h.busy, h.far})
        EXPECT_EQ(pplText(left), "(none)");

    shop->hideNeighboursSideEffect();
    frames(1);
    EXPECT_EQ(pplText(h.mine), "(none)");
    EXPECT_EQ(tint(h.mine), Color::White);
}

TEST_F(UnitViewSideEffects, AShopThatDoesNotWorkShowsNothing)
{
    cUnitPtr house = idle("Home", Vector2(6, 6));
    // Three ways to stop a shop from working, each applied to a fresh one: damage, no power, and
    // another owner.
    const std::vector<void (*)(const cUnitPtr&)> spoil = {
        [](const cUnitPtr& shop) { shop->setDamaged(true); },
        [](const cUnitPtr& shop) { shop->setPowerOn(false); },
        [](const cUnitPtr& shop) { shop->setPlayer(false); },
    };
    for (size_t i = 0; i < spoil.size(); ++i)
    {
        cUnitPtr shop = idle("Shop", Vector2(5, 5));
        spoil[i](shop);
        shop->showNeighboursSideEffects(shop);
        EXPECT_EQ(pplText(house), "(none)") << "case " << i;
        // The next shop goes on the same cell, so this one is removed first. The house is shared
        // by the cases and has to stay without an icon through all of them.
        shop->destroy();
    }
}

TEST_F(UnitViewSideEffects, TheStoredBonusIsShownForMinusOneAndNothingForNone)
{
    cUnitPtr house = idle("Home", Vector2(6, 6));
    house->setPplSideValue(7);
    // The -1 asks for the value stored by setPplSideValue instead of giving one, hence "+7".
    house->showPplSideEffect(-1, true);
    EXPECT_EQ(pplText(house), "+7");
    cIconTextExt* first = house->m_pplSideIcon;
    house->showPplSideEffect(-1, true);
    EXPECT_NE(house->m_pplSideIcon, first) << "a new icon replaces the old one";
    EXPECT_TRUE(cScavenger::isInGarbage(first));
    EXPECT_FLOAT_EQ(house->m_pplSideIcon->getAlpha(), 0) << "and fades in from nothing";

    // The old icon is taken away before the stored value becomes 0, so "(none)" can only mean that
    // a zero makes no icon.
    house->hidePplSideEffect();
    house->setPplSideValue(0);
    house->showPplSideEffect(-1, true);
    EXPECT_EQ(pplText(house), "(none)");
}

TEST_F(UnitViewSideEffects, RemovingThePreviewBringsBackTheDimColour)
{
    cUnitPtr house = idle("Home", Vector2(6, 6));
    house->setDimmed(true);
    // Applies the dim colour before the preview, so that there is a colour other than white to
    // come back to.
    house->updateDimmish();
    cUnitPtr pond = idle("Pond", Vector2(5, 5));
    pond->showNeighboursSideEffects(pond);
    EXPECT_EQ(tint(house), config().red_unit_color);
    house->updateDimmish();
    EXPECT_EQ(tint(house), config().red_unit_color) << "the tint holds while shown";

    pond->hideNeighboursSideEffect();
    EXPECT_EQ(tint(house), config().dimmish_color);
    EXPECT_FALSE(house->m_ecoRentIcon);
    EXPECT_FALSE(house->m_sideEffectTint);

    // Nothing to take away for a house.
    house->showEcoEffectRent(-0.2f);
    // The icon on the house was put there by a direct call, and the house is no source of side
    // effects. Hiding what it shows on its neighbours must leave its own icon alone.
    house->hideNeighboursSideEffect();
    EXPECT_TRUE(house->m_ecoRentIcon);
}

TEST_F(UnitViewSideEffects, NeighboursAreTheUnitsInFrontCloseEnoughToCoverAndOnlyIdleOnesFade)
{
    cUnitPtr unit = idle("Home", Vector2(5, 5));
    cUnitPtr close = idle("Home", Vector2(6, 6));
    cUnitPtr away = idle("Home", Vector2(8, 8));
    cUnitPtr busy = idle("Home", Vector2(5, 6));
    busy->setState(US_UPGRADE, true);
    // Links that came from placing the units are dropped, so the candidates are exactly the three
    // added below, in that order.
    unit->m_edges.clear();
    for (const cUnitPtr& other : {close, away, busy})
        unit->addEdge(other);
    unit->updateNeighbours();
    std::vector<cUnitPtr> found;
    for (const cUnitWPtr& link : unit->m_neighbours)
        found.push_back(link.lock());
    // The busy house counts as a neighbour although it will not fade: updateNeighbours looks at
    // position alone, and fadeNeighbours checks the state. The order is that of the edges.
    EXPECT_EQ(found, (std::vector<cUnitPtr>{close, busy})) << "a house one cell high covers the next cell only";

    unit->fadeNeighbours();
    // Fading starts with a wait, so a delay of 0.25 shows that it was started, and 0 that it was
    // not.
    EXPECT_FLOAT_EQ(close->m_fadeDelay, 0.25f);
    EXPECT_FLOAT_EQ(busy->m_fadeDelay, 0);
}

// The pointer rests on a pond, behind a house that it fades and whose rent loss it shows;
// the pond's look changes (an upgrade starts). The look that took the hover is hidden
// without an unhover of its own: the house must not stay see-through and tinted.
TEST_F(UnitViewSideEffects, ALookChangingUnderThePointerEndsTheHoverOfTheUnit)
{
    const std::string look = "<P type='abtn' Size='10 10' Visible='true' Enable='true'/>";
    // The view has to be written before the pond is made, since making a unit reads it. Both
    // states get a button of their own, so the change of state swaps the button under the pointer.
    writeView("Pond", "", matrix({"idle='idle' upgrade='upgrade'"}) +
                              states(state("idle", look, "Visible='true' Enable='true'") +
                                     state("upgrade", look, "Visible='true' Enable='true'")));
    cUnitPtr pond = idle("Pond", Vector2(5, 5));
    cUnitPtr house = idle("Home", Vector2(6, 6));
    pond->m_edges.clear();
    pond->addEdge(house);
    pond->updateNeighbours();
    auto* hit = dynamic_cast<cButtonPrototype*>(pond->getCurrentState()->getParts()[0].view);
    ASSERT_TRUE(hit);
    hit->hovered();
    // Long enough for the wait and the whole fade. The assertions that follow make sure that the
    // house is really translucent and red, or the checks after the change would prove nothing.
    frames(10);
    auto* house_look = dynamic_cast<cControl*>(house->getCurrentState()->getParts()[0].view);
    ASSERT_TRUE(house_look);
    ASSERT_FLOAT_EQ(house_look->getAlpha(), 0.5f);
    ASSERT_EQ(tint(house), config().red_unit_color);

    pond->setState(US_UPGRADE, true);
    frames(2);
    EXPECT_FALSE(pond->m_selected);
    EXPECT_FLOAT_EQ(house_look->getAlpha(), 1);
    EXPECT_EQ(tint(house), Color::White);
    EXPECT_FALSE(house->m_ecoRentIcon);
}
}
