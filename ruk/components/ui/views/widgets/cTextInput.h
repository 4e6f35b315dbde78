#pragma once
#include "ui/views/widgets/cTextLine.h"
#include "ui/views/widgets/cVirtualKeyboardListener.h"
#include <OIS/OISKeyboard.h>

namespace ruk
{
// A single-line text entry. While focused it takes typed characters that pass the
// owner's filter and keep the text (with the cursor) narrower than the width limit,
// deletes from the end with Backspace (once at the press, then once per period while
// the key is held) and shows the font's underscore as a softly blinking cursor after
// the text. Every change made from the keyboard is reported to the owner.
class cTextInput : public cTextLine, public cVirtualKeyboardListener
{
public:
    typedef Bool (*tCharFilter)(const UInt& ch);
    typedef void (*tChangeCallback)(cTextInput*);

    explicit cTextInput(cView* parent);
    ~cTextInput() override;

    Int getType() override;
    void loadXML(iXml* xml) override;
    void process() override;
    void getDebugInfo(tDebugInfo& info) override;
    void makeSprites(tSpriteElementVector& sprites, UInt frame, Float alpha) override;
    void setText(const UTFString& text) override;
    void enabled() override;
    void disabled() override;

    void onTextChanged(const UTFString& text) override;
    void onActiveChanged(Bool active) override;

    // Focused, the input takes keys and shows its cursor.
    void setFocus(Bool focused);
    Bool isFocused() const { return m_focused; }
    void setCharFilter(tCharFilter filter) { m_char_filter = filter; }
    void setOnChange(tChangeCallback callback) { m_on_change = callback; }
    const UTFString& getText() const { return m_text; }
    Float getMaxLength() const { return m_max_length; }
    void setMaxLength(Float pixels) { m_max_length = pixels; }
    void setBlinkingPeriod(Float seconds) { m_blinking_period = seconds; }
    void setBackspacePeriod(Float seconds) { m_backspace_period = seconds; }
    Float getCursorWidth() const { return m_cursor_width; }
    // The cursor's alpha factor at the current point of its cycle (0 … 1).
    Float getCursorBlink() const;

    static Bool onKeyPressed(cView* view, const OIS::KeyEvent& evt);
    static Bool onKeyReleased(cView* view, const OIS::KeyEvent& evt);

private:
    // Removes the last character and tells the owner.
    void deleteLast();
    // Appends the character when the font has it and the text with it still fits.
    void append(UTFString::unicode_char code);
    void releaseBackspace();
    void bindKeys();
    void unbindKeys();
    // The cursor quad from the font's underscore; none without a font.
    void makeCursor();
    void paintCursor(sSpriteElement& cursor) const;

    tCharFilter m_char_filter;
    tChangeCallback m_on_change;
    Float m_max_length;
    Float m_blinking_period;
    Float m_backspace_period;
    Bool m_backspace_held;
    Float m_blink_time;
    Float m_backspace_time;
    sSpriteElement m_cursor;
    Float m_cursor_width;
    Bool m_focused;
    // The last element of the sprite vector is the cursor.
    Bool m_cursor_shown;
};
}
