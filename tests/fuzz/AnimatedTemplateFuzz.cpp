// libFuzzer entry: any bytes as an animated-texture template. The reader must
// refuse with a reason or accept a template the dialog can show: its frames
// within the tables, its times usable and their derived values finite; and
// what it accepts must write back to a file it reads as the same template.
#include "documents/TextFormat.h"
#include "materials/AnimatedTemplates.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool UsableTime(double seconds) { return std::isfinite(seconds) && seconds > 0.0; }

std::string Written(const AnimatedTextureTemplate& tpl, bool& storable)
{
    std::string bytes;
    TextWriter writer(bytes);
    WriteAnimatedTemplate(writer, tpl);
    storable = writer.Fault() == TextWriter::Problem::None;
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    AnimatedTextureTemplate tpl;
    std::string error;
    const bool accepted = ParseAnimatedTemplate(bytes, tpl, error);
    if (accepted == !error.empty())
        std::abort();
    if (!accepted)
        return 0;
    if (tpl.LastFrame < kNoTemplateFrame || tpl.LastFrame >= kTemplateFrameCapacity ||
        !TemplateTimingProblem(tpl).empty())
        std::abort();
    // What opening does with it: the given time decides the other.
    AnimatedTextureTemplate shown = tpl;
    ApplyTemplateTiming(shown);
    if (!UsableTime(shown.Period) || !UsableTime(shown.CycleTime) || !TemplateTimingProblem(shown).empty())
        std::abort();
    FramePeriodMs(shown.Period);
    AnimationSequence(shown);

    // A name the writer cannot store is refused when saving, not written.
    bool storable = false;
    const std::string once = Written(tpl, storable);
    if (!storable)
        return 0;
    AnimatedTextureTemplate back;
    if (!ParseAnimatedTemplate(once, back, error))
        std::abort();
    bool again = false;
    if (Written(back, again) != once || !again)
        std::abort();
    return 0;
}
