#include "UI/Hud/cMeltingText.h"
#include "Util/cZoomObj.h"
#include "src_ios/cGameDataFixture.h"
#include "support/cUiFrames.h"
#include "support/xmlText.h"
#include "ui/utils/cUI.h"
#include "ui/views/core/cPicture.h"

namespace
{
using namespace ruk;

typedef cZoomObjT<cMeltingText> tMelting;


// Rising texts without a font on a shown field view, copied from a hidden prototype with
// the default times and shown the way the factory and the unit show them.
class MeltingText : public cGameDataFixture
{
protected:
    MeltingText() : m_field(nullptr), m_proto(new tMelting(&m_field))
    {
        makeConfig("");
        m_field.show();
        m_field.enable();
        layout("");
    }
    ~MeltingText() override
    {
        cZoomObj::s_enabled = false;
        cZoomObj::s_scale = 1;
        cZoomObj::s_offset = Vector2::ZERO;
    }

    void layout(const std::string& attributes)
    {
        auto xml = xmlDocument("<FlyRentText Visible='false' Enable='true' Localized='false' Multiplier='0.5' " +
                               attributes + "/>");
        m_proto->loadXML(xml.get());
    }
    tMelting* rise(const Vector2& model)
    {
        tMelting* text = new tMelting(*m_proto);
        text->setParent(&m_field);
        text->setPosition(model);
        text->storeModelPos();
        text->zoom();
        text->setText("+12");
        text->useZoom();
        text->show();
        return text;
    }
    // Frames until the text is gone, at most limit.
    int framesToGo(tMelting* text, int limit)
    {
        for (int i = 1; i <= limit; ++i)
        {
            m_ui.frame(FRAME);
            if (!cUI::isAlive(text))
                return i;
        }
        return -1;
    }

    cUiFrames m_ui;
    cPicture m_field;
    tMelting* m_proto;
};

TEST_F(MeltingText, RisesHoldsItsAlphaThenFadesAndGoes)
{
    tMelting* text = rise(Vector2(100, 400));
    m_ui.frames(8, FRAME);
    EXPECT_FLOAT_EQ(text->getModelPos().y, 350);
    EXPECT_FLOAT_EQ(text->getAlpha(), 1) << "still in its showing time";
    m_ui.frames(2, FRAME);
    EXPECT_FLOAT_EQ(text->getAlpha(), 0.5f);
    EXPECT_EQ(framesToGo(text, 4), 2) << "transparent and deleted half a second after its showing time";
}

TEST_F(MeltingText, WithTheZoomItRisesAndGrowsWithTheScale)
{
    cZoomObj::s_enabled = true;
    cGameConfig::getSingletonPtr()->m_use_zoom = true;
    cZoomObj::s_scale = 2;
    cZoomObj::s_offset = Vector2(10, 20);
    tMelting* text = rise(Vector2(100, 400));
    EXPECT_EQ(text->getPosition(), Vector2(210, 820));
    m_ui.frames(8, FRAME);
    EXPECT_EQ(text->getPosition(), Vector2(210, 720)) << "100 screen units a second";
    EXPECT_FLOAT_EQ(text->getMultiplier(), 1);
    cZoomObj::s_scale = 3;
    m_ui.frame(FRAME);
    EXPECT_FLOAT_EQ(text->getMultiplier(), 1.5f) << "following the zoom frame by frame";
}

TEST_F(MeltingText, WithoutTheZoomSwitchTheGlyphsKeepTheirScale)
{
    cZoomObj::s_scale = 2;
    tMelting* text = rise(Vector2(100, 400));
    m_ui.frame(FRAME);
    EXPECT_FLOAT_EQ(text->getMultiplier(), 0.5f);
}

// A lifespan not beyond the showing time leaves no time to fade: the text goes at once
// after its showing time instead of dividing by nothing or never fading.
TEST_F(MeltingText, WithNoTimeToFadeItGoesRightAfterItsShowingTime)
{
    for (const char* lifespan : {"1.0", "0.5"})
    {
        SCOPED_TRACE(lifespan);
        layout(std::string("Lifespan='") + lifespan + "' ShowingTime='1.0' Speed='50'");
        tMelting* text = rise(Vector2(100, 400));
        m_ui.frames(8, FRAME);
        ASSERT_TRUE(cUI::isAlive(text));
        EXPECT_FLOAT_EQ(text->getAlpha(), 1);
        EXPECT_EQ(framesToGo(text, 3), 1);
    }
}

TEST_F(MeltingText, ATransparentPrototypeGivesTextsThatGoAtOnce)
{
    layout("Color='1 1 1 0'");
    tMelting* text = rise(Vector2(100, 400));
    EXPECT_EQ(framesToGo(text, 2), 1);
}
}
