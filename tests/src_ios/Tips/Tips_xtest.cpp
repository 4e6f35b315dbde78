#include "Tips/cCascadeTip.h"
#include "Tips/cChildTip.h"
#include "Tips/cTip.h"
#include "Tips/cTipRowItem.h"
#include "Config/cGameConfig.h"
#include "UI/Buttons/cUIButton.h"
#include "Util/setAlphaRecursive.h"
#include "core/cEngine.h"
#include "core/cXmlResource.h"
#include "core/iXml.h"
#include "resources/iResourceManager.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include "ui/utils/uiScavenger.h"
#include <OgreRenderWindow.h>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

// The tooltip panels of the test screen in a 1024 x 768 window, where one virtual-screen
// unit is one pixel, with the shipped configuration (flip point (700, 500), footprints
// centred in a square of 3 cells) and the shipped tip pictures.
namespace
{
using namespace ruk;

typedef cScreenshot::sPixel sPixel;

bool parchment(const sPixel& p) { return p.r > 200 && p.g > 180 && p.b > 130 && p.r - p.b < 90; }
bool honeyIcon(const sPixel& p) { return p.r > 190 && p.g > 120 && p.b < 110; }
bool leaf(const sPixel& p) { return p.g > p.r + 25 && p.g > p.b + 25; }

class TipsInWindow : public ::testing::Test
{
protected:
    TipsInWindow() : m_config(new cGameConfig())
    {
        m_layout = iResourceManager::getSingletonPtr()->getXml("screens/tips_test.xml")->getXml();
        app().frames(2);
        m_log.clear();
    }
    ~TipsInWindow() override
    {
        for (cView* view : m_views)
            cScavenger::discard(view);
        app().frames(2);
        delete m_config;
    }

    template <class tView>
    tView* load(tView* view, const char* element)
    {
        iXml* xml = nullptr;
        EXPECT_TRUE(m_layout->getChild(element, xml)) << element;
        view->loadXML(xml);
        m_views.push_back(view);
        return view;
    }
    cTestApplication& app() { return m_engine.app(); }
    cScreenshot shot()
    {
        cScreenshot s(app().engine()->mWindow);
        EXPECT_TRUE(s.ok());
        return s;
    }
    static sPixel at(const cScreenshot& s, const Vector2& point, const Vector2& offset = Vector2::ZERO)
    {
        return s.at(int(point.x + offset.x), int(point.y + offset.y));
    }
    // Ink-dark pixels in the box of that half size: how much text stands there.
    static int dark(const cScreenshot& s, const Vector2& centre, const Vector2& half)
    {
        int count = 0;
        for (int y = int(centre.y - half.y); y < int(centre.y + half.y); ++y)
            for (int x = int(centre.x - half.x); x < int(centre.x + half.x); ++x)
                count += s.at(x, y).r < 130 ? 1 : 0;
        return count;
    }
    // A tip with its money and action rows beside the anchor, fully faded in.
    cTip* showTip(const Vector2& anchor)
    {
        cTip* tip = load(new cTip(nullptr), "UnitTip");
        m_money = load(new cTipRowItem(), "MoneyValue");
        m_action = load(new cTipRowItem(), "ActionBtn");
        m_money->setText("150");
        m_action->setText("3");
        tip->getChildTip()->addRow(m_money);
        tip->getChildTip()->addRow(m_action);
        tip->updatePos(anchor);
        tip->setShowing();
        return tip;
    }
    // The tool tip beside the anchor with the footprint of a unit type of that size, come up.
    void showFootprint(cToolTip* tip, const Vector2& anchor, const Vector2& size)
    {
        m_type->m_size = size;
        tip->updatePos(anchor);
        tip->setUnitType(m_type);
        tip->drawUnitSize();
        tip->setShowing();
        app().runUntil([&] { return tip->isUp(); });
    }
    bool fadedIn(cTip* tip)
    {
        return app().runUntil([&] { return tip->getAlpha() == 1 && tip->getChildTip()->getAlpha() == 1; }) &&
               app().frames(2);
    }

