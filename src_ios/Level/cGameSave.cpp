// The level save: the whole file built in memory and put in place atomically, and the
// reading of a resumed level, which refuses a damaged file and lets the level start
// afresh instead.
#include "Units/cUnit.h"
#include "Util/Util.h"
#include "Level/cByteWriter.h"
#include "Level/cGame.h"
#include "Level/cRecordReader.h"
#include "Level/levelSaveFile.h"
#include "core/callStack.h"
#include "core/log.h"
#include "utils/textFile.h"
#include <OgreException.h>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace ruk;

namespace
{
// The smallest records the counts may promise: a unit record with empty strings, no
// resources and no inside cells; a cell record after its coordinates' two floats.
const size_t MIN_UNIT_RECORD = 80;
const size_t CELL_RECORD = 10;

// Field by field, the padding after the first byte written as zeros.
void saveLevelInfo(Ogre::DataStream& out, const sLevelInfo& info)
{
    saveBool(out, info.continue_save);
    const char padding[3] = {0, 0, 0};
    out.write(padding, sizeof(padding));
    saveInt(out, info.district);
    saveInt(out, info.level);
    saveInt(out, info.total_repute);
    saveInt(out, info.district_max_repute);
    saveFloat(out, info.traffic_density.x);
    saveFloat(out, info.traffic_density.y);
    saveInt(out, info.last_level);
}

// A number of the head that names what the map started: that level or that district.
Int readNamed(cRecordReader& in, const char* field, const char* what, Int expected)
{
    const Int value = in.readInt(field);
    if (value != expected)
        in.refuse(field, String("names ") + what + " " + std::to_string(value) + ", not " + std::to_string(expected));
    return value;
}

sLevelInfo loadLevelInfo(cRecordReader& in, Ogre::DataStream& stream, Int level, Int district)
{
    const Int most = std::numeric_limits<Int>::max();
    sLevelInfo info;
    info.continue_save = in.readFlag("item 3 (continue flag)");
    if (bytesLeft(stream) < 3)
        in.refuse("item 3 (padding)", "is cut short");
    stream.skip(3);
    info.district = readNamed(in, "item 3 (district)", "district", district);
    info.level = readNamed(in, "item 3 (level)", "level", level);
    info.total_repute = in.readInRange("item 3 (total repute)", 0, most);
    info.district_max_repute = in.readInRange("item 3 (district repute)", 0, most);
    // Seconds between traffic spawns, the least first.
    info.traffic_density = in.readVector2("item 3 (traffic density)");
    if (!(info.traffic_density.x >= 0 && info.traffic_density.x <= info.traffic_density.y))
        in.refuse("item 3 (traffic density)", "is " + std::to_string(info.traffic_density.x) + " to " +
                                                  std::to_string(info.traffic_density.y) + " seconds");
    info.last_level = in.readInRange("item 3 (last level)", 0, most);
    return info;
}

// A time of the head: a finite number of seconds, not below zero.
Float readElapsedSeconds(cRecordReader& in, const char* field)
{
    const Float value = in.readFloat(field);
    if (!std::isfinite(value) || value < 0)
        in.refuse(field, "is " + std::to_string(value) + " seconds");
    return value;
}

// The description of a failure from its trace: its first line without the exception's
// kind and the place it was thrown from.
String describeFailure(const String& trace)
{
    String text = trace.substr(0, trace.find('\n'));
    const String frame = "OGRE EXCEPTION(";
    const size_t word = text.find(' ');
    if (text.compare(0, frame.size(), frame) == 0 && text.find("): ") != String::npos)
        text = text.substr(text.find("): ") + 3);
    else if (word != String::npos && word >= 10 && text.compare(word - 10, 10, "Exception:") == 0)
        text = text.substr(word + 1);
    const size_t place = text.rfind(" in ");
    if (place != String::npos && text.back() == ')' && text.find(" (line ", place) != String::npos)
        text = text.substr(0, place);
    return text;
}

[[noreturn]] void damaged(const String& what)
{
    OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS, what, "cGame::load");
}
}

Bool cGame::keepsSaves() const { return m_level_state == LEVEL_RUNNING; }

void cGame::save()
{
    if (!keepsSaves())
        return;
    String path;
    String reason;
    try
    {
        path = getBinarySaveName();
        if (writeFileReplacing(path, saveBytes(), reason))
            return;
    }
    catch (...)
    {
        traceCurrentException();
        reason = describeFailure(getCallStack());
    }
    // The level goes on; the last good save stays where it was.
    logError("Can't write the level save " + path + ": " + reason);
}

