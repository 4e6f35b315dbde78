/*
 * Runs a progress widget in one of two modes chosen by m_is_round_progress: the inherited bar with
 * a "value/maximum" text, or a picture whose animation frame stands for the fraction done.
 * setCurrent, setMaxValue and getCurrent branch on that flag, and setRoundProgress moves the
 * widget from the first mode to the second. A prototype is filled by loadXML and then copied, each
 * copy owning its parts but sharing the icon table.
 */
#include "UI/Hud/cIconProgress.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "ui/views/widgets/cTextLine.h"
#include <algorithm>
#include <string>

using namespace ruk;

namespace
{
// A part that keeps its place beside the widget while the zoom scales it.
void scaleInPlace(cZoomObj* part, Bool& keepPosition)
{
    // Set before zoom() runs, so that the first scaling already keeps the place. The flag comes as
    // a separate reference because the part is passed as its cZoomObj base.
    keepPosition = true;
    part->storeModelPos();
    part->zoom();
}

void showPart(cView* part, Bool show)
{
    if (show)
        part->show();
    else
        part->hide();
}
}

cIconProgress::cIconProgress(cView* _parent)
    : cUnitProgress(_parent), m_icon(new cZoomObjT<cPicture>(this)), m_cancel_btn(new cZoomObjT<cUIButton>(this)),
      m_text(nullptr), m_icons(std::make_shared<const tIcons>()), m_is_round_progress(false),
      m_round_progress(new cZoomObjT<cPicture>(this)), m_round_val(0), m_max_round_val(1)
{
    m_text = new cTextLine(this);
}

cIconProgress::cIconProgress(const cIconProgress& _inst)
    : cUnitProgress(_inst), m_icon(new cZoomObjT<cPicture>(*_inst.m_icon)),
      m_cancel_btn(new cZoomObjT<cUIButton>(*_inst.m_cancel_btn)), m_text(nullptr), m_icons(_inst.m_icons),
      m_is_round_progress(_inst.m_is_round_progress), m_round_progress(new cZoomObjT<cPicture>(*_inst.m_round_progress)),
      m_round_val(0), m_max_round_val(1)
{
    RUK_TRY
    m_icon->setParent(this);
    m_cancel_btn->setParent(this);
    m_round_progress->setParent(this);
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    if (config && config->m_use_zoom)
    {
        scaleInPlace(m_icon, m_icon->m_keepPosition);
        scaleInPlace(m_cancel_btn, m_cancel_btn->m_keepPosition);
        scaleInPlace(m_round_progress, m_round_progress->m_keepPosition);
    }
    m_text = new cTextLine(*_inst.m_text);
    m_text->setParent(this);
    RUK_CATCH("cIconProgress::cIconProgress( const cIconProgress& _inst )")
}

// The parts go with the children; the zoomable ones leave the registry with their destruction.
cIconProgress::~cIconProgress() {}

void cIconProgress::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cUnitProgress::loadXML(xml_doc);
    iXml* child = nullptr;
    if (xml_doc->getChild("Icon", child))
        m_icon->loadXML(child);
    if (xml_doc->getChild("CancelBtn", child))
        m_cancel_btn->loadXML(child);
    if (xml_doc->getChild("RoundProgress", child))
        m_round_progress->loadXML(child);
    // Hidden after its layout is loaded, and also when the layout has no such child;
    // setRoundProgress shows it.
    m_round_progress->hide();
    if (xml_doc->getChild("Text", child))
        m_text->loadXML(child);
    if (xml_doc->getChild("Icons", child))
    {
        // Filled apart and then swapped in, so copies made earlier keep the table they hold. A
        // child that can't be read leaves an empty name at its index, and later ids don't shift.
        auto icons = std::make_shared<tIcons>(child->getChildCount());
        for (UInt i = 0; i < icons->size(); ++i)
        {
            iXml* icon = nullptr;
            if (child->getChild(i, icon) && icon)
                (*icons)[i] = icon->getAttribute("path");
        }
        m_icons = icons;
    }
    RUK_CATCH("void cIconProgress::loadXML( iXml* xml_doc )")
}

void cIconProgress::setIcon(Int icon_id)
{
    RUK_TRY
    if (icon_id < 0 || size_t(icon_id) >= m_icons->size())
        return;
    m_icon->setTextureByName((*m_icons)[size_t(icon_id)]);
    m_icon->markChanged();
    RUK_CATCH("void cIconProgress::setIcon( Int icon_id )")
}

void cIconProgress::showIcon(Bool show) { showPart(m_icon, show); }

void cIconProgress::showText(Bool show) { showPart(m_text, show); }

void cIconProgress::showCancelBtn(Bool) { m_cancel_btn->hide(); }

void cIconProgress::updateText(const UTFString& txt)
{
    RUK_TRY
    m_text->setText(txt);
    RUK_CATCH("void cIconProgress::updateText( const UTFString& txt )")
}

void cIconProgress::updateText()
{
    RUK_TRY
    if (!m_is_round_progress)
        updateText(std::to_string(Int(getCurrent())) + "/" + std::to_string(Int(m_max_value)));
    RUK_CATCH("void cIconProgress::updateText()")
}

void cIconProgress::setRoundProgress(Bool)
{
    RUK_TRY
    m_round_progress->show();
    // The order matters: the values are read before the bar is zeroed, and the flag is set only
    // after that, or the two setters would write to the round values instead. A bar at 3 of 10
    // leaves 3 and 10 in the round fields and 0 of 0 in the bar.
    m_round_val = getCurrent();
    m_max_round_val = m_max_value;
    setMaxValue(0);
    setCurrent(0);
    m_substrate->hide();
    m_is_round_progress = true;
    // Clears the "0/0" that the two setters have just written; with the flag set, later value
    // changes leave the text alone.
    updateText(UTFString());
    RUK_CATCH("void cIconProgress::setRoundProgress( Bool is_round_progress )")
}

void cIconProgress::setMaxValue(Float _val)
{
    RUK_TRY
    if (m_is_round_progress)
        m_max_round_val = _val;
    else
        cUnitProgress::setMaxValue(_val);
    updateText();
    RUK_CATCH("void cIconProgress::setMaxValue( Float _val )")
}

void cIconProgress::setCurrent(Float _val)
{
    RUK_TRY
    if (m_is_round_progress)
    {
        m_round_val = _val;
        // The value is the fraction done: 1 asks for the frame after the last, which the
        // animation shows as its last.
        const Float frame = Float(m_round_progress->getFramesCount()) * m_round_val;
        // The fraction is cut to a whole frame: with 8 frames, 0.5 gives frame 4 and 0.99 still
        // gives 7. Zero and negative values take frame 0, as a negative float must not be
        // converted to an unsigned type.
        m_round_progress->setAnimFrame(frame > 0 ? UInt(frame) : 0);
    }
    else
        cUnitProgress::setCurrent(std::min(_val, m_max_value));
    updateText();
    RUK_CATCH("void cIconProgress::setCurrent( Float _val )")
}

Float cIconProgress::getCurrent() const { return m_is_round_progress ? m_round_val : cUnitProgress::getCurrent(); }

void cIconProgress::setAlpha(const Float& v)
{
    RUK_TRY
    cUnitProgress::setAlpha(v);
    m_icon->setAlpha(v);
    m_cancel_btn->setAlpha(v);
    m_text->setAlpha(v);
    m_round_progress->setAlpha(v);
    RUK_CATCH("void cIconProgress::setAlpha( const Float& v )")
}
