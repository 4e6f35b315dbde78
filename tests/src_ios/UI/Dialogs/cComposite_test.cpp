/*
 * Loads dialog layouts from text into a cComposite and checks which controls come out, whose
 * children they are and how they are found again by tag. Loading turns each element with a known
 * type into a control and records it in one flat tag map, which the typed getters then search. A
 * getter that finds nothing, or a control of another kind, answers null and logs an error. The
 * same fixture covers duplicate tags, nested composites, an unknown type and the clearing of click
 * handlers.
 */
#include "UI/Dialogs/cComposite.h"
#include "UI/Buttons/cUIButton.h"
#include "support/cLogCapture.h"
#include "support/xmlText.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cProgressFloat.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextLine.h"
#include <OgreException.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace ruk;

namespace
{
// A composite loaded from layout text, deleted with its controls at the end.
class Composite : public ::testing::Test
{
protected:
    ~Composite() override { cScavenger::freeAll(); }

    // A type that is not known makes loadXML throw, and the exception passes through here to the
    // test. The name given to the document is the one that such a failure reports.
    void load(const std::string& layout)
    {
        auto xml = xmlDocument(layout, "UI/Test.xml");
        m_composite->loadXML(xml.get());
    }
    // Only for tags that were loaded: the result of getControl is used without a null check.
    cView* parentOf(const String& tag) { return m_composite->getControl(tag)->getParent(); }

