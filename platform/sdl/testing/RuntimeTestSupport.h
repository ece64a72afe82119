// Headless runs of the runtime for tests: the windowing system's offscreen
// driver (OpenGL over EGL, no display needed) and input events injected at
// the bottom, so that they take the same road as a user's into messages.
#pragma once

#include "platform/sdl/RuntimePlatform.h"

#include <string>

namespace platform {

// Before anything else: selects the offscreen driver unless the environment
// names another one, and starts the video subsystem. false without video.
bool InitRuntimeForTests();
void ShutdownRuntimeAfterTests();

// A key by its name on an US keyboard ("W", "Escape", "F9", "Left", "Space").
// false for a name the system does not know.
bool InjectKey(HWND window, const char* keyName, bool pressed, bool autoRepeat = false);
// A mouse move to the client point (x, y), having moved by (dx, dy).
void InjectMouseMotion(HWND window, int x, int y, int dx, int dy);
// Button 1 left, 2 middle, 3 right, at the client point (x, y).
void InjectMouseButton(HWND window, int button, bool pressed, int x, int y);
// The system's close request, as the window manager's close box sends it.
void InjectQuit();

// The title the window shows in the desktop's task bar.
std::string WindowTitle(HWND window);

}  // namespace platform
