/*
 * These tests run cResourceManager over files written to a temporary folder and check its resource
 * groups, listeners, atlas lookups and group files. A test writes its files first; start then
 * indexes the folder and initializes the manager, which reads the atlas file at that point. Errors
 * are compared as text through errorOf, and the loaded state of masks is read straight from their
 * own manager. TearDown shuts the manager down while the Ogre root still exists.
 */
#include "resources/cResourceManager.h"
#include "core/cXmlResource.h"
#include "resources/cMaskResourceManager.h"
#include "resources/iResourceGroupListener.h"
#include "support/cResourceTestRoot.h"
#include "support/cLogCapture.h"
#include "support/mediaFiles.h"
#include <OgreResourceGroupManager.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <memory>

namespace
{
// Writes down every notification as one line.
class cRecordingListener : public ruk::iResourceGroupListener
{
public:
    void startListening(const ruk::String&) override {}
    void stopListening() override {}
    void resourceGroupLoadStarted(const ruk::String& group, ruk::UInt count) override
    {
        calls.push_back("load started " + group + " " + std::to_string(count));
    }
    // Single resources aren't recorded, so the expected lists don't depend on the order in which
    // they load.
    void resourceLoaded(const ruk::String&, const ruk::String&) override {}
    void resourceGroupLoadEnded(const ruk::String& group) override { calls.push_back("load ended " + group); }
    void resourceGroupUnloadStarted(const ruk::String& group, ruk::UInt count) override
    {
        calls.push_back("unload started " + group + " " + std::to_string(count));
    }
    void resourceUnloaded(const ruk::String&, const ruk::String&) override {}
    void resourceGroupUnloadEnded(const ruk::String& group) override { calls.push_back("unload ended " + group); }

    std::vector<std::string> calls;
};

// Runs the call and returns its error as text, or an empty string if nothing was thrown. The
// manager reports some errors as Ogre exceptions and others as a thrown string with a trace, so
// both are caught.
std::string errorOf(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const Ogre::Exception& e)
    {
        return e.getDescription();
    }
    catch (const ruk::String& trace)
    {
        return trace;
    }
    return "";
}

// A resource manager over a temporary folder; masks serve as the resources of groups
// because they need no render system.
class ResourceManagerTest : public ::testing::Test
{
protected:
    // Call it after writing the files: the index must know them before initialize looks for the
    // atlas file.
    void start()
    {
        m_root.index();
        m_manager = std::make_unique<ruk::cResourceManager>();
        m_manager->initialize();
    }
    void TearDown() override
    {
        // A test that ends before making its manager leaves nothing to shut down.
        if (!m_manager)
            return;
        m_manager->shutdown();
        m_manager.reset();
    }

    // Only looks the mask up and never loads it. A name the mask manager doesn't know gives a null
    // pointer, which counts as not loaded.
    bool isLoaded(const std::string& mask)
    {
        Ogre::ResourcePtr resource = ruk::cMaskResourceManager::getSingletonPtr()->getResourceByName(
            "masks/" + mask, ruk::RESOURCE_GROUP_GAME_DATA);
        return resource && resource->isLoaded();
    }

    // Declared first and so destroyed last, after the manager that depends on it.
    cResourceTestRoot m_root;
    cLogCapture m_log;
    std::unique_ptr<ruk::cResourceManager> m_manager;
};

class ResourceGroups : public ResourceManagerTest
{
protected:
    void SetUp() override
    {
        for (const char* name : {"a.mask", "b.mask", "c.mask"})
            m_root.write(std::string("masks/") + name, mediaFiles::mask(2, 2, {0xF0}));
        start();
    }
};

