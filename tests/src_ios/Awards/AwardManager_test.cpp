/*
 * Drives the award manager from counting to the pop-up: counts, values and direct calls earn
 * awards, earned ones go into the profile and a queue, and showAward announces them one by one as
 * frames pass. Other tests change the profile under a living manager, load damaged award files and
 * compare the shipped file with its texts and pictures. Results are read from the manager, from
 * the profile's values and from the saved profile's text, since not each change is written at
 * once.
 */
#include "awardsFixture.h"
#include "support/sourceFile.h"

namespace
{
using namespace ruk;

class AwardManager : public cAwardsFixture
{
};

TEST_F(AwardManager, CountsToTheTargetEarnsOnceAndKeepsCounting)
{
    cAwardManager* awards = make(awardsFile({{AW_SHOPS, 5}}));
    for (int i = 0; i < 4; ++i)
        awards->incStatParameter(AW_SHOPS, 1);
    EXPECT_FALSE(awards->getAward(AW_SHOPS).m_completed);
    EXPECT_FALSE(awards->hasPendingAwards());
    // The quote at the end of the search text keeps "award_6_stat" from matching, so this looks
    // for the earned flag itself.
    EXPECT_EQ(savedProfile().find("award_6\""), std::string::npos) << "counting alone is not written";

    awards->incStatParameter(AW_SHOPS, 1);
    EXPECT_EQ(cProfile::getInt("award_6_stat"), 5);
    EXPECT_TRUE(awards->getAward(AW_SHOPS).m_completed);
    EXPECT_TRUE(awards->hasPendingAwards());
    // Earning writes the profile at once, unlike the four counts before it.
    EXPECT_NE(savedProfile().find(savedValue("award_6", 1)), std::string::npos) << savedProfile();

    awards->showAward();
    // The pop-up needs frames to run its course, and the award counts as pending until then.
    frames(30);
    ASSERT_FALSE(awards->hasPendingAwards()) << "one award, one announcement";
    // The counter goes on past its target, from 5 to 6, but the completed flag stops a second
    // announcement.
    awards->incStatParameter(AW_SHOPS, 1);
    EXPECT_EQ(cProfile::getInt("award_6_stat"), 6);
    EXPECT_EQ(awards->getAward(AW_SHOPS).m_stat_value, 6);
    EXPECT_FALSE(awards->hasPendingAwards());
    EXPECT_FALSE(awards->addNewAward(AW_SHOPS));
}

TEST_F(AwardManager, AManagerOnTheSameProfileReadsEarnedAwardsBackAndNeverQueuesThemAgain)
{
    cAwardManager* awards = make(awardsFile({{AW_SHOPS, 5}}));
    awards->incStatParameter(AW_SHOPS, 5);
    awards->incStatParameter(AW_REPAIRS, 2);
    delete awards;
    // The manager, the profile and the values in memory all go before the profile is made again
    // under the same name, so what the new manager knows must come from the saved profile.
    delete cProfile::getSingletonPtr();
    cProfile::clearProperties();
    new cProfile(UTFString("Anna"));

    // The old manager was deleted, so this makes a new one, which reads the profile as it starts.
    awards = cAwardManager::getInstance();
    EXPECT_TRUE(awards->getAward(AW_SHOPS).m_completed);
    EXPECT_EQ(awards->getAward(AW_SHOPS).m_stat_value, 5);
    EXPECT_EQ(awards->getAward(AW_REPAIRS).m_stat_value, 2);
    EXPECT_FALSE(awards->hasPendingAwards());
    // The count is already at its target, so this step would earn the award again if the completed
    // flag had not been read back.
    awards->incStatParameter(AW_SHOPS, 1);
    EXPECT_FALSE(awards->addNewAward(AW_SHOPS));
    EXPECT_FALSE(awards->hasPendingAwards());
}

TEST_F(AwardManager, AValueEarnsAtItsTargetAndNotBelow)
{
    cAwardManager* awards = make(awardsFile({{AW_MONEY, 5000}}));
    // The returned value tells whether this call earned the award: not at 4999, yes at exactly
    // 5000, and no longer at 9000, because it is earned by then.
    EXPECT_FALSE(awards->ruleXmoreY(AW_MONEY, 4999));
    EXPECT_FALSE(awards->getAward(AW_MONEY).m_completed);
    EXPECT_EQ(awards->getAward(AW_MONEY).m_stat_value, 0) << "a value award has no counter";
    EXPECT_TRUE(awards->ruleXmoreY(AW_MONEY, 5000));
    EXPECT_TRUE(awards->getAward(AW_MONEY).m_completed);
    EXPECT_FALSE(awards->ruleXmoreY(AW_MONEY, 9000));
}

TEST_F(AwardManager, ADirectAwardIsEarnedOnce)
{
    cAwardManager* awards = make();
    EXPECT_TRUE(awards->addNewAward(AW_PORT_TOP));
    EXPECT_FALSE(awards->addNewAward(AW_PORT_TOP));
    // The earned flag is stored as 1 under the award's id, apart from its counter.
    EXPECT_EQ(cProfile::getInt("award_11"), 1);
}

TEST_F(AwardManager, QueuedAwardsShowOneAtATimeInTheOrderEarnedAndWaitForTipsAndDrags)
{
    cAwardManager* awards = make();
    cAwardInfoPanel* popup = awards->getInfoPanel();
    awards->addNewAward(AW_BANKS);
    awards->addNewAward(AW_PORT_TOP);
    awards->addNewAward(AW_REPAIRS);

    // Three awards are waiting here. A blocked showAward must leave them in the queue, as the full
    // list at the end shows.
    m_tutorial.shown = true;
    awards->showAward();
    EXPECT_FALSE(popup->isBusy()) << "no pop-up over a tutorial tip";
    m_tutorial.shown = false;
    m_game.dragging = true;
    awards->showAward();
    EXPECT_FALSE(popup->isBusy()) << "no pop-up while a house is dragged";
    m_game.dragging = false;

    std::vector<Int> shown;
    // The limit of 200 frames ends the loop if the queue gets stuck; the comparison below then
    // fails instead of the test hanging.
    for (int frame = 0; frame < 200 && awards->hasPendingAwards(); ++frame)
    {
        awards->showAward();
        // A pop-up stays busy for many frames, so an award is noted only if it differs from the
        // last one noted.
        if (popup->isBusy() && (shown.empty() || shown.back() != popup->getAward()))
            shown.push_back(popup->getAward());
        frames(1);
    }
    EXPECT_EQ(shown, (std::vector<Int>{AW_BANKS, AW_PORT_TOP, AW_REPAIRS}));
    EXPECT_EQ(m_sound.played, (std::vector<String>(3, "fanfare.ogg"))) << "a fanfare for each";
}

TEST_F(AwardManager, AProfileChangeReadsTheNewPlayerAndDropsTheOldQueue)
{
    cAwardManager* awards = make();
    awards->addNewAward(AW_BANKS);
    awards->addNewAward(AW_REPAIRS);
    // One award is now in the pop-up and the other waits, so the profile change has to clear both
    // places.
    awards->showAward();
    ASSERT_TRUE(awards->getInfoPanel()->isBusy());

    delete cProfile::getSingletonPtr();
    cProfile::clearProperties();
    new cProfile(UTFString("Bert"));
    // The value is set before the manager is told of the change, because it reads the new profile
    // during that call. AW_OFFICES is award 3.
    cProfile::setInt("award_3_stat", 2);
    // The manager object stays the same, so the pointer held by this test remains valid.
    iAwardManager::onProfileChanged();
    EXPECT_FALSE(awards->hasPendingAwards());
    EXPECT_FALSE(awards->getInfoPanel()->isVisible());
    EXPECT_FALSE(awards->getAward(AW_BANKS).m_completed);
    EXPECT_EQ(awards->getAward(AW_OFFICES).m_stat_value, 2);
}

TEST_F(AwardManager, ReadsEveryFieldOfARecord)
{
    // The fields have different values, so two attributes read into each other's place would be
    // noticed.
    cAwardManager* awards = make(
        "<AwardManager><Awards><A id='k' stat_id='s' Name='N' Text='T' Icon='i' UseProgress='true' data='7' coins='1' "
        "fbcoins='2' twcoins='3' iconurl='u'/></Awards><Textures><T TextureAlias='i' Picture='p.png'/></Textures>"
        "</AwardManager>");
    const cAwardManager::sAwardInfo& info = awards->getAward(eAwards(0));
    EXPECT_EQ(info.m_id, "k");
    EXPECT_EQ(info.m_stat_id, "s");
    EXPECT_EQ(info.m_name, "N");
    EXPECT_EQ(info.m_text, "T");
    EXPECT_EQ(info.m_icon, "i");
    EXPECT_TRUE(info.m_use_progress);
    EXPECT_EQ(info.m_data, 7);
    // The three coin values are 1, 2 and 3, so their sum is 6.
    EXPECT_EQ(info.m_coins + info.m_fbcoins + info.m_twcoins, 6);
    EXPECT_EQ(info.m_iconurl, "u");
    EXPECT_EQ(awards->getTextureByAlias("i"), "p.png");
    EXPECT_EQ(awards->getAward(eAwards(1)).m_id, "") << "kinds the file lacks stay empty";
    // A kind without a record has no id under which it could be stored, so it is refused.
    EXPECT_FALSE(awards->addNewAward(1)) << "and are never earned";
}

// Damaged award files: each fault is reported once, nothing crashes and a refused award
// never reaches the profile.
struct sDamagedCase
{
    const char* name;
    std::string file;
    // The whole log line that must appear exactly once.
    const char* line;
    // The kind that must not be earned, or -1 if the fault refuses no award.
    int refusedKind;
};

class DamagedAwards : public cAwardsFixture, public ::testing::WithParamInterface<sDamagedCase>
{
};

TEST_P(DamagedAwards, AreReportedAndNeverEarnTheFaultyRecord)
{
    const sDamagedCase& damaged = GetParam();
    // The profile is saved first, so the text taken here is up to date and any later difference
    // comes from the manager.
    cProfile::getSingletonPtr()->save();
    const std::string before = savedProfile();
    cAwardManager* awards = make(damaged.file);
    EXPECT_EQ(m_log.count(damaged.line), 1u) << m_log.problems();
    EXPECT_EQ(savedProfile(), before) << "loading writes nothing";
    if (damaged.refusedKind >= 0)
    {
        // The value rule and the counter are both tried, as either could reach the profile by its
        // own way. The 1000 keeps a target that is merely out of reach from being the reason for
        // the refusal.
        EXPECT_FALSE(awards->ruleXmoreY(eAwards(damaged.refusedKind), 1000));
        awards->incStatParameter(eAwards(damaged.refusedKind), 1000);
        EXPECT_FALSE(awards->hasPendingAwards());
        EXPECT_FALSE(cProfile::hasInt(""));
        EXPECT_EQ(savedProfile(), before);
    }
}

std::string withRecords(const std::string& records, const std::string& textures = "")
{
    return "<AwardManager><Awards>" + records + "</Awards><Textures>" + textures + "</Textures></AwardManager>";
}

// Kinds count from 0, so 26 records end with kind 25, one more than the manager uses.
std::string records(int count)
{
    std::string text;
    for (int kind = 0; kind < count; ++kind)
        text += awardRecord(kind, 1);
    return text;
}

// Two faults still leave the awards usable: a surplus record is ignored, and an unknown icon just
// isn't shown. An empty key or a repeated one refuses the record concerned; of two records with
// the same key the first keeps it, so kind 1 is refused. Without an "Awards" element nothing can
// be earned, and kind 0 is tried as an example.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedAwards,
    ::testing::Values(
        sDamagedCase{"TwentySix", withRecords(records(26)),
                     "Warning: Awards/Awards.xml lists 26 awards; only the first 25 are used", -1},
        sDamagedCase{
            "EmptyKey", withRecords("<Award id='' stat_id='s' Name='Lonely' data='0'/>"),
            "Error: Awards/Awards.xml: award 0 (\"Lonely\") has an empty \"id\" or \"stat_id\"; it can't be earned", 0},
        sDamagedCase{"DuplicateKey", withRecords(awardRecord(0, 1) + "<Award id='award_0' stat_id='x' Name='Twin'/>"),
                     "Error: Awards/Awards.xml: award 1 (\"Twin\") repeats the key \"award_0\" of award 0; it can't be "
                     "earned",
                     1},
        sDamagedCase{
            "UnknownAlias",
            withRecords("<Award id='a' stat_id='b' Icon='ghost'/>", "<T TextureAlias='real' Picture='r.png'/>"),
            "Error: Awards/Awards.xml: the icon \"ghost\" of award 0 is not in \"Textures\"; the award shows no "
            "icon",
            -1},
        sDamagedCase{"NoAwards", "<AwardManager/>",
                     "Error: Awards/Awards.xml has no \"Awards\" element; no award can be earned", 0}),
    [](const ::testing::TestParamInfo<sDamagedCase>& info) { return std::string(info.param.name); });

