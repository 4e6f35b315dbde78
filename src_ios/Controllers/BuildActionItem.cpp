#include "Controllers/BuildActionItem.h"

using namespace ruk;

BuildActionItem::BuildActionItem() : JournalAction()
{
    m_type = AT_BUILD;
}

BuildActionItem::BuildActionItem(cUnitPtr unit, cUnitPtr) : JournalAction(unit)
{
    m_type = AT_BUILD;
}
