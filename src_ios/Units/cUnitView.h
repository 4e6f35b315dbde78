#pragma once
#include "Units/UnitPtr.h"
#include "core/rukTypes.h"
#include "ui/views/cView.h"
#include <boost/weak_ptr.hpp>
#include <list>
#include <map>
#include <vector>

class ActionItem;
class cGameBase;
class cGameResources;
class cSpecialProgress;
class cUIButton;
class cViewState;

typedef std::list<cUnitWPtr> tUnitsWPtrList;

// The status icon a unit view shows; 3 and 4 are not used.
enum eStatusIcons
{
    STATUS_NONE = -1,
    STATUS_DAMAGED = 0,
    STATUS_NO_MONEY = 1,
    STATUS_NO_POWER = 2,
    STATUS_RENT = 5,
    STATUS_NO_ECO = 6
};

// The view half of every unit: where the unit stands and how big it is on the field, its
// footprint and side-effect area in cells, its draw depth and draw-order links, and the
// placement offsets of everything drawn over it. The unit and its view are one object;
// the view reaches the unit through a weak pointer once it is bound.
// The type's view file "Units/<type>.xml" gives the offsets, the named view states and the
// matrix that picks a state by upgrade level (row) and unit state (column); the view shows
// one state at a time and answers the pointer through the state's buttons.
// The overlays (icons, bars, neighbour previews, flicker, special progress) come with their
// own files; until then the operations that show them draw nothing.
class cUnitView : public ruk::cView
{
public:
    // One row per upgrade level: the view-state name for every unit state, empty for none.
    typedef std::vector<std::vector<ruk::String>> tUpTable;
    typedef std::map<ruk::String, cViewState*> tStates;

    // The parent is not used: a unit view starts as a root view.
    explicit cUnitView(ruk::cView* parent = nullptr);
    ~cUnitView() override;

    // Takes the view's overlays down when the unit leaves the level.
    virtual void destroy();
    // Places the view at pos plus the position offset.
    virtual void setPosition(const ruk::Vector2& pos);
    virtual const ruk::Vector2& getPosition() const { return m_position; }
    virtual void setSize(const ruk::Vector2& size) { m_size = size; }
    virtual const ruk::Vector2& getSize() const { return m_size; }
    virtual const ruk::Bool& isSelected() const { return m_selected; }
    virtual void setSelected(const ruk::Bool& v) { m_selected = v; }
    virtual const ruk::Bool& isDimmed() const { return m_dimmed; }
    virtual void setDimmed(const ruk::Bool& v) { m_dimmed = v; }
    virtual const ruk::Vector2& getCellMin() const { return m_cellMin; }
    virtual void setCellMin(const ruk::Vector2& v) { m_cellMin = v; }
    virtual const ruk::Vector2& getCellMax() const { return m_cellMax; }
    virtual void setCellMax(const ruk::Vector2& v) { m_cellMax = v; }
    virtual const ruk::Vector2& getSideAreaMin() const { return m_sideAreaMin; }
    virtual void setSideAreaMin(const ruk::Vector2& v) { m_sideAreaMin = v; }
    virtual const ruk::Vector2& getSideAreaMax() const { return m_sideAreaMax; }
    virtual void setSideAreaMax(const ruk::Vector2& v) { m_sideAreaMax = v; }
    virtual const ruk::Int& getStatus() const { return m_status; }
    virtual void setStatus(const ruk::Int& v) { m_status = v; }
    virtual const ruk::Vector2& getPositionOffset() const { return m_positionOffset; }
    virtual void setPositionOffset(const ruk::Vector2& v) { m_positionOffset = v; }
    // For dragging: a box around the shown state, edges inside; otherwise the state's buttons.
    virtual ruk::Bool pointInRect(const ruk::Vector2& pnt, ruk::Bool for_drag) const;

    // Binds the view to its unit, once, and loads the view file of the unit's type.
    void loadView(cUnitPtr unit);
    // The unit, empty when it is gone or the view is not bound.
    cUnitPtr getUnit() const { return m_wpUnit.lock(); }
    // The view file "Units/<type>.xml"; a missing one is logged and leaves the view empty.
    void loadXML(const ruk::String& unitTypeName);
    void loadUpgradesTable(ruk::iXml* xml_doc);
    void loadStates(ruk::iXml* xml_doc);

    // The draw depth, also of the shown state.
    void setDeep(ruk::Float v);
    ruk::Float getDeep() const { return m_deep; }
    // Alpha of the shown state and all its parts.
    void setAlphaChilds(ruk::Float v);
    // A draw-order edge to a unit of the same layer that stands in front of this one.
    void addEdge(const cUnitWPtr& node) { m_edges.push_back(sEdge{node, node.lock().get()}); }

