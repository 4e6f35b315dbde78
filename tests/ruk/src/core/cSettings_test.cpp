/*
 * Exercises a settings store that takes defaults from a shipped XML file and overrides from a file
 * at the same relative path in a writable folder. Tests on the fixture call make() for a store
 * over both folders, drive it with load(), setPropertyT() and save(), then check typed reads,
 * exact bytes on disk and captured log lines. A store holds nothing shipped until load() runs, so
 * tests that only set values see just their own. The final tests cover readUsableSetting, which
 * puts a default in place of a stored value that fails to parse or breaks a given check.
 */
#include "core/cSettings.h"
#include "core/usableSetting.h"
#include "support/cLogCapture.h"
#include "support/cResourceTestRoot.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>

using namespace ruk;

namespace
{
const char* const SHIPPED = "<main><graph fsaa='0' full_screen='0' resolution='1024 768' vsync='1'/>"
                            "<sound music_volume='50' sound_volume='50'/></main>";

class Settings : public ::testing::Test
{
protected:
    Settings() { m_data.write("common/settings.xml", SHIPPED); }

    // Indexes again on each call so that a shipped file rewritten by the test is picked up. The
    // old store is destroyed before the new one is built, so two never overlap; a reference from
    // an earlier call dangles afterwards.
    cSettings& make()
    {
        m_data.index();
        m_settings.reset();
        m_settings.reset(new cSettings("common/settings.xml", m_writable.path()));
        return *m_settings;
    }
    // Mirrors the shipped relative path under the writable folder. The file exists only after
    // save() or when a test writes it by hand.
    std::string savedPath() const { return m_writable.file("common/settings.xml"); }

