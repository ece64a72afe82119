// The object library's files, its caption font and the pictures of its items.
#include "documents/PanelLibrary.h"

#include "platform/Cp1251.h"
#include "platform/Utf8.h"
#include "shell/SceneModel.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace {

// IsLibraryFileName looks for this anywhere in the lowered name, so "a.NOB" and "a.nob.old" both
// match.
constexpr char kLibraryPattern[] = ".nob";
// DrawCaptionImage drops this many bytes from the end of the caption text, whatever they are; a
// text shorter than this gives a negative length and a blank caption.
constexpr int kExtensionLength = 4;

// The caption's pen: the wrap margin, the first line's top, the space's
// width, the line heights of long and short texts, and the centring of short
// lines, five pixels per missing character of a ten-character line.
constexpr int kWrapMargin = 13;
constexpr int kFirstLineTop = 1;
constexpr int kSpaceAdvance = 5;
constexpr int kLongTextLength = 20;
constexpr int kLongTextLineHeight = 10;
constexpr int kShortTextLineHeight = 12;
constexpr int kCentredLineLength = 10;
constexpr int kCentringPerCharacter = 5;
// A caption whose earlier characters had no glyph advances as by a space.
constexpr int kAdvanceWithoutGlyph = kSpaceAdvance - 1;

// The background fill and the alpha of each black pixel, so the caption is black on opaque white.
constexpr unsigned char kOpaque = 255;
// Stands for a character of a name that Windows-1251 cannot hold.
constexpr char kUnencodableCharacter = '?';

// The cast to unsigned char keeps bytes above 127 inside the range tolower accepts.
std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// All glyph heads stand in the file before any glyph's points, so the heads are read and checked
// first.
struct GlyphHead {
    char character;
    int advance, offsetY, pointCount;
};

bool Within(int value, int low, int high) { return value >= low && value <= high; }

// Extracting a char skips whitespace, so a glyph for the blank cannot be read; spaces are drawn
// only as an advance.
bool ReadGlyphHead(std::istream& in, GlyphHead& head)
{
    return static_cast<bool>(in >> head.character >> head.advance >> head.offsetY >> head.pointCount) &&
           Within(head.advance, 0, kMaxGlyphAdvance) && Within(head.offsetY, -kMaxGlyphReachY, kMaxGlyphReachY) &&
           Within(head.pointCount, 0, kPanelGlyphPointCapacity);
}

// On a bad point the glyph is left half filled, but ParsePanelFont then drops the whole font.
bool ReadGlyphPoints(std::istream& in, PanelGlyph& glyph, int count)
{
    glyph.points.resize(static_cast<std::size_t>(count));
    for (PanelGlyphPoint& p : glyph.points)
        if (!(in >> p.x >> p.y) || !Within(p.x, -kMaxGlyphReachX, kMaxGlyphReachX) ||
            !Within(p.y, -kMaxGlyphReachY, kMaxGlyphReachY))
            return false;
    return true;
}

// The name as the font spells it, one Windows-1251 byte per character. A
// byte that is not UTF-8 is taken as a Windows-1251 byte already, the code
// a name written on Windows has.
std::string CaptionText(const std::string& fileName)
{
    std::string text;
    // Each pass appends exactly one byte, so the text stops at kCaptionTextCapacity bytes.
    // DecodeUtf8Char moves `at` past the character it reads, and [start, at) is that character's
    // bytes.
    for (std::size_t at = 0; at < fileName.size() && static_cast<int>(text.size()) < kCaptionTextCapacity;) {
        const std::size_t start = at;
        if (!platform::DecodeUtf8Char(fileName, at).valid)
            text += fileName[start];
        else if (!platform::AppendCp1251(std::string_view(fileName).substr(start, at - start), text))
            text += kUnencodableCharacter;
    }
    return text;
}

// For example, a 6-byte text starts (10 - 6) * 5 / 2 = 10 pixels in.
int CentredLineStart(int length) { return (kCentredLineLength - length) * kCentringPerCharacter / 2; }

// No bounds check; the caller clips to the image.
void SetPixel(unsigned char* rgba, int width, int x, int y, unsigned char r, unsigned char g, unsigned char b,
              unsigned char a)
{
    unsigned char* p = rgba + (x + y * width) * kLabelChannels;
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
}

}  // namespace

// A linear scan over at most kPanelFontGlyphCapacity glyphs for each character drawn.
const PanelGlyph* PanelFont::Find(char character) const
{
    for (const PanelGlyph& glyph : glyphs)
        if (glyph.character == character)
            return &glyph;
    return nullptr;
}

