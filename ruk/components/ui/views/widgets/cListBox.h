#pragma once
#include "ui/views/widgets/cTextButton.h"
#include <vector>

namespace ruk
{
// A vertical list of text buttons (rows), a window of them at a time, scrolled one row
// at a time by an up and a down button. Every row is a copy of a row prototype read
// from the layout; a click on a row reports the row's position in the list to the
// owner. Rows that leave the list are hidden at once and deleted at the end of the
// frame, so a row may be removed from inside its own callback.
class cListBox : public cPicture
{
public:
    typedef void (*tItemCallback)(UInt index, cListBox* list);

    explicit cListBox(cView* parent);
    ~cListBox() override;

    Int getType() override;
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;

    // Appends a row with the text.
    void addItem(const UTFString& text);
    // Removes the first row with that caption; nothing happens when none has it.
    void removeItem(const UTFString& text);
    // Removes the row at that position; a position past the end is reported and ignored.
    void removeItem(UInt index);
    // The position of the first row with that caption, −1 when none has it.
    Int findItem(const UTFString& text) const;
    void clear();
    // The first line is corrected so that a full window shows whenever there are rows enough.
    void setFirstLine(UInt line);
    UInt getFirstLine() const { return m_first_line; }
    // Places, shows and hides the rows and the two buttons for the first line.
    void updateList();
    // How many rows the window holds.
    UInt getWindowRows() const;

    const std::vector<cTextButton*>& getRows() const { return m_rows; }
    cButton* getUpButton() const { return m_up_button; }
    cButton* getDownButton() const { return m_down_button; }
    cTextButton* getRowPrototype() const { return m_row_proto; }
    Float getInterlinear() const { return m_interlinear; }

    static void onUpButton(cView* button);
    static void onDownButton(cView* button);
    static void onItemSelect(cView* row);

    // Reports a clicked row; set by the owner.
    tItemCallback m_on_item_select;

private:
    // A copy of the prototype under the list, at the end of the rows.
    cTextButton* appendRow(const UTFString& text);
    // Takes the row out of the list, renumbers those behind it and discards it.
    void removeAt(UInt index);
    // The list a row or a button of it belongs to.
    static cListBox* listOf(cView* child);

    std::vector<cTextButton*> m_rows;
    cButton* m_up_button;
    cButton* m_down_button;
    UInt m_max_rows;
    Vector2 m_top_left;
    Vector2 m_bottom_right;
    Float m_interlinear;
    UInt m_first_line;
    cTextButton* m_row_proto;
};
}
