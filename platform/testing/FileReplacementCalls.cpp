// The file replacement's calls for test programs: they define the calls the
// product's own source (FileCalls.cpp) defines for the programs, so that a
// test program linked with this library makes them through the calls a test
// put in use. The calls in use are shared between threads under a lock, and
// each call keeps those it started with.
#include "platform/testing/FileReplacementCalls.h"
#include "platform/internal/FileCalls.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <unistd.h>

namespace {

using platform::test::FileReplacementCalls;

struct CallsInUse {
    std::mutex lock;
    std::shared_ptr<const FileReplacementCalls> calls =
        std::make_shared<const FileReplacementCalls>(FileReplacementCalls{::fsync, ::link, ::rename});
};

CallsInUse& InUse()
{
    static CallsInUse inUse;
    return inUse;
}

std::shared_ptr<const FileReplacementCalls> Current()
{
    CallsInUse& inUse = InUse();
    const std::lock_guard<std::mutex> held(inUse.lock);
    return inUse.calls;
}

}  // namespace

FileReplacementCalls platform::test::ReplacementCalls() { return *Current(); }

FileReplacementCalls platform::test::UseReplacementCalls(FileReplacementCalls calls)
{
    auto replacing = std::make_shared<const FileReplacementCalls>(std::move(calls));
    CallsInUse& inUse = InUse();
    const std::lock_guard<std::mutex> held(inUse.lock);
    return *std::exchange(inUse.calls, std::move(replacing));
}

using platform::internal::FileCalls;

int FileCalls::flush(int fd) { return Current()->flush(fd); }

int FileCalls::link(const char* existing, const char* name) { return Current()->link(existing, name); }

int FileCalls::rename(const char* from, const char* to) { return Current()->rename(from, to); }
