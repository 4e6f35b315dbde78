#pragma once
#include "support/cResourceTestRoot.h"

// The game data the level benchmarks stand on: houses and plots of one cell, every
// category the level asks units about, side effects two cells far, no locks.
inline void writeBenchLevelData(cResourceTestRoot& data)
{
    data.write("Units/Units.xml", "<Units><Unit Name='Money' Category='res'/><Unit Name='Men' Category='res'/>"
                                  "<Unit Name='LotCell' Category='cell' Size='1 1'/>"
                                  "<Unit Name='House' Category='house' Size='1 1'/>"
                                  "<Unit Name='Deck' Category='decking'/><Unit Name='Flowers' Category='decorflat'/>"
                                  "<Unit Name='Tree' Category='decordeep'/><Unit Name='Trash' Category='waste'/>"
                                  "<Unit Name='Litter' Category='dynwaste'/><Unit Name='Oil' Category='dynwaterwaste'/>"
                                  "</Units>");
    data.write("GameConfig.xml", "<GameConfig eco_effect_distance='2'/>");
    data.write("UnlockTable.xml", "<UnlockTable/>");
    data.index();
}
