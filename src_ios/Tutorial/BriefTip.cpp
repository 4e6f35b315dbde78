/*
 * Runs the tip view through its life: startup fills and places the panel and starts the fade-in,
 * onAlphaShow brings in the arrow, process keeps it aimed and bobbing, and stop fades the panel
 * out. The direction and the offset must be set before startup, since the layout there uses them.
 * The aim point is recomputed from the pointed control each frame, so the arrow follows a control
 * that moves.
 */
#include "Tutorial/BriefTip.h"
#include "Config/GameStatics.h"
#include "Tutorial/TutorialTips.h"
#include "Level/cGame.h"
#include "Config/cGameSounds.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include <cmath>

using namespace ruk;

const char* const cBriefTip::FILE_NAME = "Tutorial/BriefTip.xml";

cBriefTip::cBriefTip(cView* parent)
    : cArrowHelpTip(parent), m_arrow_amp(1), m_arrow_half_width(0), m_dir(Vector2::ZERO), m_offset(Vector2::ZERO),
      m_has_arrow(false)
{
}

void cBriefTip::loadXML()
{
    RUK_TRY
    iXml* root = cXmlManager::getSingletonPtr()->getXml(FILE_NAME)->getXml();
    loadXML(root);
    fromString(m_arrow_amp, root->getAttribute("ArrowAmp"));
    // Taken after the layout is loaded, since the arrow's size comes from there. The arrow is
    // placed by its centre, and this distance puts its front edge on the aim point.
    m_arrow_half_width = 0.5f * m_arrow->getSize().x;
    hide();
    RUK_CATCH("void cBriefTip::loadXML()")
}

void cBriefTip::updatePoint()
{
    // Without a control m_point keeps its last value; this is also the case while the view fades
    // out after stop.
    if (!m_pointed_control)
        return;
    const Vector2 base = m_pointed_control->getScreenAlign().flags ? m_pointed_control->getScreenPosition()
                                                                   : m_pointed_control->getPosition();
    m_point = base + m_offset;
}

void cBriefTip::process()
{
    RUK_TRY
    cArrowHelpTip::process();
    updatePoint();
    if (isFullyShown())
        processArrowEffect();
    RUK_CATCH("void cBriefTip::process()")
}

void cBriefTip::processArrowEffect()
{
    RUK_TRY
    m_arrow_phase += iTime::getSingletonPtr()->getLastFrameTime() * m_arrow_freq;
    // The swing runs from 0 to twice the amplitude: with m_arrow_amp 5 it goes from 0 to 10 and is
    // 5 at phase 0. It is taken off along m_dir, so the arrow backs away from its target and does
    // not run over it.
    const Float swing = (std::sin(m_arrow_phase) + 1) * m_arrow_amp;
    const Vector2 p = m_point - m_dir * m_arrow_half_width - m_dir * swing;
    // Cutting the fractions keeps the picture on whole units while it bobs.
    m_arrow->setPosition(std::trunc(p.x), std::trunc(p.y));
    RUK_CATCH("void cBriefTip::processArrowEffect()")
}

void cBriefTip::updatePosition()
{
    RUK_TRY
    m_image->setPosition(m_pos);
    m_image_checkbox->setPosition(m_pos);
    m_text->setPosition(m_text_pos + m_pos);
    m_ok_btn->setPosition(m_ok_pos + m_pos);
    updatePoint();
    // This is the bobbing's place at phase 0, where the swing equals m_arrow_amp, so the arrow
    // does not jump when the bobbing starts, apart from the cut fractions.
    m_arrow->setPosition(m_point - m_dir * m_arrow_half_width - m_dir * m_arrow_amp);
    // The y is negated because the screen's y grows downwards while the angle counts upwards: a
    // direction of (0, 1) gives minus a quarter turn.
    m_arrow->setAngle(std::atan2(-m_dir.y, m_dir.x));
    m_arrow_phase = 0;
    RUK_CATCH("void cBriefTip::updatePosition()")
}

void cBriefTip::startup(const UTFString& text, Int tip_type, const Vector2& pos, cControl* pointed_control)
{
    RUK_TRY
    m_pointed_control = pointed_control;
    const Bool has_ok = tip_type == TIP_TYPE_OK || tip_type == TIP_TYPE_PAUSING;
    if (has_ok)
        m_ok_btn->show();
    else
        m_ok_btn->hide();
    if (text.empty())
    {
        // The bare arrow; a tip that waits for OK keeps its button, so that it can end.
        m_image_checkbox->hide();
        m_image->hide();
        m_text->hide();
        if (!has_ok)
            m_ok_btn->hide();
    }
    else
    {
        m_text->setText(text, true);
        m_text->show();
        // Brings back the background, which an earlier tip without text may have hidden in this
        // same view.
        updateStopBtn();
    }
    m_pos = pos;
    updatePosition();
    m_has_arrow = pointed_control != nullptr;
    // The arrow waits for onAlphaShow, so it does not appear over a half-faded panel.
    m_arrow->hide();
    enable();
    alphaShow();
    cGame* level = cGame::getSingletonPtr();
    // The page sound and the restart of the picture's animation are left out when a level exists
    // but is not running.
    if (!level || level->m_level_state == LEVEL_RUNNING)
    {
        if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
            sounds->playSingle(SND_BRIEF_PAGE, PAGE_SOUND_SILENCE, 0);
        m_image->setAnimPosition(0);
    }
    RUK_CATCH("void cBriefTip::startup( const UTFString& _str, eTipType tip_type, fTipsFunc _func, const Vector2& "
              "brief_pos, const Vector2& arrow_pos )")
}

void cBriefTip::stop()
{
    RUK_TRY
    m_pointed_control = nullptr;
    alphaHide();
    m_arrow->hide();
    RUK_CATCH("void cBriefTip::stop()")
}

void cBriefTip::onAlphaShow()
{
    RUK_TRY
    if (m_has_arrow)
        m_arrow->show();
    if (cGameSounds* sounds = cGameSounds::getSingletonPtr())
        sounds->playImmediately(SND_TUTOR_ARROW);
    RUK_CATCH("void cBriefTip::onAlphaShow()")
}

void cBriefTip::alphaContinue()
{
    RUK_TRY
    enable();
    show();
    // Setting the state by hand goes on from m_currentAlpha, and the text, the position and the
    // page sound of startup are not repeated.
    m_alphaState = ALPHA_SHOWING;
    setupAlpha(m_currentAlpha);
    RUK_CATCH("void cBriefTip::alphaContinue()")
}
