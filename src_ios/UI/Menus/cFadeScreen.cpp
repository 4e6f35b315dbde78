/*
 * Dims what lies behind a chosen view by setting this layer's depth just under that view and
 * giving it an alpha. The show and hide calls set the depth, the alpha and the timer, and
 * process() moves the alpha on while the timer is above 0. Those calls also drop the picture kept
 * by the sprite manager, because it may no longer match what the layer covers; process() asks for
 * it again while a paused level lies underneath.
 */
#include "UI/Menus/cFadeScreen.h"
#include "Level/cGame.h"
#include "core/callStack.h"
#include "core/cXmlManager.h"
#include "core/iXml.h"
#include "utils/fromString.h"
#include "render/cSpriteManager.h"
#include "utils/iTime.h"
#include <algorithm>

using namespace ruk;

namespace
{
const char* const FADE_SCREEN_LAYOUT = "UI/FadeScreen.xml";
// Depth of the layer under a container whose direct children give no depth.
const Float TOP_DEPTH = 100000;
// A greater depth lies further in front, so this small step puts the layer right behind its view:
// under a view at depth 50 it lies at 49.99.
const Float UNDER = 0.01f;
}

cFadeScreen::cFadeScreen()
    : cControl(nullptr), m_showTime(0.3f), m_hideTime(0.3f), m_fadeAlpha(1), m_showing(false), m_timer(0)
{
    RUK_TRY
    cView::hide();
    cXmlResourcePtr document = cXmlManager::getSingletonPtr()->getXml(FADE_SCREEN_LAYOUT);
    loadXML(document->getXml());
    // The second call keeps the layer hidden whatever the layout has set.
    cView::hide();
    RUK_CATCH("cFadeScreen::cFadeScreen()")
}

// process() hands the address of this layer's sprite to the sprite manager, so it is withdrawn
// before the sprite goes away.
cFadeScreen::~cFadeScreen() { releaseCoveredPicture(); }

void cFadeScreen::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cControl::loadXML(xml_doc);
    fromString(m_showTime, xml_doc->getAttribute("ShowTime"));
    fromString(m_hideTime, xml_doc->getAttribute("HideTime"));
    fromString(m_fadeAlpha, xml_doc->getAttribute("Alpha"));
    setAlpha(m_fadeAlpha);
    RUK_CATCH("void cFadeScreen::loadXML( iXml* xml_doc )")
}

void cFadeScreen::show(cView* under_view)
{
    RUK_TRY
    releaseCoveredPicture();
    calcFadeDeep(under_view);
    setAlpha(m_fadeAlpha);
    cView::show();
    RUK_CATCH("void cFadeScreen::show( cView* under_view )")
}

void cFadeScreen::show(cView* under_view, Float show_time)
{
    RUK_TRY
    releaseCoveredPicture();
    calcFadeDeep(under_view);
    // process() divides by this time, so it has to match the timer's starting value; it replaces
    // the layout's ShowTime from here on.
    m_showTime = show_time;
    cView::show();
    setAlpha(0);
    m_timer = show_time;
    m_showing = true;
    RUK_CATCH("void cFadeScreen::show( cView* under_view, Float show_time )")
}

void cFadeScreen::hide(Float hide_time)
{
    RUK_TRY
    releaseCoveredPicture();
    m_hideTime = hide_time;
    // The fade-out starts from the full configured alpha, even when a fade-in was still under way.
    setAlpha(m_fadeAlpha);
    m_timer = hide_time;
    m_showing = false;
    RUK_CATCH("void cFadeScreen::hide( Float hide_time )")
}

void cFadeScreen::hide()
{
    RUK_TRY
    releaseCoveredPicture();
    cView::hide();
    RUK_CATCH("void cFadeScreen::hide()")
}

// A container of kind 0 is covered by going under its lowest child: depths 30, 0 and 20 give
// 19.99, as a depth of 0 counts as not given. A view of kind 1 or 2 uses its own depth. A null
// view or another kind leaves the layer's depth as it was.
void cFadeScreen::calcFadeDeep(cView* under_view)
{
    RUK_TRY
    if (!under_view)
        return;
    switch (under_view->getKind())
    {
    case 0:
    {
        Float lowest = TOP_DEPTH;
        for (cView* child : under_view->getChildren())
        {
            const Int kind = child->getKind();
            // The cast below is unchecked, so just the kinds treated as controls may pass; a new
            // kind of control has to be added here to count.
            if (kind != 1 && kind != 2 && kind != 4)
                continue;
            const Float depth = static_cast<cControl*>(child)->getDeep();
            if (depth != 0)
                lowest = std::min(lowest, depth);
        }
        setDeep(lowest - UNDER);
        break;
    }
    case 1:
    case 2:
        setDeep(static_cast<cControl*>(under_view)->getDeep() - UNDER);
        break;
    default:
        break;
    }
    RUK_CATCH("void cFadeScreen::calcFadeDeep( cView* under_view )")
}

void cFadeScreen::process()
{
    RUK_TRY
    cControl::process();
    if (m_timer > 0)
    {
        iTime* time = iTime::getSingletonPtr();
        // The timer stops at exactly 0, so the last step lands on the full alpha or on 0. Showing
        // over 0.4 seconds with 0.1 left and a configured alpha of 0.8 gives a fraction of 0.75
        // and an alpha of 0.6.
        m_timer = std::max<Float>(0, m_timer - (time ? time->getLastFrameTime() : 0));
        Float fraction = 0;
        // The setters can change a duration while a fade runs, so a duration of 0 takes the end
        // value instead of being divided by.
        if (m_showing)
            fraction = m_showTime > 0 ? 1 - m_timer / m_showTime : 1;
        else
            fraction = m_hideTime > 0 ? m_timer / m_hideTime : 0;
        setAlpha(fraction * m_fadeAlpha);
    }
    // A paused level under the layer stands still: its picture is drawn once and kept,
    // and the layer dims it each frame.
    if (cSpriteManager* sprites = cSpriteManager::getSingletonPtr())
        sprites->keepPictureUnder(coversStillLevel() ? &getSprite() : nullptr);
    RUK_CATCH("void cFadeScreen::process()")
}

Bool cFadeScreen::coversStillLevel()
{
    const cGame* level = cGame::getSingletonPtr();
    return level && !level->isActive() && level->m_level_state != LEVEL_FINISHED;
}

void cFadeScreen::releaseCoveredPicture()
{
    if (cSpriteManager* sprites = cSpriteManager::getSingletonPtr())
        sprites->keepPictureUnder(nullptr);
}
