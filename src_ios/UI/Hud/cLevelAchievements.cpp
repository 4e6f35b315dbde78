/*
 * Rates a finished level by its time, shows the result and then leaves the level or restarts it.
 * start reads the level, fixes the star count and fades the window in; onAlphaShow then creates
 * the stars and process animates them. Both exits end in onAlphaHide, which reads m_replay to
 * choose what follows and discards the window. Between the Replay button and its answer the window
 * is hidden and held in the static s_asking, because the dialog's callbacks receive only the
 * dialog.
 */
#include "UI/Hud/cLevelAchievements.h"
#include "UI/Dialogs/cYesNoDlg.h"
#include "UI/Menus/cFadeScreen.h"
#include "UI/Hud/cIconText.h"
#include "Util/Util.h"
#include "cAppDelegate.h"
#include "Config/cGameConfig.h"
#include "Config/cGameSounds.h"
#include "UI/Buttons/cUIButton.h"
#include "core/cProfile.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/log.h"
#include "core/iXml.h"
#include "ui/utils/loadChild.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextLine.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include "core/readAttribute.h"
#include <algorithm>
#include <cmath>

using namespace ruk;

const char* const cLevelAchievements::LAYOUT = "UI/Achievements.xml";
cLevelAchievements* cLevelAchievements::s_asking = nullptr;

namespace
{
const Int SECONDS_PER_HOUR = 3600;

// The window of the button, whose parent it is.
cLevelAchievements* windowOf(cView* btn)
{
    // The cast is unchecked, so the handlers may be set only on buttons that are direct children
    // of this window, as the constructor makes them.
    if (!btn || !btn->getParent())
        throw String("view");
    return static_cast<cLevelAchievements*>(btn->getParent());
}
}

cLevelAchievements::cLevelAchievements(cView*)
    : cComposite(nullptr), m_gold_text(nullptr), m_silver_text(nullptr), m_normal_text(nullptr), m_stars_text(nullptr),
      m_time_text(nullptr), m_ok_btn(nullptr), m_replay_btn(nullptr), m_replay(false), m_stars(0),
      m_star_proto(nullptr), m_star_size(Vector2::ZERO), m_effect_time(0), m_effect_period(0), m_effect_amp(1),
      m_effect_period_k(1), m_rotate_speed(0)
{
    RUK_TRY
    m_gold_text = new cIconText(this);
    m_silver_text = new cIconText(this);
    m_normal_text = new cIconText(this);
    m_stars_text = new cIconText(this);
    m_time_text = new cTextLine(this);
    m_ok_btn = new cUIButton(this);
    m_replay_btn = new cUIButton(this);
    m_star_proto = new cPicture(this);
    // The children must exist by now, since loadXML fills them through their pointers.
    loadXML(cXmlManager::getSingletonPtr()->getXml(LAYOUT)->getXml());
    hide();
    RUK_CATCH("cLevelAchievements::cLevelAchievements( cGame* parent )")
}

cLevelAchievements::~cLevelAchievements()
{
    // If the window goes while its question is open, the answer finds null here and does nothing
    // more.
    if (s_asking == this)
        s_asking = nullptr;
    // The pointer is cleared only if it still names this window, so that a successor's entry
    // survives.
    if (cGame* game = cGame::getSingletonPtr())
        if (game->m_achievements == this)
            game->m_achievements = nullptr;
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        delegate->forgetView(this);
}

