/*
 * Reads a scroll pad's layout: the reaction and page settings, the drag rectangle and then the
 * optional slider, decorations and page markers. loadXML() drives it and calls the three helpers
 * in turn, handing the slider the same screen offset it has used for the rectangle. The markers
 * are made from one prototype picture, so the prototype is loaded before loadMarkers() can place
 * or copy it. The page count is read here and not taken from an attribute, so it has to be above 1
 * by the time the markers are considered.
 */
#include "UI/Map/ScrollPad.h"
#include "UI/Buttons/cUIButton.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/utils/loadChild.h"
#include "ui/views/core/cPicture.h"
#include "utils/fromString.h"
#include <limits>

using namespace ruk;

void cScrollPad::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cControl::loadXML(xml_doc);
    loadChild(xml_doc, "LeftBtn", m_left_btn);
    loadChild(xml_doc, "RightBtn", m_right_btn);
    loadChild(xml_doc, "PlaceProto", m_place_proto);
    // Out of sight until loadMarkers() places it as the first marker; a pad with one page, or with
    // its pages not shown, leaves it hidden.
    m_place_proto->hide();
    loadChild(xml_doc, "PageIcon", m_page_icon);
    fromString(m_min_dx_reaction, xml_doc->getAttribute("min_dx_reaction"));
    fromString(m_change_page_time, xml_doc->getAttribute("change_page_time"));
    fromString(m_vertical, xml_doc->getAttribute("is_vertical"));
    fromString(m_non_paginated, xml_doc->getAttribute("non_paginated_scroll"));
    fromString(m_show_btns, xml_doc->getAttribute("show_btns"));
    fromString(m_use_btns, xml_doc->getAttribute("use_btns"));
    fromString(m_show_pages, xml_doc->getAttribute("show_pages"));
    fromString(m_not_use_mouse_and_touch, xml_doc->getAttribute("not_use_mouse_and_touch"));
    fromString(m_scroll_enabled, xml_doc->getAttribute("ScrollEnabled"));
    fromString(m_looped, xml_doc->getAttribute("looped"));

    // The drag rectangle and the slider's path are given from the aligned corner of the
    // screen when the pad is screen-aligned.
    const Vector2 aligned = getScreenAlign().flags ? getScreenPosition() : Vector2::ZERO;
    Vector2 top_left(0, 0), bottom_right(0, 0);
    fromString(top_left, xml_doc->getAttribute("rect_top_left"));
    fromString(bottom_right, xml_doc->getAttribute("rect_bottom_right"));
    // Both corners move by the same offset, so the alignment shifts the rectangle without changing
    // its size: (10, 20) and (110, 220) with an offset of (100, 0) become (110, 20) and (210,
    // 220).
    m_rect = cRect(top_left + aligned, bottom_right + aligned);

    fromString(m_show_slider, xml_doc->getAttribute("show_slider"));
    if (m_show_slider)
        loadSlider(xml_doc, aligned);
    loadDecorations(xml_doc);
    if (m_pages_number > 1 && m_show_pages)
        loadMarkers(xml_doc);
    RUK_CATCH("void cScrollPad::loadXML(iXml* xml_doc)")
}

void cScrollPad::loadSlider(iXml* xml_doc, const Vector2& aligned_offset)
{
    RUK_TRY
    m_slider = new cPicture(this);
    loadChild(xml_doc, "SliderIcon", m_slider);
    fromString(m_slider_src_pos, xml_doc->getAttribute("slider_src_pos"));
    fromString(m_slider_dst_pos, xml_doc->getAttribute("slider_dst_pos"));
    m_slider_src_pos += aligned_offset;
    m_slider_dst_pos += aligned_offset;
    Float show_time = 0;
    // The speed is the inverse of this time: 0.25 seconds give a speed of 4 per second.
    fromString(show_time, xml_doc->getAttribute("slider_show_time"));
    // No fade time fades at once, in the first frame that has a time.
    m_slider_speed = show_time > 0 ? 1 / show_time : std::numeric_limits<Float>::infinity();
    m_slider->setAlpha(0);
    m_slider->hide();
    RUK_CATCH("void cScrollPad::loadSlider(iXml* xml_doc, const Vector2& aligned_offset)")
}

void cScrollPad::loadDecorations(iXml* xml_doc)
{
    RUK_TRY
    iXml* mask = nullptr;
    if (xml_doc->getChild("BackMask", mask))
    {
        // The mask is made before the pictures, so it joins the pad ahead of them.
        m_back_mask = new cPicture(this);
        m_back_mask->loadXML(mask);
    }
    iXml* pictures = nullptr;
    if (!xml_doc->getChild("Pictures", pictures))
        return;
    iXml* picture = nullptr;
    // The loop ends at the first index without a child. The pad is each picture's parent, and no
    // other pointer to it is kept here.
    for (UInt i = 0; pictures->getChild(i, picture); ++i)
        (new cPicture(this))->loadXML(picture);
    RUK_CATCH("void cScrollPad::loadDecorations(iXml* xml_doc)")
}

void cScrollPad::loadMarkers(iXml* xml_doc)
{
    RUK_TRY
    fromString(m_first_page_pos, xml_doc->getAttribute("first_page_pos"));
    fromString(m_page_offset, xml_doc->getAttribute("page_offset"));
    m_first_page_pos += getScreenPosition();
    // The row of markers is centred across; its height stays as given.
    m_first_page_pos.x -= Float(m_pages_number - 1) * m_page_offset.x * 0.5f;
    // The prototype itself is the first marker, so the copies start at 1. With 5 pages and an
    // offset of 20 across, the start has moved 40 to the left and the markers stand at -40, -20,
    // 0, 20 and 40 from the given point.
    m_place_proto->setPosition(m_first_page_pos);
    m_place_proto->show();
    for (size_t i = 1; i < m_pages_number; ++i)
    {
        cPicture* place = new cPicture(*m_place_proto);
        place->setParent(this);
        place->setPosition(m_first_page_pos + Float(i) * m_page_offset);
        place->show();
    }
    if (m_use_btns)
        giveArrowsCallbacks();
    RUK_CATCH("void cScrollPad::loadMarkers(iXml* xml_doc)")
}
