#pragma once
#include "core/iComponent.h"
#include "utils/cSingleton.h"

namespace ruk
{
class cLogicUI;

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

private:
    cLogicUI* m_logic;
    Bool m_noPyro;
};
}
