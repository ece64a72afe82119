// The system's own calls for the file replacement. Nothing else may be
// defined here: a test program's definitions take the place of this whole
// source when it is linked.
#include "platform/internal/FileCalls.h"

#include <cstdio>
#include <unistd.h>

using platform::internal::FileCalls;

int FileCalls::flush(int fd) { return ::fsync(fd); }

int FileCalls::link(const char* existing, const char* name) { return ::link(existing, name); }

int FileCalls::rename(const char* from, const char* to) { return ::rename(from, to); }
