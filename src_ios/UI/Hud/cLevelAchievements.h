#pragma once
#include "UI/Dialogs/cComposite.h"
#include "Level/cGame.h"

namespace ruk
{
class cPicture;
class cTextLine;
}
class cIconText;
class cUIButton;

// What the results window shows of a won level.
struct sLevelResult
{
    // The level's time in seconds.
    ruk::Float time = 0;
    // Seconds: three stars within the gold time, two within the silver time.
    ruk::Int gold_time = 0;
    ruk::Int silver_time = 0;
    // The coins of a three-, two- and one-star result.
    ruk::Int gold_coins = 0;
    ruk::Int silver_coins = 0;
    ruk::Int normal_coins = 0;
    // The player's stars after this result.
    ruk::Int stars_total = 0;
};

// The window that closes a won level ("UI/Achievements.xml"): the level's time, the stars
// of the player, the coins of the result, and one to three stars by the gold and silver
// times, each growing, pulsing and spinning into place after its own delay once the window
// has faded in. OK fades it out and leaves for the district map; Replay asks first and
// then fades it out and restarts the level. It is built hidden with the level; start opens
// it.
class cLevelAchievements : public cComposite
{
public:
    static const char* const LAYOUT;

    // One star's animation.
    struct sResultEffect
    {
        ruk::cPicture* m_star = nullptr;
        // Counted down once and not restored: a star shown again does not wait.
        ruk::Float m_delay = 0;
        ruk::Float m_time = 0;
        ruk::Vector2 m_star_pos = ruk::Vector2::ZERO;

        void process(const ruk::Float& dt, cLevelAchievements* parent);
    };

    // The window is a root view; parent is the level it belongs to.
    explicit cLevelAchievements(ruk::cView* parent);
    ~cLevelAchievements() override;

    void process() override;
    void loadXML(ruk::iXml* xml_doc) override;
    void onAlphaShow() override;
    void onAlphaHide() override;
    // Fills the window from the level and fades it in over the darkened level.
    virtual void start();

    static void onOkButton(ruk::cView* btn);
    static void onReplayButton(ruk::cView* btn);
    void replay();
    static void onReplayConfirm(ruk::cView* _sender);
    static void onDecline(ruk::cView* _sender);

    // 1 to 3 once started.
    ruk::Int getStars() const { return m_stars; }
    const ruk::UTFString& getTimeString() const { return m_time_string; }
    const sResultEffect& getEffect(ruk::Int index) const { return m_effects[index]; }

    cIconText* m_gold_text;
    cIconText* m_silver_text;
    cIconText* m_normal_text;
    cIconText* m_stars_text;
    ruk::cTextLine* m_time_text;
    cUIButton* m_ok_btn;
    cUIButton* m_replay_btn;
    ruk::Bool m_replay;
    ruk::UTFString m_replay_text;
    ruk::UTFString m_time_string;
    ruk::Int m_stars;
    ruk::cPicture* m_star_proto;
    ruk::Vector2 m_star_size;
    ruk::Float m_effect_time;
    ruk::Float m_effect_period;
    ruk::Float m_effect_amp;
    ruk::Float m_effect_period_k;
    ruk::Float m_rotate_speed;
    sResultEffect m_effects[3];

protected:
    // What the window shows of the running level.
    virtual sLevelResult readLevel() const;
    // The level ends: the map follows (1) or the level starts again (2).
    virtual void endLevel(eAfterDestroy after);

private:
    void removeStars();

    // The window whose replay question is open; its answers come back here.
    static cLevelAchievements* s_asking;
    // The replay question has been answered: it goes, and the window that asked comes back
    // (none when it has gone meanwhile).
    static cLevelAchievements* answered(ruk::cView* question);
};
