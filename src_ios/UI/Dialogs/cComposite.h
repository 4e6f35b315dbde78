#pragma once
#include "ui/views/core/cAlphaBack.h"
#include <map>

namespace ruk
{
class cControl;
class cPicture;
class cTextLine;
class cMultilineText;
class cTextAnimButton;
}
class cUIButton;

// A fading container whose controls are listed in its layout: every child element is one
// control, its kind named by the attribute "type", its name (the tag) by the element
// name. The controls belong to the view tree; the container hands them out by tag, and
// only as the kind they really are.
class cComposite : public ruk::cAlphaBack
{
public:
    enum eItemType
    {
        ITEM_CTRL = 0,
        ITEM_PIC = 1,
        ITEM_TXT = 2,
        ITEM_MTXT = 3,
        ITEM_BTN = 4,
        ITEM_PYRO = 5,
        ITEM_FPRG = 6,
        ITEM_TABTN = 7
    };

    struct sItem
    {
        eItemType type;
        ruk::cControl* control;
    };
    // Ordered by tag; one name space across all nesting levels.
    typedef std::map<ruk::String, sItem> tItems;

    explicit cComposite(ruk::cView* parent);
    ~cComposite() override;

    // The fading background's attributes, then one control per child element. A
    // composite is loaded once.
    void loadXML(ruk::iXml* xml_doc) override;
    // Builds one control under parent for every child element of xml_doc that names a
    // kind; an element naming a kind that does not exist fails the load.
    void loadComposite(ruk::iXml* xml_doc, ruk::cView* parent);

    // The control under tag, or null; silent.
    ruk::cControl* getControl(const ruk::String& tag);
    // The control under tag when it is of the kind asked for; otherwise null and an
    // "Error: " line naming the tag.
    ruk::cPicture* getPicture(const ruk::String& tag);
    ruk::cTextLine* getText(const ruk::String& tag);
    ruk::cMultilineText* getMultiText(const ruk::String& tag);
    cUIButton* getButton(const ruk::String& tag);
    ruk::cTextAnimButton* getTextAnimBtn(const ruk::String& tag);

    // Removes the click callback of every button item.
    void clearButtonsHandlers();

    const tItems& getItems() const { return m_items; }

    // The kind named by a "type" text; false for a text that names none.
    static bool itemTypeOf(const ruk::String& text, eItemType& type);
    // The composite of that class that holds a control of its layout (the control's
    // parent, or further up in a nested layout); null when none does.
    template <class T>
    static T* ownerOf(ruk::cView* control)
    {
        for (ruk::cView* up = control ? control->getParent() : nullptr; up; up = up->getParent())
            if (T* owner = dynamic_cast<T*>(up))
                return owner;
        return nullptr;
    }

private:
    template <class T>
    T* getTyped(const ruk::String& tag, const char* kind);
    ruk::cControl* createControl(eItemType type, ruk::cView* parent);

    tItems m_items;
};
