/*
 * Adds a checked flag and a tick picture to an animated button. A completed click flips the flag
 * in unclicked and reports it through OnToggle, while the tick is not touched there: followTick
 * compares its visibility with the flag every time process runs, which also picks up a plain
 * setChecked.
 */
#include "ui/views/widgets/cCheckButton.h"
#include "core/callStack.h"
#include "core/iXml.h"
#include "utils/fromString.h"

namespace ruk
{
cCheckButton::cCheckButton(cView* parent)
    : cAnimButton(parent), m_on_toggle(nullptr), m_tick(new cPicture(this)), m_checked(false)
{
}

cCheckButton::cCheckButton(const cCheckButton& proto)
    : cAnimButton(proto), m_on_toggle(nullptr), m_tick(new cPicture(*proto.m_tick)), m_checked(proto.m_checked)
{
    // Makes the copied tick a child of this button, so it is freed with this subtree.
    m_tick->setParent(this);
}

// The tick goes with the button's subtree.
cCheckButton::~cCheckButton() {}

Int cCheckButton::getType() { return VIEW_TYPE_CHECK_BUTTON; }

void cCheckButton::followTick()
{
    if (m_tick->isVisible() == m_checked)
        return;
    if (m_checked)
        m_tick->show();
    else
        m_tick->hide();
}

void cCheckButton::process()
{
    RUK_TRY
    cAnimButton::process();
    followTick();
    RUK_CATCH("void cCheckButton::process()")
}

void cCheckButton::unclicked()
{
    RUK_TRY
    // Only a release that clicks the button toggles it: over the button, which is
    // neither locked nor inactive, as the prototype's own click rule has it.
    const Bool clicks = !isLocked() && !isInactive() && isUnderPointer();
    cAnimButton::unclicked();
    if (!clicks)
        return;
    // Flipped after the prototype's callbacks: on an unchecked button OnUnclick still reads false,
    // then OnToggle receives true.
    m_checked = !m_checked;
    if (m_on_toggle)
        m_on_toggle(this, m_checked);
    RUK_CATCH("void cCheckButton::unclicked()")
}

void cCheckButton::loadXML(iXml* xml)
{
    RUK_TRY
    cAnimButton::loadXML(xml);
    iXml* tick = nullptr;
    if (xml->getChild("Tick", tick))
        m_tick->loadXML(tick);
    // Read without firing OnToggle, and after the tick's own layout, so the flag decides whether
    // the tick shows.
    fromString(m_checked, xml->getAttribute("Checked"));
    followTick();
    RUK_CATCH("void cCheckButton::loadXML(iXML* xml_doc)")
}

void cCheckButton::getDebugInfo(tDebugInfo& info)
{
    cAnimButton::getDebugInfo(info);
    info["Type"] = std::to_string(VIEW_TYPE_CHECK_BUTTON);
    info["Is_checked"] = m_checked ? "true" : "false";
}
}
