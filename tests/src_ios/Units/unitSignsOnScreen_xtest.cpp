// The signs over the units of a shipped level in full screen (ctest runs the program under
// a 16:9 and a 4:3 screen): a damage sign stands over its own unit at every zoom, and a rent
// bubble moves aside off the controls and tips shown over the field.
#include "src_ios/cFullScreenLevelFixture.h"
#include "Config/cGameConfig.h"
#include "Controllers/RentActionItem.h"
#include "Controllers/RepairActionItem.h"
#include "UI/Hud/cHudActionProgress.h"
#include "Tips/TooltipManager.h"
#include "Tips/tipPlacement.h"
#include "Tutorial/TutorialTips.h"
#include "UI/Hud/cToolPanel.h"
#include "Units/cUnit.h"
#include "Units/cViewState.h"
#include "support/cScreenshot.h"
#include "support/windowCases.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "../Units/clickPoint.h"
#include <gtest/gtest.h>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace ruk;

class cUnitSigns : public cFullScreenLevelFixture
{
protected:
    // The buildings of the level, the player's and the others'.
    std::vector<cUnitPtr> buildings() const
    {
        std::vector<cUnitPtr> found;
        for (const cUnitPtr& unit : m_game->m_units)
            if (!unit->isCategoryOf(CATEGORY_CELL) && unit->getCurrentState() && unit->isVisible())
                found.push_back(unit);
        return found;
    }
    // Every sign grown to its full size.
    ::testing::AssertionResult grown(const std::vector<cUnitPtr>& units)
    {
        for (const cUnitPtr& unit : units)
            if (!m_engine.app().runUntil([&] { return !unit->m_statusIconGrowing; }, 10))
                return ::testing::AssertionFailure() << unit->unitType()->m_name << "'s sign does not grow";
        return ::testing::AssertionSuccess();
    }
};

// The box of the unit's own pictures in its current look, the parts of its features left out.
bool pictureBox(const cUnit& unit, cRect& box)
{
    bool found = false;
    for (const cViewState::sPart& part : unit.getCurrentState()->getParts())
    {
        if (part.type != cViewState::PART_PICTURE || part.eco_level != 0 || part.power_level != 0 || !part.view ||
            !part.view->isVisible())
            continue;
        box = found ? unite(box, boxOf(part.view)) : boxOf(part.view);
        found = true;
    }
    return found;
}

struct sSignCase
{
    const char* name;
    Int level;
    // The scale the wheel zooms the field in to; 0 leaves it as the level opens.
    Float zoom;
};
void PrintTo(const sSignCase& c, std::ostream* out) { *out << c.name; }

class DamageSignsOnScreen : public cUnitSigns, public ::testing::WithParamInterface<sSignCase>
{
};

