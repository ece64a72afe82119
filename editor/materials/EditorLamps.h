// The editor lamps' rules shared by the lamp dialog, the lamp tool and the
// commands: which lamp may be used and the names proposed for new lamps.
#pragma once

#include "materials/MaterialTables.h"

#include <string>

// The first "Лампа №n", n = 1, 2, …, that none of `names`[0..count-1] is.
std::string ProposedLampName(const std::string* names, int count);

// g_CurrentLamp names an existing lamp; the tool, the wheel and the drag
// touch no lamp otherwise.
bool HasCurrentLamp();

