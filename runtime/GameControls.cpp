// The keyboard and the mouse: held keys, mouse look, fire, pause, the view cycle, zoom and wireframe. Not built yet.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"

void OnGameKeyDown(int, LPARAM) {}
void OnGameKeyUp(int, LPARAM) {}
void OnGameMouseMove(CPoint) {}
void OnGameButton(UINT, CPoint) {}
void DragPausedWindow() {}
