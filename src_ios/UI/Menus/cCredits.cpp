/*
 * Runs the credits screen from its construction to its fade-out. The constructor makes the button
 * and the version line before loadXML() fills them, then binds the click and the Escape key, both
 * of which lead to close(). The first call to close() releases Escape, starts the removal and
 * brings the main menu back; m_closing turns later calls away.
 */
#include "UI/Menus/cCredits.h"
#include "UI/Menus/cMainMenu.h"
#include "UI/escapeKey.h"
#include "cAppDelegate.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "ui/utils/loadChild.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include "ui/views/widgets/cTextLine.h"

using namespace ruk;

const char* const cCredits::LAYOUT = "UI/Credits.xml";
// Binding and unbinding use this same pointer, so the handler removed is the one that was added.
const cInputManagerUI::fKey cCredits::onEscapeKey = closeOnEscape<cCredits, &cCredits::close>;

cCredits::cCredits() : cBack(nullptr), m_returnButton(nullptr), m_versionText(nullptr), m_closing(false)
{
    RUK_TRY
    m_returnButton = new cTextAnimButton(this);
    m_versionText = new cTextLine(this);
    cXmlResourcePtr layout = cXmlManager::getSingletonPtr()->getXml(LAYOUT);
    loadXML(layout->getXml());
    m_returnButton->setOnClick(onOk);
    bindEscape(this, onEscapeKey);
    RUK_CATCH("cCredits::cCredits()")
}

// Covers a screen destroyed without close(); after close() the unbinding runs a second time.
cCredits::~cCredits() { unbindEscape(this, onEscapeKey); }

void cCredits::loadXML(iXml* xml_doc)
{
    RUK_TRY
    cBack::loadXML(xml_doc);
    loadChild(xml_doc, "ReturnButton", m_returnButton);
    loadChild(xml_doc, "Version", m_versionText);
    if (cAppDelegate* delegate = cAppDelegate::getSingletonPtr())
        m_versionText->setText(UTFString(delegate->m_version));
    iXml* texts = nullptr;
    if (xml_doc->getChild("Texts", texts))
    {
        iXml* line = nullptr;
        for (UInt i = 0; texts->getChild(i, line); ++i)
            (new cTextLine(this))->loadXML(line);
    }
    RUK_CATCH("void cCredits::loadXML(iXml *xml_doc)")
}

void cCredits::onOk(cView*)
{
    RUK_TRY
    if (cCredits* credits = getSingletonPtr())
        credits->close();
    RUK_CATCH("void cCredits::onOk(cView*)")
}

void cCredits::close()
{
    RUK_TRY
    if (m_closing)
        return;
    m_closing = true;
    // Escape is released before returnToMenu(), where the menu binds it for itself.
    unbindEscape(this, onEscapeKey);
    discardTransparently();
    cMainMenu::returnToMenu();
    RUK_CATCH("void cCredits::close()")
}
