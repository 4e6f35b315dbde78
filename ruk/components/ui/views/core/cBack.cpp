/*
 * Builds a view's decoration from layout groups and records the created views in m_backs, a set of
 * plain pointers. loadXML runs the base load and then loadBack, which passes each item of a group
 * to that group's loader; the loader creates a child view, loads it and records it. Views leave
 * the record one at a time through removeChild, or together through clear, which hands them to the
 * scavenger.
 */
#include "ui/views/core/cBack.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/core/cBorder.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cPyroEffect.h"
#include "ui/views/widgets/cTextLine.h"
#include "utils/fromString.h"

namespace ruk
{
cBack::cBack(cView* parent) : cView(parent) {}

cBack::~cBack() { m_backs.clear(); }

Int cBack::getType() { return VIEW_TYPE_BACK; }

void cBack::loadXML(iXml* xml)
{
    RUK_TRY
    cView::loadXML(xml);
    loadBack(xml);
    RUK_CATCH("cBack::loadXML")
}

void cBack::getDebugInfo(tDebugInfo& info)
{
    cView::getDebugInfo(info);
    info["Type"] = "2";
}

void cBack::removeChild(cView* child)
{
    // Erased before the base call, so m_backs keeps no pointer to a child the tree has let go; for
    // a child that is no decoration the erase does nothing.
    m_backs.erase(child);
    cView::removeChild(child);
}

void cBack::loadBack(iXml* xml)
{
    RUK_TRY
    forEachItem(xml, "Background", &cBack::loadBackground);
    forEachItem(xml, "BackText", &cBack::loadItem<cTextLine>);
    forEachItem(xml, "BackMultitext", &cBack::loadItem<cMultilineText>);
    forEachItem(xml, "BackPyro", &cBack::loadPyro);
    RUK_CATCH("void cBack::loadBack(iXML* xml_doc)")
}

void cBack::forEachItem(iXml* xml, const String& group, void (cBack::*load)(iXml*))
{
    iXml* element = nullptr;
    if (!xml->getChild(group, element))
        return;
    const UInt count = element->getChildCount();
    for (UInt i = 0; i < count; ++i)
    {
        iXml* item = nullptr;
        if (element->getChild(i, item) && item)
            (this->*load)(item);
    }
}

void cBack::loadBackground(iXml* item)
{
    UInt columns = 0, rows = 0;
    Vector2 topLeft(0, 0), bottomRight(0, 0);
    fromString(columns, item->getAttribute("AnimColumns"));
    fromString(rows, item->getAttribute("AnimRows"));
    fromString(topLeft, item->getAttribute("SliceTopLeft"));
    fromString(bottomRight, item->getAttribute("SliceBottomRight"));
    // An animated item is a picture even when it names slice corners.
    const Bool animated = columns != 0 && rows != 0;
    // One non-zero corner is enough to slice. AnimColumns 4 with AnimRows 0 is not animated, so
    // with SliceTopLeft at (8, 8) the item becomes a border; with AnimRows 2 it becomes a picture.
    const Bool sliced = topLeft != Vector2::ZERO || bottomRight != Vector2::ZERO;
    cPicture* picture = animated || !sliced ? new cPicture(this) : new cBorder(this);
    picture->loadXML(item);
    m_backs.insert(picture);
}

template <class tItem>
void cBack::loadItem(iXml* item)
{
    tItem* view = new tItem(this);
    view->loadXML(item);
    m_backs.insert(view);
}

void cBack::loadPyro(iXml* item)
{
    cPyroEffect* effect = new cPyroEffect(this, "");
    effect->loadXML(item);
    effect->start(false, 0, nullptr, nullptr);
    m_backs.insert(effect);
    Bool useOffset = false;
    fromString(useOffset, item->getAttribute("UseOffset"));
    if (!useOffset)
        return;
    // The effect view stands at the origin and its emitter at the item's place; the
    // effect's own offset mode would move the emitter instead of the view.
    const Vector2 place = effect->getPosition();
    // For an item at (300, 200) the view ends at (0, 0) with offset (300, 200); place is a copy,
    // so the move to the origin does not change it.
    effect->setUseOffset(false);
    effect->setPosition(Vector2::ZERO);
    effect->setUseOffset(true);
    effect->setOffset(place);
}

void cBack::clear()
{
    RUK_TRY
    tViewSet backs;
    // The swap empties m_backs first, so a removeChild during the loop erases from m_backs and not
    // from the set being walked.
    backs.swap(m_backs);
    for (cView* view : backs)
        if (!cScavenger::isInGarbage(view))
            cScavenger::discard(view);
    RUK_CATCH("cBack::clear")
}
}
