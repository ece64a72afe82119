// Whether the system's OpenGL is offered to the program, defined in a source
// of its own (OpenGLPresence.cpp) so that the choice of its definition is made
// when a program is linked: the programs always offer what the system has,
// and the tests link the side's testing library, whose definition a test can
// turn off to play a machine without OpenGL. No program carries a way to
// change it.
#pragma once

namespace platform::internal {

bool OpenGLOffered();

}  // namespace platform::internal
