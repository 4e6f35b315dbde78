#pragma once
#include "core/iComponent.h"
#include "utils/cSingleton.h"

namespace ruk
{
class cLogicUI;
class cPyroRoot;
class cSpriteManager;
class cUIDebugInfoBuilder;

// The UI library as an installable engine component: installing it creates the UI's
// services, uninstalling it removes them again.
class cComponentUI : public iComponent, public cSingleton<cComponentUI>
{
public:
    cComponentUI();
    ~cComponentUI() override;

    void install() override;
    void uninstall() override;
    String getName() override;

    // The constant ui/no_pyro: particle-effect views load no effect when it is true.
    Bool isNoPyro() const { return m_noPyro; }
    // Effects loaded from now on follow the new value (a debugging switch).
    void setNoPyro(Bool noPyro) { m_noPyro = noPyro; }

private:
    // F9 batch colours and the views snapshot, only in a debug run.
    void installDebugAids();
    void uninstallDebugAids();

    cLogicUI* m_logic;
    cPyroRoot* m_pyroRoot;
    cSpriteManager* m_spriteManager;
    Bool m_noPyro;
    // The views snapshot, in a debug run with the snapshot manager.
    cUIDebugInfoBuilder* m_debugInfoBuilder;
};
}
