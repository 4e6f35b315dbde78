#include "UI/cPreloader.h"
#include "UI/iLoading.h"
#include "support/cUiFrames.h"
#include "ui/utils/cUI.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace ruk;

namespace
{
// A step that is done after a number of calls and writes what happens to it in a journal.
class cJournalStep : public iLoading
{
public:
    cJournalStep(std::vector<std::string>& journal, const std::string& name, int calls, Bool owned)
        : iLoading(owned), m_journal(journal), m_name(name), m_calls(calls)
    {
    }
    ~cJournalStep() override { m_journal.push_back(m_name + " deleted"); }
    Bool processLoad() override
    {
        m_journal.push_back(m_name);
        return --m_calls == 0;
    }
    void onLoadFinish() override { m_journal.push_back(m_name + " finished"); }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
    int m_calls;
};

TEST(Preloader, RunsOneStepCallPerFrameThenFinishesThroughItsFirstStep)
{
    cUiFrames frames;
    std::vector<std::string> journal;
    cJournalStep kept(journal, "kept", 1, false);
    cPreloader* preloader = new cPreloader(sLevelInfo());
    preloader->addLoading(new cJournalStep(journal, "first", 1, true));
    preloader->addLoading(&kept);
    preloader->addLoading(new cJournalStep(journal, "slow", 2, true));

    frames.frames(4, 0.125f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "kept", "slow", "slow"}));
    EXPECT_FALSE(preloader->isFinished());
    frames.frame(0.125f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "kept", "slow", "slow", "first finished", "first deleted",
                                                 "slow deleted"}));
    // The screen is gone at the end of that frame; the step it did not own is left alone.
    EXPECT_EQ(cUI::getRoots().count(preloader), 0u);
}
}
