// The player's walking with wall collision and sliding, and the chase camera. Not built yet.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"

void MovePlayer() {}
void PositionChaseCamera() {}
