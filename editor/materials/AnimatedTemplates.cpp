// The animated-texture template file and the timing rules of its dialog.
#include "materials/AnimatedTemplates.h"

#include "documents/TextFormat.h"
#include "platform/Shell.h"

#include <cmath>
#include <fstream>
#include <limits>

// Zero-initialised, so clearing or playback before any load sees no images and no textures.
AUX_RGBImageRec* g_TemplateFrameImage[kTemplateFrameCapacity] = {};
unsigned int g_TemplateFrameTexture[kTemplateFrameCapacity] = {};
int g_TemplatePlaying = 0;
int g_TemplateUploadLastOnly = 0;

namespace {

// Twenty frames of two 199-byte names and five numbers fill a few kilobytes;
// anything far larger is no template.
constexpr std::streamoff kMaxTemplateBytes = 1 << 20;
constexpr double kMillisecondsPerSecond = 1000.0;

// Any nonzero flag in the file becomes 1, so the later == 1 tests see it; 5 reads as 1.
int AsFlag(int value) { return value != 0 ? 1 : 0; }

// The labels of the two edits, so that a refusal says which one to mend.
constexpr char kPeriodField[] = "Частота смены одного кадра (сек.)";
constexpr char kCycleField[] = "Время обновления всей текстуры";

// NaN and infinities fail isfinite; zero and negative times fail the sign test.
bool PositiveFinite(double seconds) { return std::isfinite(seconds) && seconds > 0.0; }

std::string FieldProblem(const char* field, const std::string& rule)
{
    return std::string("«") + field + "»: " + rule;
}

std::string GivenTimeRule()
{
    return "введите число больше 0 и не больше " + FormatDouble(kMaxTemplateSeconds, kFirstDoubleDigits) + ".";
}

}  // namespace

void ForgetTemplateFrames()
{
    // Every slot is cleared, not only up to the current last frame, since an earlier template may
    // have had more frames.
    for (int k = 0; k < kTemplateFrameCapacity; ++k) {
        auxFreeImage(g_TemplateFrameImage[k]);
        g_TemplateFrameImage[k] = nullptr;
        g_TemplateFrameTexture[k] = 0;
    }
}

void WriteAnimatedTemplate(TextWriter& out, const AnimatedTextureTemplate& tpl)
{
    out.Int(tpl.LastFrame);
    out.LineEnd();
    for (int i = 0; i < tpl.FrameCount(); ++i) {
        out.NameLine(kNameMarker, tpl.FramePath[i]);
        out.NameLine(kNameMarker, tpl.FrameName[i]);
    }
    out.Double(tpl.Period);
    out.Double(tpl.CycleTime);
    out.Int(tpl.UsePeriod);
    out.Int(tpl.UseCycleTime);
    out.Int(tpl.PingPong);
}

bool ParseAnimatedTemplate(const std::string& bytes, AnimatedTextureTemplate& tpl, std::string& error)
{
    TextReader in(bytes);
    AnimatedTextureTemplate read;
    read.LastFrame = in.Int();
    // Checked only when the integer was read; a failed read is reported once at the end. The value
    // -1 passes as a template without frames. The count is formed in long long, so LastFrame
    // 2147483647 still prints as 2147483648.
    if (!in.Failed() && (read.LastFrame < kNoTemplateFrame || read.LastFrame >= kTemplateFrameCapacity)) {
        error = "число кадров " + std::to_string(read.LastFrame + 1LL) + " вне допустимых пределов (0.." +
                std::to_string(kTemplateFrameCapacity) + ")";
        return false;
    }
    // Stops looping once the reader has failed; that failure is reported below with its byte
    // offset.
    for (int i = 0; i < read.FrameCount() && !in.Failed(); ++i) {
        read.FramePath[i] = in.Name();
        read.FrameName[i] = in.Name();
    }
    read.Period = in.Double();
    read.CycleTime = in.Double();
    read.UsePeriod = AsFlag(in.Int());
    read.UseCycleTime = AsFlag(in.Int());
    read.PingPong = AsFlag(in.Int());
    if (in.Failed()) {
        error = in.ErrorReason() + " (байт " + std::to_string(in.ErrorOffset()) + ")";
        return false;
    }
    // Timing is checked on the local copy, and tpl is assigned only after every check passes.
    error = TemplateTimingProblem(read);
    if (!error.empty())
        return false;
    tpl = read;
    return true;
}

