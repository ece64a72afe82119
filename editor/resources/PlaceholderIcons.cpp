// Placeholder pictures for the palette, the application icon and the splitter
// cursor, drawn in code until the real pictograms arrive: a grey button face
// with a one-pixel bevel that shows the state, lettered with the button's role.
#include "editor/resources/EditorResources.h"
#include "editor/resources/ResourceIds.h"
#include "shell/PaletteTable.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// Pixels are packed as 0xAARRGGBB. kOpaque sets full alpha, and kTransparent, with zero alpha,
// leaves the icon's margin and the cursor's background see-through.
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kTransparent = 0x00000000u;

// Each channel must already be in the range 0..255, because nothing masks it. For example,
// Argb(212, 208, 200) gives 0xFFD4D0C8.
constexpr std::uint32_t Argb(int r, int g, int b)
{
    return kOpaque | (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
           static_cast<std::uint32_t>(b);
}

constexpr std::uint32_t kBlack = Argb(0, 0, 0);
constexpr std::uint32_t kWhite = Argb(255, 255, 255);

// A row-major ARGB pixel buffer. Data() hands the rows, top to bottom, to the platform's
// RegisterIcon and RegisterCursor.
class Canvas {
public:
    // Every pixel starts out as `fill`, so callers only draw what differs from the background.
    Canvas(int width, int height, std::uint32_t fill) : m_width(width), m_height(height), m_pixels(width * height, fill)
    {
    }

    // Writes outside the canvas are dropped. This lets letters and arrows be drawn partly off the
    // edge without any checks at the call site.
    void Set(int x, int y, std::uint32_t argb)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_pixels[y * m_width + x] = argb;
    }
    // Unlike Set, Get does no bounds check, so the caller must keep x and y inside the canvas.
    std::uint32_t Get(int x, int y) const { return m_pixels[y * m_width + x]; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::uint32_t* Data() const { return m_pixels.data(); }

private:
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
};

// ---- A 3×5 capital font ------------------------------------------------------

constexpr int kGlyphWidth = 3;
// At scale s each glyph is 3s by 5s pixels, and letters are separated by a gap of s pixels.
constexpr int kGlyphHeight = 5;
constexpr int kGlyphGap = 1;

// Rows top to bottom, three bits each, the leftmost pixel in the high bit.
constexpr std::uint8_t kLetterRows[26][kGlyphHeight] = {
    {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7},  // A-E
    {7, 4, 6, 4, 4}, {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2},  // F-J
    {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7}, {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2},  // K-O
    {6, 5, 6, 4, 4}, {2, 5, 5, 7, 3}, {6, 5, 6, 5, 5}, {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2},  // P-T
    {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5}, {5, 5, 2, 2, 2},  // U-Y
    {7, 1, 2, 4, 7},                                                                      // Z
};

// Adds n glyphs and n − 1 gaps, all multiplied by the scale. For "UN" at scale 2 that is (2·3 +
// 1)·2 = 14; empty text gives 0.
int TextWidth(std::string_view text, int scale)
{
    const int n = static_cast<int>(text.size());
    return n == 0 ? 0 : (n * kGlyphWidth + (n - 1) * kGlyphGap) * scale;
}

// Characters outside 'A'..'Z', lower case included, draw nothing, but DrawText still advances past
// them as if they took a cell.
void DrawLetter(Canvas& canvas, char letter, int left, int top, int scale, std::uint32_t colour)
{
    if (letter < 'A' || letter > 'Z')
        return;
    const auto& rows = kLetterRows[letter - 'A'];
    for (int row = 0; row < kGlyphHeight; ++row)
        for (int col = 0; col < kGlyphWidth; ++col) {
            // Bit 2 is column 0. A row value of 5 (binary 101) lights columns 0 and 2, and 7
            // lights the whole row.
            if (!(rows[row] & (1 << (kGlyphWidth - 1 - col))))
                continue;
            // Each lit font pixel becomes a scale × scale block.
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    canvas.Set(left + col * scale + dx, top + row * scale + dy, colour);
        }
}

void DrawText(Canvas& canvas, std::string_view text, int left, int top, int scale, std::uint32_t colour)
{
    for (const char letter : text) {
        DrawLetter(canvas, letter, left, top, scale, colour);
        // Advances by one glyph plus one gap, the same step TextWidth counts.
        left += (kGlyphWidth + kGlyphGap) * scale;
    }
}

// The largest scale at which the text fits inside `room` pixels both ways.
int FittingScale(std::string_view text, int room)
{
    // Starts at 1 and only grows, so the result is never below 1 even when the text overflows at
    // scale 1. A three-letter glyph needs 11s pixels of width, a two-letter one 7s.
    int scale = 1;
    while (TextWidth(text, scale + 1) <= room && kGlyphHeight * (scale + 1) <= room)
        ++scale;
    return scale;
}

// ---- Palette buttons -----------------------------------------------------------

enum class ButtonLook { Up, Hover, Down, DownHover, Inactive };

struct LookColours {
    std::uint32_t face;
    std::uint32_t topLeft;      // the bevel's upper and left edges
    std::uint32_t bottomRight;  // its lower and right edges
    std::uint32_t letters;
    int pressOffset;            // pressed buttons show their lettering one pixel down and right
};

constexpr std::uint32_t kFace = Argb(212, 208, 200);
constexpr std::uint32_t kHighlight = kWhite;
constexpr std::uint32_t kShadow = Argb(128, 128, 128);

// The return after the switch gives the Up colours to any value outside the enumerators.
LookColours ColoursOf(ButtonLook look)
{
    switch (look) {
    case ButtonLook::Up: return {kFace, kHighlight, kShadow, kBlack, 0};
    case ButtonLook::Hover: return {Argb(236, 234, 228), kHighlight, kShadow, kBlack, 0};
    // Down swaps the highlight and shadow edges so the bevel reads as sunken. Its offset moves the
    // lettering one pixel down and right.
    case ButtonLook::Down: return {Argb(192, 188, 180), kShadow, kHighlight, kBlack, 1};
    // Pressed-and-hovered adds a blue face, a darker blue upper-left edge and dark blue letters on
    // top of the sunken bevel.
    case ButtonLook::DownHover: return {Argb(184, 200, 232), Argb(80, 100, 150), kHighlight, Argb(0, 0, 96), 1};
    // Inactive keeps Up's face and bevel and only greys the letters.
    case ButtonLook::Inactive: return {kFace, kHighlight, kShadow, Argb(150, 150, 150), 0};
    }
    return {kFace, kHighlight, kShadow, kBlack, 0};
}

// Room for the lettering: inside the bevel, with one pixel of face around it
// and one more for the pressed offset.
constexpr int kLetteringRoom = kPaletteImageSize - 2 * 2 - 1;

// Paints the face, then the one-pixel bevel, then the lettering, centred and scaled to fit.
Canvas ButtonImage(std::string_view glyph, ButtonLook look)
{
    const LookColours colours = ColoursOf(look);
    const int last = kPaletteImageSize - 1;
    Canvas canvas(kPaletteImageSize, kPaletteImageSize, colours.face);
    // When i == last, the topLeft colour overwrites the corners (last, 0) and (0, last). Only
    // (last, last) keeps bottomRight.
    for (int i = 0; i <= last; ++i) {
        canvas.Set(i, 0, colours.topLeft);
        canvas.Set(0, i, colours.topLeft);
        canvas.Set(i, last, colours.bottomRight);
        canvas.Set(last, i, colours.bottomRight);
    }
    // The scale depends on the glyph's length, so three-letter glyphs such as "ROV" may come out
    // smaller than two-letter ones.
    const int scale = FittingScale(glyph, kLetteringRoom);
    // Integer halving puts any odd leftover pixel on the right and bottom. The press offset then
    // shifts pressed looks one more pixel.
    const int left = (kPaletteImageSize - TextWidth(glyph, scale)) / 2 + colours.pressOffset;
    const int top = (kPaletteImageSize - kGlyphHeight * scale) / 2 + colours.pressOffset;
    // The highlight copy is drawn first, one pixel down and right, so the grey letters drawn next
    // sit over it.
    if (look == ButtonLook::Inactive)  // engraved, as disabled captions are drawn
        DrawText(canvas, glyph, left + 1, top + 1, scale, kHighlight);
    DrawText(canvas, glyph, left, top, scale, colours.letters);
    return canvas;
}

// The lettering of each icon control's pictures: its role, abbreviated.
struct ButtonGlyph {
    UINT controlId;
    const char* letters;
};

// A control id missing from this table gets empty lettering, and its pictures show only the face
// and bevel.
const ButtonGlyph kButtonGlyphs[] = {
    {IDC_UNDO, "UN"},
    {IDC_REDO, "RE"},
    {IDC_WIREFRAME, "WF"},
    {IDC_SOLID, "SO"},
    {IDC_AXIS_MAGNET, "AM"},
    {IDC_SNAP_MAGNET, "SM"},
    {IDC_MOVE_AXES, "MA"},
    {IDC_ROTATE_VIEW, "RV"},
    {IDC_ZOOM, "ZM"},
    {IDC_PAN, "PN"},
    {IDC_PLANE_YX, "YX"},
    {IDC_PLANE_YZ, "YZ"},
    {IDC_PLANE_ZX, "ZX"},
    {IDC_ZOOM_FRAME, "ZF"},
    {IDC_LIGHTING, "LI"},
    {IDC_LAMP_TOOL, "LA"},
    {IDC_POLYGON_TOOL, "PG"},
    {IDC_SNAP_POINT_TOOL, "SP"},
    {IDC_ALIGNMENT_LINES, "AL"},
    {IDC_SHOW_SNAP_POINTS, "SS"},
    {IDC_VIEW_BOX_TOOL, "VB"},
    {IDC_SHOW_AXES, "AX"},
    {IDC_MOVE_POLYGONS_TOOL, "MP"},
    {IDC_ROTATE_VERTICES_TOOL, "ROV"},
    {IDC_SMOOTH_SHADING, "SH"},
    {IDC_PARALLEL, "PA"},
    {IDC_PERSPECTIVE, "PE"},
    {IDC_CAMERA_TOOL, "CA"},
    {IDC_SHOW_CAMERA, "SC"},
    {IDC_FILL_COLOR, "FC"},
    {IDC_FILL_TEXTURE, "FT"},
    {IDC_MOTION_BOUNDS_TOOL, "MB"},
    {IDC_FRAME_SELECT_TOOL, "FS"},
    {IDC_EDGE_SELECT_TOOL, "ES"},
    {IDC_SHAPE_TOOL, "SHP"},
    {IDC_DEFORM_TOOL, "DF"},
    {IDC_SPLIT_TOOL, "SPL"},
    {IDC_ROTATE_POLYGONS_TOOL, "ROP"},
    {IDC_MOVE_VERTEX_TOOL, "MV"},
    {IDC_ADD_DELETE_VERTEX_TOOL, "AD"},
    {IDC_EXTRUDE_TOOL, "EX"},
    {IDC_POPUP_MENU_TOOL, "PM"},
    {IDC_SOLID_BODY, "SB"},
};

// A linear search; returns an empty view when no entry matches.
std::string_view GlyphOf(UINT controlId)
{
    for (const auto& glyph : kButtonGlyphs)
        if (glyph.controlId == controlId)
            return glyph.letters;
    return {};
}

// An id of 0 means the button has no picture for that state, so nothing is registered.
void RegisterButtonImage(UINT id, std::string_view glyph, ButtonLook look)
{
    if (id == 0)
        return;
    const Canvas image = ButtonImage(glyph, look);
    platform::RegisterIcon(id, image.Width(), image.Height(), image.Data());
}

// Each palette button gets up to five state pictures, all with the same lettering. Their ids come
// from the palette table.
void RegisterPaletteImages()
{
    for (const PaletteButton& button : PaletteButtons()) {
        const std::string_view glyph = GlyphOf(button.controlId);
        RegisterButtonImage(button.upImage, glyph, ButtonLook::Up);
        RegisterButtonImage(button.hoverImage, glyph, ButtonLook::Hover);
        RegisterButtonImage(button.downImage, glyph, ButtonLook::Down);
        RegisterButtonImage(button.hoverDownImage, glyph, ButtonLook::DownHover);
        RegisterButtonImage(button.inactiveImage, glyph, ButtonLook::Inactive);
    }
}

// ---- Application icon and splitter cursor ---------------------------------------

constexpr int kAppIconSize = 32;
constexpr int kCursorSize = 32;
constexpr int kCursorHotspot = kCursorSize / 2;

// Fills a square inset by one transparent pixel, with a one-pixel darker rim, then letters it in
// white.
void RegisterAppIcon()
{
    constexpr std::uint32_t kBody = Argb(40, 80, 160);
    constexpr std::uint32_t kRim = Argb(16, 40, 96);
    constexpr int kMargin = 1;
    Canvas icon(kAppIconSize, kAppIconSize, kTransparent);
    for (int y = kMargin; y < kAppIconSize - kMargin; ++y)
        for (int x = kMargin; x < kAppIconSize - kMargin; ++x) {
            const bool rim = x == kMargin || y == kMargin || x == kAppIconSize - 1 - kMargin ||
                             y == kAppIconSize - 1 - kMargin;
            icon.Set(x, y, rim ? kRim : kBody);
        }
    constexpr std::string_view kLetters = "OR";
    // With 24 pixels of room, "OR" fits at scale 3 (21 by 15 pixels) but not at scale 4 (28 wide).
    // It is then placed at left (32 − 21)/2 = 5 and top (32 − 15)/2 = 8.
    const int scale = FittingScale(kLetters, kAppIconSize - 8);
    DrawText(icon, kLetters, (kAppIconSize - TextWidth(kLetters, scale)) / 2,
             (kAppIconSize - kGlyphHeight * scale) / 2, scale, kWhite);
    platform::RegisterIcon(IDR_MAINFRAME, icon.Width(), icon.Height(), icon.Data());
}

// A double bar with arrows to the left and right, symmetric about the hotspot.
bool InSplitterArrow(int x, int y)
{
    constexpr int kTipDistance = 13;  // from the hotspot to either arrow tip
    constexpr int kHeadLength = 5;
    constexpr int kShaftHalfWidth = 1;
    constexpr int kBarDistance = 2;
    constexpr int kBarHalfLength = 7;
    // Works on absolute distances from the hotspot, so the shape is mirrored both ways. It also
    // accepts coordinates off the canvas, which NextToSplitterArrow relies on.
    const int dx = std::abs(x - kCursorHotspot);
    const int dy = std::abs(y - kCursorHotspot);
    // headStart is 8. For dx 8..13 the head is a triangle with dy ≤ 13 − dx: 5 pixels each way at
    // dx 8, down to a single tip pixel at dx 13.
    const int headStart = kTipDistance - kHeadLength;
    if (dx > kTipDistance)
        return false;
    if (dx >= headStart)
        return dy <= kTipDistance - dx;
    // Nearer the hotspot, the shaft is 3 pixels thick (dy ≤ 1). At dx == 2 it adds two vertical
    // bars 15 pixels tall, at x 14 and 18.
    return dy <= kShaftHalfWidth || (dx == kBarDistance && dy <= kBarHalfLength);
}

// True when any of the 3 × 3 neighbours, the pixel itself included, belongs to the arrow.
bool NextToSplitterArrow(int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (InSplitterArrow(x + dx, y + dy))
                return true;
    return false;
}

void RegisterSplitterCursor()
{
    Canvas cursor(kCursorSize, kCursorSize, kTransparent);
    for (int y = 0; y < kCursorSize; ++y)
        for (int x = 0; x < kCursorSize; ++x) {
            // Arrow pixels are tested first, so the white outline only ever fills pixels outside
            // the arrow.
            if (InSplitterArrow(x, y))
                cursor.Set(x, y, kBlack);
            else if (NextToSplitterArrow(x, y))
                cursor.Set(x, y, kWhite);  // an outline keeps it visible on dark views
        }
    // The hotspot (16, 16) is the arrow's centre of symmetry.
    platform::RegisterCursor(IDC_SPLITTER_CURSOR, cursor.Width(), cursor.Height(), cursor.Data(), kCursorHotspot,
                             kCursorHotspot);
}

}  // namespace

// Registers the palette's state pictures, then the application icon under IDR_MAINFRAME, then the
// splitter cursor under IDC_SPLITTER_CURSOR.
void RegisterPlaceholderIcons()
{
    RegisterPaletteImages();
    RegisterAppIcon();
    RegisterSplitterCursor();
}
