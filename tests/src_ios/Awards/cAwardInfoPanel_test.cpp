#include "Awards/cAwardItem.h"
#include "awardsFixture.h"
#include "ui/views/widgets/cMultilineText.h"
#include <functional>

namespace
{
using namespace ruk;

// The tween kit starts each tween a frame after it is added and ends its delay a frame
// later, and the runner starts each step in the frame after the last one ended: every
// step of the pop-up may come up to three frames late.
const Float STEP = 0.01f;
const Float LATE = 3 * STEP + 0.001f;

class AwardPopup : public cAwardsFixture
{
protected:
    // Earns the award and lets the manager hand it to the pop-up.
    cAwardInfoPanel* announce(eAwards kind)
    {
        cAwardManager* awards = make();
        awards->addNewAward(kind);
        awards->showAward();
        return awards->getInfoPanel();
    }
    // Runs frames of STEP seconds until the condition holds; answers the time it took,
    // or -1 when it did not come within the limit.
    Float runUntil(const std::function<bool()>& done, Float limit = 5)
    {
        for (; m_elapsed < limit; m_elapsed += STEP)
        {
            if (done())
                return m_elapsed;
            m_time.update(STEP);
            m_logic.process(STEP);
        }
        return -1;
    }

    Float m_elapsed = 0;
};

TEST_F(AwardPopup, SlidesInWithTheFanfareWaitsAndSlidesBack)
{
    cAwardInfoPanel* popup = announce(AW_BANKS);
    const Vector2 src(500, -60), dst(500, 60);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->getPosition(), src);
    EXPECT_EQ(popup->getItem()->getIconTitle().m_text.asUTF8(), "Name 13");
    EXPECT_EQ(popup->getItem()->getDescr().getText().asUTF8(), "Text 13");
    EXPECT_TRUE(popup->getItem()->isCompleted());

    const Float halfway = runUntil([&] { return popup->getPosition().y > 0; });
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.3f + LATE);
    EXPECT_TRUE(m_sound.played.empty());
    const Float arrived = runUntil([&] { return !m_sound.played.empty(); });
    EXPECT_GE(arrived, 0.5f);
    EXPECT_LE(arrived, 0.5f + LATE);
    EXPECT_EQ(popup->getPosition(), dst) << "the fanfare plays on arrival";
    EXPECT_EQ(m_sound.played, std::vector<String>{"fanfare.ogg"});
    const Float leaves = runUntil([&] { return popup->getPosition() != dst; });
    EXPECT_GE(leaves, 2.5f) << "the stay lasts wait_time";
    EXPECT_LE(leaves, 2.5f + 3 * LATE);
    EXPECT_TRUE(cAwardManager::getInstance()->hasPendingAwards());
    const Float back = runUntil([&] { return !popup->isBusy(); });
    EXPECT_GE(back, 3.0f);
    EXPECT_LE(back, 3.0f + 3 * LATE);
    EXPECT_EQ(popup->getPosition(), src);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(cAwardManager::getInstance()->hasPendingAwards());
    EXPECT_EQ(m_sound.played.size(), 1u);
}

TEST_F(AwardPopup, AClickChangesNothing)
{
    cAwardInfoPanel* popup = announce(AW_BANKS);
    runUntil([] { return false; }, 1.0f);
    ASSERT_TRUE(popup->getOnUnclick());
    popup->getOnUnclick()(popup);
    EXPECT_FALSE(popup->getOnUnclick()) << "the click only takes the handler away";
    const Float leaves = runUntil([&] { return popup->getPosition() != Vector2(500, 60); });
    EXPECT_GE(leaves, 2.5f);
    EXPECT_LE(leaves, 2.5f + 3 * LATE);
    EXPECT_GE(runUntil([&] { return !popup->isBusy(); }), 3.0f);
}
}
