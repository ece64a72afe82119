// The programs offer the system's OpenGL as it is. Nothing else may be
// defined here: a test program's definition takes the place of this whole
// source when it is linked.
#include "platform/qt/internal/OpenGLPresence.h"

bool platform::internal::OpenGLOffered() { return true; }