    cLogCapture m_log;
    // Declared after the log capture and so destroyed before it: the capture is still in place
    // while the composite and its controls go.
    std::unique_ptr<cComposite> m_composite{new cComposite(nullptr)};
};

// One element for each of seven kinds, with a few attributes that show whether a control read its
// own settings. The lookup, kind and handler tests share it, so a new element here changes the
// item count they expect.
const char* const TYPED_LAYOUT = "<Dialog ShowTime='0.5'>"
                                 "<Frame type='ctrl' Size='10 10'/>"
                                 "<Logo type='pic' Position='5 6'/>"
                                 "<Title type='txt' Localized='false' String='Hello'/>"
                                 "<Body type='mtxt' Localized='false'/>"
                                 "<Bar type='fprg' ProgressMaxValue='10'/>"
                                 "<Ok type='tabtn'><Text Localized='false' String='OK'/></Ok>"
                                 "<Go type='btn' Active='false'><Text Localized='false' String='Go'/></Go>"
                                 "</Dialog>";

// Which getter is asked for which tag, and what it must answer.
struct sLookup
{
    // A key of the getters map in the test below. An unknown one makes at() throw and ends the
    // test.
    const char* getter;
    const char* tag;
    bool found;
    const char* errorLine; // empty when nothing is logged
};

TEST_F(Composite, TypedGettersAnswerOnlyForTheKindTheControlIs)
{
    load(TYPED_LAYOUT);
    // Gives the getters one signature, so that a single table can drive them all. Each result is
    // converted to cControl*, and a null stays null.
    const std::map<std::string, std::function<cControl*(const String&)>> getters = {
        {"control", [&](const String& t) { return m_composite->getControl(t); }},
        {"picture", [&](const String& t) { return m_composite->getPicture(t); }},
        {"text", [&](const String& t) { return m_composite->getText(t); }},
        {"multitext", [&](const String& t) { return m_composite->getMultiText(t); }},
        {"textbutton", [&](const String& t) { return m_composite->getTextAnimBtn(t); }},
        {"button", [&](const String& t) { return m_composite->getButton(t); }},
    };
    // A getter accepts its own kind and the kinds derived from it. Go passes as game button and
    // text button, while Ok passes as text button and picture but not as game button. The plain
    // control getter accepts any kind and stays silent about a missing tag, so it can be used to
    // ask whether a control exists. The typed getters log, with one message for a missing tag and
    // another for a wrong kind.
    const sLookup cases[] = {
        {"control", "Frame", true, ""},
        {"control", "Missing", false, ""},
        {"picture", "Logo", true, ""},
        {"picture", "Bar", true, ""}, // a progress bar is a picture
        {"text", "Title", true, ""},
        {"multitext", "Body", true, ""},
        {"picture", "Missing", false, "Error: control was not found: Missing"},
        {"text", "Logo", false, "Error: control is not a text line: Logo"},
        {"multitext", "Title", false, "Error: control is not a multi-line text: Title"},
        {"picture", "Frame", false, "Error: control is not a picture: Frame"},
        {"picture", "Title", false, "Error: control is not a picture: Title"},
        {"textbutton", "Ok", true, ""},
        {"picture", "Ok", true, ""}, // a button is a picture
        {"textbutton", "Logo", false, "Error: control is not a text button: Logo"},
        {"text", "Ok", false, "Error: control is not a text line: Ok"},
        {"button", "Go", true, ""},
        {"textbutton", "Go", true, ""}, // the game's button is a text button
        {"button", "Ok", false, "Error: control is not a game button: Ok"},
        {"button", "Missing", false, "Error: control was not found: Missing"},
    };
    for (const sLookup& c : cases)
    {
        SCOPED_TRACE(std::string(c.getter) + " " + c.tag);
        // Each row counts errors from zero, otherwise a row that expects none would see those of
        // the rows before it.
        m_log.clear();
        cControl* control = getters.at(c.getter)(c.tag);
        EXPECT_EQ(control != nullptr, c.found);
        if (control)
        {
            // The typed answer has to be the very control stored under the tag, not just some
            // control of the right kind.
            EXPECT_EQ(control, m_composite->getControl(c.tag));
        }
        // An empty text means that no error at all may be logged, not merely that a certain one is
        // absent.
        if (*c.errorLine)
            EXPECT_EQ(m_log.count(c.errorLine), 1u);
        else
            EXPECT_EQ(m_log.count("Error:"), 0u);
    }
}

TEST_F(Composite, ItemsAreChildrenOfTheContainerWithTheirKindAndAttributes)
{
    load(TYPED_LAYOUT);
    const std::pair<const char*, cComposite::eItemType> kinds[] = {{"Frame", cComposite::ITEM_CTRL},
                                                                   {"Logo", cComposite::ITEM_PIC},
                                                                   {"Title", cComposite::ITEM_TXT},
                                                                   {"Body", cComposite::ITEM_MTXT},
                                                                   {"Bar", cComposite::ITEM_FPRG},
                                                                   {"Ok", cComposite::ITEM_TABTN},
                                                                   {"Go", cComposite::ITEM_BTN}};
    ASSERT_EQ(m_composite->getItems().size(), 7u);
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.first);
        // at() throws for a tag that was not loaded, which fails the test instead of adding an
        // empty entry as operator[] would on a map.
        EXPECT_EQ(m_composite->getItems().at(kind.first).type, kind.second);
        EXPECT_EQ(parentOf(kind.first), m_composite.get());
    }
    EXPECT_EQ(m_composite->getShowTime(), 0.5f);
    EXPECT_EQ(m_composite->getPicture("Logo")->getPosition(), Vector2(5, 6));
    EXPECT_EQ(m_composite->getText("Title")->m_text, UTFString("Hello"));
    // The cast is valid only because the layout gives Bar the type fprg. getPicture by itself
    // promises no more than a picture.
    EXPECT_EQ(static_cast<cProgressFloat*>(m_composite->getPicture("Bar"))->m_max_value, 10.0f);
    EXPECT_FALSE(m_composite->getButton("Go")->isActive()) << "a game button reads its own attributes";
}

TEST_F(Composite, AnElementWithoutTypeMakesNothingAndShadowsNothing)
{
    load("<Dialog><Title type='txt' Localized='false'/><Title Position='1 1'/><Note/></Dialog>");
    // The second Title has no type, so it neither makes a control nor takes the tag away from the
    // first. One item and one child remain.
    EXPECT_EQ(m_composite->getItems().size(), 1u);
    EXPECT_EQ(m_composite->getChildren().size(), 1u);
    EXPECT_NE(m_composite->getText("Title"), nullptr);
    EXPECT_EQ(m_composite->getControl("Note"), nullptr);
}

