/*
 * Fills a map from source text to translation out of the string table and looks texts up in it.
 * load must run first: until then, and for a text the table lacks, getString gives back the text
 * it was asked for.
 */
#include "core/cStringManager.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/log.h"

namespace ruk
{
namespace
{
const char* const STRINGS_FILE = "common/strings.xml";
}

cStringManager::cStringManager() {}

cStringManager::~cStringManager() { m_strings.clear(); }

void cStringManager::load()
{
    RUK_TRY
    cXmlResourcePtr document;
    try
    {
        document = cXmlManager::getSingletonPtr()->getXml(STRINGS_FILE);
    }
    catch (const Ogre::InvalidParametersException&)
    {
        logError(String("the string table '") + STRINGS_FILE + "' is damaged; texts are shown untranslated");
        return;
    }
    iXml* root = document->getXml();
    const UInt count = root->getChildCount();
    for (UInt i = 0; i < count; ++i)
    {
        iXml* item = nullptr;
        // A faulty item is reported and skipped, so the others still load.
        if (!root->getChild(i, item))
        {
            logError("Can't get string number " + std::to_string(i) + " from strings.xml");
            continue;
        }
        UTFString text, translation;
        if (!item->getChildValue("text", text))
        {
            logError("Can't get text tag for string number " + std::to_string(i));
            continue;
        }
        if (!item->getChildValue("translation", translation))
        {
            logError("Can't get translation tag for string " + text.asUTF8());
            continue;
        }
        // A text listed twice keeps the later translation. An empty translation tag counts as
        // found, so such a text is shown empty.
        m_strings[text] = translation;
    }
    RUK_CATCH("void cStringManager::load()")
}

void cStringManager::shutdown() {}

UTFString cStringManager::getString(const UTFString& text)
{
    auto found = m_strings.find(text);
    return found == m_strings.end() ? text : found->second;
}
}
