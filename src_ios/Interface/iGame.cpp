#include "Interface/iGame.h"
#include "Config/cGameConfig.h"

namespace
{
class cNoGame : public iGame
{
public:
    ruk::Bool isActive() const override { return false; }
    ruk::Bool isDragging() const override { return false; }
    ruk::Int getMouseState() const override { return MOUSE_NONE; }
    void setMouseState(ruk::Int) override {}
    void pickupTreasure(cUnitPtr) override {}
    void cheatHideCellPos() override {}
    iToolPanel* getToolPanel() override { return nullptr; }
};

cNoGame g_none;
iGame* g_installedGame = nullptr;
}

// Falls back to the zero point while no configuration object exists.
ruk::Vector2 iGame::getFlyRentDstPos()
{
    const cGameConfig* config = cGameConfig::getSingletonPtr();
    return config ? config->fly_rent_dst_pos : ruk::Vector2::ZERO;
}

ruk::Bool iGame::isRunning() { return g_installedGame != nullptr; }

iGame* iGame::instance() { return g_installedGame ? g_installedGame : &g_none; }

void iGame::install(iGame* game) { g_installedGame = game; }
