#include "Controllers/SellUnitAction.h"

using namespace ruk;

SellUnitAction::SellUnitAction() : ActionItem(AT_SELL_UNIT), m_is_fast(false)
{
}

SellUnitAction::SellUnitAction(cUnitPtr unit, ruk::Bool is_fast) : ActionItem(AT_SELL_UNIT), m_unit(unit), m_is_fast(is_fast)
{
}