String cGame::saveBytes()
{
    RUK_TRY
    cByteWriter out;
    out.bytes().reserve(m_save_size_hint);
    saveInt(out, m_level);
    saveInt(out, m_district);
    saveLevelInfo(out, m_lvl_info);
    saveFloat(out, m_level_time);
    saveFloat(out, m_rent_countdown);
    saveFloat(out, m_damage_time);
    saveFloat(out, m_dyn_garbage_time);
    saveFloat(out, m_treasure_time);
    saveInt(out, m_treasures_created);
    saveInt(out, m_workers);
    saveBool(out, m_unit_destroyed);
    saveBool(out, m_power_failure);
    m_resources.save(out);
    m_goals.save(out);

    cUnit::tUnitsIDs ids;
    Int index = 0;
    for (const cUnitPtr& unit : m_units)
        ids.emplace(unit, index++);
    saveInt(out, static_cast<Int>(m_units.size()));
    for (const cUnitPtr& unit : m_units)
        cUnit::saveUnit(out, unit, ids);
    m_controller.save(out, ids);
    saveInt(out, static_cast<Int>(m_changed_cells.size()));
    for (const cUnitPtr& cell : m_changed_cells)
        cell->saveCell(out, ids);
    appendLevelSaveTrailer(out);
    m_save_size_hint = out.bytes().size();
    return std::move(out.bytes());
    RUK_CATCH("ruk::String cGame::saveBytes()")
}

void cGame::load()
{
    const String path = getBinarySaveName();
    String bytes;
    const String unreadable = readLevelSaveFile(path, bytes);
    if (!unreadable.empty())
        damaged(unreadable);

    const size_t body = bytes.size() - LEVEL_SAVE_TRAILER_SIZE;
    // From here on a failure names the place where the stream stands.
    m_save_stream.reset(new Ogre::MemoryDataStream(&bytes[0], bytes.size(), false, true));
    m_save_stream->seek(body);
    const String trailer = levelSaveTrailerFault(bytes);
    if (!trailer.empty())
        damaged(trailer);

    // The load steps read the items only, never the trailer.
    Ogre::MemoryDataStream* items = new Ogre::MemoryDataStream(body);
    std::memcpy(items->getPtr(), bytes.data(), body);
    m_save_stream.reset(items);

    Ogre::DataStream& stream = *m_save_stream;
    cRecordReader in(stream, "level save head");
    // The level and the district are the ones the map started from this save's head.
    readNamed(in, "item 1 (level)", "level", m_level);
    const Int district = readNamed(in, "item 2 (district)", "district", m_district);
    sLevelInfo info = loadLevelInfo(in, stream, m_level, district);
    const Float level_time = readElapsedSeconds(in, "item 4 (level time)");
    const Float rent = readElapsedSeconds(in, "item 5 (rent countdown)");
    const Float damage = readElapsedSeconds(in, "item 6 (disaster countdown)");
    const Float garbage = readElapsedSeconds(in, "item 7 (garbage countdown)");
    const Float treasure = readElapsedSeconds(in, "item 8 (treasure countdown)");
    const Int treasures = in.readInRange("item 9 (treasures)", 0, std::numeric_limits<Int>::max());
    const Int workers = in.readInRange("item 10 (workers)", 0, std::numeric_limits<Int>::max());
    const Bool destroyed = in.readFlag("item 11 (demolished)");
    const Bool power_failure = in.readFlag("item 12 (power failure)");

    // Nothing of the head is taken before all of it checked.
    m_district = district;
    m_lvl_info = info;
    m_lvl_info.continue_save = true;
    m_level_time = level_time;
    m_rent_countdown = rent;
    m_damage_time = damage;
    m_dyn_garbage_time = garbage;
    m_treasure_time = treasure;
    m_treasures_created = treasures;
    m_workers = workers;
    m_unit_destroyed = destroyed;
    m_power_failure = power_failure;
}

void cGame::openSave()
{
    try
    {
        load();
    }
    catch (...)
    {
        traceCurrentException();
        refuseSave(describeFailure(getCallStack()), m_save_stream ? m_save_stream->tell() : 0);
    }
}

void cGame::refuseSave(const String& what, size_t offset)
{
    String path;
    try
    {
        path = getBinarySaveName();
    }
    catch (...)
    {
        // Without a profile there is no file to set aside.
        traceCurrentException();
    }
    setLevelSaveAside(path, what + " at byte " + std::to_string(offset), "the level starts afresh");
    m_save_stream.reset();
    m_bin_units.clear();
    m_bin_holders.clear();
    m_bin_units_count = 0;
    m_lvl_info = m_map_info;
    m_lvl_info.continue_save = false;
    m_district = m_map_info.district;
    // The head read before the failure goes: the fresh start sets what it needs.
    m_level_time = 0;
    m_rent_countdown = 0;
    m_damage_time = 0;
    m_dyn_garbage_time = 0;
    m_treasure_time = 0;
    m_treasures_created = 0;
    m_workers = 0;
    m_unit_destroyed = false;
    m_power_failure = false;
}

