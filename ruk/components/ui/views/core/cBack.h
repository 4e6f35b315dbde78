#pragma once
#include "ui/views/core/cView.h"

namespace ruk
{
class cPyroEffect;

// A plain view that builds its decoration from its layout: pictures or nine-slice
// borders, text lines, multi-line texts and particle effects, created as its children.
// Screens and dialogs derive from it. The decoration belongs to the view tree; the
// background only remembers which of its children are decoration.
class cBack : public cView
{
public:
    explicit cBack(cView* parent);
    ~cBack() override;

    Int getType() override;
    // The view's attributes, then the decoration of the same element.
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    // A child that leaves (deleted or moved elsewhere) is no decoration any more.
    void removeChild(cView* child) override;

    // Creates the decoration of the groups "Background", "BackText", "BackMultitext" and
    // "BackPyro" (the first element of each name; every child element of it is one item).
    virtual void loadBack(iXml* xml);
    // Discards every decoration view; they are deleted at the end of the frame.
    void clear();

    const tViewSet& getBacks() const { return m_backs; }

protected:
    tViewSet m_backs;

private:
    // Calls the function with every item of the group named, in the element's order.
    void forEachItem(iXml* xml, const String& group, void (cBack::*load)(iXml*));
    void loadBackground(iXml* item);
    // One text view ("BackText", "BackMultitext") made from the item.
    template <class tItem>
    void loadItem(iXml* item);
    void loadPyro(iXml* item);
};
}
