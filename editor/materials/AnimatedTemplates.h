// Animated-texture templates: a list of BMP frames with their timing, kept in
// a text file of the documents' conventions (extension sat). Only the template
// dialog (CShablon_Anim_Textyr) composes, previews, saves and opens them.
#pragma once

#include "platform/AuxImage.h"

#include <string>
#include <vector>

class TextWriter;

// The frame tables hold this many frames; a template never has more.
constexpr int kTemplateFrameCapacity = 20;
// The last frame index of a template without frames.
constexpr int kNoTemplateFrame = -1;

// What a template file holds, in the order it holds it.
struct AnimatedTextureTemplate {
    int LastFrame = kNoTemplateFrame;
    std::string FramePath[kTemplateFrameCapacity];  // full path of the frame's BMP file
    std::string FrameName[kTemplateFrameCapacity];  // the file name the list shows
    double Period = 1.0;     // seconds each frame is shown
    double CycleTime = 1.0;  // seconds for the whole sequence
    int UsePeriod = 1;       // 1: the period is given, the cycle time follows
    int UseCycleTime = 0;    // 1: the cycle time is given, the period follows
    int PingPong = 0;        // 1: forward, then back

    int FrameCount() const { return LastFrame + 1; }
};

// The preview's frames, in the preview's own rendering context: the images as
// loaded (nullptr for a frame whose file was missing) and their texture names
// (0 for none). The next dialog overwrites them.
extern AUX_RGBImageRec* g_TemplateFrameImage[kTemplateFrameCapacity];
extern unsigned int g_TemplateFrameTexture[kTemplateFrameCapacity];
// 1 while the dialog's timer plays the animation.
extern int g_TemplatePlaying;
// 1: the next upload loads only the last frame (the one just added).
extern int g_TemplateUploadLastOnly;
// Frees the frame images and forgets the texture names: a new preview
// context has none of the last one's.
void ForgetTemplateFrames();

// Appends the template in the file's form: the last index and a line end,
// two name lines per frame, then period, cycle time and the three flags.
void WriteAnimatedTemplate(TextWriter& out, const AnimatedTextureTemplate& tpl);

// Reads a template file's bytes into `tpl`. A template with more frames than
// the tables hold, one whose timing TemplateTimingProblem refuses, or one
// that is cut short or malformed, is refused with a reason (Russian, for a
// box) and leaves `tpl` as it was.
bool ParseAnimatedTemplate(const std::string& bytes, AnimatedTextureTemplate& tpl, std::string& error);
bool ReadAnimatedTemplateFile(const std::string& path, AnimatedTextureTemplate& tpl, std::string& error);

// The longest time a user may give for a frame or for the whole sequence, in
// seconds. A day is no animation any more; the bound keeps the time derived
// from a given one (at most kTemplateFrameCapacity times it) finite.
constexpr double kMaxTemplateSeconds = 86400.0;

// Why the template's timing cannot be used, in Russian for a stop box, naming
// the dialog's field; empty when it can. Both times must be positive numbers
// and the given one (its box ticked) at most kMaxTemplateSeconds; the other
// one is derived from it as soon as there are frames.
std::string TemplateTimingProblem(const AnimatedTextureTemplate& tpl);

// The period and cycle time made consistent with each other for the frame
// count: the one given by its box decides the other. Nothing changes without
// frames.
void ApplyTemplateTiming(AnimatedTextureTemplate& tpl);

// The frames one pass of the animation shows, in order: 0..L, and with
// ping-pong then L - 1 down to 0.
std::vector<int> AnimationSequence(const AnimatedTextureTemplate& tpl);

// How long the preview shows each frame, in whole milliseconds (0 for a
// period of 0 or less).
unsigned FramePeriodMs(double period);

// No template frames loaded and none playing.
void ResetTemplatePlayback();
