// The joints' swing and the transforms around the polygons bound to them. Not built yet.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"

void SwingPlayerJoints() {}
void TransformPlayerJointAfter(int) {}
void SwingActorJoints(int) {}
void TransformActorJointAfter(int, int) {}
