// The counter in front of the document writer (see DocumentWrites.h). The
// link's --wrap of the writer's symbol names these two functions.
#include "DocumentWrites.h"

#include <atomic>

class TextWriter;

namespace {

std::atomic<unsigned long long> s_Writes{0};

}  // namespace

extern "C" void __real__Z13WriteDocumentiR10TextWriter(int kind, TextWriter& out);

extern "C" void __wrap__Z13WriteDocumentiR10TextWriter(int kind, TextWriter& out)
{
    ++s_Writes;
    __real__Z13WriteDocumentiR10TextWriter(kind, out);
}

unsigned long long DocumentWrites() { return s_Writes; }