void cLevelAchievements::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cComposite::loadXML(xml_doc);
    xml_doc->getChildValue("Replay", m_replay_text);
    loadChild(xml_doc, "OkButton", m_ok_btn);
    loadChild(xml_doc, "ReplayBtn", m_replay_btn);
    loadChild(xml_doc, "Stars", m_stars_text);
    loadChild(xml_doc, "TimeText", m_time_text);
    loadChild(xml_doc, "GoldText", m_gold_text);
    loadChild(xml_doc, "SilverText", m_silver_text);
    loadChild(xml_doc, "NormalText", m_normal_text);
    loadChild(xml_doc, "StarProto", m_star_proto);
    readAttribute(xml_doc, "EffectTime", m_effect_time);
    readAttribute(xml_doc, "RotateSpeed", m_rotate_speed);
    readAttribute(xml_doc, "EffectAmp", m_effect_amp);
    readAttribute(xml_doc, "EffectPeriodK", m_effect_period_k);
    // A pulse needs at least one half-wave: none, or a negative count, would divide by zero.
    if (m_effect_period_k <= 0)
        m_effect_period_k = 1;
    for (Int i = 0; i < 3; ++i)
    {
        // Index 0 reads "Star1pos" and "Star1delay", index 2 "Star3pos" and "Star3delay".
        const String star = "Star" + std::to_string(i + 1);
        readAttribute(xml_doc, star + "pos", m_effects[i].m_star_pos);
        readAttribute(xml_doc, star + "delay", m_effects[i].m_delay);
    }
    // start shows just one of the three coin texts again, so the others must begin hidden. The
    // prototype serves only as the source of the star copies.
    for (cView* view : {static_cast<cView*>(m_gold_text), static_cast<cView*>(m_silver_text),
                        static_cast<cView*>(m_normal_text), static_cast<cView*>(m_star_proto)})
        view->hide();
    RUK_CATCH("void cLevelAchievements::loadXML( iXml *xml_doc )")
}

// Without a level every field stays 0, and start would then rate 0 <= 0 as three stars paying 0
// coins. Without a configuration only the coins stay 0.
sLevelResult cLevelAchievements::readLevel() const
{
    sLevelResult result;
    cGame* game = cGame::getSingletonPtr();
    if (!game)
        return result;
    result.time = game->getLevelTime();
    result.gold_time = game->m_gold_time;
    result.silver_time = game->m_silver_time;
    result.stars_total = game->m_lvl_info.total_repute;
    if (cGameConfig* config = cGameConfig::getSingletonPtr())
    {
        const sMCoins& coins = config->mcoins(game->m_level);
        result.gold_coins = coins.g;
        result.silver_coins = coins.s;
        result.normal_coins = coins.n;
    }
    return result;
}

void cLevelAchievements::endLevel(eAfterDestroy after)
{
    if (cGame* game = cGame::getSingletonPtr())
    {
        // The window goes by itself; the level must not reach it afterwards.
        if (game->m_achievements == this)
            game->m_achievements = nullptr;
        game->finishLevel(after);
    }
}

void cLevelAchievements::start()
{
    RUK_TRY
    m_stars = 0;
    const sLevelResult result = readLevel();
    // The fraction is dropped for display only. A time of 75.8 s is shown as 75 s, and the hours
    // are asked for from 3600 s on.
    const Int seconds = Int(result.time);
    m_time_string = convertTimeToStr(seconds, seconds >= SECONDS_PER_HOUR);
    m_time_text->setText(m_time_string);
    // The profile is needed for the save further down. Throwing here leaves the window hidden,
    // with no stars counted.
    if (!cProfile::getSingletonPtr())
        throw String("profile");
    cIconText* text = m_normal_text;
    Int coins = result.normal_coins;
    // The unrounded time is compared and both limits are inclusive. With gold 60 and silver 90,
    // 60.0 gives three stars, 60.4 gives two although its text shows 60 s, and 90.1 gives one.
    if (result.time <= result.gold_time)
    {
        m_stars = 3;
        text = m_gold_text;
        coins = result.gold_coins;
    }
    else if (result.time <= result.silver_time)
    {
        m_stars = 2;
        text = m_silver_text;
        coins = result.silver_coins;
    }
    else
        m_stars = 1;
    // The result's text stays up with the coins it paid.
    text->setValue(coins);
    text->show();
    m_stars_text->setValue(result.stars_total);
    logMessage("cLevelAchievements: the results show " + std::to_string(m_stars) + " stars after " +
               std::to_string(seconds) + " s");
    m_ok_btn->setOnClick(onOkButton);
    m_replay_btn->setOnClick(onReplayButton);
    // The profile is saved before the window fades in, so the save does not wait for the player's
    // answer.
    cProfile::getSingletonPtr()->save();
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->fadeLevelMusic(getShowTime());
    alphaShow();
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->show(this);
    cAppDelegate::setActiveView(this);
    RUK_CATCH("void cLevelAchievements::start()")
}