TEST_F(ResourceGroups, LoadAndUnloadTellTheListenerAndLog)
{
    cRecordingListener listener;
    // Declaring into an unknown group creates it, so no createResourceGroup call is needed here.
    m_manager->declareResources({{"masks/b.mask", ruk::RT_MASK}, {"masks/a.mask", ruk::RT_MASK}}, "menu");
    m_manager->registerListener("menu", &listener);
    EXPECT_FALSE(m_manager->isResourceGroupLoaded("menu"));

    m_manager->loadResourceGroup("menu");
    EXPECT_TRUE(m_manager->isResourceGroupLoaded("menu"));
    EXPECT_TRUE(isLoaded("a.mask") && isLoaded("b.mask"));
    EXPECT_EQ(m_log.count("Load: Resource group menu"), 1u);

    // Loading a loaded group logs and notifies again.
    m_manager->loadResourceGroup("menu");
    EXPECT_EQ(m_log.count("Load: Resource group menu"), 2u);

    m_manager->unloadResourceGroupIfLoaded("menu");
    EXPECT_FALSE(m_manager->isResourceGroupLoaded("menu"));
    EXPECT_FALSE(isLoaded("a.mask") || isLoaded("b.mask"));
    EXPECT_EQ(m_log.count("Unload: Resource group menu"), 1u);
    // The group is no longer loaded, so this call does nothing: the log count stays at 1 and the
    // listener gets no further lines.
    m_manager->unloadResourceGroupIfLoaded("menu");
    EXPECT_EQ(m_log.count("Unload: Resource group menu"), 1u);

    // Each started line carries the number of resources declared in the group, also on the second
    // load, when both are already loaded.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"load started menu 2", "load ended menu", "load started menu 2",
                                                        "load ended menu", "unload started menu 2",
                                                        "unload ended menu"}));
    // The manager keeps a pointer to this local listener, so it must be taken out before the test
    // returns and TearDown shuts the manager down.
    m_manager->unregisterListener(&listener);
}

TEST_F(ResourceGroups, GroupsWithoutListenerLoadQuietly)
{
    // Being loaded is a state of the group itself, so a group without resources can have it too.
    m_manager->createResourceGroup("empty");
    m_manager->loadResourceGroup("empty");
    EXPECT_TRUE(m_manager->isResourceGroupLoaded("empty"));
    EXPECT_FALSE(m_manager->isResourceGroupLoaded("never used"));
    // An unknown group counts as not loaded and is passed over quietly, whereas loadResourceGroup
    // throws for it.
    m_manager->unloadResourceGroupIfLoaded("never used");
    EXPECT_FALSE(m_log.contains("Unload: Resource group never used"));
    EXPECT_EQ(errorOf([&] { m_manager->loadResourceGroup("never used"); }), "There is no resource group never used");
}

TEST_F(ResourceGroups, DeclarationRules)
{
    m_manager->createResourceGroup("g");
    EXPECT_EQ(errorOf([&] { m_manager->createResourceGroup("g"); }), "Resource group with name g already exists");
    m_manager->declareResource("masks/a.mask", ruk::RT_MASK, "g");
    // The name alone decides what is a duplicate; a different type doesn't help.
    EXPECT_EQ(errorOf([&] { m_manager->declareResource("masks/a.mask", ruk::RT_TEXTURE, "g"); }),
              "Resource 'masks/a.mask' already exist in group 'g'");

    // The first failure ends a list; earlier entries stay declared.
    EXPECT_NE(errorOf([&] {
                  // The first entry is declared, the second already exists and throws, and the
                  // third is never reached. The load below confirms this: b is loaded and c is
                  // not.
                  m_manager->declareResources(
                      {{"masks/b.mask", ruk::RT_MASK}, {"masks/a.mask", ruk::RT_MASK}, {"masks/c.mask", ruk::RT_MASK}},
                      "g");
              }),
              "");
    m_manager->loadResourceGroup("g");
    EXPECT_TRUE(isLoaded("b.mask"));
    EXPECT_FALSE(isLoaded("c.mask"));

    // This mask isn't in the group yet, so the refusal comes from the loaded state and not from a
    // duplicate.
    EXPECT_EQ(errorOf([&] { m_manager->declareResource("masks/c.mask", ruk::RT_MASK, "g"); }),
              "You are trying to declare resources in loaded resource group g");
}

TEST_F(ResourceGroups, AResourceInTwoGroupsStaysWhileEitherIsLoaded)
{
    m_manager->declareResources({{"masks/a.mask", ruk::RT_MASK}, {"masks/b.mask", ruk::RT_MASK}}, "first");
    m_manager->declareResources({{"masks/b.mask", ruk::RT_MASK}, {"masks/c.mask", ruk::RT_MASK}}, "second");
    m_manager->loadResourceGroup("first");
    m_manager->loadResourceGroup("second");

    // Only the first mask belongs to this group alone. The shared one stays because the other
    // group is still loaded, and it goes when that group is unloaded too.
    m_manager->unloadResourceGroup("first");
    EXPECT_FALSE(isLoaded("a.mask"));
    EXPECT_TRUE(isLoaded("b.mask"));
    EXPECT_TRUE(isLoaded("c.mask"));

    m_manager->unloadResourceGroup("second");
    EXPECT_FALSE(isLoaded("b.mask") || isLoaded("c.mask"));
}