bool ReadAnimatedTemplateFile(const std::string& path, AnimatedTextureTemplate& tpl, std::string& error)
{
    // Opening at the end lets tellg give the file size directly.
    std::ifstream file(NormalizeSeparators(path), std::ios::binary | std::ios::ate);
    if (!file) {
        error = "файл не открывается";
        return false;
    }
    const std::streamoff size = file.tellg();
    // tellg gives -1 on failure; larger files are refused before the buffer is allocated.
    if (size < 0 || size > kMaxTemplateBytes) {
        error = "файл слишком велик";
        return false;
    }
    file.seekg(0);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!file.read(bytes.data(), size)) {
        error = "файл не читается";
        return false;
    }
    return ParseAnimatedTemplate(bytes, tpl, error);
}

std::string TemplateTimingProblem(const AnimatedTextureTemplate& tpl)
{
    // Only UsePeriod == 1 makes the period the given time; any other value treats the cycle time
    // as given, and UseCycleTime is not consulted.
    const bool periodGiven = tpl.UsePeriod == 1;
    const double given = periodGiven ? tpl.Period : tpl.CycleTime;
    const double derived = periodGiven ? tpl.CycleTime : tpl.Period;
    // With UsePeriod 1, a Period of 0 or 90000 is refused and names the period field.
    if (!PositiveFinite(given) || given > kMaxTemplateSeconds)
        return FieldProblem(periodGiven ? kPeriodField : kCycleField, GivenTimeRule());
    // The derived time needs only to be positive and finite; it has no upper bound.
    if (!PositiveFinite(derived))
        return FieldProblem(periodGiven ? kCycleField : kPeriodField, "введите число больше 0.");
    return {};
}

void ApplyTemplateTiming(AnimatedTextureTemplate& tpl)
{
    // Without frames (LastFrame -1) both times stay as they are, which also avoids dividing by
    // zero.
    if (tpl.FrameCount() <= 0)
        return;
    // Four frames at 0.5 s give a cycle of 2.0 s; a 3 s cycle over four frames gives 0.75 s per
    // frame.
    if (tpl.UsePeriod == 1)
        tpl.CycleTime = tpl.FrameCount() * tpl.Period;
    else
        tpl.Period = tpl.CycleTime / tpl.FrameCount();
}

std::vector<int> AnimationSequence(const AnimatedTextureTemplate& tpl)
{
    std::vector<int> frames;
    // LastFrame 2 with ping-pong gives 0 1 2 1 0; the turning frame is not repeated, and LastFrame
    // -1 gives an empty sequence.
    for (int k = 0; k <= tpl.LastFrame; ++k)
        frames.push_back(k);
    if (tpl.PingPong == 1)
        for (int k = tpl.LastFrame - 1; k >= 0; --k)
            frames.push_back(k);
    return frames;
}

unsigned FramePeriodMs(double period)
{
    const double ms = period * kMillisecondsPerSecond;
    // The negated test also sends NaN to 0.
    if (!(ms > 0.0))
        return 0;
    // Very long periods saturate at the unsigned maximum instead of overflowing the cast.
    if (ms >= static_cast<double>(std::numeric_limits<unsigned>::max()))
        return std::numeric_limits<unsigned>::max();
    // Truncates the fraction: 0.0015 s is 1.5 ms and becomes 1.
    return static_cast<unsigned>(ms);
}

void ResetTemplatePlayback()
{
    ForgetTemplateFrames();
    g_TemplatePlaying = g_TemplateUploadLastOnly = 0;
}
