// The system calls through which the file replacement flushes, links and
// renames, defined in a source of their own (FileCalls.cpp) so that the
// choice of their definitions is made when a program is linked: the programs
// make the system's own calls, and the tests link the base's testing
// library, whose definitions a test can make fail. No program carries a way
// to change them.
#pragma once

namespace platform::internal {

struct FileCalls {
    static int flush(int fd);
    static int link(const char* existing, const char* name);
    static int rename(const char* from, const char* to);
};

}  // namespace platform::internal
