#pragma once
#include "Controllers/RepairEffect.h"
#include "Level/cGameResources.h"

// Gives the unit its next power feature (true) or eco feature (false) for the feature's
// price in money and lent workers. The unit is locked in its upgrade look under a progress
// bar with a cancel button and the repair tiles; at half time it shows the new feature,
// and when the last tile is gone the feature level goes up, fireworks and a sound play,
// the flying texts show the change of the unit's own power balance or ecology, and the
// goals and awards count it. Gardens, parks and forest reserves get their feature without
// tiles at the end of the time. A cancel gives everything back and the unit its look.
class GiveFeatureAction : public RepairEffect
{
public:
    GiveFeatureAction();
    GiveFeatureAction(cUnitPtr unit, ruk::Bool is_power_feature);

    // A feature that cannot go on (no next level of the kind, no time, no price, a locked
    // unit, no cell around it) is reported and leaves without taking or showing anything.
    void start() override;
    void Update() override;
    void cancel() override;
    void finish() override;
    // The unit shows itself with the next feature level for the rest of the action.
    void makeVisualRepair() override;

    // The gardens, the park and the forest reserve get their features without tiles.
    static ruk::Bool isWithoutTiles(const cUnit& unit);

    ruk::Bool isPowerFeature() const { return m_is_power_feature; }
    ruk::Bool isWithoutTiles() const { return m_without_tiles; }
    const cGameResources& getMoneyPrice() const { return m_money; }
    const cGameResources& getMen() const { return m_men; }

protected:
    // After the elapsed time: the without-tiles flag, the effect record unless without
    // tiles, the men and the money price, the previous state, the kind, the eco value and
    // the power balance before.
    void saveRecord(Ogre::DataStream& saver) override;
    void loadRecord(Ogre::DataStream& loader, cRecordReader& in) override;
    void resumeUnit(cRecordReader& in) override;
    // The unit's level of the chosen kind, -1 without a feature.
    ruk::Int featureLevel() const;
    // Whether the unit's type has a feature level of the kind above the unit's.
    ruk::Bool hasNextFeature() const;
    void setFeatureLevel(ruk::Int level);
    // The unit's own power balance: supply minus consumption.
    ruk::Int powerBalance() const;
    // The bar with its icon and cancel button, the unit in its upgrade look and locked.
    void showRunning();

    cGameResources m_money;
    cGameResources m_men;
    ruk::Int m_prev_state;
    ruk::Bool m_is_power_feature;
    ruk::Int m_eco_before;
    ruk::Int m_power_before;
    ruk::Bool m_without_tiles;
};