    // Shows the view state of the unit's upgrade level and state; state 0 hides the view.
    // A state the view file does not give is logged and the view stays as it was.
    void onStateChanged(cUnitPtr unit, ruk::Bool reset_anim);
    // The state the matrix names for the unit's upgrade level and the unit state, or null.
    cViewState* findState(ruk::Int state_index);
    void onUnitUpgraded(cUnitPtr unit);
    cViewState* getCurrentState() const { return m_current_state; }
    // Re-places every state at the view's position; the flag changes nothing.
    void initStates(ruk::Bool use_only_zoom = false);

    // The level's build buttons at a unit being placed; the level keeps them.
    void setupStartBuildBtn(cUIButton* btn);
    void setupCancelBuildBtn(cUIButton* btn);
    void resetBuildButtons();

    // The unit's action panel opens or closes.
    void selectUnit();
    void unselectUnit();
    // The pointer on the shown state's buttons: a click, entering and leaving.
    void clicked();
    void hovered();
    void unhovered();

    void updateDimmish();
    void fadeNeighbours();
    void stopFadeEffect();
    void showNeighboursSideEffects(cUnitPtr unit);
    void hideNeighboursSideEffect();
    void processFeaturesAlpha(ruk::Float dt);
    void updateNeighbours();
    void showDamagedIcon(ruk::Bool show);
    void showNoPowerIcon(ruk::Bool show);
    void showNoMoneyIcon(ruk::Bool show);
    void showNoEcoIcon(ruk::Bool show);
    // Hides the icon when it shows that status; STATUS_NONE hides any.
    void hideStatusIcon(ruk::Int status);
    // The level's bag changed.
    void onResourcesChanged(cGameResources* res);
    // Whether the other unit's footprint touches this unit's side-effect area (the edges
    // count); not symmetric.
    ruk::Bool inSideEffectArea(const cUnitPtr& unit) const;
    void startPowerOffEffect();
    void stopPowerOffEffect();
    void startFlyRentEffect(const ruk::Vector2& from);
    // The upgrade widget of a special unit, placed over the unit; the callers delete one
    // that may exist first.
    void createSpecialProgress(ruk::Bool is_for_build);
    // Hands the widget to the deferred deletion; nothing without one.
    void deleteSpecProgress();
    // Puts the widget's animation at value, the start of a part.
    void setSpecialProgressValue(ruk::Float value);
    // Null when the unit has none.
    cSpecialProgress* getSpecialProgress() const { return m_specProgress; }

    // Draw order: the units of the layer in front of this one, the sort's visit mark
    // (0 not visited, 1 on the path, 2 done) and the place in the sorted layer. An edge
    // holds its unit as a plain pointer too, for the sort: a unit's incoming edges go
    // when it leaves its layer, so an edge's unit is alive while the edge is.
    struct sEdge
    {
        cUnitWPtr link;
        cUnit* unit;
    };
    std::vector<sEdge> m_edges;
    ruk::Int m_sort_mark;
    ruk::Int m_sort_index;

    cUnitWPtr m_wpUnit;
    cViewState* m_current_state;
    tUpTable m_up_table;
    tStates m_states;
    ruk::Bool m_dimmed;
    ruk::Float m_moveOffset;
    ruk::Vector2 m_positionOffset;
    ruk::Vector2 m_cellMin;
    ruk::Vector2 m_cellMax;
    ruk::Vector2 m_sideAreaMin;
    ruk::Vector2 m_sideAreaMax;
    ruk::Vector2 m_statusOffset;
    ruk::Vector2 m_progressOffset;
    ruk::Vector2 m_rentProgressOffset;
    ruk::Vector2 m_powerOffset;
    ruk::Vector2 m_ecoOffset;
    ruk::Vector2 m_ecoRentOffset;
    ruk::Vector2 m_ecoPriceOffset;
    ruk::Vector2 m_pplSideOffset;
    ruk::Vector2 m_tipOffset;
    ruk::Vector2 m_salutOffset;
    ruk::Vector2 m_buildBtnOffset;
    ruk::Vector2 m_cancelBtnOffset;
    ruk::Vector2 m_dragOffset;
    // The status icon shown, -1 for none.
    ruk::Int m_status;
    ruk::String m_onClickedSound;
    tUnitsWPtrList m_neighbours;
    boost::weak_ptr<ActionItem> m_wpRentAction;
    ruk::Bool m_selected;
    ruk::Vector2 m_position;
    ruk::Float m_deep;
    ruk::Vector2 m_size;
    // Placed at the unit while it waits to be built; the level owns them.
    cUIButton* m_startBuildBtn;
    cUIButton* m_cancelBuildBtn;
    // The level the unit belongs to.
    cGameBase* m_game_base;
    cSpecialProgress* m_specProgress = nullptr;
};
