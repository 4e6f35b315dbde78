#include "Controllers/RemoveDisasterAction.h"

using namespace ruk;

RemoveDisasterAction::RemoveDisasterAction() : JournalAction()
{
    m_type = AT_REMOVE_DISASTER;
}

RemoveDisasterAction::RemoveDisasterAction(cUnitPtr unit) : JournalAction(unit)
{
    m_type = AT_REMOVE_DISASTER;
}
