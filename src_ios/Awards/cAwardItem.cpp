/*
 * Draws one award from its record. A row is either loaded from a layout or cloned from a loaded
 * one, then filled by update() or, in the pop-up, by the single setters. The lock and the icon's
 * dimming follow the earned state first, and for awards with a bar update() then corrects the lock
 * by the counter. The dimming strength is one static value shared by the rows.
 */
#include "Awards/cAwardItem.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/loadChild.h"
#include "utils/fromString.h"
#include "utils/utf8.h"
#include "utils/toString.h"

using namespace ruk;

// Until a layout has been read, the icon of an unearned award is fully transparent.
Float cAwardItem::s_disabled_alpha = 0;

namespace
{
UTFString countText(Int count, Int target) { return UTFString(toString(count) + "/" + toString(target)); }
}

cAwardItem::cAwardItem(cView* parent)
    : cControl(parent), m_icon_title(this), m_descr(this), m_lock_icon(this), m_completed(false), m_progress(this)
{
}

cAwardItem::cAwardItem(const cAwardItem& proto)
    : cControl(proto), m_icon_title(proto.m_icon_title), m_descr(proto.m_descr), m_lock_icon(proto.m_lock_icon),
      m_completed(proto.m_completed), m_progress(proto.m_progress)
{
    // The copied parts have to be attached to the clone, or they would not belong to this row.
    RUK_TRY
    m_icon_title.setParent(this);
    m_descr.setParent(this);
    m_lock_icon.setParent(this);
    m_progress.setParent(this);
    RUK_CATCH("cAwardItem::cAwardItem(const cAwardItem& proto)")
}

// The parts leave the row as members, before the view base deletes its other children.
cAwardItem::~cAwardItem() {}

void cAwardItem::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cControl::loadXML(xml_doc);
    loadChild(xml_doc, "IconTitle", &m_icon_title);
    loadChild(xml_doc, "DescrTxt", &m_descr);
    loadChild(xml_doc, "LockIcon", &m_lock_icon);
    loadChild(xml_doc, "Progress", &m_progress);
    m_progress.showIcon(false);
    m_progress.showText(true);
    m_progress.showCancelBtn(false);
    // Gives an empty bar with a valid range until update() sets the real numbers.
    m_progress.setMaxValue(1);
    m_progress.setCurrent(0);
    UInt render_type = 0;
    fromString(render_type, xml_doc->getAttribute("RenderType"));
    m_descr.setTextRenderType(render_type);
    fromString(s_disabled_alpha, xml_doc->getAttribute("DisabledAlpha"));
    RUK_CATCH("void cAwardItem::loadXML(iXml* xml_doc)")
}

void cAwardItem::setAlpha(const Float& v)
{
    cControl::setAlpha(v);
    m_icon_title.setAlpha(v);
    m_descr.setAlpha(v);
}

void cAwardItem::setTitle(const UTFString& title) { m_icon_title.setText(title); }

void cAwardItem::setDescr(const UTFString& descr) { m_descr.setText(descr, false); }

void cAwardItem::setIconTexture(const String& picture)
{
    RUK_TRY
    if (picture.empty())
        return;
    m_icon_title.getIcon()->setTextureByName(picture);
    m_icon_title.getIcon()->markChanged();
    RUK_CATCH("void cAwardItem::setIconTexture(const String& picture)")
}

void cAwardItem::setCompleted(Bool flag)
{
    m_completed = flag;
    m_icon_title.getIcon()->setAlpha(flag ? 1 : s_disabled_alpha);
    if (flag)
        m_lock_icon.hide();
    else
        m_lock_icon.show();
}

void cAwardItem::update(const cAwardManager::sAwardInfo& info)
{
    RUK_TRY
    setTitle(decodeUtf8(info.m_name));
    setDescr(decodeUtf8(info.m_text));
    setCompleted(info.m_completed);
    if (!info.m_use_progress)
    {
        m_progress.hide();
        return;
    }
    // An earned award shows its target as the count, since its counter may have run past it:
    // target 10 and counter 14 give "10/10", while an unearned one at 4 gives "4/10".
    const Int current = info.m_completed ? info.m_data : info.m_stat_value;
    m_progress.setMaxValue(Float(info.m_data));
    m_progress.setCurrent(Float(current));
    m_progress.updateText(countText(current, info.m_data));
    // Must come after setCompleted, which shows the lock for any unearned award; a counter above 0
    // takes it away again.
    if (!info.m_completed)
    {
        if (info.m_stat_value > 0)
            m_lock_icon.hide();
        else
            m_lock_icon.show();
    }
    RUK_CATCH("void cAwardItem::update(const cAwardManager::sAwardInfo& info)")
}

void cAwardItem::updateAlpha()
{
    cPicture* icon = m_icon_title.getIcon();
    // Multiplies the present alpha, so the icon's alpha must be set afresh between calls. With a
    // disabled alpha of 0.5, two calls in a row would take 1 to 0.5 and then to 0.25.
    icon->setAlpha(icon->getAlpha() * (m_completed ? 1 : s_disabled_alpha));
}
