// Health, the hurt and death fog, the respawn, and the collectables. Not built yet.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"

bool RunHealthAndFog() { return true; }
void RunPickupTest() {}
void DrawCollectables() {}
void Respawn() {}
