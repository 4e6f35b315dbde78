#include "Controllers/RentActionItem.h"

using namespace ruk;

RentActionItem::RentActionItem() : ActionItem(AT_RENT)
{
}

RentActionItem::RentActionItem(cUnitPtr unit) : ActionItem(AT_RENT), m_unit(unit)
{
}

Int RentActionItem::giveRent() { return 0; }