// Clearing each pointer matters as much as discarding the star: process skips a slot whose star is
// null, so it cannot touch a discarded one. Slots that are already empty are passed over, which
// makes the call harmless on the first showing.
void cLevelAchievements::removeStars()
{
    for (sResultEffect& effect : m_effects)
    {
        if (effect.m_star)
        {
            effect.m_star->hide();
            cScavenger::discard(effect.m_star);
        }
        effect.m_star = nullptr;
    }
}

void cLevelAchievements::onAlphaShow()
{
    RUK_TRY
    cComposite::onAlphaShow();
    // Back after a declined replay: both buttons answer again, the new stars replace the old.
    m_ok_btn->setOnClick(onOkButton);
    m_replay_btn->setOnClick(onReplayButton);
    removeStars();
    // Without a result from start there are no stars to create.
    if (m_stars <= 0)
        return;
    for (Int i = 0; i < m_stars; ++i)
    {
        sResultEffect& effect = m_effects[i];
        // Each star is a copy of the hidden prototype, so it must be shown itself. It starts at
        // size zero and therefore stays unseen until its delay has run out.
        cPicture* star = new cPicture(*m_star_proto);
        star->setParent(this);
        star->setPosition(effect.m_star_pos);
        star->setSize(Vector2::ZERO);
        star->show();
        effect.m_time = 0;
        effect.m_star = star;
    }
    // The full size comes from the prototype, as the stars themselves have just been set to zero.
    m_star_size = m_star_proto->getSize();
    // The length of one half-wave: an effect time of 2 s with a count of 4 gives 0.5 s.
    m_effect_period = m_effect_time / m_effect_period_k;
    RUK_CATCH("void cLevelAchievements::onAlphaShow()")
}

void cLevelAchievements::process()
{
    RUK_TRY
    cComposite::process();
    if (m_stars <= 0)
        return;
    iTime* time = iTime::getSingletonPtr();
    // Without a clock the step is 0 and the stars stand still.
    const Float dt = time ? time->getLastFrameTime() : 0.0f;
    // During the first fade-in m_stars is already set but the slots are still empty, and the
    // effect's own null test lets them pass.
    for (Int i = 0; i < m_stars; ++i)
        m_effects[i].process(dt, this);
    RUK_CATCH("void cLevelAchievements::process()")
}

void cLevelAchievements::sResultEffect::process(const Float& dt, cLevelAchievements* parent)
{
    RUK_TRY
    if (!m_star || m_time >= parent->m_effect_time)
        return;
    // The frame that uses up the delay does not move the star, and its surplus is not carried
    // over. With a delay of 0.1 and steps of 0.06 the delay goes to 0.04, then to -0.02, and the
    // third frame is the first to animate.
    if (m_delay > 0)
    {
        m_delay -= dt;
        return;
    }
    m_time += dt;
    // With an amplitude of 1.2 and a half-wave of 0.5 s, the factor is 1.2 at 0.25 s, 0 at 0.5 s
    // and -1.2 at 0.75 s, which the next step turns into 0.
    const Float k = parent->m_effect_amp * std::sin(Float(M_PI) * m_time / parent->m_effect_period);
    // A pulse of several half-waves swings below zero: the star then has no size.
    m_star->setSize(parent->m_star_size * std::max(k, 0.0f));
    m_star->setAngle(m_star->getAngle() + parent->m_rotate_speed * dt);
    // The sine rarely ends at exactly 1, so the last step sets full size and an upright angle.
    // Later frames leave at the time test above and the star keeps both.
    if (m_time >= parent->m_effect_time)
    {
        m_star->setSize(parent->m_star_size);
        m_star->setAngle(0);
    }
    RUK_CATCH("void cLevelAchievements::sResultEffect::process( const Float& dt, cLevelAchievements* parent )")
}

