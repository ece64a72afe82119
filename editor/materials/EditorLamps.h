// The editor lamps' rules shared by the lamp dialog, the lamp tool and the
// commands: which lamp may be used.
#pragma once

#include "shell/MaterialTables.h"

// g_CurrentLamp names an existing lamp; the tool, the wheel and the drag
// touch no lamp otherwise.
bool HasCurrentLamp();

