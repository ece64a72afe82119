// The frame steps and control handlers that are not built yet: until they
// are, the frame runs with the level standing still.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"

bool RunHealthAndFog() { return true; }
void MovePlayer() {}
void RunMeleeSlowDownTest() {}
void RunActorsAndCollectables() {}

void TraceShot() {}
void PositionChaseCamera() {}
void SwingPlayerJoints() {}
void TransformPlayerJointAfter(int) {}

void OnGameKeyDown(int, LPARAM) {}
void OnGameKeyUp(int, LPARAM) {}
void OnGameMouseMove(CPoint) {}
void OnGameButton(UINT, CPoint) {}
