#pragma once
#include "Units/UnitPtr.h"
#include "core/rukTypes.h"
#include "ui/views/core/cView.h"
#include "utils/cRect.h"
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>
#include <list>
#include <map>
#include <vector>

namespace ruk
{
class cPicture;
class cTextAnimButton;
}
class ActionItem;
class cGameBase;
class cGameResources;
class cIconTextExt;
class cSpecialProgress;
class cUIButton;
class cUnitProgress;
class cViewState;
template <class T>
class cZoomObjT;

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
// Over the unit it draws its overlays: one status icon that bubbles up, the power and eco
// feature bars while the pointer rests on it, the dim look of foreign and unpowered units,
// the fade of a unit standing in front of a selected one, the rent and people previews on
// the houses a selected unit affects, the rent coin flying to the money counter and the
// flicker of a unit that loses its power. The prototypes come from the HUD effects factory
// (cGameUI); without it the statuses are still kept but nothing is drawn.
class cUnitView : public ruk::cView
{
public:
    // One row per upgrade level: the view-state name for every unit state, empty for none.
    typedef std::vector<std::vector<ruk::String>> tUpTable;
    typedef std::map<ruk::String, cViewState*> tStates;

    // The parent is not used: a unit view starts as a root view.
    explicit cUnitView(ruk::cView* parent = nullptr);
    ~cUnitView() override;

    // The timed overlays, while a level object runs.
    void process() override;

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
    // The pointer's hover on the shown state ends, as the state is about to be hidden.
    void releaseHover();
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

    // The dim look of the shown state (unless a preview tints it) and both feature bars.
    void updateDimmish();
    // Colours the shown state, as the level does with a unit being dragged.
    virtual void setControlColor(const ruk::Color& v);

    // The feature bars: created, updated or removed after the unit's features; shown and
    // faded in only while the unit is selected or under the pointer.
    void updatePowerProgress(cUnitPtr unit);
    void updateEcoProgress(cUnitPtr unit);
    void deletePowerProgress();
    void deleteEcoProgress();
    void processFeaturesAlpha(ruk::Float dt);

    // The status icon: the latest status shown wins; the same status again changes nothing.
    void showDamagedIcon(ruk::Bool show);
    void showNoPowerIcon(ruk::Bool show);
    void showNoMoneyIcon(ruk::Bool show);
    void showNoEcoIcon(ruk::Bool show);
    // Shows the icon with that texture and lets it bubble up from size 0.
    void showStatusIcon(const ruk::String& icon_path);
    // Hides the icon when it shows that status; STATUS_NONE hides any.
    void hideStatusIcon(ruk::Int status);
    // The rent of the cycle is ready: the icon collects it when clicked, at once when the
    // unit is selected or under the pointer.
    void setRentStatusIcon(const boost::shared_ptr<ActionItem>& action);
    static void onRentStatusHovered_s(ruk::cView* v);

    // A unit in front of a selected one turns translucent after a short wait, and stays
    // so until the fade is stopped.
    void startFadeEffect();
    void stopFadeEffect();

    // Whether the other unit's footprint touches this unit's side-effect area (the edges
    // count); not symmetric.
    ruk::Bool inSideEffectArea(const cUnitPtr& unit) const;
    // The units of the draw-order edges that stand close enough in front to cover this one.
    void updateNeighbours();
    void fadeNeighbours();
    // The rent or people change that the unit brings to each house in its range, shown on
    // the houses with a tint; and taken away again.
    void showNeighboursSideEffects(cUnitPtr unit);
    void hideNeighboursSideEffect();
    // On a house: the change of its rent by percent, in money, and its tint.
    void showEcoEffectRent(const ruk::Float& percent);
    void hideEcoEffectRent();
    // On a house: the people percent brings; -1 shows the bonus the level last stored.
    void showPplSideEffect(const ruk::Float& percent, ruk::Bool with_delete);
    void hidePplSideEffect();
    void processEcoRentIcon(const ruk::Float& dt);
    void processPplSideIcon(const ruk::Float& dt);

    // The coin that flies from src to the money counter on a parabola.
    void startFlyRentEffect(const ruk::Vector2& src);
    void processFlyingRent(const ruk::Float& dt);
    // A unit losing its power flickers between lit and dim, more often dim as time
    // passes, and ends dimmed.
    void startPowerOffEffect();
    void processPowerOffEffect(const ruk::Float& dt);
    void stopPowerOffEffect();
    // Fireworks over the unit.
    void startSpriteEffect();

    // The level's bag changed.
    void onResourcesChanged(cGameResources* res);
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

    ruk::cTextAnimButton* m_statusIcon;
    ruk::Vector2 m_statusIconSize;
    ruk::Vector2 m_statusIconSpeed;
    ruk::Bool m_statusIconGrowing;
    // The icon is hidden because no place over the unit is clear of the field's controls.
    ruk::Bool m_statusIconBlocked;
    ruk::Float m_bubbleTime;
    cZoomObjT<cUnitProgress>* m_powerProgress;
    cZoomObjT<cUnitProgress>* m_ecoProgress;
    ruk::Float m_featuresAlpha;
    ruk::Float m_featuresAlphaSpeed;
    // A preview tints the shown state: dimming and bar colours wait until it goes.
    ruk::Bool m_sideEffectTint;
    ruk::Float m_fadeDelay;
    ruk::Float m_fadeTimer;
    ruk::Float m_fadeSpeed;
    cIconTextExt* m_ecoRentIcon;
    ruk::Float m_ecoRentAlpha;
    ruk::Float m_ecoRentAlphaSpeed;
    ruk::Bool m_ecoRentShown;
    cIconTextExt* m_pplSideIcon;
    ruk::Float m_pplSideAlpha;
    ruk::Float m_pplSideAlphaSpeed;
    ruk::Bool m_pplSideShown;
    ruk::cPicture* m_flyRent;
    ruk::Bool m_flyRentActive;
    ruk::Float m_flyRentVelX;
    ruk::Float m_flyRentVelY;
    ruk::Float m_flyRentTime;
    ruk::Float m_flyRentAccY;
    ruk::Float m_flyRentElapsed;
    ruk::Vector2 m_flyRentStart;
    ruk::Float m_powerOffTime;
    ruk::Float m_powerOffChance;
    ruk::Float m_powerOffBlink;
    cSpecialProgress* m_specProgress = nullptr;

protected:
    // The unit; a view whose unit is gone is refused, naming where.
    cUnitPtr requireUnit(const char* where) const;

private:
    // The growth and placement of the status icon, each frame.
    void processStatusIcon(ruk::Float dt);
    // Where the status bubble may move aside from its place and still stand over the unit.
    ruk::cRect bubbleRoom(const ruk::cRect& home) const;
    // The fade of a unit in front of a selected one, each frame.
    void processFade(ruk::Float dt);
};