Bool cGame::processLoad()
{
    RUK_TRY
    if (!m_save_stream)
        return loadStep();
    try
    {
        return loadStep();
    }
    catch (...)
    {
        traceCurrentException();
        refuseSave(describeFailure(getCallStack()), m_save_stream ? m_save_stream->tell() : 0);
        restartFresh();
        return false;
    }
    RUK_CATCH("ruk::Bool cGame::processLoad()")
}

void cGame::restartFresh()
{
    RUK_TRY
    m_controller.Stop();
    cGameBase::finishLevel();
    m_level_state = LEVEL_CREATED;
    m_changed_cells.clear();
    m_resources.clear();
    m_load_step = LOAD_RESOURCES;
    m_load_index = 0;
    RUK_CATCH("void cGame::restartFresh()")
}

void cGame::readSavedUnitsCount()
{
    cRecordReader in(*m_save_stream, "level save");
    m_bin_units_count = in.readCount("item 15 (unit count)", MIN_UNIT_RECORD);
    m_bin_units.clear();
    m_bin_holders.clear();
    m_bin_units.reserve(static_cast<size_t>(m_bin_units_count));
    m_bin_holders.reserve(static_cast<size_t>(m_bin_units_count));
    m_load_index = 0;
}

Bool cGame::loadUnitsBin()
{
    RUK_TRY
    if (m_bin_units_count > 0 && m_load_index < m_bin_units_count)
    {
        cUnitPtr unit;
        const Int holder = cUnit::loadUnit(*m_save_stream, unit);
        m_bin_units.push_back(unit);
        m_bin_holders.push_back(holder);
        ++m_load_index;
    }
    return m_load_index >= m_bin_units_count;
    RUK_CATCH("ruk::Bool cGame::loadUnitsBin()")
}

void cGame::linkSavedHolders()
{
    const Int count = static_cast<Int>(m_bin_units.size());
    for (Int i = 0; i < count; ++i)
    {
        const Int holder = m_bin_holders[static_cast<size_t>(i)];
        if (holder == -1)
            continue;
        if (holder < 0 || holder >= count || holder == i)
            damaged("unit " + std::to_string(i) + " lies inside unit " + std::to_string(holder) + " of " +
                    std::to_string(count));
    }
    // Units inside each other, however far round, would hold each other for good. Each walk
    // up the holders stops where an earlier walk, which found no ring, has been.
    std::vector<Int> walk(static_cast<size_t>(count), -1);
    for (Int i = 0; i < count; ++i)
        for (Int unit = i; unit != -1; unit = m_bin_holders[static_cast<size_t>(unit)])
        {
            Int& mark = walk[static_cast<size_t>(unit)];
            if (mark == i)
                damaged("unit " + std::to_string(unit) + " lies inside a unit that lies inside it");
            if (mark != -1)
                break;
            mark = i;
        }
    for (Int i = 0; i < count; ++i)
    {
        const Int holder = m_bin_holders[static_cast<size_t>(i)];
        if (holder != -1)
            m_bin_units[static_cast<size_t>(holder)]->addInsideUnits(m_bin_units[static_cast<size_t>(i)]);
    }
}

void cGame::loadSavedActionsAndCells()
{
    Ogre::DataStream& stream = *m_save_stream;
    // The running actions lock their units again as they load; a lock that none of them
    // takes would keep its unit out of play for good.
    std::vector<Int> locks;
    locks.reserve(m_bin_units.size());
    for (const cUnitPtr& unit : m_bin_units)
    {
        locks.push_back(unit->m_locked_by);
        unit->m_locked_by = 0;
    }
    m_controller.load(stream, m_bin_units);
    for (size_t i = 0; i < locks.size(); ++i)
        if (locks[i] != 0 && m_bin_units[i]->m_locked_by != locks[i])
            damaged("unit " + std::to_string(i) + " is locked by action kind " + std::to_string(locks[i]) +
                    " that no running action holds");
    m_changed_cells.clear();
    cRecordReader in(stream, "level save");
    const Int cells = in.readCount("item 17 (cell count)", 2 * sizeof(Float) + CELL_RECORD);
    for (Int i = 0; i < cells; ++i)
    {
        const Vector2 pos = in.readCell("item 17 (cell position)");
        cUnitPtr cell = getCell(pos);
        if (!cell)
            in.refuse("item 17 (cell position)", "names no cell at " + std::to_string(pos.x) + " " +
                                                     std::to_string(pos.y));
        cell->loadCell(stream, m_bin_units);
        addCell(cell);
        if (cell->isDestroyed())
            deleteCell(cell);
    }
    // A plot's look follows from what stands on it; a save taken while a house was being
    // placed holds the placement's colours.
    drawGraph(UNIT_TYPE_LOT_CELL);
    if (bytesLeft(stream) != 0)
        damaged(std::to_string(bytesLeft(stream)) + " bytes follow the last item");
    m_save_stream.reset();
    m_bin_units.clear();
    m_bin_holders.clear();
}
