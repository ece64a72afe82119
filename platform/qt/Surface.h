// The pixel image behind a window's client area (and behind a memory bitmap).
// Device contexts draw on it, SwapBuffers copies OpenGL pictures into it and
// the window shows it. Pixels are 0xFFRRGGBB words, row-major, top row first.
#pragma once

#include "platform/Types.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class PixelSurface {
public:
    PixelSurface();
    PixelSurface(int width, int height, COLORREF fill);
    ~PixelSurface();
    PixelSurface(const PixelSurface&) = delete;
    PixelSurface& operator=(const PixelSurface&) = delete;

    // Keeps the pixels of the overlapping area; new area is filled with `fill`.
    void Resize(int width, int height, COLORREF fill);
    int Width() const;
    int Height() const;

    std::uint32_t* Row(int y);
    const std::uint32_t* Row(int y) const;
    COLORREF PixelAt(int x, int y) const;        // CLR_INVALID outside
    void SetPixelAt(int x, int y, COLORREF c);    // ignored outside

    // Called after drawing so that the owning window repaints that area.
    void MarkDirty(const CRect& area);
    std::function<void(const CRect&)> onDirty;

    struct Impl;
    Impl& impl() { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
