#pragma once
#include "core/rukTypes.h"
#include <map>

namespace ruk
{
class iXml;
class cView;
class cMultilineText;
class cPicture;
}

// The tagged texts and pictures of a tooltip panel: views made under the panel from the
// children of its layout's "Texts" and "Pics" and reached by their "Tag". A view without
// a tag, or with a tag an earlier view holds, stays under the panel out of reach. The
// panel fills, shows and hides them case by case.
class cTipTags
{
public:
    // Gives the tagged text its string at once; an unknown tag does nothing.
    void setText(const ruk::UTFString& tag, const ruk::UTFString& str);
    // Shows or hides the tagged text; an unknown tag does nothing.
    void showText(const ruk::UTFString& tag, ruk::Bool show);
    // Shows the tagged picture; an unknown tag does nothing.
    void showPic(const ruk::UTFString& tag);
    // Every tagged text or picture, in tag order; untagged views keep their visibility.
    void showAllTexts(ruk::Bool show);
    void showAllPics(ruk::Bool show);

    // The tagged view, or null.
    ruk::cMultilineText* findText(const ruk::UTFString& tag) const;
    ruk::cPicture* findPic(const ruk::UTFString& tag) const;

protected:
    // Makes the views of the layout's "Texts" and "Pics" under the panel, each loaded from
    // its element and, when show_loaded, shown and enabled.
    void loadTags(ruk::iXml* xml_doc, ruk::cView* panel, ruk::Bool show_loaded);
    // Forgets the views; they go with the panel's children.
    void clearTags();

private:
    std::map<ruk::UTFString, ruk::cMultilineText*> m_texts;
    std::map<ruk::UTFString, ruk::cPicture*> m_pics;
};
