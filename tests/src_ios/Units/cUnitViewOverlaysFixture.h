#pragma once
#include "UI/Hud/cGameUI.h"
#include "UI/Hud/cIconTextExt.h"
#include "UI/Hud/cUnitProgress.h"
#include "cUnitViewFixture.h"
#include "fuzz/support/cFuzzResources.h"
#include "support/cFakeStrings.h"
#include "support/cUiFrames.h"
#include "ui/cComponentUI.h"
#include "ui/views/widgets/cTextAnimButton.h"
#include <string>

// Unit views over a running level with the HUD effects factory and its HUD: houses one
// cell high that rent for 100 and hold 10 people, a pond that takes 20 % of the rent
// around it, a shop that adds half of the people, and a villa with power and eco features
// whose first eco feature waits for level 5. Textures are not loaded; every unit shows an
// "idle" state.
class cUnitViewOverlaysFixture : public cUnitViewFixture
{
protected:
    static const char* overlayTypes()
    {
        return "<Unit Name='Home' Category='house' Size='1 1' Height='1 1'><Upgrades><U RentValue='100' PplValue='10'/>"
               "</Upgrades></Unit>"
               "<Unit Name='Pond' Category='eco_unit' Size='1 1'><Upgrades><U EcoSideEffect='-0.2'/></Upgrades>"
               "</Unit>"
               "<Unit Name='Puddle' Category='eco_unit' Size='1 1'><Upgrades><U EcoSideEffect='-0.02'/>"
               "</Upgrades></Unit>"
               "<Unit Name='Shop' Category='commercial' Size='1 1'><Upgrades><U PplSideEffect='0.5'/></Upgrades>"
               "</Unit>"
               "<Unit Name='Villa' Category='house' Power='true' Ecology='true' Size='1 1'><Upgrades><U/></Upgrades>"
               "<PowerUps><P/><P/></PowerUps><EcoUps><E><Plan Level='5'/></E></EcoUps></Unit>";
    }

    cUnitViewOverlaysFixture() : cUnitViewFixture(overlayTypes()), m_hud(new ruk::cPicture(nullptr))
    {
        m_ui.setNoPyro(true);
        write(cGameUI::LAYOUT,
              "<GameUI DamagedIcon='hud/damaged.png' NoMoneyIcon='hud/no_money.png' NoPowerIcon='hud/no_power.png'"
              " RentIcon='hud/rent.png' BadEcoIcon='hud/bad_eco.png'>"
              "<StatusIcon Visible='true' Enable='true' Size='32 32'/>"
              "<FlyRent Visible='true' Enable='true' Size='32 32'/>"
              "<FlyRentText Visible='true' Enable='true' Localized='false'/>"
              "<EcoSideEffectIcon Visible='true' Enable='true' Localized='false'/>"
              "<PplSideEffectIcon Visible='true' Enable='true' Localized='false'/>"
              "<ConsumptionProgress Visible='true' Enable='true' Size='40 6' ProgressMaxValue='3'/>"
              "<EcoSupplyProgress Visible='true' Enable='true' Size='40 6' ProgressMaxValue='3'/>"
              "</GameUI>");
        for (const char* name : {"Home", "Pond", "Puddle", "Shop", "Villa", "House", "Park"})
            writeView(name, "status_offset='0 -50' power_offset='-20 -30' eco_offset='20 -30'",
                      matrix({"idle='idle'"}) + states(state("idle", "<P Size='10 10'/>")));
        config().show_bubble_time = 1;
        config().feature_show_time = 0.5f;
        config().eco_rent_show_time = 0.5f;
        config().fade_buffer_time = 0.25f;
        config().fade_time = 0.5f;
        config().fade_alpha = 0.5f;
        config().rent_fly_time = 1;
        config().power_off_time = 1;
        config().power_off_dt = 0.25f;
        config().dimmish_color = ruk::Color(0.5f, 0.5f, 0.5f, 1);
        config().enemy_color = ruk::Color(0.25f, 0.25f, 0.25f, 1);
        config().green_unit_color = ruk::Color(0, 1, 0, 1);
        config().red_unit_color = ruk::Color(1, 0, 0, 1);
        m_hud->show();
        m_hud->enable();
        m_factory = new cGameUI();
        m_factory->setLevelUI(m_hud);
    }
    // As in the game, the level takes its units down while the HUD still stands.
    ~cUnitViewOverlaysFixture() override
    {
        m_level.reset();
        delete m_hud;
        delete m_factory;
    }

    // A unit of the level over the cell, idle and the player's, with power.
    cUnitPtr idle(const std::string& type_name, const ruk::Vector2& cell)
    {
        cUnitPtr unit = working(type_name, cell);
        unit->setState(US_IDLE, true);
        return unit;
    }
    static cGameConfig& config() { return *cGameConfig::getSingletonPtr(); }
    void frames(int count, ruk::Float dt = 0.125f) { m_frames.frames(count, dt); }

    cFuzzResources m_resources;
    // The rent cycle's bar shows its text.
    cFakeStrings m_strings;
    ruk::cComponentUI m_ui;
    cUiFrames m_frames;
    cRecordingGame m_game;
    ruk::cView* m_hud;
    cGameUI* m_factory;
};