// Each building's damage sign stands over it: its middle over the unit's pictures, its
// foot no further above their top than the standard gap of 14 units (grown with the zoom),
// and the screen shows it there.
TEST_P(DamageSignsOnScreen, EachSignStandsJustOverItsUnit)
{
    ASSERT_TRUE(startFullScreenLevel(GetParam().level));
    SCOPED_TRACE(screenName());
    if (GetParam().zoom > 0)
    {
        ASSERT_TRUE(pointTo(getMonitorSize() * 0.5f));
        ASSERT_TRUE(zoomIn(GetParam().zoom));
    }
    const std::vector<cUnitPtr> units = buildings();
    for (const cUnitPtr& unit : units)
        unit->showDamagedIcon(true);
    ASSERT_TRUE(grown(units));
    m_engine.app().frames(2);
    const cScreenshot signs = shotAtItsSize(m_engine.app());
    ASSERT_TRUE(signs.ok());

    const Float gap = 14 * cZoomObj::s_scale, slack = 4;
    const cSpriteManager& sprites = *cSpriteManager::getSingletonPtr();
    const cRect screen(sprites.getScreenTopLeft(), sprites.getScreenBottomRight());
    std::vector<cRect> checked;
    for (const cUnitPtr& unit : units)
    {
        ASSERT_TRUE(unit->m_statusIcon && unit->m_statusIcon->isVisible()) << unit->unitType()->m_name;
        const cRect sign = boxOf(unit->m_statusIcon);
        cRect picture;
        if (!pictureBox(*unit, picture) || !overlap(sign, screen))
            continue;
        SCOPED_TRACE(unit->unitType()->m_name + " at " + std::to_string(int(unit->getCellPos().x)) + " " +
                     std::to_string(int(unit->getCellPos().y)));
        const Float middle = (sign.left + sign.right) / 2;
        EXPECT_TRUE(middle >= picture.left && middle <= picture.right)
            << "the sign's middle " << middle << " beside the pictures from " << picture.left << " to "
            << picture.right;
        EXPECT_GE(sign.bottom, picture.top - gap - slack)
            << "the sign's foot " << picture.top - sign.bottom << " above the pictures' top";
        EXPECT_LT(sign.top, picture.bottom) << "the sign under its unit";
        checked.push_back(sign);
    }
    EXPECT_GE(checked.size(), 3u) << "signs on the screen";

    // Where the level says each sign is, the screen shows it.
    for (const cUnitPtr& unit : units)
        unit->showDamagedIcon(false);
    m_engine.app().frames(3);
    const cScreenshot bare = shotAtItsSize(m_engine.app());
    ASSERT_TRUE(bare.ok());
    for (const cRect& sign : checked)
    {
        const Vector2 centre((sign.left + sign.right) / 2, (sign.top + sign.bottom) / 2);
        const Vector2 middle = pixelOf(centre);
        if (hudCovers(*m_game, *m_game->getLevelUI(), centre))
            continue;
        const int half = int(std::floor((sign.right - sign.left) * sprites.getViewportScale().x / 4));
        if (middle.x - half < 0 || middle.y - half < 0 || middle.x + half >= signs.width() ||
            middle.y + half >= signs.height())
            continue;
        EXPECT_GT(changedPixels(signs, bare, int(middle.x), int(middle.y), half, half), half * half)
            << "no sign drawn at " << middle.x << " " << middle.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, DamageSignsOnScreen,
                         ::testing::Values(sSignCase{"Level10AsItOpens", 10, 0}, sSignCase{"Level10ZoomedIn", 10, 1.4f},
                                           sSignCase{"Level4ZoomedIn", 4, 1.4f}),
                         [](const ::testing::TestParamInfo<sSignCase>& info) { return info.param.name; });

// Level 10, whose buildings stand close together, with a rent bubble over each of them.
class RentBubblesOnScreen : public cUnitSigns
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startFullScreenLevel(10));
        m_units = buildings();
        for (const cUnitPtr& unit : m_units)
            unit->setRentStatusIcon(boost::shared_ptr<ActionItem>());
        ASSERT_TRUE(grown(m_units));
    }
    // No bubble covers the boxes of the controls; counts in m_moved the bubbles moved aside
    // from their places over their units.
    void bubblesClearOf(const std::vector<cRect>& controls, const std::string& what)
    {
        m_engine.app().frames(2);
        for (const cUnitPtr& unit : m_units)
        {
            const cTextAnimButton* bubble = unit->m_statusIcon;
            if (!bubble || !bubble->isVisible())
                continue;
            const cRect box = boxOf(bubble);
            for (const cRect& control : controls)
                EXPECT_FALSE(overlap(box, control)) << unit->unitType()->m_name << "'s bubble from " << box.left << " "
                                                    << box.top << " over " << what;
            const Vector2 place = unit->m_position + unit->m_statusOffset * cZoomObj::s_scale;
            m_moved += bubble->getPosition() != Vector2(std::floor(place.x), std::floor(place.y));
        }
    }

    std::vector<cUnitPtr> m_units;
    int m_moved = 0;
};

// A cottage put down, as a player drags it, on each cell where its ✓ and ✗ come near a
// bubble.
TEST_F(RentBubblesOnScreen, NoBubbleCoversAPlacementsButtons)
{
    SCOPED_TRACE(screenName());
    cUnitsConfig& types = *cUnitsConfig::getSingletonPtr();
    m_game->startDragHouse(types.getUnitType(types.unitIntType("Cottage")));
    ASSERT_TRUE(m_engine.app().runUntil([this] { return m_game->isDragging(); }, 5));
    const cControl* check = m_game->m_start_build_btn;
    const cControl* cross = m_game->m_cancel_build_btn;
    // The buttons stand below the house put down on the cell.
    const Float NEAR = 60;
    const auto nearABubble = [&](const Vector2& cell) {
        const Vector2 buttons = cell + Vector2(0, 18 * cZoomObj::s_scale);
        for (const cUnitPtr& unit : m_units)
            if (unit->m_statusIcon && (unit->m_statusIcon->getPosition() - buttons).length() < NEAR)
                return true;
        return false;
    };
    int cells = 0;
    for (const cUnitPtr& cell : m_game->m_cells)
    {
        const Vector2 pixel = drawnAt(cell->getCellPos());
        if (!reachable(ui(pixel)) || !nearABubble(ui(pixel)))
            continue;
        // The house put down before is taken up again and carried on.
        ASSERT_TRUE(cells == 0 || mouse("mousedown 1"));
        ASSERT_TRUE(pointTo(pixel));
        ASSERT_TRUE(m_engine.app().runUntil([&] { return m_game->m_drag_cell == cell->getCellPos(); }, 2));
        ASSERT_TRUE(mouse(cells > 0 ? "mouseup 1" : "click 1"));
        ASSERT_TRUE(m_engine.app().runUntil([&] { return check->isVisible() && cross->isVisible(); }, 5))
            << "the house put down shows no buttons";
        ++cells;
        bubblesClearOf({boxOf(check), boxOf(cross)},
                       "the buttons of the house put down at " + std::to_string(int(cell->getCellPos().x)) + " " +
                           std::to_string(int(cell->getCellPos().y)));
    }
    EXPECT_GT(cells, 3);
    EXPECT_GT(m_moved, 0) << "no placement came near a bubble";
}

