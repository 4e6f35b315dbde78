#include "Effects/cFlyingIconText.h"
#include "Effects/cFlashEffect.h"
#include "Effects/cFlyingIconTextExt.h"
#include "core/cEngine.h"
#include "core/cXmlResource.h"
#include "core/iXml.h"
#include "resources/iResourceManager.h"
#include "support/cLogCapture.h"
#include "support/cScreenshot.h"
#include "support/cUiTestEngine.h"
#include "support/xmlText.h"
#include "ui/utils/cUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextLine.h"
#include <OgreRenderWindow.h>
#include <OgreTexture.h>
#include <dirent.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

// The shipped effect layouts with their pictures and fonts in a 1024 x 768 window, where
// one virtual-screen unit is one pixel.
namespace
{
using namespace ruk;

const Vector2 FIELD_POINT(512, 420);

class ShippedEffects : public ::testing::Test
{
protected:
    ShippedEffects() : m_field(new cPicture(nullptr))
    {
        m_field->show();
        m_field->enable();
        // The frame times are short from here on.
        m_engine.app().frames(2);
        m_log.clear();
    }
    ~ShippedEffects() override
    {
        cScavenger::discard(m_field);
        m_engine.app().frames(2);
    }

    // Where the coin's gold shows: the mean height of its pixels and the brightest
    // gold seen, in the window's middle.
    struct sGold
    {
        int pixels = 0;
        double meanY = 0;
        int brightest = 0;
    };
    static sGold gold(const cScreenshot& shot)
    {
        sGold found;
        for (int y = 250; y < 500; ++y)
            for (int x = 470; x < 560; ++x)
            {
                const cScreenshot::sPixel p = shot.at(x, y);
                if (p.r > 60 && p.g > 40 && p.b * 2 < p.g && p.r > p.g)
                {
                    ++found.pixels;
                    found.meanY += y;
                    found.brightest = std::max(found.brightest, p.r);
                }
            }
        if (found.pixels)
            found.meanY /= found.pixels;
        return found;
    }

    // A flying parameter text of that layout in its bad look: its icon and its bad font.
    void flyParameter(const String& layout)
    {
        auto* text = new cZoomObjT<cFlyingIconTextExt>(m_field);
        text->start(FIELD_POINT, "-2", 0, layout);
        text->changeFont(false);
        EXPECT_TRUE(text->getTexture());
        EXPECT_TRUE(text->getIcon()->getTexture());
        EXPECT_EQ(text->getFontName(), "TextBold");
    }

