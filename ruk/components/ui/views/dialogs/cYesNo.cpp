/*
 * Runs a yes/no question that blocks another view while it is open. The blocked view is kept as a
 * plain pointer and looked up through owner() at each use, since it may be deleted first. The
 * buttons forward to replaceable callbacks, and a frame timer can hold Yes back after the dialog
 * is shown.
 */
#include "ui/views/dialogs/cYesNo.h"
#include "core/callStack.h"
#include "core/cXmlResource.h"
#include "core/iXml.h"
#include "resources/iResourceManager.h"
#include "ui/utils/cUI.h"
#include "ui/utils/uiScavenger.h"
#include "ui/views/widgets/cMultilineText.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "utils/fromString.h"
#include "utils/iTime.h"
#include "utils/toString.h"

namespace ruk
{
namespace
{
const char* const DEFAULT_LAYOUT = "ui/YesNo.xml";
}

// The base gets no parent: _parent is only remembered as the view to block. Until other callbacks
// are set, both answers discard the dialog.
cYesNo::cYesNo(cView* _parent, const String& xml_file)
    : cPicture(nullptr), m_yes_button(nullptr), m_no_button(nullptr), m_text(nullptr), m_on_yes(discard),
      m_on_no(discard), m_owner(_parent), m_pause_yes(0), m_pause_timer(0)
{
    RUK_TRY
    m_yes_button = new cTextAnimButton(this);
    m_no_button = new cTextAnimButton(this);
    m_text = new cMultilineText(this);
    m_yes_button->setOnUnclick(onYes);
    m_no_button->setOnUnclick(onNo);
    cXmlResourcePtr document = iResourceManager::getSingletonPtr()->getXml(xml_file.empty() ? DEFAULT_LAYOUT : xml_file);
    loadXML(document->getXml());
    RUK_CATCH("cYesNo::cYesNo(cView * _parent)")
}

cYesNo::~cYesNo()
{
    // A dialog that is already disabled has given its owner back; only one destroyed while enabled
    // still has to do so.
    if (!isEnabled())
        return;
    cView::disabled();
    if (cView* view = owner())
        view->enable();
}

Int cYesNo::getType() { return VIEW_TYPE_YES_NO; }

cView* cYesNo::owner() const { return m_owner && cUI::isAlive(m_owner) ? m_owner : nullptr; }

void cYesNo::process()
{
    cPicture::process();
    cView* view = owner();
    // Repeated on each pass, in case something else has enabled the owner in the meantime.
    if (view && view->isEnabled())
        view->disable();
    if (m_pause_yes == 0)
        return;
    m_pause_timer -= iTime::getSingletonPtr()->getLastFrameTime();
    // With a pause of 2 and frames of 0.5 the timer runs 1.5, 1, 0.5, 0, and Yes is enabled on the
    // fifth frame, at -0.5. Resetting it to -0.1 keeps it negative without letting it fall
    // further.
    if (m_pause_timer < 0)
    {
        m_pause_timer = -0.1f;
        m_yes_button->enable();
    }
    else
        m_yes_button->disable();
}

void cYesNo::loadXML(iXml* xml)
{
    RUK_TRY
    iXml* child = nullptr;
    if (xml->getChild("Background", child))
        cPicture::loadXML(child);
    fromString(m_pause_yes, xml->getAttribute("PauseYes"));
    if (xml->getChild("YesButton", child))
        m_yes_button->loadXML(child);
    if (xml->getChild("NoButton", child))
        m_no_button->loadXML(child);
    if (xml->getChild("Text", child))
        m_text->loadXML(child);
    RUK_CATCH("void cYesNo::loadXML(iXml* xml_doc)")
}

void cYesNo::getDebugInfo(tDebugInfo& info)
{
    cPicture::getDebugInfo(info);
    info["Type"] = "17";
    info["Pause_yes_button"] = toString(m_pause_yes);
    info["Pause_yes_button_timer"] = toString(m_pause_timer);
}

void cYesNo::showed()
{
    cPicture::showed();
    // Each showing starts the full pause again.
    m_pause_timer = m_pause_yes;
}

void cYesNo::enabled()
{
    cPicture::enabled();
    if (cView* view = owner())
        view->disable();
}

void cYesNo::disabled()
{
    cPicture::disabled();
    if (cView* view = owner())
        view->enable();
}

// A callback set by the user replaces the default discard, so it has to close or hide the dialog
// itself. With a null callback the click does nothing.
void cYesNo::onYes(cView* _self)
{
    cYesNo* dialog = static_cast<cYesNo*>(_self->getParent());
    if (dialog->m_on_yes)
        dialog->m_on_yes(dialog);
}

void cYesNo::onNo(cView* _self)
{
    cYesNo* dialog = static_cast<cYesNo*>(_self->getParent());
    if (dialog->m_on_no)
        dialog->m_on_no(dialog);
}

void cYesNo::discard(cView* view) { cScavenger::discard(view); }
}
