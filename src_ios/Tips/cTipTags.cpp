/*
 * Builds the views that a layout lists and finds them again by tag. loadTags makes each view as a
 * child of the panel and keeps a plain pointer to the tagged ones, in one map for texts and one
 * for pictures. The views belong to the panel, so clearTags only empties the maps and deletes
 * nothing. Lookups go through find, which gives null for an unknown tag.
 */
#include "Tips/cTipTags.h"
#include "core/callStack.h"
#include "Util/showOrHide.h"
#include "core/iXml.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/core/cPicture.h"

using namespace ruk;

namespace
{
template <class tView>
void loadTagged(iXml* xml_doc, const char* list_name, cView* panel, Bool show_loaded,
                std::map<UTFString, tView*>& tagged)
{
    iXml* list = nullptr;
    if (!xml_doc->getChild(list_name, list))
        return;
    iXml* element = nullptr;
    // The index runs from 0 until getChild finds no further element, so an empty list makes no
    // views.
    for (UInt i = 0; list->getChild(i, element); ++i)
    {
        tView* view = new tView(panel);
        view->loadXML(element);
        // Without show_loaded a view keeps the visibility its own layout gave it.
        if (show_loaded)
        {
            view->show();
            view->enable();
        }
        const UTFString tag(element->getAttribute("Tag"));
        if (!tag.empty())
            tagged.emplace(tag, view);
    }
}

template <class tView>
void showAll(const std::map<UTFString, tView*>& tagged, Bool show)
{
    for (const auto& entry : tagged)
        showOrHide(entry.second, show);
}

template <class tView>
tView* find(const std::map<UTFString, tView*>& tagged, const UTFString& tag)
{
    // A lookup that adds nothing, so an unknown tag leaves no null entry for showAll to meet.
    const auto it = tagged.find(tag);
    return it == tagged.end() ? nullptr : it->second;
}
}

void cTipTags::loadTags(iXml* xml_doc, cView* panel, Bool show_loaded)
{
    RUK_TRY
    loadTagged(xml_doc, "Texts", panel, show_loaded, m_texts);
    loadTagged(xml_doc, "Pics", panel, show_loaded, m_pics);
    RUK_CATCH("void cTipTags::loadTags(iXml* xml_doc, cView* panel, Bool show_loaded)")
}

void cTipTags::clearTags()
{
    m_texts.clear();
    m_pics.clear();
}

void cTipTags::setText(const UTFString& tag, const UTFString& str)
{
    RUK_TRY
    if (cMultilineText* text = findText(tag))
        text->setText(str, true);
    RUK_CATCH("void cTipTags::setText(const UTFString& tag, const UTFString& str)")
}

void cTipTags::showText(const UTFString& tag, Bool show)
{
    if (cMultilineText* text = findText(tag))
        showOrHide(text, show);
}

void cTipTags::showPic(const UTFString& tag)
{
    if (cPicture* pic = findPic(tag))
        pic->show();
}

void cTipTags::showAllTexts(Bool show) { showAll(m_texts, show); }

void cTipTags::showAllPics(Bool show) { showAll(m_pics, show); }

cMultilineText* cTipTags::findText(const UTFString& tag) const { return find(m_texts, tag); }

cPicture* cTipTags::findPic(const UTFString& tag) const { return find(m_pics, tag); }
