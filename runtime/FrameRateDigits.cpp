// The test build's frame-rate counter: up to three digits from the font
// strip "Font.bmp" (the digits 0 to 9 side by side), in the upper left,
// beneath the health bar and scaled with it.
#include "runtime/FrameRendering.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTextures.h"

#include <cmath>

namespace {

constexpr double kRefreshInterval = 200.0;  // ms between two readings of the rate
constexpr int kLargestShown = 999;
constexpr double kGlyphWidthU = 0.1;  // of the font strip
// Glyph i (from 1) spans x from i * kGlyphStep - kGlyphLeft, in eye space.
constexpr double kGlyphStep = 1.0 / 20.0;
constexpr double kGlyphLeft = 0.87;
constexpr double kGlyphWidth = 0.05;
constexpr double kGlyphBottom = 0.55;
constexpr double kGlyphTop = 0.6;
constexpr double kGlyphDepth = -1.1;

// Scaled towards the line of sight as the health bar is, so that where the
// bar is fitted into the view the digits stay beneath it and inside the view.
void DrawGlyph(int position, int digit, double scale)
{
    const double u = digit * kGlyphWidthU;
    const double left = (position * kGlyphStep - kGlyphLeft) * scale;
    const double right = left + kGlyphWidth * scale;
    const double bottom = kGlyphBottom * scale;
    const double top = kGlyphTop * scale;
    glBegin(GL_QUADS);
    glTexCoord2d(u, 0.0);
    glVertex3d(left, bottom, kGlyphDepth);
    glTexCoord2d(u + kGlyphWidthU, 0.0);
    glVertex3d(right, bottom, kGlyphDepth);
    glTexCoord2d(u + kGlyphWidthU, 1.0);
    glVertex3d(right, top, kGlyphDepth);
    glTexCoord2d(u, 1.0);
    glVertex3d(left, top, kGlyphDepth);
    glEnd();
}

void DrawDigits(const std::vector<int>& digits)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, g_FontTextureId);
    glColor3d(1.0, 1.0, 1.0);
    for (std::size_t i = 0; i < digits.size(); ++i)
        DrawGlyph(static_cast<int>(i) + 1, digits[i], g_HealthBarScale);
    glDisable(GL_TEXTURE_2D);
}

}  // namespace

std::vector<int> FrameRateDigits(double rate)
{
    if (!(rate > 0.0) || !std::isfinite(rate))
        return {};
    // Whole frames per second, digit by digit: a rate between 9 and 10 shows
    // "09" and one between 99 and 100 shows "099", as the counter always did.
    const int whole = rate >= kLargestShown + 1 ? kLargestShown : static_cast<int>(rate);
    if (rate <= 9.0)
        return {whole};
    if (rate <= 99.0)
        return {whole / 10, whole % 10};
    return {whole / 100, whole / 10 % 10, whole % 10};
}

void UpdateFrameRate()
{
    glPushMatrix();
    glLoadIdentity();
    if (g_Now - g_FrameRateTime > kRefreshInterval) {
        g_FrameRateTime = g_Now;
        // A frame of 0 ms has no rate to show.
        g_FrameRateValue = g_FrameDuration > 0.0 ? 1000.0 / g_FrameDuration : 0.0;
    }
    DrawDigits(FrameRateDigits(g_FrameRateValue));
    glPopMatrix();
}