TEST_F(ResourceGroups, AFailingLoadKeepsWhatLoadedAndDoesNotEnd)
{
    cRecordingListener listener;
    m_manager->declareResources({{"masks/a.mask", ruk::RT_MASK}, {"masks/missing.mask", ruk::RT_MASK}}, "broken");
    m_manager->registerListener("broken", &listener);
    // The first mask loads before the missing one throws. Nothing is rolled back, yet the group
    // doesn't count as loaded and the listener gets no end message.
    EXPECT_NE(errorOf([&] { m_manager->loadResourceGroup("broken"); }), "");
    EXPECT_TRUE(isLoaded("a.mask"));
    EXPECT_FALSE(m_manager->isResourceGroupLoaded("broken"));
    // The count is what was declared, not what could be loaded.
    EXPECT_EQ(listener.calls, std::vector<std::string>{"load started broken 2"});
    m_manager->unregisterListener("broken");
}

TEST_F(ResourceGroups, OneListenerPerGroup)
{
    cRecordingListener first, second;
    // One listener may serve several groups, but a group takes only one. Neither group has been
    // created, so registering doesn't need the group to exist.
    m_manager->registerListener("b", &first);
    m_manager->registerListener("a", &first);
    EXPECT_EQ(errorOf([&] { m_manager->registerListener("a", &second); }), "Listener for group aalready registered");

    // Unregistering a listener removes its first group in name order only.
    m_manager->unregisterListener(&first);
    EXPECT_EQ(m_manager->findListener("a"), nullptr);
    EXPECT_EQ(m_manager->findListener("b"), &first);

    // Unregistering by name or by pointer throws when there is nothing to remove.
    EXPECT_EQ(errorOf([&] { m_manager->unregisterListener("a"); }), "There are no registered listener for group a");
    m_manager->unregisterListener("b");
    EXPECT_EQ(errorOf([&] { m_manager->unregisterListener(&first); }), "There are no registered listener");
}

TEST_F(ResourceGroups, FilesAreFoundInOgresGroups)
{
    EXPECT_TRUE(m_manager->resourceExists("masks/a.mask"));
    EXPECT_FALSE(m_manager->resourceExists("masks/none.mask"));
    EXPECT_TRUE(m_manager->resourceExistsInGroup("masks/a.mask", ruk::RESOURCE_GROUP_GAME_DATA));
    // An unknown group is an error, not simply a negative answer.
    EXPECT_NE(errorOf([&] { m_manager->resourceExistsInGroup("masks/a.mask", "NoSuchGroup"); }), "");
    ruk::tResourceNamesPtr names = m_manager->getResourceNames();
    EXPECT_EQ(std::count(names->begin(), names->end(), "masks/b.mask"), 1);
    // The mask was never declared or loaded by the test; getMask loads it on demand.
    EXPECT_EQ(m_manager->getMask("masks/a.mask")->getWidth(), 2u);
}

// Rectangles are written as left, top, width and height. The localRect attribute places the kept
// part inside the full picture, whose size is localSize. The tag name of an entry doesn't matter,
// as Picture shows, but elements nested in an entry are ignored.
const char* const ATLASES = R"(<Atlases>
    <Texture name="ui/Button_OK.png" atlasName="ui/atlas.png" atlasRect="0 0 64 32" localRect="0 0 64 32" localSize="64 32"/>
    <Texture name="ui/cancel.png" atlasName="ui/atlas.png" atlasRect="64 0 56 28" localRect="8 0 56 28" localSize="64 32"/>
    <Picture name="ui/unsized.png" atlasName="ui/other.png" localRect="8 4 16 8"><Ignored name="ui/nested.png"/></Picture>
    <Texture name="ui/twice.png" atlasName="ui/first.png"/>
    <Texture name="UI/TWICE.PNG" atlasName="ui/second.png"/>
</Atlases>)";

