/*
 * Checks the HUD factory, which keeps hidden prototypes read from a layout and hands out copies of
 * them, on a made-up layout without pictures. The fixture writes the layout files, builds the
 * factory and gives it a view as the HUD; a test then asks for a copy or starts an effect, and
 * reads the result from the returned pointer or by searching the HUD's children. Copies belong to
 * the HUD and prototypes to the factory, so either side can be deleted first. The zoom settings
 * are static, so the fixture puts them back after a test.
 */
#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cIconProgress.h"
#include "UI/Hud/cIconTextExt.h"
#include "UI/Hud/cMeltingText.h"
#include "UI/Hud/cUnitProgress.h"
#include "Effects/cFlyingIconText.h"
#include "Effects/cFlyingIconTextExt.h"
#include "Level/cGameResources.h"
#include "Effects/cSpriteAnimEffect.h"
#include "src_ios/cGameDataFixture.h"
#include "support/cUiFrames.h"
#include "ui/cComponentUI.h"
#include "ui/utils/cUI.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cPyroEffect.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextLine.h"
#include <algorithm>
#include <vector>

namespace
{
using namespace ruk;


// Every prototype without pictures; the fireworks play for a quarter of a second.
const char* const GAME_UI_LAYOUT =
    "<GameUI DamagedIcon='hud/damaged.png' NoMoneyIcon='hud/no_money.png' NoPowerIcon='hud/no_power.png'"
    " RentIcon='hud/rent.png' BadEcoIcon='hud/bad_eco.png'>"
    "<StatusIcon Visible='true' Enable='true' Size='32 32'/>"
    "<FlyRent Visible='true' Enable='true' Size='32 32'/>"
    "<FlyRentText Visible='true' Enable='true' Localized='false' Lifespan='1.5' ShowingTime='1' Speed='50'/>"
    "<MoneyEffect Visible='true' Enable='true' PyroFile='effects/money.pyro'/>"
    "<EcoSideEffectIcon Visible='true' Enable='true' Localized='false'/>"
    "<PplSideEffectIcon Visible='true' Enable='true' Localized='false'/>"
    "<DiagText Visible='true' Enable='true' Localized='false'/>"
    "<ConsumptionProgress Visible='true' Enable='true' Size='40 6'><Substrate Visible='true' Size='44 10'/>"
    "</ConsumptionProgress>"
    "<EcoSupplyProgress Visible='true' Enable='true' Size='40 6'/>"
    "<DustEffect Visible='true' Enable='true' Size='64 32'/>"
    "<LeftRepairTile Visible='true' Enable='true' Size='32 16'/>"
    "<BottomRepairTile Visible='true' Enable='true' Size='32 16'/>"
    "<RightRepairTile Visible='true' Enable='true' Size='32 16'/>"
    "<TopRepairTile Visible='true' Enable='true' Size='32 16'/>"
    "<UnitProgress Visible='true' Enable='true' Size='40 8'>"
    "<RoundProgress Visible='true' Enable='true' Size='48 48' FramesCount='8' AnimColumns='8' AnimLength='1'/>"
    "<CancelBtn Visible='false' Enable='true' Size='20 20'/><Text Visible='true' Localized='false'/>"
    "</UnitProgress>"
    "<FireworksEffect Visible='true' Enable='true' Size='64 64' Time='0.25'/>"
    "</GameUI>";

// The flying parameter texts wait, then rise for a second; each layout is told apart by its multiplier.
std::string flyParamLayout(const char* multiplier)
{
    // The multiplier is the only difference between the three files made from this, so a flying
    // text that reports 0.6 must have come from FlyPplText.xml.
    return std::string("<Fly Visible='false' Enable='true' Localized='false' Multiplier='") + multiplier +
           "' fly_up_dir='0 -40' fly_up_time='1'/>";
}

// The factory over the test layout with a HUD view to put its copies under, the unit
// types Money, Men and Wood (ids 0, 1 and 2) and the particle kit switched off.
class GameUI : public cGameDataFixture
{
protected:
    GameUI() : m_hud(new cPicture(nullptr))
    {
        m_ui.setNoPyro(true);
        write(cGameUI::LAYOUT, GAME_UI_LAYOUT);
        // Each icon has its own size, 16, 20 or 24, so a test can tell from the size which
        // resource a text stands for.
        write("Effects/FlyingIconText.xml",
              "<FlyingIconText Visible='false' Enable='true' fly_up_dir='0 -60' fly_up_time='1'"
              " DisableTextColor='FFFF0000'><Text Visible='true' Localized='false'/>"
              "<Icons><Icon0_Money Visible='true' Size='16 16'/><Icon1_Men Visible='true' Size='20 20'/>"
              "<Icon2_Wood Visible='true' Size='24 24'/></Icons></FlyingIconText>");
        write("Effects/FlyEcoText.xml", flyParamLayout("0.5"));
        write("Effects/FlyPplText.xml", flyParamLayout("0.6"));
        write("Effects/FlyPowerText.xml", flyParamLayout("0.7"));
        cGameConfig& config = makeConfig("");
        config.fly_param_offset = Vector2(0, -30);
        config.fly_param_delay = 0.5f;
        makeUnits("<Unit Name='Wood' Category='res'/>");
        m_hud->show();
        m_hud->enable();
        m_factory = new cGameUI();
        m_factory->setLevelUI(m_hud);
    }
    ~GameUI() override
    {
        // The copies go with the HUD here. Either pointer may be null by now: a test that deletes
        // the object itself must clear the pointer, or it would be deleted twice.
        delete m_hud;
        delete m_factory;
        // These are statics, so a zoom set by one test would otherwise shift the points of the
        // next.
        cZoomObj::s_enabled = false;
        cZoomObj::s_scale = 1;
        cZoomObj::s_offset = Vector2::ZERO;
    }