PanelFont ParsePanelFont(std::istream& in)
{
    int count = 0;
    if (!(in >> count) || !Within(count, 0, kPanelFontGlyphCapacity))
        return {};
    // The count is checked against kPanelFontGlyphCapacity before this allocation.
    std::vector<GlyphHead> heads(static_cast<std::size_t>(count));
    for (GlyphHead& head : heads)
        if (!ReadGlyphHead(in, head))
            return {};
    // The font is filled only after every head has passed its checks, and any later failure
    // returns an empty one.
    PanelFont font;
    for (const GlyphHead& head : heads) {
        PanelGlyph glyph;
        glyph.character = head.character;
        glyph.advance = head.advance;
        glyph.offsetY = head.offsetY;
        if (!ReadGlyphPoints(in, glyph, head.pointCount))
            return {};
        font.glyphs.push_back(std::move(glyph));
    }
    return font;
}

PanelFont ReadPanelFont(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return {};
    return ParsePanelFont(in);
}

bool IsLibraryFileName(const std::string& name) { return Lowered(name).find(kLibraryPattern) != std::string::npos; }

std::vector<std::string> ListLibraryFiles(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads let a missing folder or a failed step end the listing quietly
    // instead of throwing.
    fs::directory_iterator entry(fs::path(folder), error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // A failed type check makes is_regular_file false, so the entry is skipped.
        std::error_code typeError;
        if (IsLibraryFileName(name) && entry->is_regular_file(typeError))
            names.push_back(name);
    }
    // Sorting comes before the cut, so the first kPanelItemCapacity names in byte order are kept.
    std::sort(names.begin(), names.end());
    if (names.size() > static_cast<std::size_t>(kPanelItemCapacity))
        names.resize(kPanelItemCapacity);
    return names;
}

void DrawCaptionImage(const PanelFont& font, const std::string& fileName, unsigned char* rgba)
{
    std::fill(rgba, rgba + kCaptionImageBytes, kOpaque);
    const std::string text = CaptionText(fileName);
    // The text is already cut to kCaptionTextCapacity bytes, so a long name loses its tail as well
    // as its last four bytes.
    const int length = static_cast<int>(text.size()) - kExtensionLength;
    int lineStart = length < kCentredLineLength ? CentredLineStart(length) : 0;
    int lineTop = kFirstLineTop;
    int pen = 0;
    const PanelGlyph* previous = nullptr;
    // Until a glyph has been drawn, the pen moves by kAdvanceWithoutGlyph (4); a character without
    // a glyph leaves `previous` as it was.
    const auto previousAdvance = [&] { return previous ? previous->advance : kAdvanceWithoutGlyph; };
    for (int k = 0; k < length; ++k) {
        // Wraps once the pen passes 51. A short rest is centred less the advance this character is
        // about to add: for 4 bytes left and a previous advance of 6, lineStart = 15 - 7 = 8, and
        // the pen moves to 7, so the glyph lands at 15.
        if (pen + kWrapMargin > kCaptionImageWidth) {
            pen = 0;
            lineStart = 0;
            const int rest = length - k;
            if (rest < kCentredLineLength)
                lineStart = CentredLineStart(rest) - (previousAdvance() + 1);
            // Texts of more than 20 bytes use 10-pixel lines, shorter ones 12.
            lineTop += length > kLongTextLength ? kLongTextLineHeight : kShortTextLineHeight;
        }
        const char c = text[static_cast<std::size_t>(k)];
        // A space adds 5 whatever came before; the first character sits at pen 0; any other adds
        // the previous advance plus a 1-pixel gap.
        if (c == ' ')
            pen += kSpaceAdvance;
        else if (k == 0)
            pen = 0;
        else
            pen += previousAdvance() + 1;
        const PanelGlyph* glyph = font.Find(c);
        // A character with no glyph still moves the pen but draws nothing and does not become
        // `previous`.
        if (!glyph)
            continue;
        for (const PanelGlyphPoint& p : glyph->points) {
            const int px = p.x + lineStart + pen;
            const int py = p.y + lineTop + glyph->offsetY;
            // Points outside the 64 x 32 image are dropped.
            if (px >= 0 && px < kCaptionImageWidth && py >= 0 && py < kCaptionImageHeight)
                SetPixel(rgba, kCaptionImageWidth, px, py, 0, 0, 0, kOpaque);
        }
        previous = glyph;
    }
}
