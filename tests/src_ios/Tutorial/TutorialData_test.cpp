#include "tutorialFixture.h"
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

using namespace ruk;

namespace
{
class TutorialData : public cTutorialFixture
{
protected:
    void ship(const std::string& name)
    {
        std::ifstream file(std::string(RUK_TEST_SOURCE_DIR) + "/data/game/" + name, std::ios::binary);
        ASSERT_TRUE(file) << name;
        std::stringstream text;
        text << file.rdbuf();
        // The fixture has no fonts: the texts take the engine's own.
        rewrite(name, std::regex_replace(text.str(), std::regex(" Font=\"[^\"]*\""), ""));
    }
};

TEST_F(TutorialData, OurTipsLoadAndChainWithoutALoop)
{
    ship(cTutorialManager::FILE_NAME);
    ship(cBriefTip::FILE_NAME);
    m_written = true;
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
}
