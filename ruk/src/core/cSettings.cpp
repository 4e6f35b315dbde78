/*
 * Holds the settings as texts in sections. load reads the shipped document first and the saved
 * copy over it, so a key held by both takes the saved text. The setters change the store in memory
 * only; save writes all of it, shipped values included, to the writable folder, and those then win
 * over the shipped document at the next load.
 */
#include "core/cSettings.h"
#include "core/cXmlManager.h"
#include "core/callStack.h"
#include "core/iFileManager.h"
#include "core/log.h"
#include "utils/textFile.h"
#include "utils/toString.h"
#include "utils/utf8.h"
#include "utils/xmlText.h"

namespace ruk
{
cSettings::cSettings(const String& fileName, const String& writableDir)
    : m_filename(fileName), m_writableDir(writableDir)
{
}

cSettings::~cSettings() {}

void cSettings::load()
{
    RUK_TRY
    loadShipped();
    loadSaved();
    RUK_CATCH("void cSettings::load(const String &_filename)")
}

void cSettings::loadShipped()
{
    cXmlResourcePtr document;
    // Damage alone is handled here: any other exception leaves before loadSaved is reached.
    try
    {
        document = cXmlManager::getSingletonPtr()->getXml(m_filename);
    }
    catch (const Ogre::InvalidParametersException&)
    {
        logError("the settings file '" + m_filename + "' of the game data is damaged; every setting keeps its default");
        return;
    }
    m_sections.read(*document->getXml());
}

void cSettings::loadSaved()
{
    const String path = m_writableDir + m_filename;
    String name, folder;
    Ogre::StringUtil::splitFilename(path, name, folder);
    // Runs before the check for a saved copy, so leftovers are removed even when there is none.
    removeLeftTemporaries(folder);
    iFileManager* files = iFileManager::getSingletonPtr();
    if (!files->fileExists(path))
        return;
    // Parsed apart from the store: m_sections is touched only after parse succeeds, so a damaged
    // copy leaves the shipped values whole.
    cXml saved;
    if (saved.parse(files->openFile(path)))
        m_sections.read(saved);
    else
        logError("the saved settings '" + path + "' are damaged; the default settings are used");
}

// The argument text is pasted in as an expression on value, so each use below picks how its type
// is turned into text.
#define RUK_SETTING_SETTER(Type, text)                                                                           \
    void cSettings::setPropertyT(const String& section, const String& name, const Type& value)                   \
    {                                                                                                            \
        m_sections.set(section, name, text);                                                                     \
    }
RUK_SETTING_SETTER(Color, UTFString(toString(value)))
RUK_SETTING_SETTER(UTFString, value)
RUK_SETTING_SETTER(String, decodeUtf8(value))
RUK_SETTING_SETTER(Vector3, UTFString(toString(value)))
RUK_SETTING_SETTER(Vector2, UTFString(toString(value)))
RUK_SETTING_SETTER(Float, UTFString(toString(value)))
RUK_SETTING_SETTER(ULong, UTFString(toString(value)))
RUK_SETTING_SETTER(Long, UTFString(toString(value)))
RUK_SETTING_SETTER(UInt, UTFString(toString(value)))
RUK_SETTING_SETTER(Int, UTFString(toString(value)))
RUK_SETTING_SETTER(Bool, UTFString(toString(value)))
#undef RUK_SETTING_SETTER

String cSettings::toXml() const
{
    String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><main>";
    for (const auto& section : m_sections.getSections())
    {
        // A bad name would make the whole document unreadable at the next start, so only the
        // section or key that bears it is left out.
        if (!isXmlName(section.first))
        {
            logError("the settings section '" + section.first + "' can't be saved: it is no XML name");
            continue;
        }
        text += "<" + section.first + " ";
        for (const auto& value : section.second)
        {
            if (isXmlName(value.first))
                text += value.first + "=\"" + escapeXml(value.second.asUTF8()) + "\" ";
            else
                logError("the setting '" + value.first + "' can't be saved: it is no XML name");
        }
        text += "/>";
    }
    return text + "</main>";
}

void cSettings::save()
{
    RUK_TRY
    saveTextFile(m_writableDir + m_filename, decodeUtf8(toXml()));
    RUK_CATCH("void cSettings::save()")
}
}