TEST_F(Composite, NestedItemsAreChildrenOfTheirOuterControlAndShareTheTagSpace)
{
    load("<Dialog><Panel type='pic' IsComposite='true'><Icon type='pic'/><Caption type='txt' Localized='false'>"
         "</Caption></Panel><Plain type='pic' IsComposite='false'><Hidden type='pic'/></Plain></Dialog>");
    // Panel, Icon, Caption and Plain. Hidden is missing because Plain has IsComposite='false', so
    // its child elements are not read as items.
    EXPECT_EQ(m_composite->getItems().size(), 4u);
    cPicture* panel = m_composite->getPicture("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(parentOf("Panel"), m_composite.get());
    EXPECT_EQ(parentOf("Icon"), panel);
    EXPECT_EQ(parentOf("Caption"), panel);
    // Nested controls are asked for by their bare tag, without the name of the panel around them.
    // A tag therefore has to be unique in the whole layout and not just within its panel.
    EXPECT_NE(m_composite->getText("Caption"), nullptr);
    EXPECT_EQ(m_composite->getControl("Hidden"), nullptr);
    EXPECT_EQ(m_composite->getPicture("Plain")->getChildren().size(), 0u);
}

TEST_F(Composite, ALaterElementOfTheSameTagWinsAndTheEarlierControlStays)
{
    load("<Dialog><Logo type='pic' Position='1 1'/><Logo type='txt' Localized='false' Position='2 2'/></Dialog>");
    // The map keeps one entry for the tag, but both controls were made and both stay children of
    // the composite. The first one can no longer be reached by tag, although it is still there
    // among the children.
    EXPECT_EQ(m_composite->getItems().size(), 1u);
    EXPECT_EQ(m_composite->getChildren().size(), 2u);
    EXPECT_EQ(m_composite->getControl("Logo")->getPosition(), Vector2(2, 2));
    EXPECT_NE(m_composite->getText("Logo"), nullptr);
    // The later element replaces the kind as well: Logo is a text line now, so asking for a
    // picture gives null.
    EXPECT_EQ(m_composite->getPicture("Logo"), nullptr);
}

TEST_F(Composite, AnUnknownTypeFailsTheLoadNamingLayoutElementAndType)
{
    // Stays empty if nothing is thrown, and then the searches below fail, so a load that wrongly
    // succeeds does not pass.
    std::string failure;
    try
    {
        load("<Dialog><Badge type='pic'/><Gadget type='slider'/></Dialog>");
    }
    catch (const String& trace)
    {
        failure = trace;
    }
    EXPECT_NE(failure.find("Layout 'UI/Test.xml': element \"Gadget\" has the unknown type \"slider\""),
              std::string::npos)
        << failure;
    // The trace has to carry this signature letter for letter, spaces included. A change to the
    // signature text in the trace has to be made here too.
    EXPECT_NE(failure.find("void cComposite::loadXML( iXml* xml_doc )"), std::string::npos);
    // The load stops at the bad element and does not undo what came before it: Badge is already
    // made and can be found.
    EXPECT_EQ(m_composite->getControl("Gadget"), nullptr);
    EXPECT_NE(m_composite->getPicture("Badge"), nullptr);
}

// Both handlers are empty because they are not called here. The test compares only their
// addresses.
void onPicture(cPicture*) {}
void onButton(cView*) {}

TEST_F(Composite, ClearingButtonHandlersTouchesOnlyTheClickOfButtons)
{
    load(TYPED_LAYOUT);
    cTextAnimButton* ok = m_composite->getTextAnimBtn("Ok");
    ok->setOnClick(onButton);
    ok->setOnUnclick(onButton);
    cPicture* logo = m_composite->getPicture("Logo");
    logo->m_onProcess = onPicture;
    cUIButton* go = m_composite->getButton("Go");
    go->setOnClick(onButton);
    // Clears the click of both button kinds. The unclick handler of the same button and the
    // process handler of a picture must survive, since code that clears clicks may still depend on
    // them.
    m_composite->clearButtonsHandlers();
    EXPECT_EQ(go->getOnClick(), nullptr);
    EXPECT_EQ(ok->getOnClick(), nullptr);
    EXPECT_EQ(ok->getOnUnclick(), onButton);
    EXPECT_EQ(logo->m_onProcess, onPicture);
}

TEST_F(Composite, TypeNamesAreExactAndCaseSensitive)
{
    const std::pair<const char*, bool> names[] = {{"ctrl", true}, {"pic", true},  {"txt", true},
                                                  {"mtxt", true}, {"pyro", true}, {"fprg", true}, {"tabtn", true},
                                                  {"btn", true},
                                                  {"Pic", false}, {"pic ", false}, {"picture", false}};
    for (const auto& name : names)
    {
        // Left unset on purpose of the check: only the returned bool is read here, and the kinds
        // themselves are compared in the test of items and attributes.
        cComposite::eItemType type;
        EXPECT_EQ(cComposite::itemTypeOf(name.first, type), name.second) << name.first;
    }
}
}
