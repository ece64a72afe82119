// The game settings and control parameters with their start values.
#include "export/GameSettings.h"

GameSettings g_GameSettings;
ControlParameters g_ControlParameters;
int g_ExportSwitchedProjection = 0;