TEST_F(ResourceManagerTest, AtlasMembersResolveToRectanglesAndInsets)
{
    m_root.write("common/atlases.xml", ATLASES);
    start();

    // Names are looked up without regard to case and stored in lower case, so the entry written as
    // ui/Button_OK.png comes back in small letters.
    const ruk::sTextureInfo& untrimmed = m_manager->getTextureInfo("ui/button_ok.png");
    EXPECT_EQ(untrimmed.name, "ui/button_ok.png");
    EXPECT_EQ(untrimmed.atlasName, "ui/atlas.png");
    EXPECT_EQ(untrimmed.atlasRect, ruk::cRect(0, 0, 64, 32));
    // The kept part fills the whole picture, so all four insets are zero: 0/64, 0/32, 1 - 64/64
    // and 1 - 32/32.
    EXPECT_EQ(untrimmed.localRect, ruk::cRect());
    EXPECT_EQ(untrimmed.localSize, ruk::Vector2(64, 32));

    // Trimmed by 8 pixels on the left and 4 at the bottom.
    const ruk::sTextureInfo& trimmed = m_manager->getTextureInfo("UI/Cancel.PNG");
    EXPECT_EQ(trimmed.atlasRect, ruk::cRect(64, 0, 56, 28));
    // The insets are fractions of the full 64 x 32 size: left is 8/64 = 0.125, right is 1 - (8 +
    // 56)/64 = 0 and bottom is 1 - (0 + 28)/32 = 0.125.
    EXPECT_FLOAT_EQ(trimmed.localRect.left, 0.125f);
    EXPECT_FLOAT_EQ(trimmed.localRect.top, 0.0f);
    EXPECT_FLOAT_EQ(trimmed.localRect.right, 0.0f);
    EXPECT_FLOAT_EQ(trimmed.localRect.bottom, 0.125f);

    // Without a full size the rectangle stays undivided; right and bottom still flip.
    const ruk::sTextureInfo& unsized = m_manager->getTextureInfo("ui/unsized.png");
    EXPECT_EQ(unsized.localRect.left, 8.0f);
    EXPECT_EQ(unsized.localRect.top, 4.0f);
    // The right edge is 8 + 16 = 24 and the bottom edge 4 + 8 = 12, each taken from 1 without a
    // division.
    EXPECT_EQ(unsized.localRect.right, 1.0f - 24.0f);
    EXPECT_EQ(unsized.localRect.bottom, 1.0f - 12.0f);
    EXPECT_FALSE(m_manager->isAtlas("ui/nested.png"));

    // Of two members whose names differ only in case, the later one wins.
    EXPECT_EQ(m_manager->getAtlasName("ui/Twice.png"), "ui/second.png");
}

TEST_F(ResourceManagerTest, NamesOutsideTheAtlasesStandForThemselves)
{
    m_root.write("common/atlases.xml", ATLASES);
    start();
    // True here means that the name is a member of an atlas, not that it is an atlas picture
    // itself.
    EXPECT_TRUE(m_manager->isAtlas("UI/BUTTON_OK.PNG"));
    EXPECT_EQ(m_manager->getAtlasName("UI/Button_OK.png"), "ui/atlas.png");
    EXPECT_FALSE(m_manager->isAtlas("ui/Single.png"));
    // A name outside the atlases comes back unchanged, capitals included.
    EXPECT_EQ(m_manager->getAtlasName("ui/Single.png"), "ui/Single.png");
    const std::string error = errorOf([&] { m_manager->getTextureInfo("ui/Single.png"); });
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // beginning of the trace and leaves the rest open.
    EXPECT_EQ(error.rfind("ItemIdentityException: Texture info for ui/Single.png not found!", 0), 0u) << error;
    EXPECT_NE(error.find("const sTextureInfo& cResourceManager::getTextureInfo( const String &name ) const"),
              std::string::npos);
}

TEST_F(ResourceManagerTest, WithoutAtlasFileEveryNameIsItsOwnTexture)
{
    // A missing atlas file is allowed, while a damaged one makes initialize throw.
    start();
    EXPECT_FALSE(m_manager->isAtlas("ui/button_ok.png"));
    EXPECT_EQ(m_manager->getAtlasName("ui/Button_OK.png"), "ui/Button_OK.png");
}

// The documents a left screen or level read go with the heap handed back, those still
// held stay: every document once read stayed parsed for the rest of the game.
TEST_F(ResourceManagerTest, HandingTheFreeHeapBackLetsGoOfTheDocumentsNothingHolds)
{
    m_root.write("UI/Left.xml", "<root><x v='left'/></root>");
    m_root.write("UI/Held.xml", "<root><x v='held'/></root>");
    start();
    // This shared pointer counts as a user of the document and keeps it loaded.
    ruk::cXmlResourcePtr held = m_manager->getXml("UI/Held.xml");
    // A plain pointer, because a shared one would keep the document in use. It stays valid since
    // the document is only unloaded, not destroyed, so its state can still be read afterwards.
    const Ogre::Resource* left = m_manager->getXml("UI/Left.xml").get();
    ASSERT_TRUE(left->isLoaded());

    m_manager->returnFreeHeap();

    EXPECT_FALSE(left->isLoaded());
    ASSERT_TRUE(held->isLoaded());
    EXPECT_NE(held->getXml(), nullptr);
    // Asked for again, it is read again.
    EXPECT_NE(m_manager->getXml("UI/Left.xml")->getXml(), nullptr);
}

