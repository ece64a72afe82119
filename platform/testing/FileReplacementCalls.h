// The system calls through which the file replacement flushes, links and
// renames, so that a test can make one fail: as root no permission stops a
// rename, and only a failing disk fails a flush. Defined by the base's
// testing library (ortavel_platform_base_testing), which a test program
// links in place of the system's own calls; the programs never carry it.
#pragma once

#include <functional>

namespace platform::test {

struct FileReplacementCalls {
    std::function<int(int fd)> flush;
    std::function<int(const char* existing, const char* name)> link;
    std::function<int(const char* from, const char* to)> rename;
};

// The calls in use, the system's own unless a test replaced them. A call
// made meanwhile, also on another thread (a lightmap image is written on
// one), goes to the calls in use when it started.
FileReplacementCalls ReplacementCalls();

// Puts `calls` in use; the calls they replace.
FileReplacementCalls UseReplacementCalls(FileReplacementCalls calls);

// Puts the calls of its scope in use, and those before back when it ends.
class ScopedReplacementCalls {
public:
    explicit ScopedReplacementCalls(FileReplacementCalls calls) : m_Saved(UseReplacementCalls(std::move(calls))) {}
    ~ScopedReplacementCalls() { UseReplacementCalls(std::move(m_Saved)); }
    ScopedReplacementCalls(const ScopedReplacementCalls&) = delete;
    ScopedReplacementCalls& operator=(const ScopedReplacementCalls&) = delete;

private:
    FileReplacementCalls m_Saved;
};

}  // namespace platform::test
