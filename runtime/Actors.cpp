// The autonomous objects: melee slow-down, wandering, approach, attack, obstacles. Not built yet.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"

void RunMeleeSlowDownTest() {}
void RunActorsAndCollectables() {}
bool ActorSeesEye(int) { return true; }
