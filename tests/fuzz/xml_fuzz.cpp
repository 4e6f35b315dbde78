// XML documents: parsed as a resource of the game data (with "copy" links into the shipped
// files and into the document itself) and walked through every reader of an element.
#include "core/cXmlManager.h"
#include "support/cFuzzEnvironment.h"
#include "support/fuzzTarget.h"
#include "utils/cRect.h"

namespace
{
void walk(ruk::iXml* element, unsigned depth)
{
    element->getText();
    element->getElementName();
    const ruk::UInt count = element->getChildCount();
    for (ruk::UInt i = 0; i < count; ++i)
    {
        ruk::iXml* child = nullptr;
        ruk::String name;
        if (!element->getChild(i, child, &name))
            continue;
        ruk::cRect rect;
        ruk::Color colour;
        ruk::Vector2 vector;
        double number;
        ruk::Long whole;
        ruk::UTFString text;
        element->getChildValue(name, rect);
        element->getChildValue(name, colour);
        element->getChildValue(name, vector);
        element->getChildValue(name, number);
        element->getChildValue(name, whole);
        element->getChildValue(name, text);
        element->countChildren(name);
        if (depth < 64)
            walk(child, depth + 1);
    }
}
}

RUK_FUZZ_TARGET(xml)
{
    cFuzzEnvironment& environment = cFuzzEnvironment::get();
    environment.replace("Fuzz/document.xml", data, size);
    try
    {
        ruk::cXmlResourcePtr document = ruk::cXmlManager::getSingletonPtr()->getXml("Fuzz/document.xml");
        ruk::iXml* root = document->getXml();
        walk(root, 0);
        ruk::tXmlList all;
        root->getChildrenRecursive("Item", all);
    }
    catch (...)
    {
        // A refused document is what a damaged file must give.
    }
    environment.reset();
}