TEST_F(RentBubblesOnScreen, NoBubbleCoversASelectedUnitsButtonsNorSitsUnderItsTip)
{
    SCOPED_TRACE(screenName());
    cToolPanel& panel = *dynamic_cast<cToolPanel*>(m_game->getToolPanel());
    const TooltipManager& tips = *TooltipManager::getSingletonPtr();
    int moved_by_buttons = 0;
    for (const cUnitPtr& unit : m_units)
    {
        if (!unit->getPlayer())
            continue;
        SCOPED_TRACE(unit->unitType()->m_name);
        // The unit under the pointer shows its tip.
        const Vector2 at = clickPoint(unit);
        if (!reachable(at))
            continue;
        ASSERT_TRUE(pointTo(pixelOf(at)));
        cRect tip;
        if (m_engine.app().runUntil([&] { return tips.getShownTipBox(tip); }, 5))
            bubblesClearOf({tip}, "the tip");
        // Selected, it shows its action buttons.
        panel.start(unit.get());
        m_engine.app().frames(2);
        std::vector<cRect> buttons;
        for (const cUIButton* button : panel.m_buttons)
            if (button->m_visible)
                buttons.push_back(boxOf(button));
        const int before = m_moved;
        bubblesClearOf(buttons, "its action buttons");
        moved_by_buttons += m_moved - before;
        panel.stop();
        m_engine.app().frames(2);
    }
    EXPECT_GT(moved_by_buttons, 0) << "no action button came near a bubble";
    EXPECT_GT(m_moved, moved_by_buttons) << "no tip came over a bubble";
}

// Level 4 as a player finds it, the cottage beside the rented one damaged by the storm.
struct sRepairCase
{
    const char* name;
    // The scale the wheel zooms the field in to; 0 leaves it as the level opens.
    Float zoom;
};
void PrintTo(const sRepairCase& c, std::ostream* out) { *out << c.name; }

// The rent cycle brought to its end, as if its time had passed.
struct cCycleEnd : RentActionItem
{
    static void reach(RentActionItem& cycle) { cycle.*(&cCycleEnd::m_elapsed) = cycle.getCycleTime(); }
};

class RentBubbleOverARepair : public cUnitSigns, public ::testing::WithParamInterface<sRepairCase>
{
protected:
    void TearDown() override
    {
        cGameConfig& config = *cGameConfig::getSingletonPtr();
        config.auto_rent_time = m_autoRent;
        config.repair_time_factor = m_repairFactor;
    }
    // The player's working house nearest to the unit.
    cUnitPtr neighbourOf(const cUnitPtr& unit) const
    {
        cUnitPtr nearest;
        for (const cUnitPtr& other : m_game->m_units)
            if (other != unit && other->isCategoryOf(CATEGORY_HOUSE) && other->getPlayer() && !other->isDamaged() &&
                (!nearest || (other->getPosition() - unit->getPosition()).squaredLength() <
                                 (nearest->getPosition() - unit->getPosition()).squaredLength()))
                nearest = other;
        return nearest;
    }
    // The repair running on the unit.
    boost::shared_ptr<RepairActionItem> repairOf(const cUnitPtr& unit) const
    {
        for (const auto& started : m_game->m_controller.getStartedActions())
        {
            auto repair = boost::dynamic_pointer_cast<RepairActionItem>(started.second);
            if (repair && repair->getUnit() == unit)
                return repair;
        }
        return boost::shared_ptr<RepairActionItem>();
    }

    const Float m_autoRent = cGameConfig::getSingletonPtr()->auto_rent_time;
    const Float m_repairFactor = cGameConfig::getSingletonPtr()->repair_time_factor;
};

