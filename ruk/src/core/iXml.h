#pragma once
#include "core/rukTypes.h"
#include "utils/cRect.h"
#include <map>
#include <vector>

namespace ruk
{
class iXml;
// Elements handed out by the lookups; the list does not own them.
typedef std::vector<iXml*> tXmlList;
typedef std::map<String, String> tXmlAttributes;

// One element of a parsed XML document. Children are kept ordered by element name and,
// within one name, in document order; the indexed lookup walks them in that order.
class iXml
{
public:
    virtual ~iXml() {}

    // Appends every child of that name; returns how many were appended.
    virtual UInt getChildren(const String& name, tXmlList& list) = 0;
    // The first child of that name; false (child unchanged) when there is none.
    virtual Bool getChild(const String& name, iXml*& child) = 0;
    // The child at that position of the name-ordered table, with its element name.
    virtual Bool getChild(UInt index, iXml*& child, String* name = nullptr) = 0;

    // The text of the first child of that name parsed into the value (an empty or
    // unreadable text keeps it); false only when there is no such child.
    virtual Bool getChildValue(const String& name, cRect& value) = 0;
    virtual Bool getChildValue(const String& name, Bool& value) = 0;
    virtual Bool getChildValue(const String& name, Color& value) = 0;
    virtual Bool getChildValue(const String& name, Vector2& value) = 0;
    virtual Bool getChildValue(const String& name, double& value) = 0;
    virtual Bool getChildValue(const String& name, Float& value) = 0;
    virtual Bool getChildValue(const String& name, ULong& value) = 0;
    virtual Bool getChildValue(const String& name, Long& value) = 0;
    virtual Bool getChildValue(const String& name, Int& value) = 0;
    virtual Bool getChildValue(const String& name, UTFString& value) = 0;
    virtual Bool getChildValue(const String& name, String& value) = 0;

    // Appends the children of that name of this element and of every element below it;
    // returns the list's size afterwards.
    virtual UInt getChildrenRecursive(const String& name, tXmlList& list) = 0;
    // The attribute's value, or an empty text when the element has none of that name.
    virtual const String& getAttribute(const String& name) = 0;
    virtual UInt getChildCount() = 0;
    virtual UInt countChildren(const String& name) = 0;
    virtual const UTFString& getText() = 0;
    virtual UInt getAttributeCount() = 0;
    // The same as getChildCount.
    virtual UInt getSize() = 0;
    // Nothing to release: the document stays with its owner. Returns false.
    virtual Bool release() = 0;
    // The name of the document the element was read from, for error messages; empty
    // when unknown.
    virtual const String& getDocumentName();
    // The element's tag, for error messages; empty when unknown.
    virtual String getElementName();
};
}
