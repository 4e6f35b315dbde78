/*
 * Turns XML text into a tree of elements and answers lookups by name, index, attribute and typed
 * value. parse and parseFile hand their text to parseText, which clears the old tree, lets TinyXML
 * read the text and has build carry the result into cXml nodes. For a 'copy' attribute build first
 * calls resolveCopy, which may fetch another document through cXmlManager and merges the linked
 * element in; the element's own content is then laid over it. A parent owns its children and keeps
 * them sorted by name.
 */
#include "core/cXml.h"
#include "core/cXmlManager.h"
#include "core/log.h"
#include "utils/fromString.h"
#include "utils/utf8.h"
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace ruk
{
// Documents whose parse is still running, by name, with their roots. resolveCopy finds the root of
// its own document here and recognises links that lead back into an unfinished one.
std::map<String, cXml*> cXml::s_parsingDocuments;

namespace
{
// The text up to its first zero byte, with CR LF and lone CRs turned into LF.
String normaliseText(const String& raw)
{
    const size_t end = std::min(raw.size(), std::strlen(raw.c_str()));
    String text;
    text.reserve(end);
    for (size_t i = 0; i < end; ++i)
    {
        if (raw[i] != '\r')
            text += raw[i];
        else
        {
            text += '\n';
            if (i + 1 < end && raw[i + 1] == '\n')
                ++i;
        }
    }
    return text;
}

// getAttribute returns a reference, so a missing attribute needs an object that outlives the call.
const String& emptyText()
{
    static const String empty;
    return empty;
}

// Keeps a document registered as being parsed for as long as it is; only the parse
// that registered the name removes it.
class cParsingRegistration
{
public:
    // emplace leaves an earlier entry of the same name in place and m_made is then false, so the
    // outer parse keeps its registration when the inner one ends.
    cParsingRegistration(std::map<String, cXml*>& documents, const String& name, cXml* root)
        : m_documents(documents), m_name(name), m_made(documents.emplace(name, root).second)
    {
    }
    ~cParsingRegistration()
    {
        if (m_made)
            m_documents.erase(m_name);
    }

private:
    std::map<String, cXml*>& m_documents;
    String m_name;
    Bool m_made;
};

// True means that the child exists, not that its text was parsed. A child with empty text leaves
// value as the caller set it.
template <class T>
Bool parseChildText(iXml& element, const String& name, T& value)
{
    iXml* child = nullptr;
    if (!element.getChild(name, child))
        return false;
    const UTFString& text = child->getText();
    if (!text.empty())
        fromString(value, text);
    return true;
}
}

cXml::cXml() : m_parent(nullptr), m_orderValid(true) {}

// The parent is only pointed to, not owned. It leads getElementName, getDocumentName and
// isAncestorOf up the tree; the root has none.
cXml::cXml(cXml* parent) : m_parent(parent), m_orderValid(true) {}

cXml::~cXml() { clear(); }

// Deleting a child clears its own children in turn. m_order holds iterators into m_children, so it
// has to be emptied along with it. The text and the names stay; parseText sets them itself.
void cXml::clear()
{
    for (auto& child : m_children)
        delete child.second;
    m_children.clear();
    m_attributes.clear();
    m_order.clear();
    m_orderValid = true;
}

// Appends to the list without emptying it and returns only the number added.
UInt cXml::getChildren(const String& name, tXmlList& list)
{
    UInt added = 0;
    for (auto range = m_children.equal_range(name); range.first != range.second; ++range.first, ++added)
        list.push_back(range.first->second);
    return added;
}

Bool cXml::getChild(const String& name, iXml*& child)
{
    auto found = m_children.find(name);
    if (found == m_children.end())
        return false;
    child = found->second;
    return true;
}

// The index follows the names, not the document: children b, a, b are numbered a = 0, first b = 1,
// second b = 2.
Bool cXml::getChild(UInt index, iXml*& child, String* name)
{
    if (index >= m_children.size())
        return false;
    // Rebuilt only after a child was added, so a loop over all indices pays for it once.
    if (!m_orderValid)
    {
        m_order.clear();
        for (auto it = m_children.begin(); it != m_children.end(); ++it)
            m_order.push_back(it);
        m_orderValid = true;
    }
    child = m_order[index]->second;
    if (name)
        *name = m_order[index]->first;
    return true;
}

Bool cXml::getChildValue(const String& name, cRect& value) { return parseChildText(*this, name, value); }
Bool cXml::getChildValue(const String& name, Bool& value) { return parseChildText(*this, name, value); }
Bool cXml::getChildValue(const String& name, Color& value) { return parseChildText(*this, name, value); }
Bool cXml::getChildValue(const String& name, Vector2& value) { return parseChildText(*this, name, value); }
Bool cXml::getChildValue(const String& name, double& value) { return parseChildText(*this, name, value); }
Bool cXml::getChildValue(const String& name, Float& value) { return parseChildText(*this, name, value); }
Bool cXml::getChildValue(const String& name, ULong& value) { return parseChildText(*this, name, value); }
Bool cXml::getChildValue(const String& name, Long& value) { return parseChildText(*this, name, value); }
Bool cXml::getChildValue(const String& name, Int& value) { return parseChildText(*this, name, value); }

// Unlike the parsed types, an empty child overwrites value with an empty text.
Bool cXml::getChildValue(const String& name, UTFString& value)
{
    iXml* child = nullptr;
    if (!getChild(name, child))
        return false;
    value = child->getText();
    return true;
}

Bool cXml::getChildValue(const String& name, String& value)
{
    iXml* child = nullptr;
    if (!getChild(name, child))
        return false;
    value = child->getText().asUTF8();
    return true;
}

// Takes the element's own matches first, then searches below every child, whatever its name.
// Returns the length of the whole list, including what the caller had in it before.
UInt cXml::getChildrenRecursive(const String& name, tXmlList& list)
{
    getChildren(name, list);
    for (auto& child : m_children)
        child.second->getChildrenRecursive(name, list);
    return UInt(list.size());
}

// A missing attribute and an empty one look the same to the caller.
const String& cXml::getAttribute(const String& name)
{
    auto found = m_attributes.find(name);
    return found == m_attributes.end() ? emptyText() : found->second;
}

UInt cXml::getChildCount() { return UInt(m_children.size()); }

UInt cXml::countChildren(const String& name) { return UInt(m_children.count(name)); }

const UTFString& cXml::getText() { return m_text; }

UInt cXml::getAttributeCount() { return UInt(m_attributes.size()); }

UInt cXml::getSize() { return getChildCount(); }

Bool cXml::release() { return false; }

const String& iXml::getDocumentName()
{
    static const String unknown;
    return unknown;
}

String iXml::getElementName() { return String(); }

// A child doesn't store its name: it is the key in the parent's map, found by searching for this
// pointer. The root has no parent and keeps its name itself.
String cXml::getElementName()
{
    if (!m_parent)
        return m_rootName;
    for (const auto& child : m_parent->m_children)
        if (child.second == this)
            return child.first;
    return String();
}

const String& cXml::getDocumentName()
{
    const cXml* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root->m_document;
}

// A child matches when it has every wanted attribute with the same value; further attributes of
// its own don't matter, and an empty wanted set matches every child of that name.
UInt cXml::getChildrenByAttributes(const String& name, const tXmlAttributes& attributes, tXmlList& list)
{
    UInt added = 0;
    for (auto range = m_children.equal_range(name); range.first != range.second; ++range.first)
    {
        const tXmlAttributes& own = range.first->second->m_attributes;
        Bool matches = true;
        for (const auto& wanted : attributes)
        {
            auto found = own.find(wanted.first);
            if (found == own.end() || found->second != wanted.second)
            {
                matches = false;
                break;
            }
        }
        if (matches)
        {
            list.push_back(range.first->second);
            ++added;
        }
    }
    return added;
}

cXml::tChildren::const_iterator cXml::childrenBegin() { return m_children.begin(); }
cXml::tChildren::const_iterator cXml::childrenEnd() { return m_children.end(); }

const tXmlAttributes& cXml::getAttributes() { return m_attributes; }
tXmlAttributes::const_iterator cXml::attributesBegin() { return m_attributes.begin(); }
tXmlAttributes::const_iterator cXml::attributesEnd() { return m_attributes.end(); }

// The stream's name becomes the document name, against which the file part of 'copy' links is
// compared.
Bool cXml::parse(const Ogre::DataStreamPtr& stream, TiXmlEncoding encoding, String* error)
{
    return parseText(stream->getName(), stream->getAsString(), encoding, error);
}

Bool cXml::parseFile(const String& fileName, String* error)
{
    std::ifstream file(fileName.c_str(), std::ios::in | std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // Tests file, not text: an empty file fails the insertion into text only, so it goes on to
    // parseText, which rejects it for lack of a root.
    if (!file)
    {
        const String message = "Error while parsing '" + fileName + "' xml: can't read the file";
        logError(message);
        if (error)
            *error = message;
        return false;
    }
    return parseText(fileName, text.str(), TIXML_ENCODING_UTF8, error);
}

Bool cXml::parseText(const String& document, const String& rawText, TiXmlEncoding encoding, String* error)
{
    if (s_parsingDocuments.count(document))
        logError("Unresolved mutual cyclic links of 'copy' attributes. '" + document +
                 "' in parsing progress now, but from other xml-file trying to resolve 'copy' attribute.");
    // Made after the check above, which would otherwise find this very entry, and before build,
    // whose links look the root up. Its destructor removes the name on every way out, exceptions
    // included.
    cParsingRegistration registration(s_parsingDocuments, document, this);

    // The parser steps over as many bytes as a UTF-8 lead byte announces, past the end of
    // the text too: a text that is no UTF-8 is read as Latin-1, as decodeUtf8 reads it, and
    // handed over as UTF-8.
    String text = normaliseText(rawText);
    if (encoding != TIXML_ENCODING_LEGACY && !isValidUtf8(text))
        text = latin1ToUtf8(text);
    clear();
    m_document = document;
    m_rootName.clear();
    // The root's text starts as the document name and stays so unless build meets a text node
    // directly below the root.
    m_text = decodeUtf8(document);
    TiXmlDocument parsed(document.c_str());
    parsed.Parse(text.c_str(), nullptr, encoding);
    const TiXmlElement* root = parsed.RootElement();
    // The old tree is already gone here, so after a failure the element has neither children nor
    // attributes.
    if (parsed.Error() || !root)
    {
        String message = "Error while parsing '" + document + "' xml: " +
                         (parsed.Error() ? String(parsed.ErrorDesc()) : String("no root element"));
        if (parsed.ErrorId() == TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY && !text.empty() &&
            encoding == TIXML_ENCODING_UTF8)
            message += ". Check encoding!";
        if (parsed.Error() && parsed.ErrorRow() > 0)
            message += " (line " + std::to_string(parsed.ErrorRow()) + ")";
        logError(message);
        if (error)
            *error = message;
        return false;
    }
    m_rootName = root->Value();
    build(root, document);
    return true;
}

// Hands out the existing children of a name one after another, then adds new ones. With two copied
// "item" children, the first two calls return those and the third adds one. The new child goes in
// before the place the used-up cursor points to, so it isn't handed out again.
cXml* cXml::nextChild(tCursors& cursors, const String& name)
{
    auto cursor = cursors.find(name);
    if (cursor == cursors.end())
        cursor = cursors.emplace(name, m_children.lower_bound(name)).first;
    if (cursor->second != m_children.end() && cursor->second->first == name)
        return (cursor->second++)->second;
    return addChild(name);
}

// The hint puts the child behind those of the same name, so equal names keep the order in which
// they were added. m_children owns it from here on.
cXml* cXml::addChild(const String& name)
{
    cXml* child = new cXml(this);
    m_children.emplace_hint(m_children.upper_bound(name), name, child);
    m_orderValid = false;
    return child;
}

void cXml::build(const TiXmlElement* element, const String& document)
{
    // The link comes first so that the element's own content wins: a linked a=1, b=2 under an own
    // b=3 gives a=1, b=3. The 'copy' attribute itself isn't stored.
    if (const char* link = element->Attribute("copy"))
        resolveCopy(link, document);
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute; attribute = attribute->Next())
        if (std::strcmp(attribute->Name(), "copy") != 0)
            m_attributes[attribute->Name()] = attribute->Value();

    // The cursors last for this one pass, so the first own child of a name is laid over the first
    // copied one, the second over the second.
    tCursors cursors;
    for (const TiXmlNode* node = element->FirstChild(); node; node = node->NextSibling())
    {
        // Each text node replaces the text before it, so the last one stays; comments are passed
        // over.
        if (const TiXmlElement* childElement = node->ToElement())
            nextChild(cursors, childElement->Value())->build(childElement, document);
        else if (const TiXmlText* text = node->ToText())
            m_text = decodeUtf8(text->Value());
    }
}

// Strict: an element is not its own ancestor, and null gives false.
Bool cXml::isAncestorOf(const cXml* element) const
{
    for (const cXml* up = element ? element->m_parent : nullptr; up; up = up->m_parent)
        if (up == this)
            return true;
    return false;
}

// A link is a file, a bar and a path, or a path alone for the same document: "a.xml|units/tank"
// takes tank below units below the root of a.xml. The root's name is not part of the path. Within
// the same document only elements built so far can be found, so a link can't point further down
// the text.
void cXml::resolveCopy(const String& link, const String& document)
{
    const size_t bar = link.find('|');
    String file = bar == String::npos ? String() : link.substr(0, bar);
    const String path = bar == String::npos ? link : link.substr(bar + 1);
    if (file == document)
        file.clear();
    if (path.empty())
        return;
    const String unresolved = "Xml parsing error (" + document + ") : 'copy'='" + link + "' xml-path is not resolved";

    cXml* element = nullptr;
    // Declared outside the branch to hold the other document until merge has read from it.
    cXmlResourcePtr linkedDocument;
    if (!file.empty())
    {
        // That document is being parsed further up the call stack and its tree is unfinished. The
        // link is dropped and the element is built without it.
        if (s_parsingDocuments.count(file))
        {
            logError(unresolved);
            logError("Unresolved mutual cyclic links of 'copy' attributes. '" + file + "' in parsing progress now, but from other '" +
                     document + "' xml-file trying to resolve 'copy' attribute.");
            return;
        }
        cXmlManager* documents = cXmlManager::getSingletonPtr();
        if (!documents)
            OGRE_EXCEPT(Ogre::Exception::ERR_INVALID_STATE, "No XML manager to load '" + file + "'",
                        "cXml::resolveCopy");
        // An exception from here passes up through build and parseText, and the registrations are
        // undone on the way.
        linkedDocument = documents->getXml(file);
        element = linkedDocument->getXml();
    }
    else
    {
        auto found = s_parsingDocuments.find(document);
        if (found == s_parsingDocuments.end())
            return;
        element = found->second;
    }

    // Both kinds of slash separate, and OGRE's split drops empty parts, so a leading slash changes
    // nothing.
    for (const String& part : Ogre::StringUtil::split(path, "/\\"))
    {
        auto child = element->m_children.find(part);
        if (child == element->m_children.end())
        {
            logError(unresolved);
            return;
        }
        element = child->second;
    }
    // Possible because nextChild puts an element into its parent before build reads its link;
    // there is nothing to copy then.
    if (element == this)
        return;
    // An element cannot take over one that holds it or lies inside it: the copy would
    // grow while it is being made.
    if (element->isAncestorOf(this) || isAncestorOf(element))
    {
        logError("Xml parsing error (" + document + ") : 'copy'='" + link +
                 "' links to an element that holds the linking element or lies inside it");
        return;
    }
    merge(*element);
}

// Lays the source's attributes and children over this element, at every depth; texts are not taken
// over. Attributes of the same name are replaced, so an element's own link wins over what a link
// further up brought in.
void cXml::merge(const cXml& source)
{
    for (const auto& attribute : source.m_attributes)
        m_attributes[attribute.first] = attribute.second;

    // Children of the same name are paired by order: one "item" here and three in the source give
    // one merged and two added.
    tCursors cursors;
    for (const auto& sourceChild : source.m_children)
        nextChild(cursors, sourceChild.first)->merge(*sourceChild.second);
}
}
