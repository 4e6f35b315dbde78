#include "UI/Comics/cComicsItem.h"
#include "UI/Comics/sComicsScene.h"
#include "comicsFixture.h"
#include "ui/views/widgets/cMultilineText.h"
#include "support/xmlText.h"

using namespace ruk;

namespace
{
// One picture item under a shown and enabled root, loaded from the attributes, started.
class ComicsItem : public cComicsFixture
{
protected:
    ComicsItem() : m_root(new cView(nullptr))
    {
        m_root->show();
        m_root->enable();
    }
    ~ComicsItem() override { cScavenger::discard(m_root); }

    tComicsPicture2d* start(const std::string& attributes)
    {
        tComicsPicture2d* item = new tComicsPicture2d(m_root);
        auto xml = xmlDocument("<p1 Position='10 20' Size='8 8' " + attributes + "/>");
        item->loadXML(xml.get());
        item->fadeIn();
        return item;
    }
    // Frames of 0.1 s until the item is gone, at most 10 s; the seconds it took, to a frame
    // or two: the fade ends in the frame its alpha falls below 0.
    Float secondsUntilGone(tComicsPicture2d* item)
    {
        int count = 0;
        for (; count < 100 && item->isVisible(); ++count)
            frame(0.1f);
        return count * 0.1f;
    }

    cView* m_root;
};

TEST_F(ComicsItem, ShowingAndHidingTimesDecideWhenTheItemIsGone)
{
    struct sCase
    {
        const char* attributes;
        Float countdown;
        Float gone;
    } cases[] = {
        // The countdown leaves room for the fade-out: gone when the showing time is over.
        {"TimeShowing='3' SpeedHiding='2'", 2.5f, 3.0f},
        {"TimeShowing='3' SpeedHiding='-2'", 2.5f, 3.0f},
        // Shorter than its fade-out: it starts fading at once.
        {"TimeShowing='0.3' SpeedHiding='2'", 0.0f, 0.5f},
        // Without a fade-out: gone in the frame after its time.
        {"TimeShowing='1'", 1.0f, 1.1f},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        tComicsPicture2d* item = start(c.attributes);
        EXPECT_NEAR(item->m_timeShowing, c.countdown, 1e-4f);
        EXPECT_NEAR(secondsUntilGone(item), c.gone + 0.1f, 0.11f);
        EXPECT_FALSE(item->isEnabled());
    }
}

TEST_F(ComicsItem, WithoutShowingTimeItStays)
{
    tComicsPicture2d* item = start("SpeedHiding='2'");
    frames(50, 0.1f);
    EXPECT_TRUE(item->isVisible());
}

TEST_F(ComicsItem, FadesInAtTheMagnitudeOfItsSpeedUnlessItStartsBeforeTheScene)
{
    tComicsPicture2d* item = start("SpeedShowing='-2'");
    EXPECT_FLOAT_EQ(item->m_speedShowing, 2);
    EXPECT_FLOAT_EQ(item->getAlpha(), 0);
    frame(0.1f);
    EXPECT_NEAR(item->getAlpha(), 0.2f, 1e-4f);
    frames(5, 0.1f);
    EXPECT_FLOAT_EQ(item->getAlpha(), 1);
    EXPECT_FLOAT_EQ(item->m_alphaSpeed, 0);

    tComicsPicture2d* early = start("TimeShow='-1' SpeedShowing='2' Alpha='0.75'");
    EXPECT_TRUE(early->isVisible());
    EXPECT_FLOAT_EQ(early->getAlpha(), 0.75f);
    EXPECT_FLOAT_EQ(early->m_alphaSpeed, 0);
}

TEST_F(ComicsItem, AHiddenOrDisabledItemStandsStill)
{
    tComicsPicture2d* item = start("TimeShowing='3' SpeedShowing='2' SpeedHiding='2'");
    frame(0.1f);
    m_root->disable();
    frames(10, 0.1f);
    EXPECT_NEAR(item->getAlpha(), 0.2f, 1e-4f);
    EXPECT_NEAR(item->m_timeShowing, 2.4f, 1e-4f);
    m_root->enable();
    item->hide();
    frames(10, 0.1f);
    EXPECT_NEAR(item->m_timeShowing, 2.4f, 1e-4f);
}

TEST_F(ComicsItem, ATextIsTimedTheSameWay)
{
    tComicsText* text = new tComicsText(m_root);
    auto xml = xmlDocument("<t1 Localized='false' String='Hello' Size='100 40' TimeShow='2' TimeShowing='1'/>");
    text->loadXML(xml.get());
    EXPECT_FLOAT_EQ(text->getTimeShow(), 2);
    text->fadeIn();
    frames(11, 0.1f);
    EXPECT_FALSE(text->isVisible());
}
}