    cLogCapture m_log;
    cUiTestEngine m_engine{"common", "tips"};
    cGameConfig* m_config;
    iXml* m_layout = nullptr;
    std::vector<cView*> m_views;
    cTipRowItem* m_money = nullptr;
    cTipRowItem* m_action = nullptr;
    cUnitTypePtr m_type = boost::make_shared<cUnitType>();
};

// Offsets from a tip's centre: inside the tail that points up and left at the anchor
// (beside the panel's corner when the tip is mirrored), and on the panel's plate.
const Vector2 TAIL(-86, -30), BODY(-60, 10);
// With the tip beside (300, 250): on the face of the money row's coin, of the action
// row's hat and of its button; the half size of the box of the money row's number.
const Vector2 COIN(362, 369), HAT(360, 395), BUTTON(437, 398), NUMBER(16, 9);

TEST_F(TipsInWindow, ATipFadesInBesideItsAnchorWithItsRowsAndMirrorsPastTheFlipPoint)
{
    cTip* tip = showTip(Vector2(300, 250));
    ASSERT_EQ(tip->getPosition(), Vector2(410, 295));
    app().frames(1);
    if (tip->getAlpha() == 0)
    {
        EXPECT_FALSE(parchment(at(shot(), tip->getPosition(), BODY))) << "nothing during the delay";
    }
    ASSERT_TRUE(fadedIn(tip));
    const cScreenshot right = shot();
    EXPECT_TRUE(parchment(at(right, tip->getPosition(), BODY))) << toString(at(right, tip->getPosition(), BODY));
    EXPECT_TRUE(parchment(at(right, tip->getPosition(), TAIL))) << "the tail points up and left";
    EXPECT_FALSE(parchment(at(right, tip->getPosition(), Vector2(-TAIL.x, TAIL.y)))) << "no tail up and right";
    // The column: 80 high, 4 below the tip; rows of 30 from its top border of 10, their
    // icons 36 left of their numbers, the button 45 right.
    EXPECT_EQ(tip->getChildTip()->getPosition(), Vector2(410, 379));
    EXPECT_EQ(m_money->getPosition(), Vector2(400, 364));
    EXPECT_EQ(m_action->getPosition(), Vector2(400, 394));
    EXPECT_TRUE(parchment(at(right, Vector2(470, 372)))) << "the column's plate";
    EXPECT_TRUE(honeyIcon(at(right, COIN))) << "the coin: " << toString(at(right, COIN));
    EXPECT_TRUE(honeyIcon(at(right, HAT))) << "the hat: " << toString(at(right, HAT));
    EXPECT_TRUE(leaf(at(right, BUTTON))) << "the button: " << toString(at(right, BUTTON));
    EXPECT_GT(dark(right, m_money->getPosition(), NUMBER), 20) << "the number";

    tip->setHiding();
    EXPECT_EQ(m_money->getParent(), nullptr);
    tip->getChildTip()->addRow(m_money);
    tip->getChildTip()->addRow(m_action);
    tip->updatePos(Vector2(850, 650));
    EXPECT_EQ(tip->getPosition(), Vector2(740, 605));
    tip->setShowing();
    ASSERT_TRUE(fadedIn(tip));
    const cScreenshot left = shot();
    EXPECT_TRUE(parchment(at(left, tip->getPosition(), BODY)));
    EXPECT_TRUE(parchment(at(left, tip->getPosition(), -TAIL))) << "mirrored, the tail points down and right";
    EXPECT_FALSE(parchment(at(left, tip->getPosition(), Vector2(TAIL.x, -TAIL.y)))) << "no tail down and left";
    EXPECT_FALSE(parchment(at(left, Vector2(410, 295)))) << "gone from its first place";
    EXPECT_EQ(m_log.problems(), "");
}

TEST_F(TipsInWindow, ARowShowsItsPositiveNegativeAndDisabledLooks)
{
    cTip* tip = showTip(Vector2(300, 250));
    ASSERT_TRUE(fadedIn(tip));
    const Vector2 number = m_money->getPosition();
    m_money->setPositive(true);
    app().frames(2);
    const cScreenshot positive = shot();
    m_money->setPositive(false);
    EXPECT_EQ(m_money->getFontName(), "TextBold");
    app().frames(2);
    const cScreenshot negative = shot();
    m_money->setDisabled();
    m_action->setDisabled();
    EXPECT_EQ(m_money->getFontName(), "Text");
    setAlphaRecursive(tip, 1);
    app().frames(2);
    const cScreenshot disabled = shot();

    EXPECT_GT(dark(negative, number, NUMBER), dark(positive, number, NUMBER) + 10) << "the bad look is bold";
    EXPECT_TRUE(honeyIcon(at(positive, COIN)));
    EXPECT_TRUE(honeyIcon(at(negative, COIN)));
    EXPECT_EQ(dark(disabled, number, NUMBER), 0) << "faint";
    EXPECT_FALSE(honeyIcon(at(disabled, COIN))) << "the grey icon: " << toString(at(disabled, COIN));
    EXPECT_TRUE(leaf(at(disabled, BUTTON))) << "the button keeps the whole alpha: " << toString(at(disabled, BUTTON));
    EXPECT_EQ(m_action->getButton()->getAlpha(), 1);
    EXPECT_EQ(m_log.problems(), "");
}

TEST_F(TipsInWindow, ABuildTipComesUpWithItsFootprintAndItsSecondPanelLater)
{
    auto* tip = load(new cCascadeTip(nullptr), "BuildTip");
    showFootprint(tip, Vector2(200, 150), Vector2(2, 2));
    ASSERT_EQ(tip->getPosition(), Vector2(320, 220));
    ASSERT_TRUE(tip->isUp());
    app().frames(1);
    cToolTip* child = tip->getChildTip();
    const Vector2 childPlace(330, 345);
    if (!child->isVisible())
    {
        EXPECT_FALSE(parchment(at(shot(), childPlace))) << "the second panel waits";
    }
    ASSERT_TRUE(app().runUntil([&] { return child->isUp(); }));
    app().frames(2);
    const cScreenshot s = shot();
    // Cells of 12 every 14, the 2 x 2 footprint half a cell in from the square's corner.
    const std::vector<Vector2> cells{{377, 237}, {391, 237}, {377, 251}, {391, 251}};
    ASSERT_EQ(tip->getCells().size(), cells.size());
    for (size_t i = 0; i < cells.size(); ++i)
    {
        EXPECT_EQ(tip->getCells()[i]->getPosition(), cells[i]);
        EXPECT_TRUE(leaf(at(s, cells[i]))) << cells[i] << ": " << toString(at(s, cells[i]));
    }
    EXPECT_FALSE(leaf(at(s, Vector2(405, 265)))) << "no third column or row";
    EXPECT_TRUE(honeyIcon(at(s, Vector2(248, 250)))) << "the input price list: " << toString(at(s, Vector2(248, 250)));
    EXPECT_EQ(child->getPosition(), Vector2(320, 340));
    EXPECT_TRUE(parchment(at(s, childPlace))) << "the second panel: " << toString(at(s, childPlace));
    EXPECT_EQ(m_log.problems(), "");
}

TEST_F(TipsInWindow, ABuildTipPastItsFlipPointIsMirroredWithItsFootprintUnmoved)
{
    cToolTip* tip = load(new cToolTip(nullptr), "HouseTip");
    showFootprint(tip, Vector2(900, 700), Vector2(1, 1));
    ASSERT_EQ(tip->getPosition(), Vector2(780, 630));
    ASSERT_TRUE(tip->isUp());
    app().frames(2);
    const cScreenshot s = shot();
    // Inside the tail at the panel's top left, drawn at its bottom right when mirrored.
    const Vector2 tail(-96, -55);
    EXPECT_TRUE(parchment(at(s, tip->getPosition(), -tail))) << toString(at(s, tip->getPosition(), -tail));
    EXPECT_FALSE(parchment(at(s, tip->getPosition(), Vector2(tail.x, -tail.y)))) << "no tail at the bottom left";
    // One cell in the middle of the square of three.
    ASSERT_EQ(tip->getCells().size(), 1u);
    EXPECT_TRUE(leaf(at(s, Vector2(844, 654)))) << toString(at(s, Vector2(844, 654)));
    EXPECT_FALSE(leaf(at(s, Vector2(830, 640))));
    EXPECT_EQ(m_log.problems(), "");
}
}
