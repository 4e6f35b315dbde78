/*
 * Joins the widget of cIconProgress to the iActionProgress interface through which an action
 * drives it, mostly by handing calls on to the base. It adds a cancel callback, stored by
 * armCancelBtn and called when the button is released, and a static set of living bars, kept by
 * the constructor and destructor, from which cancelBoxes reads.
 */
#include "UI/Hud/cHudActionProgress.h"
#include "Tips/tipPlacement.h"
#include "UI/Buttons/cUIButton.h"
#include "core/callStack.h"
#include "ui/utils/uiScavenger.h"

using namespace ruk;

cHudActionProgress::cHudActionProgress(const cZoomObjT<cIconProgress>& proto)
    : cZoomObjT<cIconProgress>(proto), m_cancel_callback(nullptr), m_cancel_data(nullptr)
{
    s_bars.insert(this);
}

cHudActionProgress::~cHudActionProgress() { s_bars.erase(this); }

std::set<const cHudActionProgress*> cHudActionProgress::s_bars;

size_t cHudActionProgress::cancelBoxes(cRect* boxes, size_t room)
{
    // Never exceeds room, so with room 0 boxes is not touched. With room 2 and three shown buttons
    // two boxes are written; the set is ordered by address, so which bar is left out follows no
    // screen order.
    size_t count = 0;
    for (const cHudActionProgress* bar : s_bars)
    {
        const cControl* button = bar->getCancelBtn();
        if (count < room && button && button->isVisible())
            boxes[count++] = boxOf(button);
    }
    return count;
}

Float cHudActionProgress::getAlpha() { return cIconProgress::getAlpha(); }

void cHudActionProgress::setAlpha(const Float& v) { cIconProgress::setAlpha(v); }

void cHudActionProgress::setPosition(const Vector2& pos) { cIconProgress::setPosition(pos); }

void cHudActionProgress::show() { cView::show(); }

void cHudActionProgress::hide() { cView::hide(); }

void cHudActionProgress::setCurrent(Float value) { cIconProgress::setCurrent(value); }

void cHudActionProgress::setRoundProgress(Bool is_round_progress) { cIconProgress::setRoundProgress(is_round_progress); }

// The base's method is not virtual, so this override is what connects the interface to it; without
// the qualifier the call would recurse.
void cHudActionProgress::showIcon(Bool show) { cIconProgress::showIcon(show); }

void cHudActionProgress::showText(Bool show) { cIconProgress::showText(show); }

void cHudActionProgress::updateText(const UTFString& txt) { cIconProgress::updateText(txt); }

void cHudActionProgress::followZoom()
{
    RUK_TRY
    m_keepPosition = true;
    storeModelPos();
    zoom();
    useZoom();
    RUK_CATCH("void cHudActionProgress::followZoom()")
}

void cHudActionProgress::armCancelBtn(tCancelCallback callback, void* data)
{
    RUK_TRY
    m_cancel_callback = callback;
    m_cancel_data = data;
    m_cancel_btn->setOnUnclick(&cHudActionProgress::onCancel_s);
    m_cancel_btn->show();
    RUK_CATCH("void cHudActionProgress::armCancelBtn( tCancelCallback callback, void* data )")
}

void cHudActionProgress::onCancel_s(cView* btn)
{
    RUK_TRY
    auto* progress = dynamic_cast<cHudActionProgress*>(btn->getParent());
    if (progress && progress->m_cancel_callback)
        progress->m_cancel_callback(progress->m_cancel_data);
    RUK_CATCH("void cHudActionProgress::onCancel_s( cView* btn )")
}

// Hides the button even for true; armCancelBtn is what shows it, so it has to come after this
// call.
void cHudActionProgress::showCancelBtn(Bool show) { cIconProgress::showCancelBtn(show); }

void cHudActionProgress::enableCancelBtn(Bool enable)
{
    RUK_TRY
    if (enable)
        m_cancel_btn->enable();
    else
        m_cancel_btn->disable();
    RUK_CATCH("void cHudActionProgress::enableCancelBtn( Bool enable )")
}

void cHudActionProgress::discard()
{
    RUK_TRY
    cView::hide();
    disable();
    setParent(nullptr);
    cScavenger::discard(this);
    RUK_CATCH("void cHudActionProgress::discard()")
}