void cLevelAchievements::onOkButton(cView* btn)
{
    RUK_TRY
    cLevelAchievements* window = windowOf(btn);
    // Once one answer is given, neither button answers until the window shows again.
    window->m_ok_btn->setOnClick(nullptr);
    window->m_replay_btn->setOnClick(nullptr);
    // m_replay is still false on this path, so the end of the fade leads to the map.
    window->alphaHide();
    RUK_CATCH("void cLevelAchievements::onOkButton( cView* btn )")
}

void cLevelAchievements::onReplayButton(cView* btn)
{
    RUK_TRY
    windowOf(btn)->replay();
    RUK_CATCH("void cLevelAchievements::onReplayButton( cView* btn )")
}

void cLevelAchievements::replay()
{
    RUK_TRY
    m_ok_btn->setOnClick(nullptr);
    m_replay_btn->setOnClick(nullptr);
    // Hidden at once and not faded: a fade-out would finish in onAlphaHide, which ends the level
    // before the question is answered.
    hide();
    cYesNoDlg* dialog = new cYesNoDlg();
    dialog->hide();
    dialog->m_on_yes = onReplayConfirm;
    dialog->m_on_no = onDecline;
    dialog->setText(m_replay_text);
    dialog->open(false);
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->show(dialog);
    // This has to be set before the player can answer, or neither callback would find its window.
    s_asking = this;
    cAppDelegate::setActiveView(dialog);
    RUK_CATCH("void cLevelAchievements::replay()")
}

// Takes the window out of s_asking, so each question hands it back once; a further answer gets
// null.
cLevelAchievements* cLevelAchievements::answered(cView* question)
{
    question->hide();
    cScavenger::discard(question);
    cLevelAchievements* window = s_asking;
    s_asking = nullptr;
    return window;
}

void cLevelAchievements::onReplayConfirm(cView* _sender)
{
    RUK_TRY
    cLevelAchievements* window = answered(_sender);
    if (!window)
        return;
    // Set before the fade begins, because onAlphaHide reads it when the fade is over.
    window->m_replay = true;
    // replay hid the window, so it is shown again for the fade-out to have something to fade.
    window->show();
    window->alphaHide();
    cAppDelegate::setActiveView(window);
    RUK_CATCH("void cLevelAchievements::onReplayConfirm( cView* _sender )")
}

void cLevelAchievements::onDecline(cView* _sender)
{
    RUK_TRY
    cLevelAchievements* window = answered(_sender);
    if (!window)
        return;
    // The fade-in ends in onAlphaShow, which gives the buttons their handlers back and builds the
    // stars anew. The rating from start is kept.
    window->alphaShow();
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->show(window);
    cAppDelegate::setActiveView(window);
    RUK_CATCH("void cLevelAchievements::onDecline( cView* _sender )")
}

void cLevelAchievements::onAlphaHide()
{
    RUK_TRY
    cComposite::onAlphaHide();
    hide();
    // The level is ended first, which also makes it drop its pointer to this window. Only then is
    // the window handed over for removal.
    endLevel(m_replay ? AFTER_DESTROY_RESTART : AFTER_DESTROY_MAP);
    if (cFadeScreen* fade = cFadeScreen::getSingletonPtr())
        fade->hide();
    disable();
    cScavenger::discard(this);
    RUK_CATCH("void cLevelAchievements::onAlphaHide()")
}
