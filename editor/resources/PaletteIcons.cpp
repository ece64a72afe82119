// The palette's pictures, the application icon and the splitter cursor: PNG
// files in resources/icons (drawn by tools/icons/make_palette_icons.py),
// compiled in by the build and registered under the id each file's name
// starts with.
#include "editor/resources/EditorResources.h"
#include "editor/resources/EmbeddedImages.h"
#include "editor/resources/ResourceIds.h"

namespace {

// The cursor's double arrow is centred on the middle pixel of its 32 × 32
// picture, so the split line follows the mouse exactly.
constexpr int kSplitterCursorHotspot = 16;

}  // namespace

void RegisterPaletteIcons()
{
    for (const EmbeddedImage& image : EmbeddedImages()) {
        if (image.id == IDC_SPLITTER_CURSOR)
            platform::RegisterCursorPng(image.id, image.data, image.size, kSplitterCursorHotspot,
                                        kSplitterCursorHotspot);
        else
            platform::RegisterIconPng(image.id, image.data, image.size);
    }
}
