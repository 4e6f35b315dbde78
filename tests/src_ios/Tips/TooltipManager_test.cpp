/*
 * Checks the tooltip manager itself: that a second one is refused, what it does with an incomplete
 * or absent layout, and how its tips follow or outlive the unit or button they belong to. A test
 * that wants a new manager deletes the old one and also drops the loaded layout document, so that
 * the file is read again. A unit's movement reaches its tip in the next frame, so a frame is run
 * before such positions are compared.
 */
#include "cTooltipsFixture.h"
#include "core/cXmlManager.h"
#include "support/thrownDescription.h"
#include "ui/views/core/cControl.h"
#include <cstdio>

namespace
{
using namespace ruk;
typedef TooltipManager TM;

class Tooltips : public cTooltipsFixture
{
protected:
    // A new manager from the layout as it is written now.
    void reload()
    {
        // The old manager has to go first, since a second one is refused while it lives.
        delete m_tips;
        cXmlManager& documents = *cXmlManager::getSingletonPtr();
        // The document stays loaded under its name; without the removal the rewritten file would
        // not be read.
        if (documents.resourceExists(TM::LAYOUT_FILE, RESOURCE_GROUP_GAME_DATA))
            documents.remove(TM::LAYOUT_FILE, RESOURCE_GROUP_GAME_DATA);
        m_tips = new TooltipManager();
    }
};

TEST_F(Tooltips, InstallsItselfAndASecondManagerIsRefused)
{
    EXPECT_EQ(iTooltips::get(), m_tips);
    EXPECT_NE(failure([] { new TooltipManager(); }).find("Object already exist."), std::string::npos);
    EXPECT_EQ(TooltipManager::getSingletonPtr(), m_tips);
}

TEST_F(Tooltips, ALayoutMissingAnElementLoadsTheRest)
{
    std::string xml = layout();
    const size_t gui = xml.find("<GuiTip>");
    // The 9 is the length of the closing tag, so the cut takes the whole element and leaves the
    // rest well-formed.
    xml.erase(gui, xml.find("</GuiTip>") + 9 - gui);
    write(TM::LAYOUT_FILE, xml);
    reload();
    EXPECT_EQ(toolTip(TM::TOOL_GUI)->findText("tip_money"), nullptr);
    EXPECT_NE(toolTip(TM::TOOL_INFO)->findText("GoalMsg"), nullptr);
    EXPECT_NE(m_tips->getProblemUnitTip()->findText("NoPower"), nullptr);
}

TEST_F(Tooltips, AMissingLayoutFailsNamingIt)
{
    delete m_tips;
    m_tips = nullptr;
    std::remove((m_data.folder() + "/" + TM::LAYOUT_FILE).c_str());
    write("UI/Other.xml", "<Other/>");
    cXmlManager& documents = *cXmlManager::getSingletonPtr();
    // Deleting the file is not enough: a document already loaded could still stand in for it.
    if (documents.resourceExists(TM::LAYOUT_FILE, RESOURCE_GROUP_GAME_DATA))
        documents.remove(TM::LAYOUT_FILE, RESOURCE_GROUP_GAME_DATA);
    EXPECT_NE(failure([] { new TooltipManager(); }).find(TM::LAYOUT_FILE), std::string::npos);
    EXPECT_EQ(iTooltips::get(), nullptr);
}

TEST_F(Tooltips, WithoutAManagerThereAreNoTooltipsAndUnitsLeaveQuietly)
{
    cUnitPtr house = unit("Cottage");
    m_tips->unitHovered(house.get());
    // The level's end takes the tooltips with it; the units that leave after find none.
    m_level->finishLevel();
    m_tips = nullptr;
    EXPECT_EQ(TooltipManager::getSingletonPtr(), nullptr);
    EXPECT_EQ(iTooltips::get(), nullptr);
}

TEST_F(Tooltips, TheUnitTipFollowsItsUnitUntilEveryTipIsHidden)
{
    cUnitPtr house = unit("Cottage");
    m_tips->unitHovered(house.get());
    cTip* tip = m_tips->getNormalUnitTip();
    ASSERT_EQ(m_tips->getCurrentTip(), tip);
    const Vector2 before = tip->getPosition();
    house->m_tipOffset = Vector2(5, -7);
    house->setPosition(house->getPosition() + Vector2(30, 10));
    m_ui.frame(0.1f);
    // The move of (30, 10) and the offset of (5, -7) add up to (35, 3).
    EXPECT_EQ(tip->getPosition() - before, Vector2(35, 3));

    m_tips->hideAllTooltips();
    EXPECT_FALSE(tip->m_visible);
    EXPECT_EQ(m_tips->getTipUnit(), cUnitPtr());
    house->setPosition(house->getPosition() + Vector2(30, 10));
    house->setChanged(true);
    m_ui.frame(0.1f);
    // The unit has moved by (30, 10) again, yet the hidden tip stays where it was, and the changed
    // flag stays up because no tip is left to refresh.
    EXPECT_EQ(tip->getPosition() - before, Vector2(35, 3));
    EXPECT_TRUE(house->isChanged());
}

TEST_F(Tooltips, OnlyTheTippedUnitsDestructionHidesTheTips)
{
    cUnitPtr house = unit("Cottage");
    cUnitPtr other = unit("Mill", Vector2(6, 6));
    m_tips->unitHovered(house.get());
    // The manager has to compare the destroyed unit with the tipped one: the mill's end must
    // change nothing.
    m_tips->onUnitDestroy(other);
    EXPECT_TRUE(m_tips->getNormalUnitTip()->m_visible);
    EXPECT_EQ(m_tips->getTipUnit(), house);
    m_tips->onUnitDestroy(house);
    EXPECT_FALSE(m_tips->getNormalUnitTip()->m_visible);
    EXPECT_EQ(m_tips->getTipUnit(), cUnitPtr());
}

TEST_F(Tooltips, TheGuiTipStaysForItsButtonAndMovesToAnother)
{
    std::unique_ptr<cControl> first(new cControl(nullptr));
    std::unique_ptr<cControl> second(new cControl(nullptr));
    first->setPosition(Vector2(100, 100));
    second->setPosition(Vector2(300, 100));
    first->show();
    second->show();
    cToolTip* tip = toolTip(TM::TOOL_GUI);
    m_tips->showGuiInfoTip("tip_money", first.get());
    m_ui.frame(0.1f);
    const Vector2 at_first = tip->getPosition();
    EXPECT_EQ(shown(tip, "tip_money"), "");
    EXPECT_EQ(shown(tip, "tip_rent"), "-");
    // Same button, other text: the tip is kept as it is, so tip_rent stays out of view until
    // another button asks for it.
    m_tips->showGuiInfoTip("tip_rent", first.get());
    EXPECT_EQ(shown(tip, "tip_rent"), "-");
    m_tips->showGuiInfoTip("tip_rent", second.get());
    EXPECT_EQ(shown(tip, "tip_rent"), "");
    // The buttons lie 200 apart at one height, and the tip moves by just that.
    EXPECT_EQ(tip->getPosition() - at_first, Vector2(200, 0));
    EXPECT_EQ(m_tips->getCurrentToolTip(), tip);
}

// Deleting the button under the tip hides the tip instead of taking it along; the manager
// then deletes it once (AddressSanitizer reports any second deletion or later use).
TEST_F(Tooltips, ATipOutlivesTheButtonItWasUnder)
{
    for (TM::eToolTip which : {TM::TOOL_GUI, TM::TOOL_INFO})
    {
        cControl* button = new cControl(nullptr);
        button->show();
        if (which == TM::TOOL_GUI)
            m_tips->showGuiInfoTip("tip_money", button);
        else
            m_tips->showGoalTip("Build 3 houses", button);
        cToolTip* tip = toolTip(which);
        ASSERT_NE(tip->getParent(), nullptr);
        delete button;
        EXPECT_EQ(tip->getParent(), nullptr);
        EXPECT_FALSE(tip->m_visible);
        // Running a frame after the deletion gives a leftover pointer to the button the chance to
        // show up.
        m_ui.frame(0.1f);
    }
    delete m_tips;
    m_tips = nullptr;
    cScavenger::freeAll();
}

TEST_F(Tooltips, TheActionRowFollowsThePause)
{
    m_tips->enableActionBtn(false);
    EXPECT_FALSE(row(TM::ROW_ACTION_BTN)->m_enabled);
    m_tips->enableActionBtn(true);
    EXPECT_TRUE(row(TM::ROW_ACTION_BTN)->m_enabled);
}

TEST_F(Tooltips, InfoAndGoalTipsSetTheirMessages)
{
    m_tips->showInfotip("Level 3", Vector2(200, 200));
    cToolTip* tip = toolTip(TM::TOOL_INFO);
    EXPECT_EQ(tip->findText("InfoMsg")->getText(), "Level 3");
    // Info and goal messages share this one tip, so showing one has to leave the other empty.
    // Placed at a point and not at a button, the tip has no parent.
    EXPECT_EQ(tip->findText("GoalMsg")->getText(), "");
    EXPECT_EQ(tip->getParent(), nullptr);
    EXPECT_TRUE(tip->m_visible);
}
} // namespace
