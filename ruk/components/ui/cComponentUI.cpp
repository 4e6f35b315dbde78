#include "ui/cComponentUI.h"
#include "core/cEngine.h"
#include "core/iLogic.h"
#include "ui/cLogicUI.h"
#include "ui/utils/uiScavenger.h"

namespace ruk
{
cComponentUI::cComponentUI() : m_logic(nullptr), m_noPyro(false) {}

cComponentUI::~cComponentUI() {}

String cComponentUI::getName()
{
    static const String name = "ui";
    return name;
}

void cComponentUI::install()
{
    m_logic = new cLogicUI();
    iLogic::getSingletonPtr()->addSubLogic(m_logic);
    cEngine::readConstant("ui", "no_pyro", m_noPyro);
}

void cComponentUI::uninstall()
{
    cScavenger::freeAll();
    iLogic::getSingletonPtr()->removeSubLogic(m_logic);
    delete m_logic;
    m_logic = nullptr;
}
}
