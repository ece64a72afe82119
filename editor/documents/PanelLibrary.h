// The object library the objects panel shows: the static-object files of the
// editor's Models folder, their caption font and the caption image of each
// item. No OpenGL here: the
// panel uploads what these build.
#pragma once

#include "shell/ModelCapacities.h"

#include <istream>
#include <string>
#include <vector>

constexpr char kPanelFontFile[] = "/font.ftn";
constexpr char kLibraryFolder[] = "/Models/";

constexpr int kPanelFontGlyphCapacity = 150;
constexpr int kPanelGlyphPointCapacity = 56;
constexpr int kCaptionImageWidth = 64;
constexpr int kCaptionImageHeight = 32;
constexpr int kCaptionImageBytes = kCaptionImageWidth * kCaptionImageHeight * kLabelChannels;
// What a caption can use of a glyph: an advance up to the caption's width,
// and points and a vertical offset at most a caption's width or height from
// the pen. Keeping the font's numbers this small keeps every sum the caption
// drawing makes of them far from overflowing.
constexpr int kMaxGlyphAdvance = kCaptionImageWidth;
constexpr int kMaxGlyphReachX = kCaptionImageWidth;
constexpr int kMaxGlyphReachY = kCaptionImageHeight;
// Characters of a file name the caption takes; the rest is not shown.
constexpr int kCaptionTextCapacity = 199;

struct PanelGlyphPoint {
    int x, y;
};

struct PanelGlyph {
    char character = 0;
    int advance = 0;
    int offsetY = 0;  // added to the row of each of its points
    std::vector<PanelGlyphPoint> points;
};

// The caption font: glyphs in file order, the first of a character wins.
// Characters are Windows-1251 bytes, as the font file holds them.
struct PanelFont {
    std::vector<PanelGlyph> glyphs;
    const PanelGlyph* Find(char character) const;
};

// The font from its text: a count, the glyph heads, then each glyph's points.
// Any fault (a missing number, a count outside 0..150, a glyph of more than
// 56 points, a number beyond what a caption can use) gives an empty font, so
// that every caption stays blank.
PanelFont ParsePanelFont(std::istream& in);
PanelFont ReadPanelFont(const std::string& path);

// True for the names the library takes: "*.nob*", in any case.
bool IsLibraryFileName(const std::string& name);

// The library's file names in `folder` (which ends with a slash), sorted, at
// most kPanelItemCapacity of them; none when the folder does not exist. The
// current folder is not changed.
std::vector<std::string> ListLibraryFiles(const std::string& folder);

// The thumbnail of a library file from its label, W x W RGBA with pixel
// (x, y) at (x + y * W) * 4; a file without a readable label gets the
// placeholder and false. Defined with the document's label.
bool LabelThumbnail(const std::string& path, unsigned char* rgba50x50);

// The caption of `fileName` (UTF-8, as names on disk are): its name less the
// last four characters (the extension) in black on white, wrapped into lines,
// each character drawn with the glyph of its Windows-1251 code. 64 x 32 RGBA,
// pixel (x, y) at (x + y * 64) * 4.
void DrawCaptionImage(const PanelFont& font, const std::string& fileName, unsigned char* rgba);
