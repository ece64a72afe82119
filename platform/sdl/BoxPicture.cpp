/*
 * Turns a message box request into a plain 0xRRGGBB pixel buffer using a built-in bitmap font.
 * DrawBoxPicture wraps the text with WrapBoxText, sizes the picture from the longest line, the
 * icon and the button row, then paints through a Canvas that clips every pixel to the picture.
 * Glyphs are looked up by binary search in a table sorted by code point, with '?' drawn for
 * anything the font lacks. Each button's rectangle and result is recorded as it is drawn, so
 * ButtonAt can hit-test clicks against the same layout that was painted.
 */
#include "platform/sdl/BoxPicture.h"

#include "platform/internal/BoxButtons.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace platform::sdl {

namespace {

// One font character: each of its kBoxGlyphHeight rows is a bit mask, with bit 15 as the leftmost
// pixel.
struct Glyph {
    char32_t codePoint;
    std::array<std::uint16_t, kBoxGlyphHeight> rows;
};

// Sorted by code point.
constexpr Glyph kGlyphs[] = {
#include "platform/sdl/resources/BoxFontGlyphs.inc"
};

constexpr char32_t kMissingGlyph = U'?';  // drawn for every character the font lacks
constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kIconGap = 14;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 10;
constexpr int kButtonsAbove = 18;  // between the text and the buttons
constexpr int kMinWidth = 260;
constexpr std::uint32_t kStopRed = 0xD03020;
constexpr std::uint32_t kButtonFace = 0xE1E1E1;
constexpr std::uint32_t kButtonEdge = 0x7A7A7A;
constexpr std::uint32_t kDefaultEdge = 0x0060C0;  // Enter presses the button edged so

std::vector<std::u32string> SplitLines(const std::string& utf8)
{
    // Starts with one empty line, so an empty text still yields one line; '\r' is dropped so CRLF
    // breaks act like '\n'.
    std::vector<std::u32string> lines(1);
    for (const char32_t c : platform::DecodeUtf8(utf8)) {
        if (c == U'\n')
            lines.emplace_back();
        else if (c != U'\r')
            lines.back() += c;
    }
    return lines;
}

void BreakLine(std::u32string line, std::size_t columns, std::vector<std::u32string>& out)
{
    while (line.size() > columns) {
        // Breaks at the last blank within the first `columns` characters and drops that blank.
        // With columns 5, "ab cdefgh" gives "ab", then "cdefg" (no blank, so it cuts mid-word),
        // then "h".
        const std::size_t blank = line.rfind(U' ', columns);
        // A blank at index 0 would give an empty piece and no progress, so it is treated like no
        // blank and the word is cut instead.
        const bool inWord = blank == std::u32string::npos || blank == 0;
        const std::size_t cut = inWord ? columns : blank;
        out.push_back(line.substr(0, cut));
        line.erase(0, inWord ? cut : cut + 1);
    }
    out.push_back(line);
}

const Glyph* FindGlyph(char32_t c)
{
    // lower_bound only works because kGlyphs is kept sorted by code point.
    const auto found = std::lower_bound(std::begin(kGlyphs), std::end(kGlyphs), c,
                                        [](const Glyph& g, char32_t code) { return g.codePoint < code; });
    return found != std::end(kGlyphs) && found->codePoint == c ? found : nullptr;
}

class Canvas {
public:
    Canvas(BoxPicture& picture) : m_picture(picture) {}

    void Fill(const CRect& rect, std::uint32_t colour)
    {
        // Clamps the loop to the picture's bounds, so rectangles partly outside it are drawn only
        // where they overlap.
        for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, m_picture.height); ++y)
            for (int x = std::max(rect.left, 0); x < std::min(rect.right, m_picture.width); ++x)
                Set(x, y, colour);
    }
    void Frame(const CRect& rect, std::uint32_t colour)
    {
        Fill(CRect(rect.left, rect.top, rect.right, rect.top + 1), colour);
        Fill(CRect(rect.left, rect.bottom - 1, rect.right, rect.bottom), colour);
        Fill(CRect(rect.left, rect.top, rect.left + 1, rect.bottom), colour);
        Fill(CRect(rect.right - 1, rect.top, rect.right, rect.bottom), colour);
    }
    void Text(const std::u32string& text, CPoint at, std::uint32_t colour)
    {
        for (const char32_t c : text) {
            const std::uint16_t* rows = BoxGlyph(c);
            // Glyphs are a fixed kBoxGlyphWidth apart, so a line's width is its character count
            // times that width.
            for (int y = 0; y < kBoxGlyphHeight; ++y)
                for (int x = 0; x < kBoxGlyphWidth; ++x)
                    if (rows[y] & (0x8000 >> x))
                        Set(at.x + x, at.y + y, colour);
            at.x += kBoxGlyphWidth;
        }
    }
    // A red disc with a white bar: the stop sign.
    void StopIcon(CPoint at)
    {
        constexpr int r = kIconSize / 2;
        for (int y = 0; y < kIconSize; ++y)
            for (int x = 0; x < kIconSize; ++x) {
                // Doubled offsets measure from pixel centres. With a size of 32, pixel (0,16)
                // gives dx=-31 and dy=1, so 962 <= 1024 and the pixel is painted.
                const int dx = 2 * x + 1 - kIconSize, dy = 2 * y + 1 - kIconSize;
                if (dx * dx + dy * dy <= 4 * r * r)
                    Set(at.x + x, at.y + y, kStopRed);
            }
        // Cuts an 18 by 6 pixel bar in the background colour across the disc's middle.
        Fill(CRect(at.x + 7, at.y + 13, at.x + kIconSize - 7, at.y + kIconSize - 13), kBoxBackground);
    }

