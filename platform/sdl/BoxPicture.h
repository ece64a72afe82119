// The picture of the SDL side's own message box, drawn without SDL so that it
// shows the same on any display (a bare X server has no font for Russian
// text) and can be checked pixel by pixel: an icon, the text in lines that
// fit the box, and the buttons in a row under it.
#pragma once

#include "platform/Responder.h"
#include "platform/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sdl {

constexpr int kBoxGlyphWidth = 10;
constexpr int kBoxGlyphHeight = 20;
// The longest line of a box's text, in characters; longer lines are broken.
constexpr int kBoxLineColumns = 60;

constexpr std::uint32_t kBoxBackground = 0xF0F0F0;  // 0xRRGGBB
constexpr std::uint32_t kBoxInk = 0x000000;

struct BoxButtonPlace {
    int result;  // IDOK, IDCANCEL, IDYES or IDNO
    CRect rect;
};

struct BoxPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, rows from the top
    CPoint textOrigin;                  // top-left corner of the first character cell
    std::vector<BoxButtonPlace> buttons;  // the default button first

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The lines of a UTF-8 text: its own line breaks, and lines longer than
// `columns` broken after the last blank that fits (inside a word that is
// longer than a line). A byte that is not UTF-8 reads as U+FFFD, which the
// box draws as '?' like every character its font lacks.
std::vector<std::u32string> WrapBoxText(const std::string& utf8, int columns);

// The rows of the glyph of `c`, top to bottom, bit 15 the leftmost pixel;
// those of '?' for a character the box font lacks.
const std::uint16_t* BoxGlyph(char32_t c);
bool BoxFontHas(char32_t c);

BoxPicture DrawBoxPicture(const MessageBoxRequest& request);

// The result of the button whose rectangle holds `point`; 0 outside them.
int ButtonAt(const BoxPicture& picture, CPoint point);

}  // namespace platform::sdl
