/*
 * Keeps process-wide registries of dialog templates, menu templates, icons and cursors keyed by
 * resource id, each in a static map created on first use. Templates are replaced whole when
 * registered again. Images keep their own copy of the pixels, and the IconImage handed out as a
 * handle points into that copy. PNG data is decoded with QImage and then takes the same storage
 * path as raw ARGB arrays.
 */
#include "platform/qt/Resources.h"

#include <QImage>

#include <climits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform {
namespace {

// An icon or cursor with the pixels it points at.
struct ImageEntry {
    IconImage image;
    // image.pixels points into this vector, so the two must stay together.
    std::vector<std::uint32_t> pixels;
};

using ImageTable = std::map<UINT, std::unique_ptr<ImageEntry>>;

std::map<UINT, DialogTemplate>& Dialogs()
{
    static std::map<UINT, DialogTemplate> dialogs;
    return dialogs;
}

std::map<UINT, MenuTemplate>& Menus()
{
    static std::map<UINT, MenuTemplate> menus;
    return menus;
}

ImageTable& Icons()
{
    static ImageTable icons;
    return icons;
}

ImageTable& Cursors()
{
    static ImageTable cursors;
    return cursors;
}

// Replaced images stay alive: windows may still show them by handle.
std::vector<std::unique_ptr<ImageEntry>>& RetiredImages()
{
    // Retired entries are kept for the life of the process so their handles stay valid.
    static std::vector<std::unique_ptr<ImageEntry>> retired;
    return retired;
}

bool ValidSize(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxIconSide && height <= kMaxIconSide;
}

void StoreImage(ImageTable& table, UINT id, int width, int height, const std::uint32_t* argb, int hotX, int hotY)
{
    if (!argb || !ValidSize(width, height))
        return;
    // The product is formed in size_t; with both sides capped by kMaxIconSide it cannot overflow.
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::unique_ptr<ImageEntry>& slot = table[id];
    // A replacement of the same size reuses the entry, so existing handles show the new pixels; a
    // new size retires the old entry so old handles keep a consistent image.
    if (slot && (slot->image.width != width || slot->image.height != height)) {
        RetiredImages().push_back(std::move(slot));
        slot.reset();
    }
    if (!slot)
        slot = std::make_unique<ImageEntry>();
    slot->pixels.assign(argb, argb + count);
    slot->image.width = width;
    slot->image.height = height;
    // Set after assign, since assign may move the vector's storage.
    slot->image.pixels = slot->pixels.data();
    slot->image.hotspotX = hotX;
    slot->image.hotspotY = hotY;
}

IconImage* FindImage(ImageTable& table, UINT id)
{
    auto found = table.find(id);
    return found == table.end() ? nullptr : &found->second->image;
}

bool RegisterPngImage(ImageTable& table, UINT id, const unsigned char* data, std::size_t size, int hotX, int hotY)
{
    // The upper bound exists because loadFromData takes its length as an int.
    if (!data || size == 0 || size > static_cast<std::size_t>(INT_MAX))
        return false;
    QImage image;
    if (!image.loadFromData(data, static_cast<int>(size), "PNG"))
        return false;
    if (!ValidSize(image.width(), image.height()))
        return false;
    // Converted so each pixel is one 32-bit ARGB word.
    image = image.convertToFormat(QImage::Format_ARGB32);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        // Copied line by line so the result is a packed width × height array, whatever the image's
        // line stride.
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        pixels.insert(pixels.end(), row, row + image.width());
    }
    StoreImage(table, id, image.width(), image.height(), pixels.data(), hotX, hotY);
    return true;
}

}  // namespace

// Registering an id again replaces the earlier template.
void RegisterDialogTemplate(UINT id, DialogTemplate dialog) { Dialogs()[id] = std::move(dialog); }

const DialogTemplate* FindDialogTemplate(UINT id)
{
    auto found = Dialogs().find(id);
    return found == Dialogs().end() ? nullptr : &found->second;
}

void RegisterMenu(UINT id, MenuTemplate menu) { Menus()[id] = std::move(menu); }

const MenuTemplate* FindMenu(UINT id)
{
    auto found = Menus().find(id);
    return found == Menus().end() ? nullptr : &found->second;
}

void RegisterIcon(UINT id, int width, int height, const std::uint32_t* argb)
{
    StoreImage(Icons(), id, width, height, argb, 0, 0);
}

bool RegisterIconPng(UINT id, const unsigned char* data, std::size_t size)
{
    // Icons have no hotspot, so 0, 0 is stored.
    return RegisterPngImage(Icons(), id, data, size, 0, 0);
}

bool RegisterCursorPng(UINT id, const unsigned char* data, std::size_t size, int hotX, int hotY)
{
    return RegisterPngImage(Cursors(), id, data, size, hotX, hotY);
}

void RegisterCursor(UINT id, int width, int height, const std::uint32_t* argb, int hotX, int hotY)
{
    StoreImage(Cursors(), id, width, height, argb, hotX, hotY);
}

HICON FindIcon(UINT id) { return FindImage(Icons(), id); }

HCURSOR FindCursor(UINT id) { return FindImage(Cursors(), id); }

}  // namespace platform
