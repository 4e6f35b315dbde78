#pragma once
#include "core/iXml.h"
#include <OgreDataStream.h>
#include <tinyxml.h>
#include <unordered_map>

namespace ruk
{
// The element tree of a parsed document. The element on which parse is called takes the
// root element's attributes, children and text (the root's tag name is not kept).
//
// Any element may carry a "copy" link, "[file|]path": the element reached by the path
// (element names separated by "/" or "\", each step to the first child of that name,
// starting below the root of that file, or of this document without a file) is the base
// of the linking element: its own attributes replace copied ones and its own children
// merge position by position (per name) into the copied ones.
class cXml : public iXml
{
public:
    typedef std::multimap<String, cXml*> tChildren;

    cXml();
    ~cXml() override;
    cXml(const cXml&) = delete;
    cXml& operator=(const cXml&) = delete;

    UInt getChildren(const String& name, tXmlList& list) override;
    Bool getChild(const String& name, iXml*& child) override;
    Bool getChild(UInt index, iXml*& child, String* name = nullptr) override;
    Bool getChildValue(const String& name, cRect& value) override;
    Bool getChildValue(const String& name, Bool& value) override;
    Bool getChildValue(const String& name, Color& value) override;
    Bool getChildValue(const String& name, Vector2& value) override;
    Bool getChildValue(const String& name, double& value) override;
    Bool getChildValue(const String& name, Float& value) override;
    Bool getChildValue(const String& name, ULong& value) override;
    Bool getChildValue(const String& name, Long& value) override;
    Bool getChildValue(const String& name, Int& value) override;
    Bool getChildValue(const String& name, UTFString& value) override;
    Bool getChildValue(const String& name, String& value) override;
    UInt getChildrenRecursive(const String& name, tXmlList& list) override;
    const String& getAttribute(const String& name) override;
    UInt getChildCount() override;
    UInt countChildren(const String& name) override;
    const UTFString& getText() override;
    UInt getAttributeCount() override;
    UInt getSize() override;
    Bool release() override;
    const String& getDocumentName() override;
    String getElementName() override;

    // Appends each child of that name whose attributes hold every given name with
    // exactly the given value; returns how many were appended.
    virtual UInt getChildrenByAttributes(const String& name, const tXmlAttributes& attributes, tXmlList& list);
    virtual tChildren::const_iterator childrenBegin();
    tChildren::const_iterator childrenEnd();

    const tXmlAttributes& getAttributes();
    tXmlAttributes::const_iterator attributesBegin();
    tXmlAttributes::const_iterator attributesEnd();

    // Fills this (empty) element from the document in the stream; the stream's name is
    // the document's name. False when the text is no well-formed XML: the error is
    // logged, stored in error when given, and the element stays empty.
    Bool parse(const Ogre::DataStreamPtr& stream, TiXmlEncoding encoding = TIXML_ENCODING_UTF8,
               String* error = nullptr);
    // The same for a file read directly, as UTF-8.
    Bool parseFile(const String& fileName, String* error = nullptr);
    // The tag of the root element of the document parsed last; empty before.
    const String& getRootName() const { return m_rootName; }

private:
    // For each element name, the next existing child that the n-th child of that name
    // (of the element being built or merged in) goes into.
    typedef std::unordered_map<String, tChildren::iterator> tCursors;

    explicit cXml(cXml* parent);
    Bool parseText(const String& document, const String& rawText, TiXmlEncoding encoding, String* error);
    void build(const TiXmlElement* element, const String& document);
    void resolveCopy(const String& link, const String& document);
    void merge(const cXml& source);
    // The existing child that the next child of that name goes into, or a new one
    // added after the children of that name.
    cXml* nextChild(tCursors& cursors, const String& name);
    cXml* addChild(const String& name);
    Bool isAncestorOf(const cXml* element) const;
    void clear();

    tXmlAttributes m_attributes;
    tChildren m_children;
    UTFString m_text;
    cXml* m_parent;
    // Set on the root element of a parsed document.
    String m_document;
    String m_rootName;
    // The children in table order, rebuilt after the table changed.
    std::vector<tChildren::iterator> m_order;
    Bool m_orderValid;

    // The documents being parsed, by name, with the element that receives each.
    static std::map<String, cXml*> s_parsingDocuments;
};
}
