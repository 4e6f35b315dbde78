#pragma once
#include "Interface/iGame.h"

// A level that may have a house on the pointer, and that house may cover the point asked.
class cDraggingGame : public iGame
{
public:
    ruk::Bool isActive() const override { return true; }
    ruk::Bool isDragging() const override { return dragging; }
    ruk::Bool isDragHouseAt(const ruk::Vector2& pos) const override
    {
        asked = pos;
        return dragging && covers;
    }
    ruk::Int getMouseState() const override { return MOUSE_NONE; }
    void setMouseState(ruk::Int) override {}
    void pickupTreasure(cUnitPtr) override {}
    void cheatHideCellPos() override {}
    iToolPanel* getToolPanel() override { return nullptr; }
    bool dragging = false;
    bool covers = false;
    // The last point asked about.
    mutable ruk::Vector2 asked = ruk::Vector2(-1, -1);
};

// The same level, the running one while it lives.
class cRunningDraggingGame : public cDraggingGame
{
public:
    cRunningDraggingGame() { install(this); }
    ~cRunningDraggingGame() override { install(nullptr); }
};
