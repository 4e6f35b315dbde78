#pragma once
#include "../cLevelFixture.h"
#include "Interface/iGame.h"
#include "Units/cViewState.h"
#include <algorithm>
#include <string>
#include <vector>

// Records what the unit views ask of the action panel.
class cRecordingToolPanel : public iToolPanel
{
public:
    void start(cUnitView* unit_view) override
    {
        started.push_back(unit_view);
        shown = unit_view;
    }
    void stop() override
    {
        ++stops;
        shown = nullptr;
    }
    ruk::Bool isMouseOver() override { return mouseOver; }
    ruk::Bool isShown() const override { return visible || shown; }
    cUnitView* getUnitView() const override { return shown; }
    void updateUnitColor() override {}

    std::vector<cUnitView*> started;
    int stops = 0;
    bool mouseOver = false;
    // Shown without a unit (the panel of a house button, say).
    bool visible = false;
    cUnitView* shown = nullptr;
};

// A running level object that records pick-ups and keeps its mouse state.
class cRecordingGame : public iGame
{
public:
    cRecordingGame() { install(this); }
    ~cRecordingGame() override { install(nullptr); }
    ruk::Bool isActive() const override { return active; }
    ruk::Bool isDragging() const override { return dragging; }
    ruk::Int getMouseState() const override { return mouseState; }
    void setMouseState(ruk::Int state) override { mouseState = state; }
    void pickupTreasure(cUnitPtr unit) override { pickedUp.push_back(unit); }
    void cheatHideCellPos() override { ++cellPosHidden; }
    iToolPanel* getToolPanel() override { return &panel; }
    ruk::Vector2 getFlyRentDstPos() override { return flyRentDst; }
    void startRentAddedEffect() override { ++rentEffects; }
    size_t fieldControlBoxes(ruk::cRect* boxes, size_t room) const override
    {
        const size_t count = std::min(room, controls.size());
        std::copy(controls.begin(), controls.begin() + count, boxes);
        return count;
    }

    bool active = true;
    bool dragging = false;
    ruk::Int mouseState = MOUSE_NONE;
    std::vector<cUnitPtr> pickedUp;
    int cellPosHidden = 0;
    cRecordingToolPanel panel;
    ruk::Vector2 flyRentDst = ruk::Vector2::ZERO;
    int rentEffects = 0;
    // The controls and tips shown over the field.
    std::vector<ruk::cRect> controls;
};

// Units of the level fixture's types with view files written as the test needs them,
// pictures without textures.
class cUnitViewFixture : public cLevelFixture
{
protected:
    // What the configuration of the level fixture logs is not the views' concern.
    explicit cUnitViewFixture(const std::string& extra_types = "")
        : cLevelFixture("eco_effect_distance='2'", extra_types)
    {
        m_log.clear();
    }
    ~cUnitViewFixture() override
    {
        cZoomObj::s_scale = 1;
        cZoomObj::s_offset = ruk::Vector2::ZERO;
    }
    // A view file "Units/<type>.xml" from its root attributes and children.
    void writeView(const std::string& type_name, const std::string& attributes, const std::string& children)
    {
        write("Units/" + type_name + ".xml", "<View " + attributes + ">" + children + "</View>");
    }
    // One matrix row per entry, each naming idle and the other columns it lists.
    static std::string matrix(const std::vector<std::string>& rows)
    {
        std::string text = "<UpStatesMatrix>";
        for (const std::string& row : rows)
            text += "<Row " + row + "/>";
        return text + "</UpStatesMatrix>";
    }
    // A view state of that name with the given parts.
    static std::string state(const std::string& name, const std::string& parts = "",
                             const std::string& attributes = "")
    {
        return "<State Name='" + name + "' Size='40 30' " + attributes + ">" + parts + "</State>";
    }
    static std::string states(const std::string& all) { return "<ViewStates>" + all + "</ViewStates>"; }

    // The view state of the name that the view loaded first.
    static cViewState* stateOf(const cUnitPtr& unit, const std::string& name)
    {
        auto found = unit->m_states.find(name);
        return found == unit->m_states.end() ? nullptr : found->second;
    }
    static const cViewState::sPart& part(const cUnitPtr& unit, const std::string& state_name, size_t index)
    {
        return stateOf(unit, state_name)->getParts().at(index);
    }

    size_t errorsWith(const std::string& text) const
    {
        size_t count = 0;
        for (const std::string& line : m_log.lines())
            if (line.find("Error: ") != std::string::npos && line.find(text) != std::string::npos)
                ++count;
        return count;
    }
};