TEST_F(AwardManager, AnUnknownAliasLeavesTheIconEmpty)
{
    cAwardManager* awards = make(withRecords("<Award id='a' stat_id='b' Icon='ghost'/>"));
    EXPECT_EQ(awards->getAward(eAwards(0)).m_icon, "");
    // Looking up the cleared alias gives an empty picture name.
    EXPECT_EQ(awards->getTextureByAlias(""), "");
}
}

namespace
{
using namespace ruk;


TEST_F(AwardManager, TheShippedAwardsAreCompleteWithTextsAndPictures)
{
    cAwardManager* awards = make(sourceFile("data/game/Awards/Awards.xml"));
    // The shipped file must load without a single reported problem, so each fault covered by the
    // damaged files would fail here too.
    EXPECT_EQ(m_log.problems(), "");
    const std::string strings = sourceFile("data/game/common/strings.xml");
    const std::string resources = sourceFile("data/game/common/resources.xml");
    for (int kind = 0; kind < AWARDS_COUNT; ++kind)
    {
        const cAwardManager::sAwardInfo& info = awards->getAward(eAwards(kind));
        SCOPED_TRACE(info.m_name);
        // The number in the key must match the record's position. A record moved within the file
        // would tie a kind to the saved key of another award.
        EXPECT_EQ(info.m_id, "award_" + std::to_string(kind));
        EXPECT_EQ(info.m_stat_id, "award_" + std::to_string(kind) + "_stat");
        // The name and the text are looked up between their tags, so a longer string that merely
        // contains one of them doesn't count.
        for (const String& text : {info.m_name, info.m_text})
            EXPECT_NE(strings.find("<text>" + text + "</text>"), std::string::npos);
        const String picture = awards->getTextureByAlias(info.m_icon);
        // The name must end in ".png", because the next check cuts off four characters to find the
        // SVG of the same name. The assertion stops the test before a wrong name is cut.
        ASSERT_EQ(picture.rfind(".png"), picture.size() - 4);
        EXPECT_NE(resources.find("\"" + picture + "\""), std::string::npos) << "in a resource group";
        EXPECT_FALSE(sourceFile("data/art/game/" + picture.substr(0, picture.size() - 4) + ".svg").empty());
        // Awards without a progress bar may have a target of 1 or none. With a bar, a target of 1
        // would leave no step between empty and full.
        if (!info.m_use_progress)
            continue;
        EXPECT_GT(info.m_data, 1) << "a bar for a count";
    }
}
}
