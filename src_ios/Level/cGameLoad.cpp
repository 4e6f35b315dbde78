// The level's load steps: one per frame, and one unit per frame, so that the loading
// screen keeps moving while the field is built.
#include "UI/Comics/cComics.h"
#include "Interface/iTutorialManager.h"
#include "Tips/TooltipManager.h"
#include "Tutorial/TutorialManager.h"
#include "Tutorial/TutorialTips.h"
#include "Units/cUnit.h"
#include "Units/cUnitsConfig.h"
#include "cAppDelegate.h"
#include "Level/cGame.h"
#include "Config/cGameConfig.h"
#include "UI/Buttons/cUIButton.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "ui/views/core/cPicture.h"
#include "utils/fromString.h"
#include <OgreException.h>
#include <functional>

using namespace ruk;

// Returns true when the level is ready. A case that breaks moves on to the next step, while one
// that returns false keeps the step for the next call, which is how the units are spread over many
// frames.
Bool cGame::loadStep()
{
    RUK_TRY
    // A resumed level reads its save while the save is open.
    const Bool resumed = isResumed() && m_save_stream;
    switch (m_load_step)
    {
    case LOAD_TUTORIAL:
        // The first level of the run makes the tutorial; it stays until shut-down.
        if (!iTutorialManager::instance())
            new cTutorialManager();
        break;
    case LOAD_BEFORE_UNITS:
    case LOAD_BEFORE_START:
        // This step only takes its frame.
        break;
    case LOAD_TOOLTIPS:
        // The district map may have made them already.
        if (!TooltipManager::getSingletonPtr())
            new TooltipManager();
        break;
    // The resumed steps read one stream in sequence: actions and cells, resources, goals, the unit
    // count, then the units. Each starts where the one before it stopped, so their order has to
    // match the order of writing.
    case LOAD_SAVED_CELLS:
        if (resumed)
            loadSavedActionsAndCells();
        break;
    case LOAD_BACK:
        loadBack(m_lvl_doc);
        break;
    case LOAD_RESOURCES:
    {
        // A resumed level takes its bag from the save alone; InitialResources counts only for a
        // fresh start.
        if (resumed)
        {
            m_resources.load(*m_save_stream);
            break;
        }
        iXml* resources = nullptr;
        if (m_lvl_doc->getChild("InitialResources", resources) && resources)
            m_resources.loadXML(resources);
        break;
    }
    case LOAD_GOALS:
        // The goals are built from the level document even on resume, and the saved progress is
        // then read on top of them.
        m_goals.loadXML(m_lvl_doc);
        if (resumed)
            m_goals.load(*m_save_stream);
        break;
    case LOAD_STATIC_MAP:
        loadStaticMap(m_lvl_doc);
        // Emptied after the cells are made and before the first unit loads, so that units and
        // house count start from nothing.
        m_units.clear();
        m_house_count = 0;
        if (resumed)
        {
            readSavedUnitsCount();
            break;
        }
        m_units_node = nullptr;
        if (!m_lvl_doc->getChild("Units", m_units_node) || !m_units_node)
        {
            m_units_node = nullptr;
            logWarning(m_lvl_doc->getDocumentName() + " has no \"Units\"; the level starts without units");
        }
        break;
    case LOAD_UNITS:
        if (resumed)
        {
            // Called once per frame until it reports the end. The holders are linked only then,
            // when all the saved units exist.
            if (!loadUnitsBin())
                return false;
            linkSavedHolders();
            break;
        }
        if (!loadUnits())
            return false;
        break;
    case LOAD_CONFIG:
    {
        const cGameConfig& config = *cGameConfig::getSingletonPtr();
        // The time limits depend on the level, while the reputation limits are the same for all
        // levels.
        m_gold_time = config.goldTime(m_level);
        m_silver_time = config.silverTime(m_level);
        m_gold_rep = config.gold_rep;
        m_silver_rep = config.silver_rep;
        m_weak_rep = config.weak_rep;
        initUnitsForZoom();
        // The lookup goes through the units, so this step has to stay behind LOAD_UNITS.
        m_cafe_tutor = getUnitById(CAFE_TUTOR_ID);
        // With a comic first, its end brings the units on.
        if (!hasComicsToShow())
            initUnitsBeforePlay();
        break;
    }
    case LOAD_DRAW_ORDER:
        // Each layer gets its edges first, because the topological sort orders the units by them.
        // Units or road cells added to a layer after this step are not in that order.
        for (tUnitsPtrList* layer : {&m_ground_layer, &m_units_layer})
        {
            makeEdges(*layer);
            makeTopoSort(*layer);
        }
        break;
    case LOAD_START:
        start(m_lvl_info);
        break;
    case LOAD_SHOW:
        // The step is not advanced here, so the question is asked again on each call until the
        // level is fully shown.
        return isFullyShown();
    default:
        return true;
    }
    ++m_load_step;
    return false;
    RUK_CATCH("ruk::Bool cGame::loadStep()")
}

