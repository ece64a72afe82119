// The system calls through which the file replacement flushes, links and
// renames, so that a test can make one fail: as root no permission stops a
// rename, and only a failing disk fails a flush. Defined with the file
// replacement; only tests replace them.
#pragma once

#include <functional>
#include <utility>

namespace platform::test {

struct FileReplacementCalls {
    std::function<int(int fd)> flush;
    std::function<int(const char* existing, const char* name)> link;
    std::function<int(const char* from, const char* to)> rename;
};

// The calls in use, the system's own unless a test replaced them.
FileReplacementCalls& ReplacementCalls();

// Puts the calls of its scope in place of those in use, and those back when
// it ends.
class ScopedReplacementCalls {
public:
    explicit ScopedReplacementCalls(FileReplacementCalls calls) : m_Saved(std::exchange(ReplacementCalls(), std::move(calls))) {}
    ~ScopedReplacementCalls() { ReplacementCalls() = std::move(m_Saved); }
    ScopedReplacementCalls(const ScopedReplacementCalls&) = delete;
    ScopedReplacementCalls& operator=(const ScopedReplacementCalls&) = delete;

private:
    FileReplacementCalls m_Saved;
};

}  // namespace platform::test
