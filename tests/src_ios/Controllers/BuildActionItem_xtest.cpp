#include "Controllers/BuildActionItem.h"
#include "UI/Hud/cIconProgress.h"
#include "Units/cViewState.h"
#include "cActionWindowLevel.h"
#include "Util/cZoomObj.h"
#include "support/cLogCapture.h"
#include "ui/views/widgets/cButtonPrototype.h"
#include <gtest/gtest.h>

// Shipped cottages built on a small level of lots: the build look under the progress ring
// and the dust, then the finished look alone; the ring's cancel button beside the house
// behind the site.
namespace
{
using namespace ruk;

TEST(BuildInAWindow, AHouseIsBuiltUnderItsRingAndDustAndThenStandsAlone)
{
    cLogCapture log;
    cActionWindowLevel w;
    // A short build, so the test waits little; the dust comes at its usual share of it.
    w.units->getUnitType(w.units->unitIntType("Cottage"))->m_upgrades[0]->m_upgrade_time = 1.5f;
    ASSERT_TRUE(w.config->UsePyro);
    log.clear();

    const Vector2 site = w.level->cellCenterPoint(Vector2(1, 1));
    cUnitPtr house = w.level->buildUnit("Cottage", Vector2::ZERO, site);
    w.level->m_controller.buildUnit(house, cUnitPtr());
    auto action =
        boost::dynamic_pointer_cast<BuildActionItem>(w.level->m_controller.getStartedActions().begin()->second);
    ASSERT_TRUE(action);
    ASSERT_TRUE(w.runUntil([&] { return action->getDust().isStarted(); }));
    EXPECT_EQ(action->getDust().getViews().size(), 1u) << "one picture over the cottage's one cell";
    w.runUntil([&] { return action->getElapsed() > 1.0f; });
    const cScreenshot during = w.screenshot();
    ASSERT_TRUE(during.ok());
    ASSERT_TRUE(w.runUntil([&] { return !action->isRunning(); }));
    w.engine.app().frames(3);
    const cScreenshot after = w.screenshot();
    ASSERT_TRUE(after.ok());

    EXPECT_EQ(house->getState(), US_IDLE);
    EXPECT_GT(w.changed(during, after, site + house->m_progressOffset, 24, 24), 100) << "the ring is gone";
    EXPECT_GT(w.changed(during, after, site + Vector2(0, -30), 40, 40), 200) << "the build look and dust are gone";
    EXPECT_EQ(w.changed(during, after, Vector2(100, 650), 50, 50), 0) << "nothing else changed";
    EXPECT_EQ(log.problems(), "");
}

// The field at its closest zoom, where the ring's cancel button stands over the tall
// house on the plot behind the site.
struct cZoomedField
{
    explicit cZoomedField(const Vector2& centre)
    {
        cZoomObj::storeAllModelPos();
        cZoomObj::s_enabled = true;
        cZoomObj::setScale(centre, 1.6f);
    }
    ~cZoomedField()
    {
        cZoomObj::s_enabled = false;
        cZoomObj::s_scale = 1;
        cZoomObj::s_offset = Vector2::ZERO;
    }
};

int s_house_clicks = 0;
void countHouseClick(cView*) { ++s_house_clicks; }

cButtonPrototype* buttonOf(const cUnitPtr& unit)
{
    for (const cViewState::sPart& part : unit->getCurrentState()->getParts())
        if (part.type == cViewState::PART_BUTTON)
            return dynamic_cast<cButtonPrototype*>(part.view);
    return nullptr;
}

TEST(BuildInAWindow, TheCancelButtonTakesOnlyTheClicksOnItsFaceAndTheHouseBehindTheRest)
{
    cLogCapture log;
    cActionWindowLevel w;
    w.config->m_use_zoom = true;
    w.config->feature_show_time = 0;
    w.units->getUnitType(w.units->unitIntType("Cottage"))->m_upgrades[0]->m_upgrade_time = 100;
    // The tallest cottage on the plot up and to the right of the site.
    cUnitPtr behind = w.level->buildUnit("Cottage", Vector2::ZERO, w.level->cellCenterPoint(Vector2(1, 0)));
    behind->setUpgradeLevel(2, US_IDLE, true);
    behind->setState(US_IDLE, true);
    const Vector2 site = w.level->cellCenterPoint(Vector2(1, 1));
    cUnitPtr house = w.level->buildUnit("Cottage", Vector2::ZERO, site);
    w.level->m_controller.buildUnit(house, cUnitPtr());
    ActionItemPtr action = w.level->m_controller.getStartedActions().begin()->second;
    cZoomedField zoomed(site);
    auto* bar = dynamic_cast<cIconProgress*>(action->getProgress());
    ASSERT_TRUE(bar);
    cButtonPrototype* cancel = bar->getCancelBtn();
    ASSERT_TRUE(w.runUntil([&] { return cancel->isVisible() && cancel->getAlpha() == 1; }));
    log.clear();

    // A corner of the button's square, outside its round face: there the house shows.
    const Vector2 face = cancel->getScreenPosition();
    const Vector2 corner = face + cancel->getSize() * Vector2(0.45f, -0.45f);
    cButtonPrototype* house_button = buttonOf(behind);
    ASSERT_TRUE(house_button);
    ASSERT_TRUE(cancel->cControl::pointInRect(corner)) << "within the button's square";
    ASSERT_TRUE(house_button->pointInRect(corner)) << "and on the house";

    s_house_clicks = 0;
    house_button->setOnRelease(&countHouseClick);
    w.engine.app().movePointer(int(corner.x), int(corner.y));
    ASSERT_TRUE(w.engine.app().xdotool("click 1"));
    EXPECT_TRUE(w.runUntil([&] { return s_house_clicks == 1; })) << "the house takes the click";
    EXPECT_TRUE(action->isRunning()) << "the build goes on";

    w.engine.app().movePointer(int(face.x), int(face.y));
    ASSERT_TRUE(w.engine.app().xdotool("click 1"));
    EXPECT_TRUE(w.runUntil([&] { return !action->isRunning(); })) << "the face cancels the build";
    EXPECT_EQ(log.problems(), "");
}
}
