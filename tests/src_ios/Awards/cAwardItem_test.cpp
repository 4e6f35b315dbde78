/*
 * Checks how one row of the award list turns an award record into a title, a description, a
 * progress bar, a lock and a dimmed or full icon. The fixture loads a row from a small layout, and
 * the tests feed it records and read its parts back. The dimming factor is static, shared by all
 * rows and set by loading a layout, so the fixture clears it after each test.
 */
#include "Awards/cAwardItem.h"
#include "support/cHeadlessUi.h"
#include "support/xmlText.h"
#include "ui/views/widgets/cTextLine.h"
#include <gtest/gtest.h>
#include <memory>

namespace
{
using namespace ruk;

const char* const ROW =
    "<Row Visible='true' Size='300 60' DisabledAlpha='0.25'><IconTitle Visible='true' Localized='false'>"
    "<Icon Visible='true' Size='10 10'/></IconTitle><DescrTxt Visible='true' Size='200 30' "
    "Localized='false'/><LockIcon Visible='true' Size='8 8'/><Progress Visible='true' Size='50 5'>"
    "<Text Visible='true' Localized='false'/></Progress></Row>";

cAwardManager::sAwardInfo record(Int data, Int counter, Bool earned, Bool use_progress = true)
{
    cAwardManager::sAwardInfo info;
    info.m_name = "Title";
    info.m_text = "What to do";
    info.m_data = data;
    info.m_stat_value = counter;
    info.m_completed = earned;
    info.m_use_progress = use_progress;
    return info;
}

// The headless UI is a base class, so it is built before the row and destroyed after it.
class AwardRow : public ::testing::Test, protected cHeadlessUi
{
protected:
    AwardRow() : m_row(new cAwardItem(nullptr))
    {
        auto xml = xmlDocument(ROW);
        m_row->loadXML(xml.get());
        m_row->show();
    }
    ~AwardRow() override { cAwardItem::s_disabled_alpha = 0; }

    Float iconAlpha() const { return m_row->getIconTitle().getIcon()->getAlpha(); }

    std::unique_ptr<cAwardItem> m_row;
};

// A record's target, counter and earned flag, followed by the look the row must take from them.
struct sRowCase
{
    Int data, counter;
    Bool earned;
    const char* text;
    Float bar;
    Bool lock;
    Float icon_alpha;
};

TEST_F(AwardRow, ShowsCountLockAndIconByTheRecord)
{
    // One row takes all three records in turn, so each case must also undo the last: the lock
    // shown at 0 of 10 is hidden again at 3 of 10. An earned award shows a full 10/10 even though
    // its counter is 4.
    for (const sRowCase& c :
         {sRowCase{10, 0, false, "0/10", 0, true, 0.25f}, sRowCase{10, 3, false, "3/10", 3, false, 0.25f},
          sRowCase{10, 4, true, "10/10", 10, false, 1}})
    {
        SCOPED_TRACE(c.text);
        m_row->update(record(c.data, c.counter, c.earned));
        cIconProgress& bar = m_row->getProgress();
        EXPECT_TRUE(bar.isVisible());
        EXPECT_EQ(bar.getText()->m_text.asUTF8(), c.text);
        EXPECT_FLOAT_EQ(bar.getCurrent(), c.bar);
        EXPECT_FLOAT_EQ(bar.m_max_value, Float(c.data));
        EXPECT_EQ(m_row->getLockIcon().isVisible(), c.lock);
        EXPECT_FLOAT_EQ(iconAlpha(), c.icon_alpha);
        EXPECT_EQ(m_row->getIconTitle().m_text.asUTF8(), "Title");
        EXPECT_EQ(m_row->getDescr().getText().asUTF8(), "What to do");
    }
}

TEST_F(AwardRow, WithoutProgressThereIsNoBarEvenLater)
{
    m_row->update(record(5, 2, false, false));
    EXPECT_FALSE(m_row->getProgress().isVisible());
    EXPECT_TRUE(m_row->getLockIcon().isVisible()) << "the lock stays as the earned state leaves it";
    EXPECT_FLOAT_EQ(iconAlpha(), 0.25f);
    // Once hidden, the bar is not brought back by a record that uses progress.
    m_row->update(record(5, 2, false, true));
    EXPECT_FALSE(m_row->getProgress().isVisible());
}

TEST_F(AwardRow, DimmingMultipliesTheFadeAndTheLastLayoutSetsItForAll)
{
    m_row->update(record(5, 0, false));
    // The fade value replaces the dimmed alpha; updateAlpha() then multiplies it by the layout's
    // factor: 0.5 * 0.25 = 0.125.
    m_row->getIconTitle().getIcon()->setAlpha(0.5f);
    m_row->updateAlpha();
    EXPECT_FLOAT_EQ(iconAlpha(), 0.125f);

    cAwardItem other(nullptr);
    auto xml = xmlDocument("<Row DisabledAlpha='0.5'/>");
    other.loadXML(xml.get());
    // setCompleted() starts afresh instead of multiplying the current alpha, which would give
    // 0.125 * 0.5 = 0.0625.
    m_row->setCompleted(false);
    EXPECT_FLOAT_EQ(iconAlpha(), 0.5f) << "the layout read last applies to every row";
    auto bare = xmlDocument("<Row/>");
    other.loadXML(bare.get());
    EXPECT_FLOAT_EQ(cAwardItem::s_disabled_alpha, 0.5f) << "a layout without it keeps it";
}

TEST_F(AwardRow, AClonedRowCarriesItsPartsAndTheirLook)
{
    m_row->update(record(10, 3, false));
    // The copy must make itself the parent of its copied parts, or they would still belong to the
    // prototype.
    std::unique_ptr<cAwardItem> clone(new cAwardItem(*m_row));
    EXPECT_EQ(clone->getIconTitle().getParent(), clone.get());
    EXPECT_EQ(clone->getProgress().getParent(), clone.get());
    EXPECT_EQ(clone->getIconTitle().m_text.asUTF8(), "Title");
    EXPECT_FALSE(clone->getLockIcon().isVisible());
    clone->setPosition(Vector2(100, 100));
    EXPECT_EQ(m_row->getPosition(), Vector2(0, 0)) << "the prototype stays";
}
}
