/*
 * Checks the tip that comes up when the pointer rests on a unit in the level. unitHovered() takes
 * the unit, and its problem set decides between two tips, normal and problem. Both are filled from
 * the manager's one set of rows, so a row keeps its text from one tip to the next until it is
 * written again. A tip on display is refreshed in a frame only when its unit is marked changed,
 * which is why tests set that flag before running one.
 */
#include "Util/Util.h"
#include "cTooltipsFixture.h"

namespace
{
using namespace ruk;
typedef TooltipManager TM;

class UnitTips : public cTooltipsFixture
{
};

// Each problem set of a unit: the tip chosen, the sentence shown and the rows greyed.
TEST_F(UnitTips, TheProblemSetChoosesTheTipTheSentenceAndTheGreyedRows)
{
    // The problem value is a bit set: no power gives 0x02, and damage on top of it 0x06. With both
    // present only the NoPower sentence shows, while the damage also greys the power row. The
    // sentence is null where no problem is expected.
    const struct
    {
        const char* type;
        bool powered, damaged;
        int money;
        int problem;
        const char* sentence;
        std::vector<TM::eRow> greyed;
        const char* rent;
    } cases[] = {
        {"Cottage", true, false, 0, 0, nullptr, {}, "+40"},
        {"Cottage", false, false, 0, 0x02, "NoPower", {TM::ROW_PPL_PARAM, TM::ROW_RENT_PARAM}, "+40"},
        {"Cottage", false, true, 0, 0x06, "NoPower", {TM::ROW_PPL_PARAM, TM::ROW_PWR_PARAM, TM::ROW_RENT_PARAM}, "+40"},
        {"Bank", true, false, 0, 0x10, "NoMoney", {}, "0"},
    };
    for (const auto& c : cases)
    {
        m_level->m_resources.addItem(RES_MONEY, c.money);
        cUnitPtr u = unit(c.type);
        u->setPowerOn(c.powered);
        u->setDamaged(c.damaged);
        // The tip expected below is picked from c.problem, so the unit must really be in that
        // state before it is hovered.
        ASSERT_EQ(u->getProblem(), c.problem) << c.type << c.problem;
        m_tips->unitHovered(u.get());
        cTip* tip = c.problem ? m_tips->getProblemUnitTip() : m_tips->getNormalUnitTip();
        EXPECT_EQ(m_tips->getCurrentTip(), tip) << c.problem;
        EXPECT_TRUE(tip->m_visible) << c.problem;
        EXPECT_EQ(shown(tip, "UnitName"), c.type == std::string("Cottage") ? "Rose Cottage" : c.type);
        // At most one sentence may show. The null check comes first because a std::string can't be
        // built from a null pointer.
        for (const char* tag : {"EnemyUnit", "NoPower", "DamagedUnit", "NoCustomers", "NoMoney", "NoRent", "LowEco"})
            EXPECT_EQ(shown(tip, tag) != "-", c.sentence && tag == std::string(c.sentence)) << c.problem << tag;
        // A row in the tip must be grey exactly when it is listed, so a row greyed by mistake
        // fails too.
        for (cTipRowItem* held : rowsOf(tip))
        {
            bool grey = false;
            for (TM::eRow r : c.greyed)
                grey = grey || row(r) == held;
            EXPECT_EQ(held->isDisabled(), grey) << c.problem << " row " << text(held);
        }
        // The loop above sees only the rows the tip holds; this one looks at the listed rows
        // themselves, so a row absent from the tip is not passed over.
        for (TM::eRow r : c.greyed)
            EXPECT_TRUE(row(r)->isDisabled()) << c.problem << " row " << r;
        EXPECT_EQ(text(row(TM::ROW_RENT_PARAM)), c.rent) << c.problem;
        // The rows and the level are shared by the cases, so the tip is put away and the unit
        // removed before the next one.
        m_tips->hideAllTooltips();
        u->destroy();
    }
}

TEST_F(UnitTips, TheNormalTipListsTheYieldsInOrder)
{
    m_tips->unitHovered(unit("Cottage").get());
    EXPECT_EQ(rowsOf(m_tips->getNormalUnitTip()),
              rows({TM::ROW_ECO_PARAM, TM::ROW_PPL_PARAM, TM::ROW_PWR_PARAM, TM::ROW_RENT_PARAM}));
    EXPECT_EQ(text(row(TM::ROW_ECO_PARAM)), "-3");
    EXPECT_FALSE(positive(row(TM::ROW_ECO_PARAM)));
    EXPECT_EQ(text(row(TM::ROW_PPL_PARAM)), "+5");
    EXPECT_EQ(text(row(TM::ROW_PWR_PARAM)), "+6");
}

TEST_F(UnitTips, HoveringAnotherUnitWhileATipIsUpShowsItsRows)
{
    cUnitPtr cottage = unit("Cottage");
    cUnitPtr cafe = unit("Cafe", Vector2(6, 6));
    cafe->setWorkers(3);
    m_tips->unitHovered(cottage.get());
    expectRowsSeen(m_tips->getNormalUnitTip());
    // Nothing is hidden in between: the same tip has to swap the cottage's rows for the cafe's.
    m_tips->unitHovered(cafe.get());
    EXPECT_EQ(m_tips->getCurrentTip(), m_tips->getNormalUnitTip());
    EXPECT_EQ(text(row(TM::ROW_PPL_CAP_VALUE)), "3/5");
    expectRowsSeen(m_tips->getNormalUnitTip());
}

TEST_F(UnitTips, ThePeopleCapShowsAgainstItsMaximum)
{
    cUnitPtr cafe = unit("Cafe");
    cafe->setWorkers(3);
    m_tips->unitHovered(cafe.get());
    const auto held = rowsOf(m_tips->getNormalUnitTip());
    EXPECT_NE(std::find(held.begin(), held.end(), row(TM::ROW_PPL_CAP_LBL)), held.end());
    EXPECT_EQ(text(row(TM::ROW_PPL_CAP_VALUE)), "3/5");

    m_tips->hideAllTooltips();
    m_tips->unitHovered(unit("Cottage", Vector2(6, 6)).get());
    const auto none = rowsOf(m_tips->getNormalUnitTip());
    for (TM::eRow r : {TM::ROW_PPL_CAP_LBL, TM::ROW_PPL_CAP_VALUE})
        EXPECT_EQ(std::find(none.begin(), none.end(), row(r)), none.end());
}

// A house's people live in it: even with a people maximum it counts no customers, in
// the normal tip and in the tip of a house without power, and never has the shop's line.
TEST_F(UnitTips, AHouseShowsNoCustomers)
{
    type("Cottage")->m_lvl_ppl_max.assign(3, 3);
    for (const bool powered : {true, false})
    {
        // The first house is still in the level during the second pass, so each gets its own
        // place.
        cUnitPtr house = unit("Cottage", Vector2(powered ? 2 : 6, 6));
        house->setPowerOn(powered);
        m_tips->unitHovered(house.get());
        EXPECT_EQ(m_tips->getCurrentTip(), powered ? m_tips->getNormalUnitTip() : m_tips->getProblemUnitTip());
        EXPECT_EQ(shown(m_tips->getProblemUnitTip(), "NoCustomers"), "-") << powered;
        EXPECT_EQ(shown(m_tips->getProblemUnitTip(), "NoPower") != "-", !powered);
        // Marking the house changed makes the next frame refresh the tip, so the cap rows are
        // checked on that path as well as after the hover.
        house->setChanged(true);
        m_ui.frame(0.1f);
        EXPECT_EQ(m_tips->getNormalUnitTip()->m_visible, powered) << "the refresh keeps the tip";
        const auto held = rowsOf(m_tips->getCurrentTip());
        for (TM::eRow r : {TM::ROW_PPL_CAP_LBL, TM::ROW_PPL_CAP_VALUE})
            EXPECT_EQ(std::find(held.begin(), held.end(), row(r)), held.end()) << powered << " row " << r;
        m_tips->hideAllTooltips();
    }
}

// While the loading screen still covers the level, the pointer resting over a unit
// brings up no tip; once the level shows, it does.
TEST_F(UnitTips, AUnitUnderTheLoadingScreenShowsNoTip)
{
    cUnitPtr cottage = unit("Cottage");
    m_level->m_level_state = LEVEL_CREATED;
    m_tips->unitHovered(cottage.get());
    EXPECT_FALSE(m_tips->getNormalUnitTip()->m_visible);
    EXPECT_EQ(m_tips->getCurrentTip(), nullptr);
    m_level->m_level_state = LEVEL_READY;
    m_tips->unitHovered(cottage.get());
    EXPECT_TRUE(m_tips->getNormalUnitTip()->m_visible);
}

TEST_F(UnitTips, ALargeRentIsCompactAndNoRentAddsNoRow)
{
    type("Cottage")->m_upgrades[0]->m_rent_value = 250000;
    cUnitPtr rich = unit("Cottage");
    m_tips->unitHovered(rich.get());
    EXPECT_EQ(text(row(TM::ROW_RENT_PARAM)), "+250k");

    m_tips->hideAllTooltips();
    type("Cottage")->m_upgrades[0]->m_rent_value = 0;
    m_tips->unitHovered(unit("Cottage", Vector2(6, 6)).get());
    // A rent of 0 leaves the row out altogether instead of showing it with a zero.
    const auto held = rowsOf(m_tips->getNormalUnitTip());
    EXPECT_EQ(std::find(held.begin(), held.end(), row(TM::ROW_RENT_PARAM)), held.end());
}

TEST_F(UnitTips, TheEcoMultiplierShowsInTheNormalTipOnlyWithEcologyAndInTheProblemTipAlways)
{
    cUnitPtr pond = unit("Pond");
    m_level->m_eco_value = 10;
    // Called directly, past unitHovered(), so that the pond gets the normal tip whatever its
    // problem set says.
    m_tips->showNormalUnitTip(pond, "Pond", true);
    EXPECT_EQ(text(row(TM::ROW_ECO_PARAM)), "x1.2");
    m_tips->hideAllTooltips();
    // The row keeps its text after the tip is hidden, so it is emptied by hand; if it is still
    // empty after the next call, that call wrote no multiplier.
    row(TM::ROW_ECO_PARAM)->setText("");
    m_level->m_eco_value = 0;
    m_tips->showNormalUnitTip(pond, "Pond", true);
    EXPECT_EQ(text(row(TM::ROW_ECO_PARAM)), "");
    m_tips->showProblemUnitTip(pond, "Pond", true, pond->getProblem());
    EXPECT_EQ(text(row(TM::ROW_ECO_PARAM)), "x1.2");
    EXPECT_NE(shown(m_tips->getProblemUnitTip(), "LowEco"), "-");
}

TEST_F(UnitTips, APowerFailureSwapsTheTipAtTheNextRefresh)
{
    cUnitPtr house = unit("Cottage");
    m_tips->unitHovered(house.get());
    house->setPowerOn(false);
    m_ui.frame(0.1f);
    // The power is already off, but without the changed flag the frame leaves the normal tip up.
    EXPECT_TRUE(m_tips->getNormalUnitTip()->m_visible);
    house->setChanged(true);
    m_ui.frame(0.1f);
    EXPECT_FALSE(m_tips->getNormalUnitTip()->m_visible);
    EXPECT_TRUE(m_tips->getProblemUnitTip()->m_visible);
    EXPECT_NE(shown(m_tips->getProblemUnitTip(), "NoPower"), "-");
    EXPECT_FALSE(house->isChanged());
}

TEST_F(UnitTips, UnitsBusyHiddenOrGoneShowNoTip)
{
    // Three cases in a row, a locked unit, a hidden one and a bare view: none brings up a tip, so
    // nothing needs hiding between the calls.
    cUnitPtr busy = unit("Cottage");
    busy->m_locked_by = 3;
    m_tips->unitHovered(busy.get());
    cUnitPtr hidden = unit("Mill", Vector2(6, 6));
    hidden->setState(US_HIDDEN, true);
    m_tips->unitHovered(hidden.get());
    cUnitView orphan;
    m_tips->unitHovered(&orphan);
    EXPECT_EQ(m_tips->getCurrentTip(), nullptr);
    EXPECT_EQ(m_tips->getTipUnit(), cUnitPtr());
}
} // namespace
