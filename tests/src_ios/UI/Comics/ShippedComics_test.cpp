/*
 * Checks the shipped comics as data, without drawing them. The string table is read into a set of
 * keys first; then each comic's scenes are walked, and their texts are looked up in that set and
 * their pictures in the resource group named after the comic. Lists must be numbered without gaps,
 * because they are read by name.
 */
#include "UI/Comics/cComics.h"
#include "core/cXml.h"
#include "support/shippedData.h"
#include "support/xmlText.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace ruk;

namespace
{
// Gives null for a null parent as well as for a missing child, so lookups can be chained.
iXml* child(iXml* parent, const std::string& name)
{
    iXml* found = nullptr;
    return parent && parent->getChild(name, found) ? found : nullptr;
}

// Every list of a scene names its children 1..K, as the player reads them.
void expectNumberedList(iXml* scene, const char* list_name, const char* prefix)
{
    iXml* list = child(scene, list_name);
    // A scene may lack a list altogether, but a list that is present must not be empty.
    if (!list)
        return;
    ASSERT_GT(list->getChildCount(), 0u) << list_name;
    // With K children and K different names to find, a gap shows up: t1, t2 and t4 fail at t3.
    for (UInt k = 1; k <= list->getChildCount(); ++k)
        EXPECT_TRUE(child(list, prefix + std::to_string(k))) << list_name << " " << prefix << k;
}

// The shipped comics as documents (their pictures need a render system): four comics of two
// to four scenes, each text in the string table and each picture in the comic's group.
TEST(ShippedComics, FourComicsWhoseTextsAndPicturesAreShipped)
{
    // The documents stay in these variables for the whole test, since the elements taken from them
    // are plain pointers.
    auto layout = xmlDocument(shippedData(cComics::LAYOUT));
    auto strings = xmlDocument(shippedData("common/strings.xml"));
    const std::string resources = shippedData("common/resources.xml");
    std::set<std::string> keys;
    for (UInt i = 0; i < strings->getChildCount(); ++i)
    {
        iXml* item = nullptr;
        strings->getChild(i, item);
        keys.insert(child(item, "text")->getText().asUTF8());
    }
    for (Int n = 1; n <= 4; ++n)
    {
        SCOPED_TRACE("comic " + std::to_string(n));
        iXml* comic = child(layout.get(), "Comics" + std::to_string(n));
        ASSERT_TRUE(comic);
        EXPECT_GE(comic->getChildCount(), 2u);
        EXPECT_LE(comic->getChildCount(), 4u);
        // The closing quote is part of the search, so "Comics1" cannot match a longer name that
        // begins the same way.
        const size_t group = resources.find("<Group name=\"Comics" + std::to_string(n) + "\">");
        ASSERT_NE(group, std::string::npos);
        // Cut at the end of the group, so a picture listed only under another comic does not
        // count.
        const std::string group_text = resources.substr(group, resources.find("</Group>", group) - group);
        for (UInt k = 1; k <= comic->getChildCount(); ++k)
        {
            iXml* scene = child(comic, "Scene" + std::to_string(k));
            ASSERT_TRUE(scene) << k;
            expectNumberedList(scene, "MultilineTexts", "t");
            expectNumberedList(scene, "Pictures", "p");
            // Cameras are numbered with the same prefix as pictures.
            expectNumberedList(scene, "Cameras", "p");
            iXml* texts = child(scene, "MultilineTexts");
            for (UInt t = 0; texts && t < texts->getChildCount(); ++t)
            {
                iXml* text = nullptr;
                texts->getChild(t, text);
                EXPECT_TRUE(keys.count(text->getAttribute("String"))) << text->getAttribute("String");
            }
            iXml* pictures = child(scene, "Pictures");
            for (UInt p = 0; pictures && p < pictures->getChildCount(); ++p)
            {
                iXml* picture = nullptr;
                pictures->getChild(p, picture);
                const std::string path = picture->getAttribute("Picture");
                // The quotes make the whole path match, not just the tail or the beginning of a
                // longer one.
                EXPECT_NE(group_text.find("\"" + path + "\""), std::string::npos) << path;
            }
        }
    }
    // The skip button stands outside the comics, so the loop above does not reach its text.
    EXPECT_TRUE(keys.count(child(child(layout.get(), "SkipButton"), "Text")->getAttribute("String")));
}
}
