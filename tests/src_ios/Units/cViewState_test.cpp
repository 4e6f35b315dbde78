/*
 * Checks how a view state builds its parts from the XML of a unit's view and then drives them:
 * which parts show at which feature levels, how they shake, how progress bars follow an action,
 * and how dimming colours them. Each test writes a view file before it makes the unit, because the
 * parts come from that file. The parts keep the order of the XML, and the tests reach them by
 * index. Shaking also depends on cGameConfig and on a clock that the tests step by hand.
 */
#include "cUnitViewFixture.h"
#include "UI/Buttons/cGameButton.h"
#include "ui/views/widgets/cProgressFloat.h"
#include "utils/cTime.h"
#include <OgreMath.h>

using namespace ruk;

namespace
{
class ViewState : public cUnitViewFixture
{
};

TEST_F(ViewState, PartsAreBuiltByTypePlacedAtTheStateAndMeasured)
{
    // A part's place and depth are offsets from its state's: (100, 50) + (3, 4) gives (103, 54),
    // and 10 - 2 gives 8. The button has no offset and keeps the state's depth of 10.
    writeView("House", "", matrix({"idle='idle'"}) +
                               states(state("idle",
                                            "<P type='pic' Size='10 40' pos_offset='3 4' deep_offset='-2'/>"
                                            "<P type='abtn' Size='30 12'/>"
                                            "<P type='progress' Size='20 5' eco_up='2' power_up='-1' "
                                            "strict_up='true' shake='true'/>",
                                            "Position='100 50' Deep='10' FirstStateAngle='0.5' EndStateAngle='1.5'")));
    cUnitPtr unit = make("House", Vector2(0, 0));
    cViewState* idle = stateOf(unit, "idle");
    const auto& parts = idle->getParts();
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_TRUE(dynamic_cast<cZoomObjT<cPicture>*>(parts[0].view));
    EXPECT_TRUE(dynamic_cast<cZoomObjT<cGameButton>*>(parts[1].view));
    EXPECT_TRUE(dynamic_cast<cZoomObjT<cProgressFloat>*>(parts[2].view));
    EXPECT_EQ(parts[1].type, cViewState::PART_BUTTON);
    EXPECT_EQ(parts[2].type, cViewState::PART_PROGRESS);
    EXPECT_EQ(parts[0].view->getPosition(), Vector2(103, 54));
    EXPECT_EQ(parts[0].view->getDeep(), 8.0f);
    EXPECT_EQ(parts[1].view->getDeep(), 10.0f);
    EXPECT_EQ(parts[2].eco_level, 2);
    EXPECT_EQ(parts[2].power_level, -1);
    EXPECT_TRUE(parts[2].strict && parts[2].shake);
    EXPECT_FALSE(parts[0].shake);
    // Width and height are taken separately: 30 is the button's width and 40 the picture's height,
    // so no single part has this size.
    EXPECT_EQ(idle->getLargestPartSize(), Vector2(30, 40));
    EXPECT_FLOAT_EQ(idle->getFirstStateAngle(), 0.5f);
    EXPECT_FLOAT_EQ(idle->getEndStateAngle(), 1.5f);
    for (const auto& p : parts)
        EXPECT_EQ(p.view->getParent(), idle);
}

TEST_F(ViewState, APartOfAnUnknownTypeIsReportedAndLeftOut)
{
    // The entry without a type is the one that is kept. The other two are dropped with an error
    // each, naming the type, the file and the state, so that a wrong layout can be found.
    writeView("House", "", matrix({"idle='idle'"}) +
                               states(state("idle", "<P type='sprite' Size='5 5'/><P Size='5 5'/><P type='obtn'/>")));
    cUnitPtr unit = make("House", Vector2(0, 0));
    EXPECT_EQ(stateOf(unit, "idle")->getParts().size(), 1u);
    EXPECT_EQ(errorsWith("\"sprite\""), 1u);
    EXPECT_EQ(errorsWith("\"obtn\""), 1u);
    EXPECT_EQ(errorsWith("Units/House.xml"), 2u);
    EXPECT_EQ(errorsWith("\"idle\""), 2u);
}

TEST_F(ViewState, FeaturePartsShowByTheUnitsFeatureLevels)
{
    // Parts: eco 2; eco -1 strict; eco 1 with power 1; power 2 strict; no feature, hidden by its layout.
    writeView("House", "", matrix({"idle='idle'"}) +
                               states(state("idle", "<P eco_up='2'/><P eco_up='-1' strict_up='true'/>"
                                                    "<P eco_up='1' power_up='1'/><P power_up='2' strict_up='true'/>"
                                                    "<P Visible='false'/>")));
    cUnitPtr unit = make("House", Vector2(0, 0));
    // Parts number feature levels from 1 and the unit from 0, so eco_up 2 is met at eco level 1. A
    // plain part also shows at higher levels, as at eco level 3, while a strict one needs the
    // exact level: power_up 2 shows at power level 1 and hides at 2. A strict -1 shows while the
    // unit has no such feature. The part naming both features follows the power level in these
    // cases: hidden at eco 3 without power, shown at power 1 without eco.
    const struct
    {
        Int eco, power;
        bool visible[5];
    } cases[] = {
        {-1, -1, {false, true, false, false, false}}, {0, -1, {false, false, false, false, false}},
        {1, -1, {true, false, false, false, false}},  {3, -1, {true, false, false, false, false}},
        {0, 0, {false, false, true, false, false}},   {-1, 1, {false, true, true, true, false}},
        {-1, 2, {false, true, true, false, false}},
    };
    for (const auto& c : cases)
    {
        unit->setEcoUpLevel(c.eco);
        unit->setPowerUpLevel(c.power);
        // Set after both levels, so that the parts are read as the state lays them out for the new
        // levels.
        unit->setState(US_IDLE, false);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(part(unit, "idle", i).view->m_visible, c.visible[i])
                << "eco level " << c.eco << ", power level " << c.power << ", part " << i;
    }
}

TEST_F(ViewState, ShakingAlternatesAroundTheBaseEveryHalfPeriod)
{
    cGameConfig& config = *cGameConfig::getSingletonPtr();
    config.shake_amp = 3;
    config.shake_freq = 10;
    // process() takes no time of its own; the steps given to this clock are what moves the shaking
    // on.
    cTime time;
    writeView("House", "", matrix({"idle='idle'"}) +
                               states(state("idle", "<P Size='5 5' shake='true' pos_offset='0 -4'/><P Size='5 5'/>")));
    cUnitPtr unit = make("House", Vector2(0, 0));
    unit->setState(US_IDLE, false);
    cViewState* idle = unit->getCurrentState();
    cControl* shaking = idle->getParts()[0].view;
    // Read before the shaking starts, since afterwards the position includes the swing.
    const Vector2 base = shaking->getPosition();
    const Vector2 still = idle->getParts()[1].view->getPosition();
    idle->startShaking();

    // sin(t × 10) is positive for t in (0, π/10), negative in (π/10, 2π/10).
    const Float half = Ogre::Math::PI / 10;
    // The steps add up to 0.5, 1.5 and 2.5 half periods, about 0.157, 0.471 and 0.785 seconds.
    // Each falls in the middle of a half period, far from the change of sign where rounding could
    // decide the side.
    const struct
    {
        Float dt;
        Float x;
    } frames[] = {{half * 0.5f, base.x + 3}, {half, base.x - 3}, {half, base.x + 3}};
    for (const auto& f : frames)
    {
        time.update(f.dt);
        idle->process();
        EXPECT_FLOAT_EQ(shaking->getPosition().x, f.x);
        EXPECT_FLOAT_EQ(shaking->getPosition().y, base.y);
        EXPECT_EQ(idle->getParts()[1].view->getPosition(), still) << "a part without shake stays";
    }
    // Stopping has to put the part back exactly, or each round of shaking would leave it a little
    // off its place.
    idle->stopShaking();
    EXPECT_EQ(shaking->getPosition(), base);
}

TEST_F(ViewState, NoShakingWhileTheFieldZooms)
{
    // With zoom in use startShaking() has no effect, so the later process() must leave the part
    // where it was even though the amplitude is set and time has passed.
    cGameConfig::getSingletonPtr()->m_use_zoom = true;
    cGameConfig::getSingletonPtr()->shake_amp = 3;
    cTime time;
    writeView("House", "", matrix({"idle='idle'"}) + states(state("idle", "<P Size='5 5' shake='true'/>")));
    cUnitPtr unit = make("House", Vector2(0, 0));
    unit->setState(US_IDLE, false);
    cViewState* idle = unit->getCurrentState();
    const Vector2 base = idle->getParts()[0].view->getPosition();
    idle->startShaking();
    EXPECT_FALSE(idle->isShaking());
    time.update(0.05f);
    idle->process();
    EXPECT_EQ(idle->getParts()[0].view->getPosition(), base);
}

TEST_F(ViewState, ProgressPartsFollowTheActionAndFadeWithTheDemolition)
{
    writeView("House", "", matrix({"idle='idle'"}) +
                               states(state("idle", "<P type='progress' Size='20 5' Visible='true'/>"
                                                    "<P type='progress' Size='20 5' Visible='false'/>"
                                                    "<P Size='5 5' Visible='true'/><P Size='5 5' eco_up='1'/>")));
    cUnitPtr unit = make("House", Vector2(0, 0));
    // Eco level 0 is what makes the fourth part, with eco_up 1, visible; setFeaturesAlpha is
    // checked on it below.
    unit->setEcoUpLevel(0);
    unit->setState(US_IDLE, false);
    cViewState* idle = unit->getCurrentState();
    // The casts are unchecked and rely on the first two parts in the XML being progress bars; a
    // change in their order has to be followed here.
    auto* shown = static_cast<cProgressFloat*>(idle->getParts()[0].view);
    auto* hidden = static_cast<cProgressFloat*>(idle->getParts()[1].view);

    // 3 becomes the current value and 12 the maximum, passed on to the visible bar.
    idle->updateProgressPics(3, 12);
    EXPECT_EQ(shown->m_current_value, 3.0f);
    EXPECT_EQ(shown->m_max_value, 12.0f);
    EXPECT_NE(hidden->m_current_value, 3.0f) << "a hidden bar is left alone";

    // With 0 and 1 the visible bar becomes fully transparent, while the hidden bar and the picture
    // keep their alpha of 1.
    idle->processDestroyUnitEffect(0, 1);
    EXPECT_EQ(shown->getAlpha(), 0.0f);
    EXPECT_EQ(hidden->getAlpha(), 1.0f);
    EXPECT_EQ(idle->getParts()[2].view->getAlpha(), 1.0f) << "pictures do not fade with the demolition";

    idle->setFeaturesAlpha(0.5f);
    EXPECT_EQ(idle->getParts()[3].view->getAlpha(), 0.5f) << "a visible feature part";
    EXPECT_EQ(idle->getParts()[2].view->getAlpha(), 1.0f) << "a part of no feature";
}

TEST_F(ViewState, DimmingColoursThePartsByOwner)
{
    cGameConfig& config = *cGameConfig::getSingletonPtr();
    // The two colours differ from each other and from white, so each check can tell which one was
    // applied.
    config.dimmish_color = Color(0.5f, 0.5f, 0.5f, 1);
    config.enemy_color = Color(1, 0.2f, 0.2f, 1);
    writeView("House", "", matrix({"idle='idle'"}) + states(state("idle", "<P Size='5 5'/>")));
    cUnitPtr unit = make("House", Vector2(0, 0));
    cViewState* idle = stateOf(unit, "idle");
    idle->setDimmish(true);
    EXPECT_EQ(idle->getControlColor(), config.enemy_color) << "not the player's";
    // The owner is written straight into the field, so setDimmish is called again to choose the
    // colour anew for the player's unit.
    unit->m_player = true;
    idle->setDimmish(true);
    EXPECT_EQ(idle->getParts()[0].view->getColor(), config.dimmish_color);
    // Ending the dimming gives the part back plain white.
    idle->setDimmish(false);
    EXPECT_EQ(idle->getParts()[0].view->getColor(), Color::White);
}
} // namespace
