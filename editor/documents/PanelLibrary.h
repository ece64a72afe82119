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
struct PanelFont {
    std::vector<PanelGlyph> glyphs;
    const PanelGlyph* Find(char character) const;
};

// The font from its text: a count, the glyph heads, then each glyph's points.
// A count beyond 150 keeps the first 150 glyphs; any other fault (a missing
// number, a negative count, a glyph of more than 56 points) gives an empty
// font, so that every caption stays blank.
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

// The caption of `fileName`: its name less the last four characters (the
// extension) in black on white, wrapped into lines. 64 x 32 RGBA, pixel
// (x, y) at (x + y * 64) * 4.
void DrawCaptionImage(const PanelFont& font, const std::string& fileName, unsigned char* rgba);
