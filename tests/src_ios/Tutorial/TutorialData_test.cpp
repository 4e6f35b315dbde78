#include "UI/Hud/cIconTextExt.h"
#include "UI/Hud/cLevelUI.h"
#include "UI/Hud/cParamPanel.h"
#include "Tutorial/TutorialTips.h"
#include "support/shippedData.h"
#include "tutorialFixture.h"
#include "ui/views/core/cPicture.h"
#include <regex>
#include <set>

using namespace ruk;

namespace
{
class TutorialData : public cTutorialFixture
{
protected:
    void ship(const std::string& name)
    {
        const std::string text = shippedData(name);
        ASSERT_FALSE(text.empty()) << name;
        // The fixture has no fonts: the texts take the engine's own.
        rewrite(name, std::regex_replace(text, std::regex(" Font=\"[^\"]*\""), ""));
        m_written = true;
    }
};

TEST_F(TutorialData, OurTipsLoadAndChainWithoutALoop)
{
    ship(cTutorialManager::FILE_NAME);
    ship(cBriefTip::FILE_NAME);
    m_log.clear();
    makeManager();
    EXPECT_EQ(warnings(), 0u) << m_log.problems();
    ASSERT_NE(manager().getBriefTip(), nullptr);
    EXPECT_GT(manager().getBriefTip()->m_arrow_half_width, 0);

    for (Int id = 0; id < TIPS_COUNT; ++id)
    {
        const cTutorialManager::sTipData& tip = manager().getTip(id);
        SCOPED_TRACE(id);
        EXPECT_EQ(tip.id, id);
        // Following the tips that must come first ends, within the table.
        std::set<Int> seen{id};
        for (const cTutorialManager::sTipData* step = &tip; !step->previous.empty();)
        {
            const Int before = step->previous.front();
            ASSERT_TRUE(before >= 0 && before < TIPS_COUNT) << before;
            ASSERT_TRUE(seen.insert(before).second) << "a loop through " << before;
            step = &manager().getTip(before);
        }
        const bool told = (tip.level >= 1 && tip.level <= 6) ||
                          std::set<Int>{TIP_ECOLOGY, TIP_WORKERS, TIP_NO_WORKERS, TIP_PEOPLE, TIP_POWER, TIP_TANKER}
                              .count(id);
        if (told)
        {
            EXPECT_FALSE(tip.text.empty());
        }
        if (id >= TIP_SPARE_32 && id <= TIP_SPARE_35)
        {
            EXPECT_TRUE(tip.text.empty());
        }
    }
    // The level-1 tips follow one another from the first.
    for (Int id : {TIP_MAIN_BUTTON, TIP_FIRST_HOUSE, TIP_BUILD_HOUSE})
        EXPECT_EQ(manager().getTip(id).previous, std::vector<Int>{id - 1});
    EXPECT_GT(manager().getTip(TIP_DRAG_IDLE).timer, 0);
}

TEST_F(TutorialData, TheNoWorkersTipPointsUpAtTheWorkersCounter)
{
    ship(cTutorialManager::FILE_NAME);
    makeManager();
    // A level whose workers have run out, before any tip of its own.
    cGame& game = makeLevel(2);
    ASSERT_EQ(manager().currentTipId(), -1);
    game.checkWorkersTutorial();
    ASSERT_EQ(manager().currentTipId(), TIP_NO_WORKERS);
    EXPECT_TRUE(manager().isPausedByTip());

    const cControl* counter = game.getLevelUI()->m_param_panel->m_men_text;
    cBriefTip& tip = *manager().getBriefTip();
    EXPECT_EQ(tip.getPointedControl(), counter);
    // Straight below the counter, pointing up at it: the arrow (40 wide, bobbing by 1) rests
    // half its width and the amplitude below the point the tip's offset gives.
    const Vector2 point = counter->getPosition() + manager().getTip(TIP_NO_WORKERS).offset;
    EXPECT_GT(point.y, counter->getPosition().y);
    EXPECT_FLOAT_EQ(tip.m_arrow->getPosition().x, point.x);
    EXPECT_FLOAT_EQ(tip.m_arrow->getPosition().y, point.y + 21);
    EXPECT_NEAR(tip.m_arrow->getAngle(), Ogre::Math::HALF_PI, 1e-5f);
}

TEST_F(TutorialData, TheArrowsRestOnWhatTheyAskToClick)
{
    ship(cTutorialManager::FILE_NAME);
    makeManager();
    // Each tip points down at the view it waits a click on, placed at the view's centre:
    // the litter lying flat on its plot, the special button in the middle of its bubble.
    struct sCase
    {
        Int tip;
        const char* layout;
        const char* size;
    };
    const sCase cases[] = {
        {TIP_GARBAGE, "Units/Litter.xml",
         "Picture=\"textures/units/litter.png\" Size=\"([0-9]+) ([0-9]+)\" pos_offset=\"0 0\""},
        {TIP_SPECIAL_BUTTON, "UI/SpecialProgress.xml", "<Btn [^>]*Size=\"([0-9]+) ([0-9]+)\""},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.layout);
        const std::string view = shippedData(c.layout);
        std::smatch size;
        ASSERT_TRUE(std::regex_search(view, size, std::regex(c.size)));
        const Float half_height = std::stof(size[2].str()) / 2;
        const cTutorialManager::sTipData& tip = manager().getTip(c.tip);
        EXPECT_EQ(tip.dir, Vector2(0, 1));
        // Pointing down, the arrow's tip comes to the point the offset gives: on the view,
        // not above it over whatever stands behind.
        EXPECT_EQ(tip.offset.x, 0);
        EXPECT_LT(tip.offset.y, 0);
        EXPECT_GE(tip.offset.y, -half_height) << "the arrow stops short of the view it asks to click";
    }
}

// A tip says what the screen shows and every step it takes: the build hint is a
// see-through copy of the building that pulses (no plot glows), a building put down waits
// for its green tick, and garbage, once clicked, for the tool panel's demolition button.
TEST_F(TutorialData, TheTipsNameWhatTheScreenShowsAndEveryStepTheyAsk)
{
    ship(cTutorialManager::FILE_NAME);
    makeManager();
    std::smatch demolition;
    const std::string tools = shippedData("UI/ToolPanel.xml");
    ASSERT_TRUE(std::regex_search(tools, demolition, std::regex("<A09_Destroy Name=\"([^\"]+)\"")));
    const std::string hint = "see-through";
    const std::string tick = "green tick";
    const struct
    {
        Int tip;
        std::vector<std::string> words;
    } cases[] = {
        {TIP_BUILD_HOUSE, {hint, tick}},   {TIP_BUILD_GARDEN, {hint, tick}}, {TIP_BUILD_GENERATOR, {hint, tick}},
        {TIP_PLATFORM_HOUSE, {hint, tick}}, {TIP_DRAG_HOUSE, {tick}},         {TIP_DRAG_IDLE, {tick}},
        {TIP_GARBAGE, {demolition[1].str()}},
    };
    for (const auto& c : cases)
        for (const std::string& word : c.words)
            EXPECT_NE(manager().getTip(c.tip).text.asUTF8().find(word), std::string::npos)
                << "tip " << c.tip << " does not say \"" << word << "\"";
    for (Int id = 0; id < TIPS_COUNT; ++id)
        EXPECT_EQ(manager().getTip(id).text.asUTF8().find("glowing"), std::string::npos) << "tip " << id;
}
}
