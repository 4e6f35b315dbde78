/*
 * Takes a tip from hidden through its delay to faded in, and passes showing and hiding on to the
 * row column in its child tip. updatePos has to come before setShowing, because the column reads
 * the tip's position when it lays out. process advances the fade frame by frame, while setHiding
 * drops everything at once without fading out.
 */
#include "Tips/cTip.h"
#include "Tips/cChildTip.h"
#include "Tips/tipPlacement.h"
#include "Config/cGameConfig.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "Util/setAlphaRecursive.h"
#include "ui/utils/loadChild.h"
#include "utils/fromString.h"

using namespace ruk;

cTip::cTip(cView* parent)
    : cPicture(parent), m_child_tip(new cChildTip(this)), m_offset(Vector2::ZERO)
{
}

cTip::~cTip()
{
    hide();
    disable();
    clearTags();
}

void cTip::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cPicture::loadXML(xml_doc);
    fromString(m_offset, xml_doc->getAttribute("Offset"));
    m_fade.loadXML(xml_doc);
    loadTags(xml_doc, this, false);
    loadChild(xml_doc, "ChildTip", m_child_tip);
    // Runs after the tags and the child tip are loaded, so that they start at alpha 0 too.
    setAlphaRecursive(this, 0);
    hide();
    RUK_CATCH("void cTip::loadXML(iXml* xml_doc)")
}

void cTip::updatePos(const Vector2& _pos)
{
    RUK_TRY
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    placeBeside(this, _pos, m_offset, config ? config->tips_flip_screen_pos : Vector2::ZERO);
    RUK_CATCH("void cTip::updatePos(const Vector2& _pos)")
}

void cTip::setShowing()
{
    RUK_TRY
    // Refilled while up: the tip's own fade goes on, the column lays out and shows its rows.
    if (isVisible())
    {
        m_child_tip->setShowing();
        return;
    }
    m_fade.start(this);
    m_child_tip->setShowing();
    RUK_CATCH("void cTip::setShowing()")
}

void cTip::setHiding()
{
    RUK_TRY
    m_child_tip->setHiding();
    setAlphaRecursive(this, 0);
    hide();
    m_fade.direction = -1;
    // Leaving the parent comes last; a cTipHolder left empty by it discards itself.
    setParent(nullptr);
    RUK_CATCH("void cTip::setHiding()")
}

void cTip::process()
{
    RUK_TRY
    cPicture::process();
    m_fade.frame(this, true);
    RUK_CATCH("void cTip::process()")
}
