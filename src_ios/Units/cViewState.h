#pragma once
#include "UI/Buttons/iClickShape.h"
#include "core/rukTypes.h"
#include "resources/cMask.h"
#include "ui/views/core/cPicture.h"
#include <vector>

class cUnitView;

// One named picture of a unit (its building site, its look at an upgrade level, one
// direction of a vehicle) with the parts drawn with it: pictures, game buttons, particle
// effects and progress bars. Parts may belong to a power or eco feature level, shake
// while the unit is taken down and follow an action's progress. The state's buttons are
// where the pointer meets the unit: they report to the owning unit view. They take the
// pointer only where one of the state's pictures shows: through a clear pixel of them a
// click reaches the unit drawn behind. Waste and treasures, to be cleared or picked up,
// keep their whole buttons.
// Always built as a cZoomObjT<cViewState> under its unit view.
class cViewState : public ruk::cPicture, public iClickShape
{
public:
    enum ePartType
    {
        PART_PICTURE = 0,
        PART_BUTTON = 1,
        PART_PYRO = 3,
        PART_PROGRESS = 4
    };

    struct sPart
    {
        ruk::Int type = PART_PICTURE;
        // The feature level that shows the part; 0 ties it to no feature, -1 to none.
        ruk::Int eco_level = 0;
        ruk::Int power_level = 0;
        ruk::Bool strict = false;
        ruk::cControl* view = nullptr;
        ruk::Vector2 shake_base = ruk::Vector2::ZERO;
        ruk::Vector2 pos_offset = ruk::Vector2::ZERO;
        ruk::Bool shake = false;
        // Of a picture part: which of its pixels show, when the data has its mask.
        ruk::MaskPtr mask;
    };
    typedef std::vector<sPart> tParts;

    explicit cViewState(ruk::cView* parent);
    ~cViewState() override;

    void process() override;
    // Only the state's game buttons are hit.
    ruk::Bool pointInRect(const ruk::Vector2& pnt) override;
    // A visible picture part shows under the point: a pixel its mask has solid, or
    // anywhere in its rectangle when it has no mask. A state showing no picture part
    // takes every point.
    ruk::Bool takesPointAt(const ruk::Vector2& point) const override;

    virtual const ruk::Color& getControlColor() const { return m_color_value; }
    // Stores the colour and gives it to every part.
    virtual void setControlColor(const ruk::Color& v);
    virtual const ruk::Bool& isPressHandled() const { return m_press_handled; }
    virtual void setPressHandled(const ruk::Bool& v) { m_press_handled = v; }
    virtual void setStateAngle(const ruk::Float& angle);
    virtual const ruk::String& getSoundId() const { return m_sound_id; }
    virtual void setSoundId(const ruk::String& id) { m_sound_id = id; }

    // The state's own picture, its sound and its parts. A part of an unknown type is
    // logged and left out.
    void loadXml(ruk::iXml* state_xml);
    // Places the state at the unit and shows the parts that fit the unit's features.
    void setForUnit(cUnitView* unit_view, ruk::Bool reset_anim);
    // Restarts the particle parts at their places, when particles are switched on.
    void applyPyroHack();
    // The model position of the state and of each part at its offset.
    void setModelPos(const ruk::Vector2& pos);
    void setDimmish(ruk::Bool is_dim);
    void playAnimations(ruk::Bool flag);

    // A square wave along x of the shaking parts; not while the field zooms.
    void startShaking();
    void stopShaking();
    ruk::Bool isShaking() const { return m_shaking; }

    // Alpha of the visible feature parts.
    void setFeaturesAlpha(const ruk::Float& v);
    // The visible progress parts show cur_value of max_value.
    void updateProgressPics(const ruk::Float& cur_value, const ruk::Float& max_value);
    // The visible progress parts fade with cur_value / max_value.
    void processDestroyUnitEffect(const ruk::Float& cur_value, const ruk::Float& max_value);

    const tParts& getParts() const { return m_parts; }
    // The button part the pointer clicks the unit through; null when the state has none.
    ruk::cControl* clickTarget() const;
    // One of the state's buttons has the pointer's hover.
    ruk::Bool isHovered() const;
    const ruk::Vector2& getLargestPartSize() const { return m_largest_part_size; }
    ruk::Float getFirstStateAngle() const { return m_first_angle; }
    ruk::Float getEndStateAngle() const { return m_end_angle; }

    // The callbacks of every game-button part; the button's parent is the state.
    static void onPress(ruk::cView* _self);
    static void onClick(ruk::cView* _self);
    static void onHover(ruk::cView* _self);
    static void onUnHover(ruk::cView* _self);

private:
    // The part's view, built for the type under this state; null for an unknown type.
    ruk::cControl* createPart(const ruk::String& type_name, ruk::Int& type);
    // Moves a part to the state's position + its offset; a particle part's control itself
    // moves, not only its emitter.
    void placePart(const sPart& part);
    static cViewState* stateOf(ruk::cView* button);
    cUnitView* owner() const;

    ruk::cView* m_owner;
    tParts m_parts;
    ruk::String m_sound_id;
    ruk::Float m_first_angle;
    ruk::Float m_end_angle;
    ruk::Vector2 m_largest_part_size;
    ruk::Bool m_shaking;
    ruk::Float m_shake_time;
    ruk::Float m_shake_amp;
    ruk::Float m_shake_freq;
    ruk::Color m_color_value;
    ruk::Bool m_press_handled;
};
