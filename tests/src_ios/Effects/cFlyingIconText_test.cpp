/*
 * Checks the text and icon that rise from a point of the field, fade and then delete themselves.
 * The fixture writes a layout with round numbers, and fly() places a text as the game's callers do
 * before start() gives it its words and icon. The frames then move a model position in field
 * units, from which the places of text and icon follow, scaled when the zoom is on. As a text ends
 * its own life, cUI::isAlive is asked before a pointer is used after frames have run.
 */
#include "Effects/cFlyingIconText.h"
#include "src_ios/cGameDataFixture.h"
#include "support/cUiFrames.h"
#include "support/xmlText.h"
#include "ui/utils/cUI.h"
#include "ui/views/widgets/cTextLine.h"
#include <cmath>

namespace
{
using namespace ruk;

typedef cZoomObjT<cFlyingIconText> tFlyingText;

const Vector2 FIELD_POINT(100, 200);

// The flying texts' layout without pictures or fonts, on a shown field view; the texts
// rise 60 units in one second.
class FlyingIconText : public cGameDataFixture
{
protected:
    FlyingIconText() : m_field(nullptr)
    {
        write("Effects/FlyingIconText.xml",
              "<FlyingIconText Visible='false' Enable='true' Position='0 0' Size='8 8' offset='3 -4'"
              " fly_up_dir='0 -60' fly_up_time='1' DisableTextColor='FFFF0000' multi_offset='5 7'>"
              "<Text Visible='true' Enable='true' Localized='false' Position='20 0' Multiplier='0.5'/>"
              "<Icons><Icon0_Money Visible='true' Enable='true' Size='16 16'/>"
              "<Icon1_Men Visible='true' Enable='true' Size='20 24'/></Icons></FlyingIconText>");
        makeConfig("");
        m_field.show();
        m_field.enable();
    }
    ~FlyingIconText() override
    {
        // The zoom's state is static and would otherwise carry over into the next test.
        cZoomObj::s_enabled = false;
        cZoomObj::s_scale = 1;
        cZoomObj::s_offset = Vector2::ZERO;
    }

    // Placed at the field point the caller's way, then started there.
    tFlyingText* fly()
    {
        // The constructor reads the layout by itself. The model position is stored before start()
        // adds the layout's offset, so it is the bare field point.
        tFlyingText* text = new tFlyingText(&m_field);
        text->setPosition(FIELD_POINT);
        text->storeModelPos();
        return text;
    }

    cUiFrames m_ui;
    cPicture m_field;
};

TEST_F(FlyingIconText, RisesSixtyUnitsASecondFadesOutAndGoesWhenItsTimeRunsOut)
{
    tFlyingText* text = fly();
    EXPECT_EQ(cFlyingIconText::s_multiOffset, Vector2(5, 7));
    text->start(FIELD_POINT, "+25", 0);
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->getText()->m_text, "+25");
    EXPECT_EQ(text->getPosition(), FIELD_POINT + Vector2(3, -4)) << "the start point with the offset";
    m_ui.frames(7, 0.125f);
    ASSERT_TRUE(cUI::isAlive(text));
    // Seven frames are 0.875 s, and 60 * 0.875 = 52.5 units. The offset of (3, -4) shows at the
    // start but is gone here, as the frames place the text by its model position.
    const Vector2 risen = FIELD_POINT - Vector2(0, 52.5f);
    EXPECT_EQ(text->getModelPos(), risen);
    EXPECT_EQ(text->getPosition(), risen);
    EXPECT_EQ(text->getIcon()->getPosition(), risen);
    // The text stands 20 units right of the icon and on whole pixels: 200 - 52.5 = 147.5 becomes
    // 147.
    EXPECT_EQ(text->getText()->getPosition(), Vector2(120, std::floor(risen.y)));
    for (cControl* part : {static_cast<cControl*>(text), static_cast<cControl*>(text->getText()),
                           static_cast<cControl*>(text->getIcon())})
        EXPECT_FLOAT_EQ(part->getAlpha(), 0.125f);
    // The eighth frame completes the one second of the flight.
    m_ui.frame(0.125f);
    EXPECT_FALSE(cUI::isAlive(text));
}

TEST_F(FlyingIconText, StaysOverItsFieldPointThroughAZoomAndScalesWithIt)
{
    cZoomObj::s_enabled = true;
    cGameConfig::getSingletonPtr()->m_use_zoom = true;
    tFlyingText* text = fly();
    text->useZoom();
    text->start(FIELD_POINT, "-5", 1);
    m_ui.frames(2, 0.125f);
    cZoomObj::setScale(Vector2(0, 0), 2);
    EXPECT_EQ(text->getPosition(), text->getModelPos() * 2) << "placed by the zoom at once";
    m_ui.frame(0.125f);
    // The rise is counted in field units whatever the scale: 0.375 s give 22.5, so the model
    // stands at (100, 177.5) and the text on screen at (200, 355).
    EXPECT_EQ(text->getModelPos(), FIELD_POINT - Vector2(0, 22.5f));
    EXPECT_EQ(text->getPosition(), text->getModelPos() * 2);
    EXPECT_EQ(text->getIcon()->getPosition(), text->getPosition());
    EXPECT_EQ(text->getIcon()->getSize(), Vector2(40, 48)) << "the Men icon at twice its size";
    const Vector2 textAt = text->getPosition() + Vector2(20, 0) * 2;
    EXPECT_EQ(text->getText()->getPosition(), Vector2(std::floor(textAt.x), std::floor(textAt.y)));
    // The layout's multiplier of 0.5 is scaled like the sizes: 0.5 * 2 = 1.
    EXPECT_FLOAT_EQ(text->getText()->getMultiplier(), 1);
}

TEST_F(FlyingIconText, TheLossColourIsTheTextsOnly)
{
    tFlyingText* text = fly();
    const Color icon = text->getIcon()->getColor();
    text->setBadColor();
    // The layout's FFFF0000 has its alpha first, which makes it opaque red.
    EXPECT_EQ(text->getText()->getColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(text->getIcon()->getColor(), icon);
}

TEST_F(FlyingIconText, TakesTheIconOfItsResourceAndWarnsOfAMissingOne)
{
    const size_t before = warnings();
    tFlyingText* men = fly();
    men->start(FIELD_POINT, "+1", 1);
    EXPECT_EQ(men->getIcon()->getSize(), Vector2(20, 24));
    EXPECT_EQ(warnings(), before);
    // There is no icon for resource 7: the text falls back on the first one, 16 by 16, and warns
    // once.
    tFlyingText* unknown = fly();
    unknown->start(FIELD_POINT, "+1", 7);
    EXPECT_EQ(unknown->getIcon()->getSize(), Vector2(16, 16));
    EXPECT_EQ(warnings(), before + 1);
}

TEST_F(FlyingIconText, AFlightOfNoTimeGoesOnItsFirstFrame)
{
    for (const char* time : {"0", "-2"})
    {
        tFlyingText* text = fly();
        auto xml = xmlDocument(std::string("<FlyingIconText Visible='false' Enable='true' fly_up_time='") + time + "'/>");
        // The second load replaces the one second of the fixture's layout before the flight
        // starts.
        text->loadXML(xml.get());
        text->start(FIELD_POINT, "+1", 0);
        m_ui.frame(0.125f);
        EXPECT_FALSE(cUI::isAlive(text)) << time;
    }
}
}