// Road cells go into the units' layer, so they are sorted together with the units in
// LOAD_DRAW_ORDER. This follows the base call because it walks the cells.
void cGame::loadStaticMap(iXml* xml_doc)
{
    RUK_TRY
    cGameBase::loadStaticMap(xml_doc);
    for (const cUnitPtr& cell : m_cells)
        if (cell->isTypeOf(UNIT_TYPE_ROAD_CELL))
        {
            defineRoadCellType(cell);
            addUnitInLayer(cell, m_units_layer);
        }
    RUK_CATCH("void cGame::loadStaticMap( iXml* xml_doc )")
}

// Loads one child per call and returns true after the last. With three children and m_load_index
// at 0, the calls answer false, false, true. A missing or empty list is finished at once.
Bool cGame::loadUnits()
{
    RUK_TRY
    if (!m_units_node)
        return true;
    const UInt count = m_units_node->getChildCount();
    if (count == 0)
        return true;
    iXml* unit_xml = nullptr;
    if (m_units_node->getChild(static_cast<UInt>(m_load_index), unit_xml) && unit_xml)
        loadUnit(unit_xml);
    // Advances even when the child could not be fetched, so one unreadable entry can't hold the
    // loading on the same index.
    ++m_load_index;
    return static_cast<UInt>(m_load_index) >= count;
    RUK_CATCH("void cGame::loadUnits( iXml* xml_doc )")
}

