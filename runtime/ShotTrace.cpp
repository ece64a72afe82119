// The shot's ray test: objects hit, walls marked, the explosion placed. Not built yet.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"

void TraceShot() {}
