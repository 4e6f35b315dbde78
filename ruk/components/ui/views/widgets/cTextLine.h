#pragma once
#include "ui/utils/textLayout.h"
#include "ui/views/core/cControl.h"
#include <Overlay/OgreFont.h>

namespace ruk
{
// One line of display text: every glyph is a quad of its own, cut out of the texture of
// a TrueType font. The line lays itself out lazily: a change only marks it, and the
// glyphs are rebuilt when the render pass or a caller of getWidth or getHeight needs
// them. Every glyph is centred vertically on the line's position; horizontally the
// position is the middle (align 0), the right end (2) or the left end (any other).
// A line with a fit width ("FitWidth") shows a text wider than that at a smaller scale,
// just as wide as the fit width: a name of any length stays on its plate.
class cTextLine : public cControl
{
public:
    explicit cTextLine(cView* parent);
    // A copy shares the font and shows the source's text.
    cTextLine(const cTextLine& line);
    ~cTextLine() override;

    Int getType() override;
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    // A line that stops being processed is laid out first.
    void disabled() override;
    // The line never draws the control's own quad (it has no picture): an empty element.
    void makeSprite(sSpriteElement& sprite, UInt frame, Float alpha) override;
    void makeSprites(tSpriteElementVector& sprites, UInt frame, Float alpha) override;

    // Stores the text, translated when the line is localised.
    virtual void setText(const UTFString& text);
    // The extent of the current text, laid out first when it changed.
    virtual Float getWidth();
    virtual Float getHeight();
    virtual const Float& getMultiplier() const { return m_multiplier; }
    virtual void setMultiplier(const Float& multiplier);
    virtual const UInt& getAlign() const { return m_align; }
    virtual void setAlign(const UInt& align);
    virtual const Bool& isLocalized() const { return m_localized; }
    // Takes effect at the next setText.
    virtual void setLocalized(const Bool& localized) { m_localized = localized; }
    // 0: the line keeps its multiplier whatever its width.
    Float getFitWidth() const { return m_fit_width; }
    void setFitWidth(Float width);

    // Loads the font of that name and draws from its texture.
    void setFont(const String& name);
    const String& getFontName() const { return m_font_name; }
    Float getSpaceWidth() const { return m_space_width; }
    // The width this line would have with that text (already translated), at its own
    // multiplier (before any fitting).
    Float measureWidth(const UTFString& text) const;

    // The text in right-to-left order with every run of ASCII letters and digits kept
    // in reading order: "ab cd!" gives "!cd ab".
    static UTFString rotateString(const UTFString& text);

    // The text as shown; the views built on the line read it directly.
    UTFString m_text;

protected:
    sTextLook look() const;

    String m_font_name;
    Float m_space_width;
    Float m_multiplier;
    Float m_width;
    Float m_height;
    Float m_intersymbol;
    Float m_fit_width;
    UInt m_align;
    Bool m_localized;
    Ogre::FontPtr m_font;
};
}