// Builds one unit from its node and leaves it hidden and disabled; the units are brought on later
// by initUnitsBeforePlay().
void cGame::loadUnit(iXml* unit_xml)
{
    const String type_name = unit_xml->getAttribute("Type");
    // An unknown type stops the load with the document and index named, before buildUnit() is
    // asked for it.
    if (cUnitsConfig::getSingletonPtr()->findUnitType(type_name) < 0)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND,
                    m_lvl_doc->getDocumentName() + ": unit " + std::to_string(m_load_index) + " has the unknown type \"" +
                        type_name + "\"",
                    "cGame::loadUnits");
    Vector2 cell_pos = Vector2::ZERO;
    fromString(cell_pos, unit_xml->getAttribute("Cell"));
    cUnitPtr unit = buildUnit(type_name, Vector2::ZERO, cellCenterPoint(cell_pos));
    unit->setId(unit_xml->getAttribute("Id"));
    unit->setDisasterId(unit_xml->getAttribute("DisasterId"));
    unit->setCellPos(cell_pos);

    Int level = 0, power_level = 0, eco_level = 0;
    Bool player = false, damaged = false, hdwd = false;
    fromString(level, unit_xml->getAttribute("Level"));
    fromString(power_level, unit_xml->getAttribute("PowerLevel"));
    fromString(eco_level, unit_xml->getAttribute("EcoLevel"));
    fromString(player, unit_xml->getAttribute("IsPlayer"));
    fromString(damaged, unit_xml->getAttribute("Damaged"));
    fromString(hdwd, unit_xml->getAttribute("HDWD"));
    unit->setUpgradeLevel(level, US_HIDDEN, true);
    // The document counts these levels from one and the unit from zero: a PowerLevel of 2 is
    // passed as 1, and 0 becomes -1.
    unit->setPowerUpLevel(power_level - 1);
    unit->setEcoUpLevel(eco_level - 1);
    unit->setPlayer(player);
    if (!player)
        unit->setSellState(0);
    unit->setDamaged(damaged);
    unit->setHdwd(hdwd);

    if (unit->isCategoryOf(CATEGORY_SPECIAL))
    {
        // A special unit at its highest upgrade is no longer under construction. The flag is
        // cleared before createSpecialProgress() reads it, and the upgrade level has to be set
        // before this test.
        if (unit->hasMaxUpgrade())
            unit->setSpecialBuild(false);
        unit->createSpecialProgress(unit->isSpecialBuild());
    }
    unit->disable();
    unit->setState(US_HIDDEN, true);

    iXml* cells = nullptr;
    if (!unit_xml->getChild("Cells", cells) || !cells)
        return;
    const UInt count = cells->getChildCount();
    for (UInt i = 0; i < count; ++i)
    {
        iXml* cell_xml = nullptr;
        if (!cells->getChild(i, cell_xml) || !cell_xml)
            continue;
        Vector2 pos = Vector2::ZERO;
        fromString(pos, cell_xml->getAttribute("Pos"));
        // The cells come from the static map, which is why that step runs before the units. A
        // position without a cell is skipped and the rest are still added.
        cUnitPtr cell = getCell(pos);
        if (!cell)
            continue;
        // The cell is made idle and visible although the unit that takes it in stays hidden for
        // now.
        cell->setState(US_IDLE, true);
        cell->show();
        unit->addInsideUnits(cell);
    }
}

// Fills m_backs from two optional groups of the document; a group that is absent adds nothing and
// is no error.
void cGame::loadBack(iXml* back_doc)
{
    RUK_TRY
    auto loadGroup = [back_doc](const char* name, const std::function<void(iXml*)>& load) {
        iXml* group = nullptr;
        if (!back_doc->getChild(name, group) || !group)
            return;
        for (UInt i = 0; i < group->getChildCount(); ++i)
        {
            iXml* item = nullptr;
            if (group->getChild(i, item) && item)
                load(item);
        }
    };
    loadGroup("Background", [this](iXml* item) {
        cZoomObjT<cPicture>* picture = new cZoomObjT<cPicture>(this);
        picture->loadXML(item);
        m_backs.insert(picture);
    });
    loadGroup("BackPyro", [this](iXml* item) {
        cZoomObjT<cPyroEffect>* effect = new cZoomObjT<cPyroEffect>(this);
        effect->loadXML(item);
        effect->start(false, 0, nullptr, nullptr);
        m_backs.insert(effect);
    });
    RUK_CATCH("void cGame::loadBack( iXml* back_doc )")
}

void cGame::onLoadFinish()
{
    RUK_TRY
    logMessage("cGame: level " + std::to_string(m_level) + " of district " + std::to_string(m_district) +
               " is loaded");
    // The same hasComicsToShow() test made LOAD_CONFIG leave out initUnitsBeforePlay(). With a
    // comic to show, the level waits paused, and the HUD, the music and the end of the briefing
    // are not started here.
    if (cComics* comics = cComics::getSingletonPtr(); comics && hasComicsToShow())
    {
        setPause(true);
        comics->showComics();
        return;
    }
    m_menu_button->show();
    m_menu_button->enable();
    m_level_ui->show();
    m_level_ui->enable();
    startMusic();
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->m_activeView = this;
    onBriefingStop();
    RUK_CATCH("void cGame::onLoadFinish()")
}
