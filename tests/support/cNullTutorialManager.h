#pragma once
#include "Interface/iTutorialManager.h"

// The tutorial manager that does nothing: no tip current or shown, every tip done, none
// ever shown. Tests install it where the game expects a manager, and recording doubles
// that answer only a few requests themselves start from it.
class cNullTutorialManager : public iTutorialManager
{
public:
    void reset() override {}
    ruk::Bool isTutorialOn() const override { return false; }
    ruk::Int currentTipId() const override { return -1; }
    ruk::Bool isTipShown() const override { return false; }
    ruk::Bool isTipDone(ruk::Int) const override { return true; }
    ruk::Bool checkAndShow(ruk::Int, ruk::Int, ruk::Bool, ruk::cView*, cUnitWPtr, const ruk::Vector2&) override
    {
        return false;
    }
    void stopCurrentTip() override {}
    void setDone(ruk::Int) override {}
    void setTipPending(ruk::Int, ruk::Float) override {}
    void restartTipTimer(ruk::Int) override {}
    void cancelActiveTip() override {}
    ruk::Bool isPausedByTip() const override { return false; }
    void setPausedByTip(ruk::Bool) override {}
    ruk::Bool getTipPausedGame() const override { return false; }
    void showActiveTip(ruk::Bool) override {}
    void clearTipsForLevel(ruk::Int) override {}
    void resetDragUnitIdleTip() override {}
    void setTutorFlag(ruk::Bool) override {}
    ruk::cView* getTrackedView() override { return nullptr; }
    ruk::Bool getTipArrowCell(ruk::Int, ruk::Vector2&) const override { return false; }

    // A double takes over from the manager in place, and gives it back when done with.
    void installOver()
    {
        m_previous = instance();
        install(this);
    }
    void restorePrevious()
    {
        if (instance() == this)
            install(m_previous);
    }

private:
    iTutorialManager* m_previous = nullptr;
};

// For programs without the tests' default tutorial (benchmarks): a level's loading finds a
// manager, as in the game, for as long as this lives. Made before the fixture that loads the
// level, so that it outlives it.
class cNoTutorial
{
public:
    cNoTutorial() { m_none.installOver(); }
    ~cNoTutorial() { m_none.restorePrevious(); }

private:
    cNullTutorialManager m_none;
};
