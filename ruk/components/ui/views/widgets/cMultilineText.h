#pragma once
#include "ui/views/core/cControl.h"
#include <list>

namespace ruk
{
class cTextLine;

// A text of several lines in a box (the control's Size): cut at its line breaks and, on
// request, wrapped at the box width. Every line is a text line copied from a hidden
// prototype that carries the font, colour, scale and alignment; line centres are
// Interlinear apart and the block is placed vertically in the box by the vertical
// alignment. The text itself draws nothing; its lines are its children. A change is
// laid out at the next processing unless asked for at once.
class cMultilineText : public cControl
{
public:
    typedef std::list<cTextLine*> tLines;

    explicit cMultilineText(cView* parent);
    // A copy has the source's look but no text and no lines until setText.
    cMultilineText(const cMultilineText& text);
    ~cMultilineText() override;

    Int getType() override;
    void process() override;
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    // Those of a plain view: the text never enters the render set.
    void showed() override;
    void hid() override;
    void setAlpha(const Float& v) override;

    virtual void setTextRenderType(UInt renderType);
    virtual const UTFString& getText() const { return m_text; }
    virtual void setText(const UTFString& text, Bool immediate);
    virtual const Bool& isLocalized() const { return m_localized; }
    virtual void setLocalized(const Bool& localized) { m_localized = localized; }
    virtual const Bool& isWrapText() const { return m_wrap_text; }
    virtual void setWrapText(const Bool& wrap) { m_wrap_text = wrap; }
    virtual const UInt& getWrapStyle() const { return m_wrap_style; }
    virtual void setWrapStyle(const UInt& style) { m_wrap_style = style; }
    virtual const UInt& getVerticalAlign() const { return m_vertical_align; }
    virtual void setVerticalAlign(const UInt& align) { m_vertical_align = align; }
    // Replaces the lines by those of the current text.
    virtual void makeLines();

    // A new line k steps of Interlinear below the text's position.
    cTextLine* newLine(UInt k);
    void changed() { markChanged(); }
    Float getTextMultiplier() const;
    // For lines made by the next layout; the current ones keep theirs.
    void setTextMultiplier(Float multiplier);
    Float getTextInterlinear() const { return m_interlinear; }
    void setTextInterlinear(Float interlinear);
    // The widest line and the height of the block.
    Vector2 getTextSize();
    // For lines made by the next layout.
    void setTextColor(const Color& colour) { m_text_color = colour; }
    const tLines& getLines() const { return m_lines; }

protected:
    tLines m_lines;
    cTextLine* m_line_proto;
    UTFString m_text;
    Float m_interlinear;
    Bool m_localized;
    UInt m_vertical_align;
    Color m_text_color;
    Bool m_wrap_text;
    UInt m_wrap_style;
    // m_text already holds its translation: later layouts do not look it up again.
    Bool m_translated;
};
}
