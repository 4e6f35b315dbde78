#pragma once
#include "Controllers/ActionItem.h"

// The endless rent cycle of an earning unit of the player. A cycle runs for the unit's
// production time under a small rent bar, then holds its amount under the rent-ready icon
// until it is collected (by the icon, the pointer on the unit, or by itself after the
// configured wait), which starts the next cycle. It pauses while the unit does not work,
// is locked or shows the no-money icon, gives itself up when the unit stops being the
// player's and ends when the unit is gone. It holds its unit weakly and never locks it.
class RentActionItem : public ActionItem
{
public:
    RentActionItem();
    RentActionItem(cUnitPtr unit);

    void start() override;
    void Update() override;
    void cancel() override;
    void destroy() override;
    // After the header: unit, cycle length, elapsed time, amount and countdown (20 bytes).
    void save(Ogre::DataStream& saver, const std::map<cUnitPtr, ruk::Int>& unitsIDs) override;
    void load(Ogre::DataStream& loader, const std::vector<cUnitPtr>& units) override;
    // Never negative: 0 for a complete cycle.
    ruk::Float getTimeLeft() override;
    void finish() override;

    // Hands over the amount held when the cycle completed and starts the next cycle.
    ruk::Int giveRent();

    ruk::Float getCycleTime() const { return m_time; }
    ruk::Float getElapsed() const { return m_elapsed; }
    ruk::Int getAmount() const { return m_amount; }
    ruk::Float getCountdown() const { return m_countdown; }

protected:
    // The progress bar icon of a rent cycle.
    static const ruk::Int PROGRESS_ICON = 11;

    // A new cycle: nothing held, nothing counted, a new bar.
    void startCycle();
    // The bar over the unit's rent place.
    void updateRentBar();
    // The bar with the rent icon and without the text, its unit linked to this cycle.
    void showRentBar(const cUnitPtr& unit);
    // The complete cycle's amount is held under the rent-ready icon.
    void showRentReady(cUnit& unit);
    // The unit's icons hidden and its link dropped, the bar taken away.
    void letGo();

    cUnitWPtr m_unit;
    ruk::Float m_time;
    ruk::Float m_elapsed;
    ruk::Int m_amount;
    ruk::Float m_countdown;
    // The amount the bar's text shows, -1 before it shows one: the text is made anew only
    // when the amount changes.
    ruk::Int m_text_amount;
};
