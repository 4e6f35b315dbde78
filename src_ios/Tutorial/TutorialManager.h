#pragma once
#include "Interface/iTutorialManager.h"
#include "Tutorial/TutorialTips.h"
#include "ui/views/core/cView.h"
#include "utils/cSingleton.h"
#include <array>
#include <functional>
#include <vector>

namespace ruk
{
class cControl;
class iXml;
}
class cBriefTip;
class cCommonHelpTip;

// The tutorial: 37 numbered tips that the level and its HUD ask for at the moments that
// concern them. A tip shows when the tutorial runs for the player, no other tip is up,
// the level, the drag and the tips it follows allow it and its countdown has run out; it
// ends done when the player does what it asks or presses OK, and a done tip is kept in
// the profile ("tut_" + id) and never shows again for that player. The manager is a view
// so that its countdowns run with the frames; it installs itself as the game's tutorial.
class cTutorialManager : public ruk::cView, public ruk::cSingleton<cTutorialManager>, public iTutorialManager
{
public:
    static const char* const FILE_NAME;
    typedef std::function<ruk::Bool(ruk::cControl*)> fTipTest;

    // One tip as "Tutorial/Tutorial.xml" describes it, and its run-time state.
    struct sTipData
    {
        sTipData();
        // The tip element with its index: "Text" and the attributes of the fields below.
        void loadXML(ruk::iXml* xml, ruk::Int index);

        ruk::Int id;
        ruk::UTFString text;
        // Where the panel shows.
        ruk::Vector2 center;
        // A field cell the tip is about, for the build hint; has_arrow tells that the file
        // gives one.
        ruk::Vector2 arrow;
        ruk::Bool has_arrow;
        // The arrow's direction, unit length or zero, and the offset from the pointed control.
        ruk::Vector2 dir;
        ruk::Vector2 offset;
        // -1 keeps the view's own.
        ruk::Float text_mult;
        ruk::Float text_interlinear;
        // The level the tip belongs to; -1 for any.
        ruk::Int level;
        // When set: the tip shows only while check passes, and is done instead when done passes.
        fTipTest check;
        fTipTest done;
        // Armed: its countdown runs while no tip shows.
        ruk::Bool pending;
        ruk::Float timer;
        ruk::Float countdown;
        ruk::Float zoom;
        ruk::Vector2 scroll;
        // Tips that must be done first.
        std::vector<ruk::Int> previous;
        ruk::cControl* pointed_control;
        cUnitWPtr unit;
    };

    // Reads the tips and the player's done tips; makes the tip view when the tutorial runs.
    cTutorialManager();
    ~cTutorialManager() override;

    // The root's view attributes, then the children of "Tips" as tips 0 to 36.
    void loadXML(ruk::iXml* xml) override;
    // The global delay and, while no tip shows, the armed tips' countdowns.
    void process() override;

    // iTutorialManager. An id outside 0 to 36 is refused with a warning.
    void reset() override;
    ruk::Bool isTutorialOn() const override { return m_tutorial_on; }
    ruk::Int currentTipId() const override;
    ruk::Bool isTipShown() const override;
    ruk::Bool isTipDone(ruk::Int tip) const override;
    ruk::Bool checkAndShow(ruk::Int tip, ruk::Int tip_type, ruk::Bool pause, ruk::cView* control, cUnitWPtr unit,
                           const ruk::Vector2& offset) override;
    void stopCurrentTip() override;
    void setDone(ruk::Int tip) override;
    void setTipPending(ruk::Int tip, ruk::Float countdown) override;
    void restartTipTimer(ruk::Int tip) override;
    void cancelActiveTip() override;
    ruk::Bool isPausedByTip() const override { return m_paused_by_tip; }
    void setPausedByTip(ruk::Bool paused) override { m_paused_by_tip = paused; }
    ruk::Bool getTipPausedGame() const override { return m_paused_by_tip; }
    void showActiveTip(ruk::Bool show) override;
    void clearTipsForLevel(ruk::Int level) override;
    void resetDragUnitIdleTip() override;
    // Set by the level when its first tip starts; the manager keeps it only.
    void setTutorFlag(ruk::Bool flag) override { m_start_flag = flag; }
    // The view of the unit the manager follows, none unless one was given.
    ruk::cView* getTrackedView() override;
    ruk::Bool getTipArrowCell(ruk::Int tip, ruk::Vector2& cell) const override;
    // The panel picture of the tip view while it shows.
    ruk::Bool getShownTipBox(ruk::cRect& box) const override;

    virtual const ruk::Float& getDelay() const { return m_delay; }
    virtual void setDelay(const ruk::Float& delay) { m_delay = delay; }
    virtual ruk::Bool getTutorFlag() const { return m_start_flag; }
    virtual void setTrackedUnit(cUnitWPtr unit) { m_tip_unit = unit; }

    // The tip view's OK: the shown tip ends done when the view is its view.
    void onHideTip(cCommonHelpTip* view);
    // Not done and not armed.
    void resetTip(ruk::Int tip);
    // The tip's flag in the current profile, written at once.
    void setProfileData(ruk::Int tip, ruk::Bool is_done);
    ruk::Bool getProfileData(ruk::Int tip) const;

    const sTipData& getTip(ruk::Int tip) const { return m_tips.at(tip); }
    cBriefTip* getBriefTip() const { return m_brief_tip; }

private:
    // False, with a warning naming the request, for an id outside the table.
    static ruk::Bool isValidTip(ruk::Int tip, const char* request);
    // Fills the tip view and starts it.
    void runBriefTip(ruk::Int tip, ruk::Int tip_type, ruk::cControl* pointed_control);
    // The states from the profile, and whether the tutorial runs for this player; the tip
    // view is made when it does and there is none.
    void readStates();
    // The level becomes the current view again when the tip view was.
    void giveBackCurrentView();
    void resumeLevelPausedByTip();

    ruk::Bool m_tutorial_on;
    std::array<sTipData, TIPS_COUNT> m_tips;
    // 0 not done, 2 done.
    std::array<ruk::Int, TIPS_COUNT> m_tip_states;
    cBriefTip* m_current_tip;
    // While above 0 no tip starts.
    ruk::Float m_delay;
    ruk::Bool m_paused_by_tip;
    cBriefTip* m_brief_tip;
    cUnitWPtr m_tip_unit;
    ruk::Bool m_start_flag;
};
