/*
 * Takes profiles through creation, switching, saving, damage and deletion, comparing files byte
 * for byte as well as values in memory. The registry, profiles.xml with its copy b_profiles.xml,
 * maps names to IDs, and an ID names a profile's property file and its _b copy. The fixture's
 * open() deletes the current object, which saves it, before it makes the next, so opening and
 * closing drive the saves. Damage tests write broken text between two openings, then check what
 * the copy supplied, what was kept as .damaged and what was logged.
 */
#include "cProfileFixture.h"
#include "support/cQuietSoundManager.h"

namespace
{
using ruk::cProfile;
using ruk::UTFString;

// Gives the registered names as UTF-8 in the order getNames() lists them, so that order is part of
// what the tests compare.
std::vector<std::string> names(const cProfile& profile)
{
    cProfile::NAME_LIST list;
    profile.getNames(list);
    std::vector<std::string> result;
    for (const UTFString& name : list)
        result.push_back(name.asUTF8());
    return result;
}

TEST(ProfileIds, AreWrittenWithAtLeastEightDigits)
{
    EXPECT_EQ(cProfile::idToString(1), "00000001");
    EXPECT_EQ(cProfile::idToString(12), "00000012");
    EXPECT_EQ(cProfile::idToString(12345678), "12345678");
    // Eight is a minimum width: a ninth digit is kept, not cut off.
    EXPECT_EQ(cProfile::idToString(123456789), "123456789");
}

TEST(ProfileFiles, BelongToAProfileOnlyWhenNoDigitFollowsTheIdText)
{
    // The ID text must stand at the start of the file name, and the next character, if there is
    // one, must not be a digit. "100000000.xml" begins with "10000000" but goes on with another 0,
    // so it belongs to the nine-digit ID; "x00000001.xml" has the ID in the wrong place.
    struct sCase
    {
        const char* file;
        const char* id;
        bool belongs;
    } cases[] = {
        {"00000001.xml", "00000001", true},     {"00000001_b.xml", "00000001", true},
        {"00000001.save", "00000001", true},    {"00000001_LEVEL.SAVE", "00000001", true},
        {"00000001", "00000001", true},         {"10000000.xml", "10000000", true},
        {"100000000.xml", "10000000", false},   {"100000000_b.xml", "10000000", false},
        {"00000012.xml", "00000001", false},    {"b_profiles.xml", "00000001", false},
        {"profiles.xml", "00000001", false},    {"x00000001.xml", "00000001", false},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(cProfile::isProfileFile(c.file, c.id), c.belongs) << c.file << " / " << c.id;
}

class ProfileRegistry : public cProfileFixture
{
};

TEST_F(ProfileRegistry, FirstStartWritesTheRegistryAndNoPropertyFile)
{
    open("Anna");
    // Anna took ID 1, so the next free one is 2. NowPlaying is 1 while the object lives and turns
    // to 0 when it is closed.
    const std::string expected = registryText(2, "Anna", true, {{"Anna", 1}});
    EXPECT_EQ(read("profiles.xml"), expected);
    EXPECT_EQ(read("b_profiles.xml"), expected);
    // Properties reach the disk only on a save, so a profile that was just made has no file yet.
    EXPECT_FALSE(exists("00000001.xml"));
    EXPECT_EQ(cProfile::getSingletonPtr()->getProfileID(), "00000001");
    EXPECT_FALSE(loggedError());

    close();
    EXPECT_EQ(read("profiles.xml"), registryText(2, "Anna", false, {{"Anna", 1}}));
    EXPECT_EQ(read("b_profiles.xml"), read("profiles.xml"));
    // Without a sound manager the profile holds no volumes of its own.
    EXPECT_EQ(read("00000001.xml"),
              PROFILE_DECLARATION + "<Props Name=\"Anna\" ><prop Name=\"SaveSettings\" Val=\"false\" Type=\"Bool\" /></Props>");
    EXPECT_EQ(read("00000001_b.xml"), read("00000001.xml"));
}

TEST_F(ProfileRegistry, CreateSwitchAndLoadKeepEachProfilesProperties)
{
    open("Anna");
    cProfile::setInt("Level", 4);
    // Opening Bob deletes Anna's object first, which saves her Level of 4 before the stores are
    // emptied for him.
    cProfile* bob = open("Bob");
    EXPECT_EQ(bob->getProfileID(), "00000002");
    EXPECT_FALSE(cProfile::hasInt("Level"));
    cProfile::setInt("Level", 9);
    cProfile::setBool("Tutorial", true);

    cProfile* anna = open("Anna");
    EXPECT_EQ(anna->getProfileID(), "00000001");
    EXPECT_EQ(cProfile::getInt("Level"), 4);
    // Bob's Tutorial must not stay behind in the static stores when Anna's file is loaded.
    EXPECT_FALSE(cProfile::hasBool("Tutorial"));
    EXPECT_EQ(names(*anna), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_EQ(read("profiles.xml"), registryText(3, "Anna", true, {{"Anna", 1}, {"Bob", 2}}));

    open("Bob");
    EXPECT_EQ(cProfile::getInt("Level"), 9);
    EXPECT_TRUE(cProfile::getBool("Tutorial"));
    EXPECT_EQ(cProfile::readCurrentUser(), UTFString("Bob"));
    EXPECT_TRUE(cProfile::hasCurrentUser());
}

TEST_F(ProfileRegistry, ValuesSetWithoutAProfileDoNotReachTheNextOne)
{
    open("Anna");
    close();
    // No profile object exists here, yet the static stores accept the value. The next opening has
    // to empty them, or Stray would be saved as Anna's.
    cProfile::setInt("Stray", 5);
    cProfile::getBool("Asked");
    open("Anna");
    EXPECT_FALSE(cProfile::hasInt("Stray"));
    EXPECT_FALSE(cProfile::hasBool("Asked"));
    close();
    EXPECT_EQ(read("00000001.xml").find("Stray"), std::string::npos);
}

TEST_F(ProfileRegistry, ReadsTheRegistryInItsFormatAndKeepsTheFirstOfTwoRows)
{
    // Zed is listed with 12 and then with 3; the first row stands and the second is dropped on the
    // next write. Rows are written in name order, so Amy comes before Zed although she was read
    // last.
    write("profiles.xml", registryText(13, "Zed", false, {{"Zed", 12}, {"Zed", 3}, {"Amy", 5}}));
    cProfile* zed = open("Zed");
    EXPECT_EQ(zed->getProfileID(), "00000012");
    EXPECT_EQ(zed->m_nextId, 13u);
    EXPECT_EQ(names(*zed), (std::vector<std::string>{"Amy", "Zed"}));
    EXPECT_EQ(read("profiles.xml"), registryText(13, "Zed", true, {{"Amy", 5}, {"Zed", 12}}));
}

TEST_F(ProfileRegistry, RowsOnATakenOrInvalidIdGetFreshOnesAndNamelessRowsAreSetAside)
{
    // Anna keeps 3, the first claim on it. Bob repeats 3 and Cleo has 0, so both need new IDs. The
    // nameless row's 4 is passed over, although NextID says 2: Bob gets 5, Cleo 6, and NextID
    // becomes 7.
    write("profiles.xml", registryText(2, "Anna", false, {{"Anna", 3}, {"Bob", 3}, {"Cleo", 0}, {"", 4}}));
    write("00000003.xml", PROFILE_DECLARATION + "<Props Name=\"Anna\"><prop Name=\"Level\" Val=\"7\" Type=\"Int\"/></Props>");
    write("00000004.xml", PROFILE_DECLARATION + "<Props><prop Name=\"Level\" Val=\"2\" Type=\"Int\"/></Props>");
    cProfile* anna = open("Anna");
    EXPECT_EQ(cProfile::getInt("Level"), 7);
    EXPECT_EQ(names(*anna), (std::vector<std::string>{"Anna", "Bob", "Cleo"}));
    EXPECT_TRUE(m_log.contains("Warning: The profile \"Bob\" has another profile's ID (\"3\"); it gets a fresh one"));
    EXPECT_TRUE(m_log.contains("Warning: The profile \"Cleo\" has no valid ID (\"0\"); it gets a fresh one"));
    EXPECT_TRUE(m_log.contains("Warning: The list of profiles has a row without a name (ID \"4\"); it is set aside"));
    EXPECT_EQ(read("profiles.xml"), registryText(7, "Anna", true, {{"Anna", 3}, {"Bob", 5}, {"Cleo", 6}}));

    // Bob now has ID 5, so deleting him does not touch the files of ID 3, which his row named at
    // first.
    anna->deleteProfile(UTFString("Bob"));
    EXPECT_TRUE(exists("00000003.xml")) << "Anna keeps her progress";
    EXPECT_TRUE(exists("00000004.xml")) << "the files of the nameless row stay";
    close();
    open("Anna");
    EXPECT_EQ(cProfile::getInt("Level"), 7);
}

TEST_F(ProfileRegistry, DeletingAProfileLeavesTheFilesAnotherRowNames)
{
    write("profiles.xml", registryText(4, "Anna", false, {{"Anna", 3}}));
    write("00000003.xml", PROFILE_DECLARATION + "<Props Name=\"Anna\"><prop Name=\"Level\" Val=\"7\" Type=\"Int\"/></Props>");
    cProfile* anna = open("Anna");
    // Put in by hand after loading, because a registry read from disk would have given Bob a fresh
    // ID. It makes two names share ID 3 at the moment of deletion.
    anna->m_profiles[UTFString("Bob")] = 3;
    anna->deleteProfile(UTFString("Bob"));
    EXPECT_TRUE(exists("00000003.xml"));
    // The files stay and an error is logged, but Bob's row goes all the same.
    EXPECT_TRUE(loggedError());
    EXPECT_EQ(names(*anna), (std::vector<std::string>{"Anna"}));
}

TEST_F(ProfileRegistry, FilesLeftByAWriteCutShortAreRemovedAtStart)
{
    for (const char* file : {"profiles.xml.tmp", "00000001.save.tmp", "00000001.xml.tmp", "notes.txt"})
        write(file, "cut sh");
    open("Anna");
    for (const char* file : {"profiles.xml.tmp", "00000001.save.tmp", "00000001.xml.tmp"})
    {
        EXPECT_FALSE(exists(file)) << file;
        EXPECT_TRUE(m_log.contains("Removed " + profilesDir() + file)) << file;
    }
    // Same content as the others but no .tmp ending: the clearing goes by file name.
    EXPECT_TRUE(exists("notes.txt"));
}

TEST_F(ProfileRegistry, AnUnregisteredNameGetsTheNextIdAndNoProperties)
{
    open("Anna");
    cProfile::setInt("Level", 2);
    cProfile* cleo = open("Cleo");
    EXPECT_EQ(cleo->getProfileID(), "00000002");
    EXPECT_FALSE(cProfile::hasInt("Level"));
    EXPECT_EQ(cleo->m_nextId, 3u);
}

TEST_F(ProfileRegistry, ADamagedNextIdNeverHandsOutARegisteredId)
{
    write("profiles.xml", registryText(2, "Anna", false, {{"Anna", 1}, {"Bob", 7}}));
    std::string text = read("profiles.xml");
    // The stored next ID becomes unreadable, so it has to be worked out from the rows: the highest
    // is Bob's 7, which gives Cleo 8.
    text.replace(text.find("NextID=\"2\""), 10, "NextID=\"?\"");
    write("profiles.xml", text);
    EXPECT_EQ(open("Cleo")->getProfileID(), "00000008");
}

TEST_F(ProfileRegistry, ADamagedRegistryIsReadFromItsBackupWithoutAWord)
{
    open("Anna");
    cProfile::setInt("Level", 6);
    open("Bob");
    close();
    const std::string good = read("profiles.xml");
    // Cut off inside the root element, as a write that was interrupted might leave it.
    write("profiles.xml", "<Profiles NextID=\"3\"");
    cProfile* bob = open("Bob");
    EXPECT_EQ(names(*bob), (std::vector<std::string>{"Anna", "Bob"}));
    EXPECT_FALSE(m_log.contains("It is impossible"));
    // Opening Bob writes both registry files anew, so the damaged one is whole again before any
    // further save.
    EXPECT_EQ(read("profiles.xml"), registryText(3, "Bob", true, {{"Anna", 1}, {"Bob", 2}}));
    EXPECT_EQ(read("b_profiles.xml"), read("profiles.xml"));
    open("Anna");
    EXPECT_EQ(cProfile::getInt("Level"), 6);
}

TEST_F(ProfileRegistry, ARegistryWithAnotherRootIsDamagedAndTheBackupServes)
{
    open("Anna");
    open("Bob");
    close();
    // This parses without error, so only the name of the root gives it away. Its NextID of 9 must
    // not be used: the registry written later still has 3.
    const std::string strange = "<?xml version=\"1.0\"?><Other NextID=\"9\"><Row Name=\"\" ID=\"0\"/></Other>";
    write("profiles.xml", strange);
    cProfile* bob = open("Bob");
    EXPECT_EQ(bob->getProfileID(), "00000002");
    EXPECT_EQ(names(*bob), (std::vector<std::string>{"Anna", "Bob"}));
    // The refused text is kept unchanged under another name before the registry is written over.
    EXPECT_EQ(read("profiles.xml.damaged"), strange);
    EXPECT_EQ(read("profiles.xml"), registryText(3, "Bob", true, {{"Anna", 1}, {"Bob", 2}}));
    EXPECT_EQ(read("b_profiles.xml"), read("profiles.xml"));
}

// Starts each test with two saved profiles, Anna as ID 1 with Level 7 and Bob as ID 2, plus a
// level save that belongs to Anna's ID.
class ProfileRecovery : public cProfileFixture
{
protected:
    // Anna with a saved Level, Bob current afterwards.
    void SetUp() override
    {
        open("Anna");
        cProfile::setInt("Level", 7);
        open("Bob");
        close();
        write("00000001.save", "level");
        // Drops what the set-up logged, so the tests see only the lines of the recovery itself.
        m_log.clear();
    }

    // Replaces both registry files with the given texts; a null leaves that file missing. Both are
    // removed first, so nothing of the previous registry can serve as a backup.
    void loseRegistry(const char* main, const char* backup)
    {
        std::filesystem::remove(profilesDir() + "profiles.xml");
        std::filesystem::remove(profilesDir() + "b_profiles.xml");
        if (main)
            write("profiles.xml", main);
        if (backup)
            write("b_profiles.xml", backup);
    }
};

TEST_F(ProfileRecovery, ALostRegistryListsTheProfilesOfTheRemainingFilesAgain)
{
    // The ways to lose a registry: text that does not parse, XML with a foreign root, and no file
    // at all. In every row neither file can be used.
    struct sDamage
    {
        const char* name;
        const char* main;
        const char* backup;
    } damages[] = {{"BothDamaged", "<Profiles", "<<<"},
                   {"MainDamagedNoBackup", "<Profiles", nullptr},
                   {"OtherRoots", "<a/>", "<b/>"},
                   {"BothMissing", nullptr, nullptr}};
    for (const sDamage& damage : damages)
    {
        SCOPED_TRACE(damage.name);
        loseRegistry(damage.main, damage.backup);
        told().clear();
        // The player is not asked for a name: the first restored profile opens.
        EXPECT_EQ(cProfile::readCurrentUser(), UTFString("Anna"));
        cProfile* anna = open("Anna");
        EXPECT_EQ(names(*anna), (std::vector<std::string>{"Anna", "Bob"}));
        EXPECT_EQ(anna->getProfileID(), "00000001");
        EXPECT_EQ(cProfile::getInt("Level"), 7);
        // readCurrentUser() and the opening after it both need the registry, but the player gets
        // one message, not two.
        EXPECT_EQ(told().size(), 1u);
        EXPECT_FALSE(m_log.contains("All profiles are lost"));
        if (damage.main)
        {
            EXPECT_EQ(read("profiles.xml.damaged"), damage.main);
        }
        // Removed so that the next round finds the plain .damaged name free.
        std::filesystem::remove(profilesDir() + "profiles.xml.damaged");
        std::filesystem::remove(profilesDir() + "b_profiles.xml.damaged");
        // Told once: the registry is whole again.
        open("Bob");
        EXPECT_EQ(told().size(), 1u);
        EXPECT_EQ(read("00000001.save"), "level");
        close();
    }
}

TEST_F(ProfileRecovery, ARestoredProfileWithoutItsNameIsCalledPlayerAndItsId)
{
    write("00000001.xml", PROFILE_DECLARATION + "<Props><prop Name=\"Level\" Val=\"3\" Type=\"Int\"/></Props>");
    std::string bob = read("00000002.xml");
    // An empty name is treated like the missing one in Anna's file.
    bob.replace(bob.find("Name=\"Bob\""), 10, "Name=\"\"");
    write("00000002_b.xml", bob);
    // The main file is broken, so the name is looked for in the copy written just above, where it
    // is empty. Bob, ID 2, therefore comes back as "Player 2", and Anna's file without a name
    // gives "Player 1".
    write("00000002.xml", "<Props");
    loseRegistry("<<<", nullptr);
    cProfile* cleo = open("Cleo");
    EXPECT_EQ(names(*cleo), (std::vector<std::string>{"Cleo", "Player 1", "Player 2"}));
    // The restored profiles hold IDs 1 and 2, so Cleo, who is new, gets 3.
    EXPECT_EQ(cleo->getProfileID(), "00000003");
    open("Player 1");
    EXPECT_EQ(cProfile::getInt("Level"), 3);
}

TEST_F(ProfileRecovery, NothingToRestoreLosesTheProfilesWithAnError)
{
    // With all property files gone there is nothing to rebuild rows from. Only the level save of
    // ID 1 is left, and it does not count as a profile.
    for (const char* file : {"00000001.xml", "00000001_b.xml", "00000002.xml", "00000002_b.xml"})
        std::filesystem::remove(profilesDir() + file);
    loseRegistry("<<<", "<<<");
    EXPECT_TRUE(cProfile::readCurrentUser().empty());
    cProfile* cleo = open("Cleo");
    EXPECT_TRUE(m_log.contains("Error: It is impossible to load profile headers file. File is damaged. All profiles are lost"));
    EXPECT_EQ(names(*cleo), std::vector<std::string>{"Cleo"});
    // Numbering steps over 1 because a file with that ID still exists; Cleo would otherwise take
    // over a level save that is not hers.
    EXPECT_EQ(cleo->getProfileID(), "00000002") << "the level save keeps ID 1";
    EXPECT_TRUE(told().empty());
}

TEST_F(ProfileRegistry, DeletingTheLastProfileRemovesTheRegistryAndItsFiles)
{
    open("Anna");
    close();
    write("00000001_level.save", "save");
    cProfile* anna = open("Anna");
    anna->deleteProfile(UTFString("Anna"));
    EXPECT_TRUE(names(*anna).empty());
    // The object outlives its profile: the flag and the empty name keep the close below from
    // writing files again.
    EXPECT_TRUE(anna->m_deleted);
    EXPECT_TRUE(anna->m_name.empty());
    close();
    EXPECT_TRUE(std::filesystem::is_empty(profilesDir()));
    EXPECT_FALSE(cProfile::hasCurrentUser());

    // With the registry gone, numbering starts again.
    EXPECT_EQ(open("Bob")->getProfileID(), "00000001");
}

TEST_F(ProfileRegistry, DeletingTheCurrentProfileMakesTheFirstInNameOrderCurrent)
{
    // IDs and names are in opposite order here, Amy 3 and Zed 1, so the new current profile shows
    // whether the name or the ID decides.
    write("profiles.xml", registryText(4, "Bea", false, {{"Zed", 1}, {"Bea", 2}, {"Amy", 3}}));
    cProfile* bea = open("Bea");
    cProfile::setInt("Unsaved", 1);
    bea->deleteProfile(UTFString("Bea"));
    EXPECT_EQ(bea->m_name, UTFString("Amy"));
    EXPECT_EQ(bea->m_currentUser, UTFString("Amy"));
    EXPECT_EQ(read("profiles.xml"), registryText(4, "Amy", true, {{"Amy", 3}, {"Zed", 1}}));
    close();
    // The deleted object saves nothing: neither Bea's values nor into Amy's files.
    EXPECT_FALSE(exists("00000002.xml"));
    EXPECT_FALSE(exists("00000003.xml"));
    // NowPlaying is still 1, where an ordinary close would have written 0: after the deletion the
    // object leaves the registry alone too.
    EXPECT_EQ(read("profiles.xml"), registryText(4, "Amy", true, {{"Amy", 3}, {"Zed", 1}}));
}

TEST_F(ProfileRegistry, DeletingAnotherProfileKeepsTheCurrentOneAndExactlyItsFiles)
{
    // The ID 10000000 is the beginning of 100000000, so removing Ten's files by a bare prefix
    // would take Hundred's with them.
    write("profiles.xml", registryText(100000001, "Ten", false, {{"Ten", 10000000}, {"Hundred", 100000000}}));
    for (const char* file : {"10000000.xml", "10000000_b.xml", "100000000.xml", "100000000_b.xml"})
        write(file, PROFILE_DECLARATION + "<Props></Props>");
    for (const char* file : {"10000000.save", "100000000.save", "notes.txt"})
        write(file, file);
    cProfile* hundred = open("Hundred");
    EXPECT_EQ(cProfile::getInt("Level"), 0);
    cProfile::setInt("Level", 5);
    hundred->deleteProfile(UTFString("Ten"));
    EXPECT_EQ(hundred->m_name, UTFString("Hundred"));
    EXPECT_FALSE(hundred->m_deleted);
    EXPECT_EQ(cProfile::getInt("Level"), 5);
    EXPECT_FALSE(exists("10000000.xml"));
    EXPECT_FALSE(exists("10000000_b.xml"));
    EXPECT_FALSE(exists("10000000.save"));
    EXPECT_EQ(read("100000000.save"), "100000000.save");
    EXPECT_TRUE(exists("notes.txt"));
    EXPECT_EQ(read("profiles.xml"), registryText(100000001, "Hundred", true, {{"Hundred", 100000000}}));

    // Deleting a name that is not registered changes nothing, and the close after it still saves
    // Level.
    hundred->deleteProfile(UTFString("Nobody"));
    close();
    open("Hundred");
    EXPECT_EQ(cProfile::getInt("Level"), 5);
}

TEST_F(ProfileRegistry, GetProfileIdOfAnUnregisteredNameThrows)
{
    cProfile* anna = open("Anna");
    // Renamed behind the registry's back, so that the lookup by name finds no row.
    anna->m_name = UTFString("Ghost");
    try
    {
        anna->getProfileID();
        FAIL() << "no exception";
    }
    catch (const ruk::String& trace)
    {
        EXPECT_NE(trace.find("Can't find id for profile 'Ghost'"), std::string::npos);
        EXPECT_NE(trace.find("String cProfile::getProfileID() const"), std::string::npos);
    }
    // The fixture deletes the object afterwards, and that saves it under its name. It needs a
    // registered name again by then.
    anna->m_name = UTFString("Anna");
}

TEST_F(ProfileRegistry, AnObjectWithoutANameLeavesTheRegistryAlone)
{
    open("Anna");
    close();
    const std::string before = read("profiles.xml");
    // An empty name stands for no profile, so neither the opening nor the close may change
    // CurrentUser or NowPlaying.
    open("");
    close();
    EXPECT_EQ(read("profiles.xml"), before);
}

TEST_F(ProfileRecovery, AValueOutsideItsRangeIsTakenFromAGoodBackupOrRefusedToItsDefault)
{
    // A range has a type, a name, a flag, and its lowest and highest value. LR has the flag set
    // and covers names that begin with it, such as LR3 and LR12. The volumes are not listed, yet
    // the cases below expect 0 to 100 for them. The fixture clears the ranges afterwards.
    cProfile::setRanges({{"Int", "LR", true, 0, 4}, {"Int", "MCoins", false, 0, 2147483647},
                         {"Int", "award_0", false, 0, 1}});
    struct sCase
    {
        const char* type;
        const char* name;
        const char* value;
        // The backup's value: null without a backup file, empty when the backup lacks it.
        const char* backup;
        // The value saved afterwards; null when the profile holds none.
        const char* held;
    } cases[] = {
        {"Int", "LR3", "7", "3", "3"},
        {"Int", "LR3", "-1", "9", nullptr},
        {"Int", "LR12", "5", nullptr, nullptr},
        {"Int", "MCoins", "-50", "", nullptr},
        {"Int", "award_0", "-1", "", nullptr},
        {"Int", "award_0", "2", "1", "1"},
        {"UInt", "MusicVolume", "250", "35", "35"},
        // A refused volume keeps the one the game plays at.
        {"UInt", "SoundVolume", "4000000000", nullptr, "60"},
        {"UInt", "SoundVolume", "101", "100", "100"},
    };
    const std::string mainPath = profilesDir() + "00000001.xml", backupPath = profilesDir() + "00000001_b.xml";
    const std::string ranges[][2] = {{"LR", "0 to 4"}, {"MCoins", "0 to 2147483647"}, {"award_0", "0 to 1"},
                                     {"MusicVolume", "0 to 100"}, {"SoundVolume", "0 to 100"}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " = " + c.value);
        // The edges of the range stay as they are.
        auto props = [&](const std::string& value) {
            std::string text = PROFILE_DECLARATION + "<Props Name=\"Anna\"><prop Name=\"LR1\" Val=\"0\" Type=\"Int\"/>"
                               "<prop Name=\"LR2\" Val=\"4\" Type=\"Int\"/><prop Name=\"SaveSettings\" Val=\"true\" "
                               "Type=\"Bool\"/>";
            if (!value.empty())
                text += "<prop Name=\"" + std::string(c.name) + "\" Val=\"" + value + "\" Type=\"" + c.type + "\"/>";
            return text + "</Props>";
        };
        // Each case starts from an empty folder; the profile of the round before was closed at its
        // end.
        std::filesystem::remove_all(profilesDir());
        write("profiles.xml", registryText(2, "Anna", false, {{"Anna", 1}}));
        const std::string damaged = props(c.value);
        write("00000001.xml", damaged);
        if (c.backup)
            write("00000001_b.xml", props(c.backup));
        // Made before the profile opens, so the volumes have somewhere to go, and destroyed at the
        // end of the round, after the last close.
        cQuietSoundManager volumes;
        volumes.music = 0.4f;
        volumes.sound = 0.6f;
        m_log.clear();
        open("Anna");

        std::string range;
        // Finds the expected range by prefix: rfind at position 0 matches only at the start, so
        // LR12 takes the entry for LR.
        for (const auto& named : ranges)
            if (std::string(c.name).rfind(named[0], 0) == 0)
                range = named[1];
        EXPECT_TRUE(m_log.contains("Error: the profile file '" + mainPath + "' has the " + c.type + " property '" +
                                   c.name + "' = '" + c.value + "', which lies outside its range " + range))
            << m_log.problems();
        // The backup counts as used only if its value is the one that is saved. For LR3 = 7 with 3
        // in the backup it is. For LR3 = -1 the backup's 9 is outside 0 to 4 as well, so nothing
        // is held. SoundVolume 4000000000 has no backup, and its 60 comes from the sound manager.
        const bool taken = c.held && c.backup && std::string(c.held) == c.backup;
        EXPECT_EQ(m_log.contains("the property '" + std::string(c.name) + "' takes the value '" +
                                 (c.backup ? c.backup : "") + "' of '" + backupPath + "'"),
                  taken);
        EXPECT_EQ(m_log.contains("Warning: the property '" + std::string(c.name) + "' has no sound value in '" +
                                 backupPath + "'; it starts again from its default"),
                  !taken);
        EXPECT_EQ(read("00000001.xml.damaged"), damaged) << "kept before anything is written over it";
        EXPECT_EQ(cProfile::getInt("LR2"), 4);
        if (std::string(c.name) == "MusicVolume")
        {
            // The 250 is refused and the backup's 35 percent is applied, replacing the 0.4 set
            // above.
            EXPECT_FLOAT_EQ(volumes.music, 0.35f);
        }
        if (std::string(c.name) == "SoundVolume")
        {
            // Covers both outcomes: 60 held gives 0.6, the volume already playing, and 100 from
            // the backup gives 1.
            EXPECT_FLOAT_EQ(volumes.sound, std::stof(c.held) / 100);
        }
        close();

        const std::string saved = read("00000001.xml");
        // The closing quote and space are part of the search, so LR1 does not match LR12.
        const std::string property = "<prop Name=\"" + std::string(c.name) + "\" ";
        if (c.held)
            EXPECT_NE(saved.find(property + "Val=\"" + c.held + "\" Type=\"" + c.type + "\" />"), std::string::npos)
                << saved;
        else
            EXPECT_EQ(saved.find(property), std::string::npos) << saved;
        EXPECT_NE(saved.find("<prop Name=\"LR1\" Val=\"0\" Type=\"Int\" />"), std::string::npos) << saved;
        m_log.clear();
        // A second start on the saved files must log no problem: the refused value is gone from
        // them and is not reported again.
        open("Anna");
        close();
        EXPECT_EQ(m_log.problems(), "") << "the next start has nothing to say";
    }
}

TEST_F(ProfileRegistry, ANewProfileCallsTheCreationHookAfterEmptyingTheStores)
{
    // The hook's lambda captures nothing, so the counter has to be static. It is set to 0
    // separately because a static is initialised only once, even when the test is repeated in one
    // run.
    static int calls;
    calls = 0;
    cProfile::m_onProfileCreated = [] {
        ++calls;
        cProfile::setUInt("MusicVolume", 40);
    };
    open("Anna");
    EXPECT_EQ(calls, 1);
    // The hook runs after the stores are emptied, otherwise its value would be lost.
    EXPECT_EQ(cProfile::getUInt("MusicVolume"), 40u);
    open("Anna");
    // Anna is registered by now, so opening her again does not count as creating a profile.
    EXPECT_EQ(calls, 1);
}

TEST_F(ProfileRegistry, KeepsItsOwnVolumesInWholePercent)
{
    cQuietSoundManager volumes;
    // As a float 0.29 lies slightly below 0.29, so cutting off after multiplying by 100 could give
    // 28.
    volumes.music = 0.29f;
    volumes.sound = 0.53f;
    open("Anna");
    EXPECT_TRUE(cProfile::getBool("SaveSettings")) << "a profile without volumes takes the current ones";
    EXPECT_EQ(cProfile::getUInt("MusicVolume"), 29u) << "rounded, not cut to 28";
    EXPECT_EQ(cProfile::getUInt("SoundVolume"), 53u);

    volumes.music = -0.5f;
    volumes.sound = 0.7f;
    close();
    // A volume below zero is saved as 0; a negative number could not be stored in a UInt property.
    EXPECT_NE(read("00000001.xml").find("<prop Name=\"MusicVolume\" Val=\"0\" Type=\"UInt\" />"), std::string::npos);
    EXPECT_NE(read("00000001.xml").find("<prop Name=\"SoundVolume\" Val=\"70\" Type=\"UInt\" />"), std::string::npos);

    // Moves both volumes away from the saved ones, so the values checked next can only come from
    // Anna's file.
    volumes.music = volumes.sound = 1;
    open("Anna");
    EXPECT_FLOAT_EQ(volumes.music, 0.0f);
    EXPECT_FLOAT_EQ(volumes.sound, 0.7f);
}

TEST_F(ProfileRecovery, ADamagedPropertyFileIsReadFromItsBackup)
{
    write("00000001.xml", "<Props><prop");
    open("Anna");
    EXPECT_EQ(cProfile::getInt("Level"), 7);
    EXPECT_FALSE(m_log.contains("It is impossible"));
    close();
    // The save at closing writes both files, which replaces the broken main file.
    EXPECT_EQ(read("00000001.xml"), read("00000001_b.xml"));
}

TEST_F(ProfileRecovery, AValueThatCannotBeReadIsNamedTakenFromTheBackupAndItsFileKept)
{
    auto props = [](const char* lr1, const char* max) {
        return PROFILE_DECLARATION + "<Props Name=\"Anna\"><prop Name=\"LR1\" Val=\"" + lr1 + "\" Type=\"Int\"/>" +
               "<prop Name=\"MaxFinishedLvl\" Val=\"" + max + "\" Type=\"Int\"/>" +
               "<prop Name=\"Level\" Val=\"5\" Type=\"Int\"/></Props>";
    };
    write("profiles.xml", registryText(2, "Anna", false, {{"Anna", 1}}));
    // Two kinds of unreadable Int: "banana" is no number, and 99999999999 is one but is beyond the
    // largest Int, 2147483647.
    const std::string damaged = props("banana", "99999999999");
    write("00000001.xml", damaged);
    // The copy can supply only LR1, so LR1 becomes 3 while MaxFinishedLvl, "x" here, falls back to
    // 0. Level is readable in the main file and stays as it is there: damage is handled one
    // property at a time.
    write("00000001_b.xml", props("3", "x"));
    open("Anna");
    EXPECT_EQ(cProfile::getInt("LR1"), 3) << "the backup's sound value";
    EXPECT_EQ(cProfile::getInt("MaxFinishedLvl"), 0) << "no sound value anywhere";
    EXPECT_EQ(cProfile::getInt("Level"), 5);
    const std::string file = profilesDir() + "00000001.xml";
    EXPECT_TRUE(m_log.contains("Error: the profile file '" + file + "' has the Int property 'LR1' = 'banana'"));
    EXPECT_TRUE(m_log.contains("Error: the profile file '" + file + "' has the Int property 'MaxFinishedLvl' = "
                               "'99999999999'"));
    EXPECT_TRUE(m_log.contains("Warning: the property 'MaxFinishedLvl' has no sound value in '" + profilesDir() +
                               "00000001_b.xml'"));
    EXPECT_EQ(read("00000001.xml.damaged"), damaged) << "kept before anything is written over it";
    close();
    EXPECT_NE(read("00000001.xml").find("<prop Name=\"LR1\" Val=\"3\" Type=\"Int\" />"), std::string::npos);
}

TEST_F(ProfileRecovery, APropertyFileWithAnotherRootIsDamagedAndTheBackupServes)
{
    const std::string backup = read("00000001_b.xml");
    // Well-formed XML under the wrong root. Its Level of 1 differs from the copy's 7, so the test
    // can tell which file was read.
    write("00000001.xml", PROFILE_DECLARATION + "<Profiles><prop Name=\"Level\" Val=\"1\" Type=\"Int\"/></Profiles>");
    open("Anna");
    EXPECT_EQ(cProfile::getInt("Level"), 7);
    EXPECT_TRUE(exists("00000001.xml.damaged"));
    // Opening only reads the copy; it is not written before the next save.
    EXPECT_EQ(read("00000001_b.xml"), backup);
    close();
    EXPECT_EQ(read("00000001.xml"), backup);
    EXPECT_EQ(read("00000001_b.xml"), backup);
}

TEST_F(ProfileRecovery, ADamagedPropertyFileWithoutBackupIsKeptAside)
{
    write("00000001.xml", "<Props><prop");
    std::filesystem::remove(profilesDir() + "00000001_b.xml");
    cProfile* anna = open("Anna");
    // The row in the registry is intact, so Anna keeps her ID and only her properties start again.
    EXPECT_EQ(anna->getProfileID(), "00000001");
    EXPECT_FALSE(cProfile::hasInt("Level"));
    EXPECT_TRUE(m_log.contains("Error: It is impossible to load profile. Profile file " + profilesDir() +
                               "00000001.xml is damaged and has no backup"));
    close();
    EXPECT_EQ(read("00000001.xml.damaged"), "<Props><prop");
    EXPECT_TRUE(exists("00000001.xml"));
}

TEST_F(ProfileRecovery, BothPropertyFilesDamagedStartTheProfileAgainKeepingItsOtherFiles)
{
    write("00000001.xml", "<Props><prop");
    write("00000001_b.xml", "<<<");
    // The plain .damaged name is already taken. The older file must stay, so the new damage goes
    // to 00000001.xml.2.damaged.
    write("00000001.xml.damaged", "older damage");
    cProfile* anna = open("Anna");
    EXPECT_TRUE(m_log.contains("Error: It is impossible to load profile. Profile is damaged"));
    EXPECT_EQ(anna->m_name, UTFString("Anna"));
    EXPECT_EQ(anna->getProfileID(), "00000001");
    EXPECT_FALSE(cProfile::hasInt("Level"));
    // Files with the same ID other than the two property files are left alone, so the level save
    // survives the restart.
    EXPECT_EQ(read("00000001.save"), "level");
    EXPECT_EQ(read("00000001.xml.damaged"), "older damage");
    EXPECT_EQ(read("00000001.xml.2.damaged"), "<Props><prop");
    EXPECT_EQ(read("00000001_b.xml.damaged"), "<<<");
    EXPECT_EQ(read("profiles.xml"), registryText(3, "Anna", true, {{"Anna", 1}, {"Bob", 2}}));
}
}