TEST_F(ResourceManagerTest, ADamagedAtlasFileFailsTheStart)
{
    m_root.write("common/atlases.xml", "<Atlases><Texture name=");
    m_root.index();
    // Done by hand instead of through start, so that errorOf wraps initialize alone.
    m_manager = std::make_unique<ruk::cResourceManager>();
    const std::string error = errorOf([&] { m_manager->initialize(); });
    EXPECT_NE(error.find("void cResourceManager::initAtlases()"), std::string::npos) << error;
}

TEST_F(ResourceManagerTest, GroupsAreReadFromXml)
{
    m_root.write("common/atlases.xml", ATLASES);
    // The files are only declared and never loaded here, so their content doesn't matter; they
    // merely have to exist.
    for (const char* name : {"ui/atlas.png", "ui/menu.png", "masks/a.mask"})
        m_root.write(name, std::string("x"));
    m_root.write("common/resources.xml", R"(<Resources>
        <Group name="menu">
            <Resource path="ui/menu.png" type="Texture"/>
            <Resource path="ui/Button_OK.png" type="Texture"/>
            <Resource path="ui/cancel.png" type="Texture"/>
            <Resource path="masks/a.mask" type="Mask"/>
            <Resource path="masks/a.mask" type="Mask"/>
            <Resource path="ui/missing.png" type="Texture"/>
            <Other path="ui/other.png" type="Texture"/>
        </Group>
        <Group name="empty"/>
    </Resources>)");
    start();
    m_manager->loadResourceGroupFromXml("common/resources.xml");

    // The two atlas members declare their atlas once; a duplicate entry is skipped.
    EXPECT_EQ(errorOf([&] { m_manager->declareResource("ui/atlas.png", ruk::RT_TEXTURE, "menu"); }),
              "Resource 'ui/atlas.png' already exist in group 'menu'");
    // Declaring again is a probe: the refusal proves that the group file has already put the
    // resource in the group.
    EXPECT_EQ(errorOf([&] { m_manager->declareResource("masks/a.mask", ruk::RT_MASK, "menu"); }),
              "Resource 'masks/a.mask' already exist in group 'menu'");
    EXPECT_EQ(errorOf([&] { m_manager->declareResource("ui/menu.png", ruk::RT_TEXTURE, "menu"); }),
              "Resource 'ui/menu.png' already exist in group 'menu'");
    // A file in no location is skipped with a warning naming it.
    EXPECT_TRUE(m_log.contains("Warning: Resource 'ui/missing.png' of group 'menu' is in no location, skipped"));
    // Succeeds, which proves the skipped entry was not declared. Unlike the reading of the group
    // file, a direct declaration doesn't ask whether the file exists.
    m_manager->declareResource("ui/missing.png", ruk::RT_TEXTURE, "menu");
    // A group element without entries still creates its group.
    EXPECT_EQ(errorOf([&] { m_manager->createResourceGroup("empty"); }),
              "Resource group with name empty already exists");

    // Reading the file again fails at its first group.
    EXPECT_EQ(errorOf([&] { m_manager->loadResourceGroupFromXml("common/resources.xml"); }),
              "Resource group with name menu already exists");
}

TEST_F(ResourceManagerTest, AnUnknownTypeStopsTheReadingThere)
{
    m_root.write("masks/a.mask", mediaFiles::mask(1, 1, {0x80}));
    m_root.write("groups.xml", R"(<Resources>
        <Group name="first"><Resource path="masks/a.mask" type="Mask"/></Group>
        <Group name="second"><Resource path="masks/a.mask" type="texture"/></Group>
        <Group name="third"/>
    </Resources>)");
    start();
    // Type names are case-sensitive: Texture is known, texture is not.
    EXPECT_EQ(errorOf([&] { m_manager->loadResourceGroupFromXml("groups.xml"); }), "Unknown resource type: texture");
    m_manager->loadResourceGroup("first");
    EXPECT_TRUE(isLoaded("a.mask"));
    // Creating this group works because the reading stopped before it. The second group was
    // created before its bad entry was read, so it remains and its name is taken.
    m_manager->createResourceGroup("third");
    EXPECT_EQ(errorOf([&] { m_manager->createResourceGroup("second"); }),
              "Resource group with name second already exists");
}
}
