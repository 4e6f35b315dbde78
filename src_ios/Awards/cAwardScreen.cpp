/*
 * Shows the awards as a scrolling list with a total of those earned. All rows are built once while
 * the layout loads; scrolling changes m_first, and update() then shows, hides and places the rows
 * without refilling them. The screen's life runs from open() through the fade-in to onAlphaShow,
 * which connects the input, and from close() through the fade-out to onAlphaHide, which calls the
 * close callback and discards the screen. While a fade runs, process() dims the icons of unearned
 * awards again on each pass.
 */
#include "Awards/cAwardScreen.h"
#include "Awards/AwardManager.h"
#include "Awards/cAwardItem.h"
#include "Awards/cScrollBar.h"
#include "UI/Hud/cUnitProgress.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "ui/input/uiInputManager.h"
#include "ui/utils/loadChild.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextLine.h"
#include "utils/fromString.h"
#include "utils/toString.h"

using namespace ruk;

const char* const cAwardScreen::LAYOUT = "Awards/AwardScreen.xml";
cAwardScreen* cAwardScreen::s_instance = nullptr;

// The base gets no parent; the given one is merely kept for the close callback.
cAwardScreen::cAwardScreen(cView* parent)
    : cAlphaBack(nullptr), m_parent(parent), m_return_btn(nullptr), m_progress_txt(nullptr), m_progress(nullptr),
      m_item_proto(nullptr), m_close_callback(nullptr), m_amount(0), m_offset(0, 0), m_update_alpha(false),
      m_scroll_bar(nullptr), m_first(0), m_src_pos(0, 0)
{
    RUK_TRY
    m_return_btn = new cTextAnimButton(this);
    m_progress_txt = new cTextLine(this);
    m_progress = new cUnitProgress(this);
    m_item_proto = new cAwardItem(this);
    m_scroll_bar = new cScrollBar(this);
    // The widgets above must exist by now, because loadXML fills them and clones the rows from the
    // prototype.
    loadXML(cXmlManager::getSingletonPtr()->getXml(LAYOUT)->getXml());
    s_instance = this;
    RUK_CATCH("cAwardScreen::cAwardScreen(cView* parent)")
}

cAwardScreen::~cAwardScreen()
{
    // Covers a screen destroyed without close(), which would otherwise leave a key binding to a
    // dead object.
    if (cInputManagerUI* input = cInputManagerUI::getSingletonPtr())
        input->unbindKeyPress(this, onEscapeKey);
    // A newer screen may have taken the pointer over, and then it must stay.
    if (s_instance == this)
        s_instance = nullptr;
}

void cAwardScreen::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cAlphaBack::loadXML(xml_doc);
    loadChild(xml_doc, "ReturnBtn", m_return_btn);
    loadChild(xml_doc, "ProgressTxt", m_progress_txt);
    loadChild(xml_doc, "Progress", m_progress);
    loadChild(xml_doc, "ItemProto", m_item_proto);
    m_item_proto->hide();
    fromString(m_amount, xml_doc->getAttribute("amount"));
    // Without this cap the scroll range AWARDS_COUNT - m_amount would drop below zero: with 25
    // awards, an amount of 30 is cut to 30 - 5 = 25 and the range is 0.
    if (m_amount > AWARDS_COUNT)
    {
        logWarning(String(LAYOUT) + ": \"amount\" " + toString(m_amount) + " is more than the " +
                   toString(Int(AWARDS_COUNT)) + " awards; all of them are shown");
        m_amount = AWARDS_COUNT;
    }
    fromString(m_offset, xml_doc->getAttribute("offset"));
    loadChild(xml_doc, "ScrollBar", m_scroll_bar);
    fromString(m_src_pos, xml_doc->getAttribute("src_pos"));
    // Comes after the prototype, the offset and the start position have been read, as the rows are
    // made from them.
    createItems();
    m_progress->setMaxValue(AWARDS_COUNT);
    m_progress->setCurrent(0);
    RUK_CATCH("void cAwardScreen::loadXML(iXml* xml_doc)")
}

void cAwardScreen::createItems()
{
    cAwardManager* manager = cAwardManager::getInstance();
    m_items.assign(AWARDS_COUNT, nullptr);
    Vector2 pos = m_src_pos;
    for (size_t i = 0; i < AWARDS_COUNT; ++i)
    {
        const cAwardManager::sAwardInfo& info = manager->getAward(eAwards(i));
        // The prototype is hidden, so the clone is shown explicitly below.
        cAwardItem* item = new cAwardItem(*m_item_proto);
        item->setParent(this);
        item->setPosition(pos);
        pos += m_offset;
        item->setIconTexture(manager->getTextureByAlias(info.m_icon));
        item->update(info);
        item->show();
        m_items[i] = item;
    }
}

