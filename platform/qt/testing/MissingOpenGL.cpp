// The OpenGL offer for test programs: it defines what the product's own
// source (OpenGLPresence.cpp) defines for the programs, so that a test can
// make this machine look like one without OpenGL.
#include "platform/qt/internal/OpenGLPresence.h"
#include "platform/qt/testing/TestSupport.h"

#include <atomic>

namespace {

std::atomic<bool> g_openGLMissing{false};

}  // namespace

bool platform::internal::OpenGLOffered() { return !g_openGLMissing; }

void platform::test::SimulateMissingOpenGL(bool missing) { g_openGLMissing = missing; }
