#pragma once
#include "ui/views/widgets/cAnimButton.h"
#include "ui/views/widgets/cButton.h"
#include "ui/views/widgets/cTextLine.h"

namespace ruk
{
// A button with a caption: a text line, child of the button, that follows the button's
// state. While the button is hovered the caption's glyphs glide alternately up and down
// to a zigzag; they glide back to the line when it is not. Built over the animated and
// over the texture button.
template <class _BaseClass, class _TextClass = cTextLine>
class cTextButtonT : public _BaseClass
{
public:
    typedef cButtonPrototype::eButtonState eButtonState;
    enum
    {
        STATE_COUNT = 4
    };

    // The caption, with a colour, an offset from the button and a multiplier per
    // button state (indexed by the state) and the hover animation of its glyphs.
    class cBtnText : public _TextClass
    {
    public:
        explicit cBtnText(cView* parent);
        // Copies the look and the per-state values; no movement is in progress.
        cBtnText(const cBtnText& text);
        ~cBtnText() override;

        void process() override;
        void loadXML(iXml* xml) override;

        // The button is hovered: the glyphs aim at their hover places.
        Bool m_selected;
        // Vertical distance of the hover places from the line.
        Float m_selected_offset;
        // Units per second of engine time.
        Float m_selected_speed;
        // Some glyph may still be away from its place.
        Bool m_moving;
        Color m_state_colors[STATE_COUNT];
        Vector2 m_state_offsets[STATE_COUNT];
        Float m_state_multipliers[STATE_COUNT];

    private:
        // Moves the glyphs toward their places by at most dt × speed; answers whether
        // any glyph was away from its place.
        Bool moveGlyphs(Float dt);
    };

    explicit cTextButtonT(cView* parent);
    // The copy gets a copy of the caption, under the copy.
    cTextButtonT(const cTextButtonT& button);
    ~cTextButtonT() override;

    Int getType() override;
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    void setAlpha(const Float& v) override;
    void setState(eButtonState state) override;

    // Gives the caption the text unless it shows it already.
    void setText(const UTFString& text);
    cBtnText* getCaption() const { return m_btn_text; }
    Bool isUsingTextPosition() const { return m_use_text_position; }

protected:
    static Bool isButtonState(eButtonState state) { return state >= 0 && state < Int(STATE_COUNT); }

    // The caption keeps the position of its own element instead of following the button.
    Bool m_use_text_position;
    cBtnText* m_btn_text;
};

extern template class cTextButtonT<cAnimButton>;
extern template class cTextButtonT<cButton>;

// A text button over the texture button: the rows of a list box.
typedef cTextButtonT<cButton> cTextButton;
// A text button over the animated button whose caption keeps one look throughout.
typedef cTextButtonT<cAnimButton> cAnimTextButton;
}