    cResourceTestRoot m_data;
    cTempDir m_writable;
    cLogCapture m_log;
    // Declared last so that it is destroyed first, while the log capture and both folders still
    // exist.
    std::unique_ptr<cSettings> m_settings;
};

TEST_F(Settings, ReadsTheShippedDefaults)
{
    cSettings& settings = make();
    settings.load();
    // Starts at a value unlike the shipped one, so a read that left it untouched would show.
    Vector2 resolution(1, 1);
    EXPECT_TRUE(settings.getPropertyT("graph", "resolution", resolution));
    EXPECT_EQ(resolution, Vector2(1024, 768));
    Bool vsync = false;
    EXPECT_TRUE(settings.getPropertyT("graph", "vsync", vsync));
    EXPECT_TRUE(vsync);
    UInt volume = 0;
    EXPECT_TRUE(settings.getPropertyT("sound", "music_volume", volume));
    EXPECT_EQ(volume, 50u);
    // A missing key or section returns false and leaves the target alone: volume keeps the 50 read
    // before.
    EXPECT_FALSE(settings.getPropertyT("graph", "missing", volume));
    EXPECT_FALSE(settings.getPropertyT("nosection", "vsync", vsync));
    EXPECT_EQ(volume, 50u);
}

TEST_F(Settings, TypedSetAndGet)
{
    cSettings& settings = make();
    settings.setPropertyT("a", "bool", true);
    settings.setPropertyT("a", "int", Int(-7));
    // Beyond 32 bits, as is the unsigned 8000000000 below, so a narrowing on the way in or out
    // would change the value.
    settings.setPropertyT("a", "long", Long(-5000000000L));
    settings.setPropertyT("a", "uint", UInt(7));
    settings.setPropertyT("a", "ulong", ULong(8000000000UL));
    // 0.25 is exact in binary, which makes the == comparison below sound.
    settings.setPropertyT("a", "float", 0.25f);
    settings.setPropertyT("a", "v2", Vector2(1280, 720));
    settings.setPropertyT("a", "v3", Vector3(1, 2, 3));
    settings.setPropertyT("a", "color", Color(0, 0, 1, 0));
    settings.setPropertyT("a", "string", String("caf\xc3\xa9"));
    settings.setPropertyT("a", "text", UTFString(String("x\"<&>y")));

    Bool b = false;
    Int i = 0;
    Long l = 0;
    UInt u = 0;
    ULong ul = 0;
    Float f = 0;
    Vector2 v2;
    Vector3 v3;
    Color c;
    String s;
    UTFString t;
    EXPECT_TRUE(settings.getPropertyT("a", "bool", b) && b);
    EXPECT_TRUE(settings.getPropertyT("a", "int", i) && i == -7);
    EXPECT_TRUE(settings.getPropertyT("a", "long", l) && l == -5000000000L);
    EXPECT_TRUE(settings.getPropertyT("a", "uint", u) && u == 7u);
    EXPECT_TRUE(settings.getPropertyT("a", "ulong", ul) && ul == 8000000000UL);
    EXPECT_TRUE(settings.getPropertyT("a", "float", f) && f == 0.25f);
    EXPECT_TRUE(settings.getPropertyT("a", "v2", v2) && v2 == Vector2(1280, 720));
    EXPECT_TRUE(settings.getPropertyT("a", "v3", v3) && v3 == Vector3(1, 2, 3));
    EXPECT_TRUE(settings.getPropertyT("a", "color", c) && c == Color(0, 0, 1, 0)) << "alpha 0 reads back";
    EXPECT_TRUE(settings.getPropertyT("a", "string", s) && s == "caf\xc3\xa9");
    EXPECT_TRUE(settings.getPropertyT("a", "text", t) && t.asUTF8() == "x\"<&>y");

    // The result tells only that the key exists. Text that doesn't parse still gives true, with
    // the target left at 5.
    Int unchanged = 5;
    EXPECT_TRUE(settings.getPropertyT("a", "string", unchanged)) << "an existing key that is no number";
    EXPECT_EQ(unchanged, 5);
}

TEST_F(Settings, SavesOneLineInByteOrderAndReadsItBackUnchanged)
{
    cSettings& settings = make();
    settings.setPropertyT("graph", "vsync", true);
    settings.setPropertyT("graph", "resolution", Vector2(1280, 720));
    settings.setPropertyT("graph", "fsaa", UInt(0));
    settings.setPropertyT("graph", "full_screen", false);
    // Capitals sort before small letters in byte order: "Zeta" precedes "alpha", and "B" precedes
    // "a", whatever order they were set in.
    settings.setPropertyT("Zeta", "B", Int(1));
    settings.setPropertyT("Zeta", "a", Int(2));
    settings.setPropertyT("alpha", "name", String("a \"quoted\" <name> & more"));
    settings.save();
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><main><Zeta B=\"1\" a=\"2\" /><alpha name=\"a &quot;quoted&quot; "
        "&lt;name&gt; &amp; more\" /><graph fsaa=\"0\" full_screen=\"0\" resolution=\"1280 720\" vsync=\"1\" /></main>";
    EXPECT_EQ(readFile(savedPath()), expected);

    // Destroys the first store, so what follows can come only from the two files.
    cSettings& again = make();
    again.load();
    Vector2 resolution;
    EXPECT_TRUE(again.getPropertyT("graph", "resolution", resolution));
    EXPECT_EQ(resolution, Vector2(1280, 720));
    String name;
    EXPECT_TRUE(again.getPropertyT("alpha", "name", name));
    EXPECT_EQ(name, "a \"quoted\" <name> & more");
    // The saved file has no sound section, so this value must come from the shipped one.
    UInt volume = 0;
    EXPECT_TRUE(again.getPropertyT("sound", "music_volume", volume)) << "shipped keys stay under the saved ones";
    again.save();
    // The second save also holds the shipped sound keys, so only the start is compared: 60
    // characters reach into the Zeta element, and a find result of 0 means the text begins with
    // them.
    EXPECT_EQ(readFile(savedPath()).find(expected.substr(0, 60)), 0u);
}

TEST_F(Settings, EmptyStoreSavesTheFrame)
{
    m_data.write("common/settings.xml", "<main/>");
    cSettings& settings = make();
    settings.load();
    settings.setPropertyT("empty", "x", Int(1));
    EXPECT_NE(settings.toXml().find("<empty x=\"1\" />"), String::npos);
    // Never loaded or set, so it writes an opening and a closing main tag with nothing between.
    cSettings& bare = make();
    bare.save();
    EXPECT_EQ(readFile(savedPath()), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><main></main>");
}

TEST_F(Settings, NamesThatAreNoXmlNamesAreNotSaved)
{
    cSettings& settings = make();
    // A space can't stand in an XML name. Just this key is dropped and logged; its neighbour in
    // the same section is still written.
    settings.setPropertyT("graph", "bad key", Int(1));
    settings.setPropertyT("graph", "good", Int(2));
    EXPECT_EQ(settings.toXml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><main><graph good=\"2\" /></main>");
    EXPECT_TRUE(m_log.contains("Error: the setting 'bad key' can't be saved"));
}

TEST_F(Settings, DamagedSavedFileFallsBackToTheShippedDefaults)
{
    // An output stream doesn't create folders, and no save() has run here to do so.
    std::filesystem::create_directories(m_writable.file("common"));
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // load(). Its tag is cut short, and the 800 600 in it must not be used.
    std::ofstream(savedPath()) << "<main><graph resolution='800 600'";
    cSettings& settings = make();
    settings.load();
    Vector2 resolution;
    EXPECT_TRUE(settings.getPropertyT("graph", "resolution", resolution));
    EXPECT_EQ(resolution, Vector2(1024, 768));
    EXPECT_TRUE(m_log.contains("Error: Error while parsing '" + savedPath() + "' xml: "));
    EXPECT_TRUE(m_log.contains("Error: the saved settings '" + savedPath() + "' are damaged"));
}

TEST_F(Settings, DamagedShippedFileLeavesTheReadersDefaults)
{
    m_data.write("common/settings.xml", "<main><graph");
    cSettings& settings = make();
    EXPECT_NO_THROW(settings.load());
    Bool vsync = true;
    // With no readable source the key is absent, so the caller's own value stands.
    EXPECT_FALSE(settings.getPropertyT("graph", "vsync", vsync));
    EXPECT_TRUE(m_log.contains("Error: the settings file 'common/settings.xml' of the game data is damaged"));
}

TEST(SettingsWithoutData, MissingShippedFileFailsWithTheTrace)
{
    // Built without the fixture, whose constructor would write the shipped file.
    cResourceTestRoot empty;
    empty.index();
    cTempDir writable;
    cSettings settings("common/settings.xml", writable.path());
    try
    {
        settings.load();
        FAIL() << "loaded without a file";
    }
    catch (const String& trace)
    {
        // The trace is thrown as a String and holds this signature literally, so changing load()'s
        // trace text breaks the test.
        EXPECT_NE(trace.find("void cSettings::load(const String &_filename)"), String::npos) << trace;
    }
}

// Bounds are inclusive: 800 600 passes, while 0 0 falls below the minimum of 100.
bool isWindowSize(const Vector2& size) { return size.x >= 100 && size.y >= 100 && size.x <= 1920 && size.y <= 1080; }
// Accepts both flags, so only text that fails to parse leads to a replacement.
bool anyValue(Bool) { return true; }

// Texts that are well formed XML but no usable value: each is replaced by the default,
// named in one warning and saved corrected.
TEST_F(Settings, AnUnusableValueIsReplacedByItsDefaultAndSavedCorrected)
{
    struct sCase
    {
        const char* text;
        bool usable;
    } cases[] = {{"0 0", false}, {"-5 99999", false}, {"800", false}, {"wide tall", false},
                 {"1e30 768", false}, {"800 600", true}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        cSettings& settings = make();
        // Stored as a String so that malformed text reaches the store unchanged.
        settings.setPropertyT("graph", "resolution", String(c.text));
        m_log.clear();
        // The value passed in doubles as the default: it is what remains, and what is written
        // back, when the text is unusable.
        Vector2 resolution(1024, 768);
        EXPECT_TRUE(readUsableSetting(settings, "graph", "resolution", resolution, isWindowSize));
        // Read back as raw text to see what a save would write, not what it parses to.
        String stored;
        settings.getPropertyT("graph", "resolution", stored);
        if (c.usable)
        {
            EXPECT_EQ(resolution, Vector2(800, 600));
            EXPECT_EQ(m_log.count("Warning:"), 0u);
            EXPECT_EQ(stored, c.text);
        }
        else
        {
            EXPECT_EQ(resolution, Vector2(1024, 768));
            EXPECT_EQ(m_log.count("Warning: the setting 'resolution' of section 'graph' is '" + String(c.text) + "'"),
                      1u);
            EXPECT_EQ(stored, "1024 768");
        }
    }
}

TEST_F(Settings, AFlagThatDoesNotParseIsReplacedAndAMissingOneIsLeftToTheCaller)
{
    cSettings& settings = make();
    settings.setPropertyT("graph", "full_screen", String("garbage"));
    Bool fullScreen = false;
    EXPECT_TRUE(readUsableSetting(settings, "graph", "full_screen", fullScreen, anyValue));
    EXPECT_FALSE(fullScreen);
    EXPECT_EQ(m_log.count("Warning: the setting 'full_screen'"), 1u);
    settings.save();
    std::ifstream saved(savedPath());
    std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("full_screen=\"0\""), std::string::npos) << text;

    Bool vsync = true;
    // A missing key gives false, unlike a replaced one, and adds no warning: the count stays at
    // the 1 from full_screen.
    EXPECT_FALSE(readUsableSetting(settings, "graph", "vsync", vsync, anyValue));
    EXPECT_TRUE(vsync);
    EXPECT_EQ(m_log.count("Warning:"), 1u);
}
}