// The rent of the cottage beside the one under repair comes due with its bubble where the
// repair's ✗ stands: the bubble moves off it, the screen shows the ✗ whole, and a click on
// the bubble collects the rent while the repair goes on.
TEST_P(RentBubbleOverARepair, TheBubbleLeavesTheCrossWholeAndItsClickOnlyCollects)
{
    ASSERT_TRUE(startFullScreenLevel(4));
    SCOPED_TRACE(screenName());
    // The rent waits for the player's click; the repair lasts while the test looks on.
    cGameConfig::getSingletonPtr()->auto_rent_time = 0;
    cGameConfig::getSingletonPtr()->repair_time_factor = m_repairFactor * 30;
    const cUnitPtr damaged = m_game->getUnitById(SMALL_HOUSE_TUTOR_ID);
    ASSERT_TRUE(damaged && damaged->isDamaged());
    const cUnitPtr rented = neighbourOf(damaged);
    ASSERT_TRUE(rented);
    // The wheel zooms in over the damaged house.
    if (GetParam().zoom > 0)
    {
        ASSERT_TRUE(pointTo(pixelOf(damaged->getPosition())));
        ASSERT_TRUE(zoomIn(GetParam().zoom));
    }
    m_game->m_controller.repairUnit(damaged);
    const boost::shared_ptr<RepairActionItem> repair = repairOf(damaged);
    ASSERT_TRUE(repair && repair->getProgress());
    const cControl* cross = dynamic_cast<cHudActionProgress*>(repair->getProgress())->getCancelBtn();
    // The repair's widget fades in.
    ASSERT_TRUE(m_engine.app().runUntil([&] { return cross->isVisible() && repair->getProgress()->getAlpha() >= 1; }, 5))
        << "the repair shows no ✗";
    const cSpriteManager& sprites = *cSpriteManager::getSingletonPtr();
    const auto onScreen = [&](const Vector2& at) {
        return at.x > sprites.getScreenTopLeft().x + 20 && at.y > sprites.getScreenTopLeft().y + 20 &&
               at.x < sprites.getScreenBottomRight().x - 20 && at.y < sprites.getScreenBottomRight().y - 20;
    };
    ASSERT_TRUE(onScreen(cross->getPosition())) << "the ✗ off the screen";
    auto cycle = boost::dynamic_pointer_cast<RentActionItem>(rented->getRentAction());
    ASSERT_TRUE(cycle);
    // Away from both houses, where no tip shows, the screen is taken without the bubble.
    const Vector2 aside = pixelOf(rented->getPosition() + Vector2(-150, 60) * cZoomObj::s_scale);
    ASSERT_TRUE(pointTo(aside));
    m_engine.app().frames(3);
    const cScreenshot bare = shotAtItsSize(m_engine.app());
    ASSERT_TRUE(bare.ok());

    // The bubble's place over its house is on the ✗.
    rented->m_statusOffset = (cross->getPosition() - rented->m_position) / cZoomObj::s_scale;
    cCycleEnd::reach(*cycle);
    ASSERT_TRUE(m_engine.app().runUntil([&] { return rented->getStatus() == STATUS_RENT; }, 10)) << "no rent due";
    ASSERT_TRUE(grown({rented}));
    m_engine.app().frames(2);
    const cTextAnimButton* bubble = rented->m_statusIcon;
    ASSERT_TRUE(bubble && bubble->isVisible());
    const cRect cross_box = boxOf(cross);
    EXPECT_FALSE(overlap(boxOf(bubble), cross_box)) << "the bubble covers the ✗";
    const Vector2 middle = cross->getPosition();
    EXPECT_FALSE(const_cast<cTextAnimButton*>(bubble)->pointInRect(middle)) << "the bubble takes a click on the ✗";
    const cScreenshot shown = shotAtItsSize(m_engine.app());
    ASSERT_TRUE(shown.ok());
    // The middle of the ✗ is all its picture, whatever the round progress under its edge shows.
    const Vector2 pixel = pixelOf(middle);
    const Float half = (cross_box.right - cross_box.left) * sprites.getViewportScale().x * 0.3f;
    EXPECT_EQ(changedPixels(shown, bare, int(pixel.x), int(pixel.y), int(half), int(half)), 0)
        << "the ✗'s pixels changed under the bubble";

    // The click on the bubble.
    ASSERT_TRUE(onScreen(bubble->getPosition())) << "the bubble off the screen";
    const Int money = m_game->getMoney();
    ASSERT_TRUE(pointTo(pixelOf(bubble->getPosition())));
    ASSERT_TRUE(mouse("click 1"));
    EXPECT_TRUE(m_engine.app().runUntil([&] { return rented->getStatus() != STATUS_RENT; }, 5)) << "no rent collected";
    EXPECT_GT(m_game->getMoney(), money);
    m_engine.app().frames(3);
    EXPECT_EQ(repairOf(damaged), repair) << "the click cancelled the repair";
    EXPECT_TRUE(damaged->isLocked() && cross->isVisible()) << "the repair stopped";
}

INSTANTIATE_TEST_SUITE_P(Level4, RentBubbleOverARepair,
                         ::testing::Values(sRepairCase{"AsItOpens", 0}, sRepairCase{"ZoomedIn", 1.4f}),
                         [](const ::testing::TestParamInfo<sRepairCase>& info) { return info.param.name; });
} // namespace
