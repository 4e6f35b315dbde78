#pragma once
#include "resources/iResourceGroupListener.h"
#include "Level/sLevelInfo.h"
#include "ui/views/core/cAlphaBack.h"
#include <vector>

namespace ruk
{
class cMultilineText;
class cPicture;
class cTextAnimButton;
}
class iLoading;

// The screen shown while a level is built: a night scene over the morning of the level's
// district (each district may give its own pair of pictures), the level's hint and a button
// that reads as a loading indicator (its caption and cycling dots). After its fade-in and
// a short delay it runs the loading steps, one processLoad call per frame, moving on when
// a step reports done. Then the sun rises, the button turns into Continue and pulses once;
// the click fades the screen out, and after a short delay the first step's onLoadFinish
// hands over to the level, the steps that ask for it are deleted and the screen goes.
// Everything but the fade waits while the game's window is in the background.
class cPreloader : public ruk::cAlphaBack, public ruk::iResourceGroupListener
{
public:
    static const char* const LAYOUT;
    // The longest frame the dots, the start delay and the sun take into account.
    static const ruk::Float MAX_FRAME_TIME;

    // Hidden; its creator appends the level's loader and fades it in.
    explicit cPreloader(const sLevelInfo& info);
    ~cPreloader() override;

    // A new screen that builds the level, fading in.
    static cPreloader* open(const sLevelInfo& info);

    // Appended after the steps already there, also while a step runs; the screen deletes
    // a step whose flag asks it when loading ends.
    void addLoading(iLoading* loading);
    // The step is gone before the hand-over (the level deleted at the player's exit): the
    // screen no longer runs or hands over to it.
    void dropLoading(const iLoading* loading);
    void process() override;
    void loadXML(ruk::iXml* xml_doc) override;
    void onAlphaShow() override;
    void onAlphaHide() override;

    static void onBtnClick(ruk::cView* view);
    void onExitBtn();

    void startListening(const ruk::String& groupName) override;
    void stopListening() override;
    void resourceGroupLoadStarted(const ruk::String&, ruk::UInt) override {}
    void resourceLoaded(const ruk::String&, const ruk::String&) override {}
    void resourceGroupLoadEnded(const ruk::String& groupName) override;
    void resourceGroupUnloadStarted(const ruk::String&, ruk::UInt) override {}
    void resourceUnloaded(const ruk::String&, const ruk::String&) override {}
    void resourceGroupUnloadEnded(const ruk::String&) override {}

    const sLevelInfo& getLevelInfo() const { return m_info; }
    // The level has been handed over; the screen goes at the end of the frame.
    ruk::Bool isFinished() const { return m_finished; }
    ruk::cTextAnimButton* getButton() const { return m_button; }
    ruk::cPicture* getSun() const { return m_sun; }
    ruk::cPicture* getNightBack() const { return m_night; }
    ruk::cPicture* getScene() const { return m_scene; }
    ruk::cPicture* getHintIcon() const { return m_hint_icon; }
    ruk::cMultilineText* getHintTitle() const { return m_hint_title; }
    ruk::cMultilineText* getHintDescr() const { return m_hint_descr; }

private:
    // The start delay has run out: groups the level does not need go, those it needs come.
    void beginLoading();
    void processSteps();
    void processSun(ruk::Float dt);
    void processPulse(ruk::Float dt);
    // Loading is over and the player has left: the level takes over.
    void handOver();
    void showDots();
    void loadHint(ruk::iXml* xml_doc);
    // The "scene" and "night" pictures of the level's district in "Districts" (child d is
    // district d) replace the layout's; a district without an entry keeps them.
    void loadDistrict(ruk::iXml* xml_doc);

    sLevelInfo m_info;
    ruk::UTFString m_continue_text;
    ruk::UTFString m_base_caption;
    ruk::cTextAnimButton* m_button;
    ruk::Int m_hint_index;
    ruk::cPicture* m_hint_icon;
    ruk::cMultilineText* m_hint_title;
    ruk::cMultilineText* m_hint_descr;
    std::vector<iLoading*> m_steps;
    size_t m_current;
    ruk::Bool m_loading;
    ruk::Bool m_sun_rising;
    ruk::cPicture* m_scene;
    ruk::cPicture* m_night;
    ruk::cPicture* m_sun;
    ruk::Float m_sun_time;
    ruk::Vector2 m_src_pos;
    ruk::Vector2 m_dst_pos;
    ruk::Float m_sun_elapsed;
    ruk::Bool m_dots_on;
    ruk::Float m_dots_dt;
    ruk::Float m_dots_timer;
    ruk::Int m_dots;
    ruk::Bool m_started;
    ruk::Float m_start_delay;
    ruk::Float m_start_countdown;
    // A delay of 0 acts in the first frame it is looked at: the countdowns run while
    // these are set, not while they are above 0.
    ruk::Bool m_start_pending;
    ruk::Float m_finish_delay;
    ruk::Float m_finish_countdown;
    ruk::Bool m_finish_pending;
    ruk::Float m_pulse_time;
    ruk::Float m_pulse_factor;
    ruk::Float m_pulse_countdown;
    ruk::Float m_base_multiplier;
    ruk::Bool m_finished;
    ruk::String m_listened_group;
};
