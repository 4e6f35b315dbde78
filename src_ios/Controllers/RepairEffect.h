#pragma once
#include "Controllers/TimedUnitAction.h"
#include "Util/cZoomObj.h"
#include <vector>

namespace ruk
{
class cPicture;
}
class cRecordReader;

// The layer of the repair, feature and special demolition actions, which share the
// repair-tile visual: while the action runs, scaffold tiles with dust rise row by row on
// the cells around the unit's footprint over the first tile time; at half time, once every
// tile is up, the subclass changes the unit's look (makeVisualRepair); from one tile time
// before the end the tiles come down again, last first, and the effect is over when the
// last one is gone. Never built on its own.
class RepairEffect : public TimedUnitAction
{
public:
    // The side of the footprint a tile stands on, by its column in the perimeter.
    enum eTileKind
    {
        TILE_LEFT = 0,
        TILE_BOTTOM,
        TILE_RIGHT,
        TILE_TOP,
        // A perimeter entry past the four sides: counted in the schedule, never drawn.
        TILE_NONE
    };
    typedef cZoomObjT<ruk::cPicture> tTile;

    ~RepairEffect() override;

    // The tiles go at once; the level recounts; the unit stays held.
    void cancel() override;
    // The tiles go at once and the unit is let go.
    void destroy() override;
    // The tiles go and the unit is let go, then the journal's finish.
    void finish() override;
    // The subclass's change of the unit's look, once, at half time.
    virtual void makeVisualRepair();

    // Lays the tiles out around the unit for an action of m_time seconds and starts the
    // schedule from its first tile; a unit with no cell around it is reported as the
    // caller's failed step (false).
    ruk::Bool startRepairEffect(const char* where);
    // One step of the schedule by the elapsed time: at most one tile added or removed;
    // true once the last tile is gone. The frame time is not used.
    ruk::Bool processRepairEffect(const ruk::Float& dt);
    // Every tile drawn at its depth by the unit's, its row and its column.
    void updateTilesDeep();
    // Takes every tile down at once.
    void stopRepairEffect();

    // The side of the column for a footprint whose sides run left and bottom cells long.
    static eTileKind tileKind(ruk::UInt column, ruk::Int left_run, ruk::Int bottom_run);
    // The depth of a tile of that kind in that row and column around a unit at unit_deep
    // with rows rows, given the depth per row and the right side's extra depth.
    static ruk::Float tileDeep(eTileKind kind, ruk::Float unit_deep, ruk::Int rows, ruk::UInt row, ruk::UInt column,
                               ruk::Float row_deep, ruk::Float right_side_deep);

    ruk::Float getTilesTime() const { return m_tiles_time; }
    ruk::UInt getTilesCount() const { return m_tiles_count; }
    ruk::UInt getCellsInRow() const { return m_cells_in_row; }
    // The tiles added and not removed, in the order they were added; an entry is null for
    // a tile that is counted but not drawn (no kind, or no HUD to draw it on).
    const std::vector<tTile*>& getTiles() const { return m_tiles; }
    ruk::Bool isVisualDone() const { return m_visual_done; }
    ruk::UInt getRow() const { return m_row; }
    ruk::UInt getColumn() const { return m_column; }

protected:
    RepairEffect(ActionTypes type, cUnitPtr unit, const char* record);

    // The effect record: the next tile's row and column and whether the look changed.
    void saveEffect(Ogre::DataStream& saver) const;
    // Reads the effect record; resumeRepairEffect puts the tiles up again once the
    // subclass has read its whole record.
    void loadEffect(Ogre::DataStream& loader);
    // One frame of the action's clock: the base's step, then the elapsed time, never past
    // m_time. An action read from a save without its unit leaves at once (false).
    ruk::Bool tickRepairEffect();
    // After the subclass has read its whole record: checks the saved row and column against
    // the unit's tile layout and puts up every tile added before the save.
    void resumeRepairEffect(cRecordReader& in);

private:
    // The tile layout of the unit: runs, perimeter, counts and times; false without a cell.
    ruk::Bool layOutTiles();
    // The tile at the next cell, placed and drawn; with dust in play (the dust behind
    // it) or, reloaded, only when the particle look is on (the dust in front of it).
    void addTile(ruk::Bool reloaded);
    void removeTile();
    // Hands a tile and its dust to the deferred deletion.
    static void discardTile(tTile* tile);
    // The picture of the kind, or null without a HUD.
    static tTile* createTile(eTileKind kind);
    // Whether the tiles have begun to come down.
    ruk::Bool isClearing() const;

    ruk::Float m_tiles_time;
    std::vector<cUnitPtr> m_cells;
    ruk::UInt m_cells_in_row;
    ruk::UInt m_tiles_count;
    ruk::Float m_visual_time;
    ruk::UInt m_row;
    ruk::UInt m_column;
    ruk::Int m_bottom_run;
    ruk::Int m_left_run;
    std::vector<tTile*> m_tiles;
    ruk::Bool m_visual_done;
};
