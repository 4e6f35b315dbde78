/*
 * Builds a tree of controls from a layout document and keeps a flat index of them by element name.
 * Loading turns the type text of a child element into a kind, creates the matching control under
 * the current parent, lets it read its own element and records it, then descends into elements
 * marked as composite. Lookups read that index, and the typed getters share one checked cast. The
 * index holds plain pointers, so an entry is good for as long as the view tree keeps the control.
 */
#include "UI/Dialogs/cComposite.h"
#include "Config/GameStatics.h"
#include "UI/Buttons/cUIButton.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "core/log.h"
#include "ui/views/widgets/cButtonPrototype.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"
#include "ui/views/widgets/cProgressFloat.h"
#include "ui/views/widgets/cPyroEffect.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextLine.h"
#include "utils/fromString.h"
#include <OgreException.h>
#include <cassert>

using namespace ruk;

namespace
{
struct sKindName
{
    const char* text;
    cComposite::eItemType type;
};

// Pairs a layout text with its kind. A new kind needs a row here and, unless a plain control will
// do, a case in createControl.
const sKindName KIND_NAMES[] = {
    {COMPOSITE_CTRL, cComposite::ITEM_CTRL}, {COMPOSITE_PIC, cComposite::ITEM_PIC},
    {COMPOSITE_TXT, cComposite::ITEM_TXT},   {COMPOSITE_MTXT, cComposite::ITEM_MTXT},
    {COMPOSITE_BTN, cComposite::ITEM_BTN},   {COMPOSITE_PYRO, cComposite::ITEM_PYRO},
    {COMPOSITE_FPRG, cComposite::ITEM_FPRG}, {COMPOSITE_TABTN, cComposite::ITEM_TABTN},
};
}

cComposite::cComposite(cView* parent) : cAlphaBack(parent) {}

cComposite::~cComposite() { m_items.clear(); }

// Compares the whole text row by row. On false the caller's type is left unwritten and must not be
// read.
bool cComposite::itemTypeOf(const String& text, eItemType& type)
{
    for (const sKindName& kind : KIND_NAMES)
        if (text == kind.text)
        {
            type = kind.type;
            return true;
        }
    return false;
}

void cComposite::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cAlphaBack::loadXML(xml_doc);
    assert(m_items.size() == 0);
    loadComposite(xml_doc, this);
    RUK_CATCH("void cComposite::loadXML( iXml* xml_doc )")
}

void cComposite::loadComposite(iXml* xml_doc, cView* parent)
{
    RUK_TRY
    const UInt count = xml_doc->getChildCount();
    for (UInt i = 0; i < count; ++i)
    {
        iXml* child = nullptr;
        String tag;
        if (!xml_doc->getChild(i, child, &tag) || !child)
            continue;
        const String& kind = child->getAttribute("type");
        // An element without a kind is passed over together with everything below it.
        if (kind.empty())
            continue;
        eItemType type;
        if (!itemTypeOf(kind, type))
            OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                        "Layout '" + child->getDocumentName() + "': element \"" + tag + "\" has the unknown type \"" +
                            kind + "\"",
                        "cComposite::loadComposite");
        cControl* control = createControl(type, parent);
        control->loadXML(child);
        // Assignment replaces an entry of the same tag: if two levels both hold "Text", the one
        // loaded later is found, and the earlier control stays in the view tree without an entry.
        m_items[tag] = sItem{type, control};
        Bool nested = false;
        fromString(nested, child->getAttribute("IsComposite"));
        // Nested controls get this control as their parent but land in the same map, so a tag deep
        // in the layout is found without a path.
        if (nested)
            loadComposite(child, control);
    }
    RUK_CATCH("void cComposite::loadComposite( iXml* xml_doc, cView* parent )")
}

cControl* cComposite::createControl(eItemType type, cView* parent)
{
    switch (type)
    {
    case ITEM_PIC:
        return new cPicture(parent);
    case ITEM_TXT:
        return new cTextLine(parent);
    case ITEM_MTXT:
        return new cMultilineText(parent);
    case ITEM_PYRO:
        return new cPyroEffect(parent, String());
    case ITEM_FPRG:
        return new cProgressFloat(parent);
    case ITEM_BTN:
        return new cUIButton(parent);
    case ITEM_TABTN:
        return new cTextAnimButton(parent);
    default:
        return new cControl(parent);
    }
}

cControl* cComposite::getControl(const String& tag)
{
    // A find, because the index operator would add an empty entry for an unknown tag.
    auto found = m_items.find(tag);
    return found == m_items.end() ? nullptr : found->second.control;
}

template <class T>
T* cComposite::getTyped(const String& tag, const char* kind)
{
    cControl* control = getControl(tag);
    if (!control)
    {
        logError("control was not found: " + tag);
        return nullptr;
    }
    // The cast tests the object's real class and not the recorded kind, so a class derived from T
    // passes as well.
    T* typed = dynamic_cast<T*>(control);
    if (!typed)
        logError("control is not " + String(kind) + ": " + tag);
    return typed;
}

cPicture* cComposite::getPicture(const String& tag)
{
    RUK_TRY
    return getTyped<cPicture>(tag, "a picture");
    RUK_CATCH("cPicture* cComposite::getPicture( const String& tag )")
}

cTextLine* cComposite::getText(const String& tag)
{
    RUK_TRY
    return getTyped<cTextLine>(tag, "a text line");
    RUK_CATCH("cTextLine* cComposite::getText( const String& tag )")
}

cMultilineText* cComposite::getMultiText(const String& tag)
{
    RUK_TRY
    return getTyped<cMultilineText>(tag, "a multi-line text");
    RUK_CATCH("cMultilineText* cComposite::getMultiText( const String& tag )")
}

cUIButton* cComposite::getButton(const String& tag)
{
    RUK_TRY
    return getTyped<cUIButton>(tag, "a game button");
    RUK_CATCH("cUIButton* cComposite::getButton( const String& tag )")
}

cTextAnimButton* cComposite::getTextAnimBtn(const String& tag)
{
    RUK_TRY
    return getTyped<cTextAnimButton>(tag, "a text button");
    RUK_CATCH("cTextAnimButton* cComposite::getTextAnimBtn( const String& tag )")
}

// Selects the two button kinds by their recorded type, then reaches their common base by a cast,
// so one call clears the callback of either class.
void cComposite::clearButtonsHandlers()
{
    RUK_TRY
    for (auto& item : m_items)
        if (item.second.type == ITEM_BTN || item.second.type == ITEM_TABTN)
            if (cButtonPrototype* button = dynamic_cast<cButtonPrototype*>(item.second.control))
                button->setOnClick(nullptr);
    RUK_CATCH("void cComposite::clearButtonsHandlers()")
}
