#pragma once
#include "ui/views/widgets/cButton.h"

namespace ruk
{
// A slider: the box is a button that serves as the track (horizontal or vertical) and
// its knob a second button that sits at the place of the value between the minimum (left
// or top) and the maximum (right or bottom). A press on the track or the knob starts a
// drag: every frame the value follows the mouse along the track, the knob follows the
// value and the owner hears of the new value; the release ends the drag where it
// happened. Owners may set the value directly and call placeSlider.
class cScrollBox : public cButton
{
public:
    typedef void (*tValueCallback)(cScrollBox*, Float value);
    typedef void (*tDragCallback)(cScrollBox*, Bool dragging);

    enum eLayout
    {
        LAYOUT_HORIZONTAL = 0,
        LAYOUT_VERTICAL = 1
    };

    // The knob; its parent is always its scroll box.
    class cSlider : public cButton
    {
    public:
        explicit cSlider(cScrollBox* owner);

        void clicked() override;
        void unclicked() override;
        // A hidden knob ends the drag.
        void hid() override;

    private:
        cScrollBox* owner() const;
    };

    explicit cScrollBox(cView* parent);
    ~cScrollBox() override;

    Int getType() override;
    void process() override;
    void loadXML(iXml* xml) override;
    void getDebugInfo(tDebugInfo& info) override;
    void clicked() override;
    void unclicked() override;
    // A box that stops being processed ends its drag.
    void disabled() override;

    virtual const tDragCallback& getOnDrag() const { return m_on_drag; }
    virtual void setOnDrag(const tDragCallback& callback) { m_on_drag = callback; }
    virtual const tValueCallback& getOnValueChange() const { return m_on_value_change; }
    virtual void setOnValueChange(const tValueCallback& callback) { m_on_value_change = callback; }

    // Puts the knob at the place of the value (not clamped).
    void placeSlider();
    void startDrag();
    void stopDrag();
    Bool isDragging() const { return m_dragging; }
    cSlider* getSlider() const { return m_slider; }

    // Written directly by owners, who then call placeSlider.
    Float m_max;
    Float m_min;
    Float m_value;

private:
    // The track along its axis, in screen units; no axis for a layout that is neither
    // horizontal nor vertical.
    struct sTrack
    {
        Vector2 axis;
        Float start;
        Float end;
    };
    sTrack track() const;
    // A locked or inactive box does not start a drag.
    Bool takesDrag() const;
    // The value from the pointer's place along the track; the owner hears of a change.
    void followPointer();
    // Ends a drag at the release's place: a slow frame brings the last move together with
    // the release, and no frame would follow that move before the drag ended.
    void releaseDrag();

    cSlider* m_slider;
    Int m_layout;
    Bool m_dragging;
    tValueCallback m_on_value_change;
    tDragCallback m_on_drag;
};
}