    cLogCapture m_log;
    cUiTestEngine m_engine{"common"};
    cPicture* m_field;
};

TEST_F(ShippedEffects, AFlyingIconTextRisesAndFades)
{
    auto* text = new cZoomObjT<cFlyingIconText>(m_field);
    text->setPosition(FIELD_POINT);
    text->storeModelPos();
    text->start(FIELD_POINT, "+25", 0);
    cTestApplication& app = m_engine.app();
    app.frames(3);
    const cScreenshot early(app.engine()->mWindow);
    ASSERT_TRUE(early.ok());
    ASSERT_TRUE(app.runUntil([&] { return text->getAlpha() < 0.45f; }));
    app.frames(1);
    ASSERT_TRUE(cUI::isAlive(text));
    const Vector2 risen = text->getPosition();
    const cScreenshot late(app.engine()->mWindow);
    ASSERT_TRUE(late.ok());

    const sGold before = gold(early), after = gold(late);
    ASSERT_GT(before.pixels, 100) << "the coin shows at the start";
    ASSERT_GT(after.pixels, 50) << "the coin shows, fainter, later";
    EXPECT_NEAR(before.meanY, FIELD_POINT.y, 6);
    EXPECT_LT(after.meanY, before.meanY - 20) << "risen by " << FIELD_POINT.y - risen.y;
    EXPECT_LT(after.brightest, before.brightest - 60) << "faded";
    EXPECT_TRUE(app.runUntil([&] { return !cUI::isAlive(text); }, 3)) << "gone after its flight";
    EXPECT_EQ(m_log.problems(), "");
}

// What each shipped effect layout (the XML files beside the particle effects) is loaded into; every one
// has its loader here. The game asks for them as "Effects/…": the packs find names case-blind.
TEST_F(ShippedEffects, EveryEffectLayoutLoadsWithItsPicturesAndFonts)
{
    iResourceManager* resources = iResourceManager::getSingletonPtr();
    const std::map<String, std::function<void(iXml*)>> loaders = {
        {"FlyingIconText.xml",
         [&](iXml*) {
             auto* text = new cZoomObjT<cFlyingIconText>(m_field);
             text->start(FIELD_POINT, "+1", 1);
             EXPECT_EQ(text->getIcon()->getTextureName(), "textures/effects/worker.png");
             EXPECT_TRUE(text->getText()->getTexture());
         }},
        // A flying parameter text in its ok and bad looks, its icon a frame of the sheet.
        {"FlyEcoRentText.xml", [&](iXml*) {
             auto* text = new cZoomObjT<cFlyingIconTextExt>(m_field);
             text->start(FIELD_POINT, "-2", 0, "Effects/FlyEcoRentText.xml");
             EXPECT_TRUE(text->getTexture());
             ASSERT_TRUE(text->getIcon()->getTexture());
             EXPECT_EQ(text->getIcon()->getTexture()->getWidth(), 64u) << "two frames of 32";
             text->m_ok_threshold = 0;
             text->update(-2);
             EXPECT_EQ(text->getIcon()->getCurrentFrame(), 1u);
             EXPECT_EQ(text->getColor(), Color(1, 0.38f, 0.38f, 1));
             // The fonts of the two looks, and the choice when the ok one is missing.
             auto* fonts = new cIconTextExt(m_field);
             auto xml = xmlDocument("<Fonts Localized='false' TextureOk='Text' TextureBad='TextBold'/>");
             fonts->loadXML(xml.get());
             fonts->changeFont(true);
             EXPECT_EQ(fonts->getFontName(), "Text");
             fonts->changeFont(false);
             EXPECT_EQ(fonts->getFontName(), "TextBold");
             auto* badOnly = new cIconTextExt(m_field);
             auto badXml = xmlDocument("<Fonts Localized='false' Font='Text' TextureBad='TextBold'/>");
             badOnly->loadXML(badXml.get());
             badOnly->changeFont(true);
             EXPECT_EQ(badOnly->getFontName(), "TextBold");
         }},
        {"FlyEcoText.xml", [&](iXml*) { flyParameter("Effects/FlyEcoText.xml"); }},
        {"FlyPplText.xml", [&](iXml*) { flyParameter("Effects/FlyPplText.xml"); }},
        {"FlyPowerText.xml", [&](iXml*) { flyParameter("Effects/FlyPowerText.xml"); }},
        // The build hint's flash: it blinks the linked picture until it is stopped.
        {"BuildTutorFlash.xml",
         [&](iXml* xml) {
             auto* target = new cPicture(m_field);
             target->show();
             auto* flash = new cFlashEffect(m_field);
             flash->loadXML(xml);
             flash->setLinkedControl(target);
             flash->start();
             m_engine.app().frames(3);
             EXPECT_TRUE(flash->isFlashing());
             EXPECT_LT(target->getAlpha(), 1.0f);
             flash->stop();
             EXPECT_EQ(target->getAlpha(), 1.0f);
         }}};

    std::set<String> shipped;
    if (DIR* folder = opendir((String(RUK_TEST_SOURCE_DIR) + "/data/game/effects").c_str()))
    {
        while (dirent* entry = readdir(folder))
            if (String(entry->d_name).size() > 4 && String(entry->d_name).substr(String(entry->d_name).size() - 4) == ".xml")
                shipped.insert(entry->d_name);
        closedir(folder);
    }
    ASSERT_FALSE(shipped.empty());
    for (const String& name : shipped)
    {
        SCOPED_TRACE(name);
        auto loader = loaders.find(name);
        ASSERT_NE(loader, loaders.end()) << "no loader for this layout";
        loader->second(resources->getXml("Effects/" + name)->getXml());
    }
    m_engine.app().frames(2);
    EXPECT_EQ(m_log.problems(), "");
}
}
