// libFuzzer entry: any bytes as the objects panel's caption font. The reader
// must keep only glyphs a caption can use, and captions drawn with what it
// keeps must stay within their image and their arithmetic within int (the
// sanitizers watch both).
#include "documents/PanelLibrary.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool Within(int value, int limit) { return value >= -limit && value <= limit; }

bool UsableByACaption(const PanelGlyph& glyph)
{
    if (glyph.advance < 0 || glyph.advance > kMaxGlyphAdvance || !Within(glyph.offsetY, kMaxGlyphReachY) ||
        glyph.points.size() > static_cast<std::size_t>(kPanelGlyphPointCapacity))
        return false;
    for (const PanelGlyphPoint& p : glyph.points)
        if (!Within(p.x, kMaxGlyphReachX) || !Within(p.y, kMaxGlyphReachY))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const PanelFont font = ParsePanelFont(in);
    if (font.glyphs.size() > static_cast<std::size_t>(kPanelFontGlyphCapacity))
        std::abort();
    std::string everyCharacter;
    for (const PanelGlyph& glyph : font.glyphs) {
        if (!UsableByACaption(glyph))
            std::abort();
        everyCharacter += glyph.character;
    }
    // Names that draw every glyph kept: short and centred, wrapped over many
    // lines, and past the caption's text buffer.
    const std::string kNames[] = {everyCharacter.substr(0, 3) + ".nob", everyCharacter + ".nob",
                                  everyCharacter + everyCharacter + everyCharacter + everyCharacter + ".nob",
                                  "Куб два.nob"};
    std::vector<unsigned char> caption(kCaptionImageBytes);
    for (const std::string& name : kNames)
        DrawCaptionImage(font, name, caption.data());
    return 0;
}