void cAwardScreen::open()
{
    RUK_TRY
    alphaShow();
    m_update_alpha = true;
    RUK_CATCH("void cAwardScreen::open()")
}

void cAwardScreen::onAlphaShow()
{
    RUK_TRY
    cAlphaBack::onAlphaShow();
    m_scroll_bar->m_min = 0;
    // The highest first row that still fills the window: with 25 awards and an amount of 4 it is
    // 21, which shows rows 21 to 24.
    m_scroll_bar->m_max = Float(AWARDS_COUNT - m_amount);
    m_scroll_bar->m_value = Float(m_first);
    m_scroll_bar->placeSlider();
    m_scroll_bar->setOnValueChange(onScrollChange);
    cInputManagerUI::getSingletonPtr()->bindKeyPress(this, onEscapeKey);
    m_return_btn->setOnClick(onReturnBtnClick);
    update();
    RUK_CATCH("void cAwardScreen::onAlphaShow()")
}

void cAwardScreen::update()
{
    RUK_TRY
    Vector2 pos = m_src_pos;
    for (UInt i = 0; i < m_items.size(); ++i)
    {
        cAwardItem* item = m_items[i];
        // The window covers m_first up to, but not including, m_first + m_amount. With 3 and 4,
        // rows 3 to 6 are shown: row 3 at m_src_pos and row 6 three offsets further.
        if (i >= m_first && i < m_first + m_amount)
        {
            item->setPosition(pos);
            item->show();
            pos += m_offset;
        }
        else
            item->hide();
    }
    cAwardManager* manager = cAwardManager::getInstance();
    Int earned = 0;
    // Counts all awards, not just those in the window.
    for (size_t i = 0; i < AWARDS_COUNT; ++i)
        if (manager->getAward(eAwards(i)).m_completed)
            ++earned;
    m_progress_txt->setText(UTFString(toString(earned) + "/" + toString(Int(AWARDS_COUNT))));
    m_progress->setCurrent(Float(earned));
    RUK_CATCH("void cAwardScreen::update()")
}

void cAwardScreen::process()
{
    RUK_TRY
    cAlphaBack::process();
    if (!m_update_alpha)
        return;
    // Has to follow the base's step, so that the dimming is applied to the alpha which that step
    // left.
    for (cAwardItem* item : m_items)
        item->updateAlpha();
    // Checked after the dimming, so the pass in which the fade ends still dims the icons before
    // the flag drops.
    m_update_alpha = getAlphaState() == ALPHA_SHOWING || getAlphaState() == ALPHA_HIDING;
    RUK_CATCH("void cAwardScreen::process()")
}

void cAwardScreen::onScrollChange(cScrollBox* _self, Float _val)
{
    RUK_TRY
    cAwardScreen* screen = static_cast<cAwardScreen*>(_self->getParent());
    // The fraction is cut off, so 2.7 gives row 2. Zero and negative values give 0, since
    // converting a negative float to an unsigned type is undefined.
    screen->m_first = _val > 0 ? UInt(_val) : 0;
    screen->update();
    RUK_CATCH("void cAwardScreen::onScrollChange(cScrollBox* _self, Float _val)")
}

void cAwardScreen::onReturnBtnClick(cView* view)
{
    RUK_TRY
    static_cast<cAwardScreen*>(view->getParent())->close();
    RUK_CATCH("void cAwardScreen::onReturnBtnClick(cView* view)")
}

Bool cAwardScreen::onEscapeKey(cView* v, const OIS::KeyEvent& evt)
{
    RUK_TRY
    if (evt.key != OIS::KC_ESCAPE)
        return false;
    // The cast relies on the key being bound with the screen itself as the view.
    static_cast<cAwardScreen*>(v)->close();
    return true;
    RUK_CATCH("Bool cAwardScreen::onEscapeKey(cView* v, const OIS::KeyEvent& evt)")
}

void cAwardScreen::close()
{
    // Input is disconnected before the fade-out starts, so a second Escape or click can't close
    // the screen again while it fades.
    RUK_TRY
    cInputManagerUI::getSingletonPtr()->unbindKeyPress(this, onEscapeKey);
    m_return_btn->setOnClick(nullptr);
    alphaHide();
    m_update_alpha = true;
    RUK_CATCH("void cAwardScreen::close()")
}

void cAwardScreen::onAlphaHide()
{
    RUK_TRY
    hide();
    if (tCloseCallback callback = m_close_callback)
    {
        // Cleared before the call, so the callback can't run a second time if it leads back here.
        m_close_callback = nullptr;
        callback(m_parent);
    }
    hide();
    disable();
    // Discarded instead of deleted because this method is still running on the object; the check
    // covers a callback that has already discarded it.
    if (!cScavenger::isInGarbage(this))
        cScavenger::discard(this);
    RUK_CATCH("void cAwardScreen::onAlphaHide()")
}
