#include "Controllers/DestroyActionItem.h"

using namespace ruk;

Int DestroyActionItem::s_count = 0;

DestroyActionItem::DestroyActionItem() : JournalAction()
{
    m_type = AT_DESTROY;
}

DestroyActionItem::DestroyActionItem(cUnitPtr unit) : JournalAction(unit)
{
    m_type = AT_DESTROY;
}
