// The steps of a frame and the control handlers that the frame and the window
// procedure call, each defined in the source of its concern: health and fog,
// the player's walking, the autonomous objects, the shot, the drawing of the
// level, the effects and the health bar, the keyboard and the mouse.
#pragma once

#include "platform/sdl/RuntimePlatform.h"

// ---- Frame steps, in the order RunFrame calls them ----
// Health, hurt and death fog. false at the respawn: the frame ends there.
bool RunHealthAndFog();
void MovePlayer();
void DrawBlendedPassBehind();  // depth test off
// Sets g_SlowedNearActor for the next frame; the frame has cleared it and the hurt flag.
void RunMeleeSlowDownTest();
void RunActorsAndCollectables();
void DrawViewCells();
void RunShotAndMarks();
void DrawLightmapLayer();
void DrawBlendedPassInFront();  // depth test on
void DrawEffectsAndPlayerModel();
void UpdateCameraForNextFrame();
void DrawHealthBar();

// ---- Keyboard and mouse (client coordinates) ----
// Every key but Esc, which ends the game in the window procedure.
void OnGameKeyDown(int virtualKey, LPARAM keyData);
void OnGameKeyUp(int virtualKey, LPARAM keyData);
void OnGameMouseMove(CPoint client);
void OnGameButton(UINT message, CPoint client);