    // The HUD's children of that class.
    template <class T>
    std::vector<T*> under()
    {
        // Only direct children are searched, and the cast also accepts classes derived from T. The
        // order is that of the child list, so tests that expect two results sort them before they
        // index. The pointers stay owned by the HUD.
        std::vector<T*> found;
        for (cView* child : m_hud->getChildren())
            if (T* view = dynamic_cast<T*>(child))
                found.push_back(view);
        return found;
    }

    // Declared ahead of the views and destroyed after the destructor's body, so the UI is still
    // there while the HUD and the factory are deleted.
    cComponentUI m_ui;
    cUiFrames m_frames;
    cView* m_hud;
    cGameUI* m_factory;
};

TEST_F(GameUI, LoadsTheIconNamesAndKeepsEveryPrototypeHidden)
{
    EXPECT_EQ(m_factory->m_damaged_icon, "hud/damaged.png");
    EXPECT_EQ(m_factory->m_no_money_icon, "hud/no_money.png");
    EXPECT_EQ(m_factory->m_no_power_icon, "hud/no_power.png");
    EXPECT_EQ(m_factory->m_rent_icon, "hud/rent.png");
    EXPECT_EQ(m_factory->m_bad_eco_icon, "hud/bad_eco.png");
    const std::vector<cView*> prototypes = {
        m_factory->m_status_icon,      m_factory->m_fly_rent,        m_factory->m_money_effect,
        m_factory->m_eco_side_effect_icon, m_factory->m_ppl_side_effect_icon, m_factory->m_diag_text,
        m_factory->m_fly_rent_text,    m_factory->m_consumption_bar, m_factory->m_eco_supply_bar,
        m_factory->m_dust,             m_factory->m_left_tile,       m_factory->m_bottom_tile,
        m_factory->m_right_tile,       m_factory->m_top_tile,        m_factory->m_action_progress,
        m_factory->m_fireworks};
    for (size_t i = 0; i < prototypes.size(); ++i)
    {
        EXPECT_EQ(prototypes[i]->getParent(), m_factory) << i;
        EXPECT_FALSE(prototypes[i]->m_visible) << i;
        // Prototypes stay out of the list of field objects, in which a copy has one entry. For a
        // prototype that is no cZoomObj the cast gives null, which must not be listed either.
        EXPECT_EQ(cZoomObj::s_objects.count(dynamic_cast<cZoomObj*>(prototypes[i])), 0u) << i;
    }
    EXPECT_TRUE(m_factory->m_fireworks->isAutoDestroy());
    EXPECT_EQ(m_factory->m_money_effect->getPyroFile(), "effects/money.pyro");
    EXPECT_NE(failure([] { new cGameUI(); }).find("Object already exist."), std::string::npos);
}

TEST_F(GameUI, CopiesStartHiddenOnTheFieldUnderTheHudAndGoWithIt)
{
    const Vector2 at(120, 80);
    // The order matters: the check of isStored() below counts on the fireworks and the rent text
    // being at indices 8 and 9, after the eight copies that are not placed yet.
    const std::vector<cView*> copies = {m_factory->createPowerProgress(at),
                                        m_factory->createEcoProgress(at),
                                        m_factory->createDustEffect(),
                                        m_factory->createLeftTile(),
                                        m_factory->createRightTile(),
                                        m_factory->createTopTile(),
                                        m_factory->createBottomTile(),
                                        dynamic_cast<cView*>(m_factory->createActionProgress(0)),
                                        m_factory->createFireworksEffect(at),
                                        m_factory->createFlyRentText(at)};
    for (size_t i = 0; i < copies.size(); ++i)
    {
        ASSERT_NE(copies[i], nullptr) << i;
        EXPECT_EQ(copies[i]->getParent(), m_hud) << i;
        EXPECT_FALSE(copies[i]->m_visible) << i;
        cZoomObj* field = dynamic_cast<cZoomObj*>(copies[i]);
        ASSERT_NE(field, nullptr) << i;
        EXPECT_EQ(cZoomObj::s_objects.count(field), 1u) << i;
        EXPECT_EQ(field->isStored(), i >= 8) << "only the fireworks and the rent text are placed at once, " << i;
    }
    // The bar takes the point as its control position, while the fireworks store it as a model
    // point, which is the same here because no zoom is set.
    EXPECT_EQ(static_cast<cControl*>(m_factory->createPowerProgress(at))->getPosition(), at);
    EXPECT_EQ(m_factory->createFireworksEffect(at)->getModelPos(), at);

    // Deleting the HUD must delete the copies too. The list then holds dangling pointers, so they
    // are only looked up with isAlive() and not followed.
    delete m_hud;
    m_hud = nullptr;
    for (cView* copy : copies)
        EXPECT_FALSE(cUI::isAlive(copy));
}

TEST_F(GameUI, WithoutAHudThereIsNoCopyAndNoEffectIsServed)
{
    // With a HUD the factory is the installed server of both interfaces. Taking the HUD away must
    // clear both, or callers would go on asking for effects that have no view to live under.
    EXPECT_EQ(iHudEffects::installed(), m_factory);
    EXPECT_EQ(iActionProgressSource::installed(), m_factory);
    m_factory->setLevelUI(nullptr);
    EXPECT_EQ(iHudEffects::installed(), nullptr);
    EXPECT_EQ(iActionProgressSource::installed(), nullptr);
    EXPECT_NE(failure([&] { m_factory->createDustEffect(); }).find("no level HUD"), std::string::npos);
    EXPECT_NE(failure([&] { m_factory->startFlyParamsEffect(Vector2::ZERO, 1, 1, 1); }).find("no level HUD"),
              std::string::npos);
}

TEST_F(GameUI, AFireworksCopyRemovesItselfWhenItsAnimationEnds)
{
    cZoomObjT<cSpriteAnimEffect>* fireworks = m_factory->createFireworksEffect(Vector2(10, 10));
    fireworks->show();
    // A copy comes hidden, so the test shows and starts it itself. The layout gives the animation
    // 0.25 seconds, which the three frames must cover.
    fireworks->setStarted(true);
    m_frames.frames(3, FRAME);
    EXPECT_FALSE(cUI::isAlive(fireworks));
    // The prototype has the auto-destroy flag set as well, and it survives because it is never
    // started.
    EXPECT_TRUE(cUI::isAlive(m_factory->m_fireworks));
    EXPECT_FALSE(m_factory->m_fireworks->isStarted()) << "the prototype never plays";
}

TEST_F(GameUI, AnActionProgressCopyOutlivesItsPrototypesIcons)
{
    iActionProgress* progress = m_factory->createActionProgress(-1);
    auto* widget = dynamic_cast<cIconProgress*>(progress);
    ASSERT_NE(widget, nullptr);
    progress->setRoundProgress(true);
    progress->setCurrent(0.5f);
    // The value picks one of the layout's 8 frames: 0.5 * 8 = 4.
    EXPECT_EQ(widget->getRoundProgress()->getCurrentFrame(), 4u);
    progress->setAlpha(0.25f);
    EXPECT_FLOAT_EQ(widget->getIcon()->getAlpha(), 0.25f);

    int cancels = 0;
    // The callback is a plain function pointer, so the lambda may capture nothing, and the counter
    // reaches it through the data pointer. The button is hidden in the layout, and arming it makes
    // it visible.
    progress->armCancelBtn([](void* data) { ++*static_cast<int*>(data); }, &cancels);
    EXPECT_TRUE(widget->getCancelBtn()->m_visible);
    widget->getCancelBtn()->getOnUnclick()(widget->getCancelBtn());
    EXPECT_EQ(cancels, 1);

    // The prototype goes with the factory, while the copy lives on under the HUD. The calls that
    // follow would reach into freed memory if the copy had only borrowed the prototype's icons.
    delete m_factory;
    m_factory = nullptr;
    widget->setIcon(-1);
    progress->setCurrent(1);
    // 1 * 8 would be frame 8, one past the end, so a full ring stays on the last frame, 7.
    EXPECT_EQ(widget->getRoundProgress()->getCurrentFrame(), 7u);
    progress->discard();
    m_frames.frame(FRAME);
    EXPECT_FALSE(cUI::isAlive(widget));
}

TEST_F(GameUI, ResourcesFlyOneTextEachButMenInTheColourOfTheirChange)
{
    cGameResources men;
    men.addItem("Men", 4);
    m_factory->startChangeResourcesEffect(Vector2(200, 300), men, true);
    EXPECT_TRUE(under<cFlyingIconText>().empty()) << "people do not fly";

    cGameResources spent;
    spent.addItem("Wood", 3);
    spent.addItem("Men", 2);
    spent.addItem("Money", 150);
    m_factory->startChangeResourcesEffect(Vector2(200, 300), spent, false);
    std::vector<cFlyingIconText*> texts = under<cFlyingIconText>();
    ASSERT_EQ(texts.size(), 2u);
    // Sorted by icon width, so that Money (16) comes before Wood (24) however the factory went
    // through the resources.
    std::sort(texts.begin(), texts.end(),
              [](cFlyingIconText* a, cFlyingIconText* b) { return a->getIcon()->getSize().x < b->getIcon()->getSize().x; });
    // The amounts are passed without a sign; the minus comes from the false given as the last
    // argument.
    EXPECT_EQ(texts[0]->getText()->m_text, "-150");
    EXPECT_EQ(texts[0]->getIcon()->getSize(), Vector2(16, 16)) << "the icon of Money";
    EXPECT_EQ(texts[1]->getText()->m_text, "-3");
    EXPECT_EQ(texts[1]->getIcon()->getSize(), Vector2(24, 24)) << "the icon of Wood";
    for (cFlyingIconText* text : texts)
    {
        // This is DisableTextColor, FFFF0000, read with alpha first: alpha 1, red 1, green 0, blue
        // 0.
        EXPECT_EQ(text->getText()->getColor(), Color(1, 0, 0, 1));
        EXPECT_TRUE(text->isVisible());
    }
}

TEST_F(GameUI, AGainFliesWithAPlus)
{
    cGameResources earned;
    // Shows that the sign follows the flag and not the number, and that an amount of 0 is not
    // dropped, unlike a parameter change of 0.
    earned.addItem("Money", 0);
    m_factory->startChangeResourcesEffect(Vector2(200, 300), earned, true);
    std::vector<cFlyingIconText*> texts = under<cFlyingIconText>();
    ASSERT_EQ(texts.size(), 1u) << "a count of 0 shows too";
    EXPECT_EQ(texts[0]->getText()->m_text, "+0");
}

TEST_F(GameUI, TheStartPointIsStoredAsItsModelPoint)
{
    cZoomObj::s_enabled = true;
    cZoomObj::s_scale = 2;
    cZoomObj::s_offset = Vector2(100, 50);
    cGameResources earned;
    earned.addItem("Money", 5);
    // The start point is on the screen, and the stored one has the offset and the scale taken out:
    // (300 - 100) / 2 = 100 and (250 - 50) / 2 = 100.
    m_factory->startChangeResourcesEffect(Vector2(300, 250), earned, true);
    std::vector<cFlyingIconText*> texts = under<cFlyingIconText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(dynamic_cast<cZoomObjT<cFlyingIconText>*>(texts[0])->getModelPos(), Vector2(100, 100));
}

TEST_F(GameUI, ParametersFlyOneAfterAnotherSkippingNoChange)
{
    // The 0 makes no text and uses up no step. The 5 comes first, at the start point and without
    // delay; the -2 comes second, at (200, 300 - 30) = (200, 270) and 0.5 seconds later.
    m_factory->startFlyParamsEffect(Vector2(200, 300), 0, 5, -2);
    std::vector<cFlyingIconTextExt*> texts = under<cFlyingIconTextExt>();
    ASSERT_EQ(texts.size(), 2u);
    std::sort(texts.begin(), texts.end(),
              [](cFlyingIconTextExt* a, cFlyingIconTextExt* b) { return a->getMultiplier() < b->getMultiplier(); });
    auto model = [](cFlyingIconTextExt* text) { return dynamic_cast<cZoomObjT<cFlyingIconTextExt>*>(text)->getModelPos(); };
    EXPECT_FLOAT_EQ(texts[0]->getMultiplier(), 0.6f) << "the people's look";
    EXPECT_EQ(texts[0]->m_text, "+5");
    EXPECT_EQ(model(texts[0]), Vector2(200, 300));
    EXPECT_FLOAT_EQ(texts[1]->getMultiplier(), 0.7f) << "the power's look";
    EXPECT_EQ(texts[1]->m_text, "-2");
    EXPECT_EQ(model(texts[1]), Vector2(200, 270)) << "one step further";

    m_frames.frame(FRAME);
    EXPECT_FLOAT_EQ(texts[0]->getAlpha(), 1) << "at once";
    EXPECT_FLOAT_EQ(texts[1]->getAlpha(), 0) << "waiting for its delay";
    // With the frame above, five have now run, and by then the second text's delay of 0.5 seconds
    // must be over.
    m_frames.frames(4, FRAME);
    EXPECT_FLOAT_EQ(texts[1]->getAlpha(), 1) << "after half a second";

    m_factory->startFlyParamsEffect(Vector2(200, 300), 0, 0, 0);
    EXPECT_EQ(under<cFlyingIconTextExt>().size(), 2u) << "nothing new for no change";
}

TEST_F(GameUI, TheRentTextRisesFromItsModelPointFollowingTheZoom)
{
    // Unlike createFlyRentText(), whose copy comes hidden, this call also sets the text and shows
    // it.
    m_factory->showFlyRentText(Vector2(50, 60), Vector2(50, 60), "+7");
    std::vector<cMeltingText*> texts = under<cMeltingText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->m_text, "+7");
    EXPECT_TRUE(texts[0]->isVisible());
    EXPECT_EQ(dynamic_cast<cZoomObjT<cMeltingText>*>(texts[0])->getModelPos(), Vector2(50, 60));
}
}
