// A failing disk, as the file replacement meets it: a flush that fails.
#pragma once

#include "platform/testing/FileReplacementCalls.h"

#include <cerrno>
#include <memory>

#include <sys/stat.h>

// The replacement's calls in use, with the flush of the `nth` file (from 1)
// and of every later one failing; folders are flushed as ever.
inline platform::test::FileReplacementCalls FileFlushFailingFrom(int nth)
{
    platform::test::FileReplacementCalls calls = platform::test::ReplacementCalls();
    auto files = std::make_shared<int>(0);
    calls.flush = [files, nth, flush = calls.flush](int fd) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ++*files >= nth) {
            errno = EIO;
            return -1;
        }
        return flush(fd);
    };
    return calls;
}
