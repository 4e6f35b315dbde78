#include "Controllers/RepairEffect.h"

RepairEffect::RepairEffect(cUnitPtr unit) : JournalAction(unit) { m_type = AT_REPAIR_EFFECT; }