private:
    // Drops any pixel outside the picture, so text and icons never write past the pixel buffer.
    void Set(int x, int y, std::uint32_t colour)
    {
        if (x >= 0 && y >= 0 && x < m_picture.width && y < m_picture.height)
            m_picture.pixels[static_cast<std::size_t>(y) * m_picture.width + x] = colour;
    }
    BoxPicture& m_picture;
};

int LongestLine(const std::vector<std::u32string>& lines)
{
    std::size_t longest = 0;
    for (const auto& line : lines)
        longest = std::max(longest, line.size());
    return static_cast<int>(longest);
}

}  // namespace

std::vector<std::u32string> WrapBoxText(const std::string& utf8, int columns)
{
    std::vector<std::u32string> wrapped;
    for (const std::u32string& line : SplitLines(utf8))
        BreakLine(line, static_cast<std::size_t>(std::max(columns, 1)), wrapped);
    return wrapped;
}

bool BoxFontHas(char32_t c) { return FindGlyph(c) != nullptr; }

const std::uint16_t* BoxGlyph(char32_t c)
{
    const Glyph* glyph = FindGlyph(c);
    // An unknown character gets the glyph of kMissingGlyph.
    return (glyph ? glyph : FindGlyph(kMissingGlyph))->rows.data();
}

BoxPicture DrawBoxPicture(const MessageBoxRequest& request)
{
    const std::vector<std::u32string> lines = WrapBoxText(request.text, kBoxLineColumns);
    const std::vector<internal::BoxButton> buttons = internal::ButtonsOf(request.Buttons());
    const bool stop = request.Icon() == MB_ICONSTOP;
    const int iconWidth = stop ? kIconSize + kIconGap : 0;
    const int textHeight = static_cast<int>(lines.size()) * kBoxGlyphHeight;
    // One gap fewer than buttons. For two buttons this is 2*106-10 = 202.
    const int buttonsWidth = static_cast<int>(buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;

    BoxPicture picture;
    // For two buttons and one short line, 2*16+202 = 234, so the 260 minimum width wins.
    picture.width = std::max({kMinWidth, 2 * kMargin + iconWidth + LongestLine(lines) * kBoxGlyphWidth,
                              2 * kMargin + buttonsWidth});
    // The button row starts below whichever is taller, the text or the stop icon. One line with
    // the icon gives 16+32+18 = 66.
    const int buttonsTop = kMargin + std::max(textHeight, stop ? kIconSize : 0) + kButtonsAbove;
    picture.height = buttonsTop + kButtonHeight + kMargin;
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, kBoxBackground);
    picture.textOrigin = CPoint(kMargin + iconWidth, kMargin);

    Canvas canvas(picture);
    if (stop)
        canvas.StopIcon(CPoint(kMargin, kMargin));
    for (std::size_t i = 0; i < lines.size(); ++i)
        canvas.Text(lines[i], picture.textOrigin + CPoint(0, static_cast<int>(i) * kBoxGlyphHeight), kBoxInk);

    // Centres the row. With width 260 and a row of 202, the first button starts at x = 29.
    int left = (picture.width - buttonsWidth) / 2;
    for (const internal::BoxButton& button : buttons) {
        const CRect rect(CPoint(left, buttonsTop), CSize(kButtonWidth, kButtonHeight));
        canvas.Fill(rect, kButtonFace);
        // Only the first button drawn gets the default edge, which matches KeyAnswer in the
        // message box window pressing buttons.front() on Enter.
        canvas.Frame(rect, picture.buttons.empty() ? kDefaultEdge : kButtonEdge);
        // Taking front() is safe because WrapBoxText always returns at least one line. A label
        // longer than a line shows only its first piece.
        const std::u32string label = WrapBoxText(button.text, kBoxLineColumns).front();
        const int labelWidth = static_cast<int>(label.size()) * kBoxGlyphWidth;
        canvas.Text(label, CPoint(rect.left + (kButtonWidth - labelWidth) / 2, rect.top + (kButtonHeight - kBoxGlyphHeight) / 2),
                    kBoxInk);
        picture.buttons.push_back({button.result, rect});
        left += kButtonWidth + kButtonGap;
    }
    return picture;
}

int ButtonAt(const BoxPicture& picture, CPoint point)
{
    // Tests buttons in drawing order and returns the first rectangle that holds the point.
    for (const BoxButtonPlace& button : picture.buttons)
        if (button.rect.PtInRect(point))
            return button.result;
    return 0;
}

}  // namespace platform::sdl
