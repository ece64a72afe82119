// Platform-internal: the pixel work behind device contexts. Every figure is
// reduced to pixels or row spans first and each pixel is written once per
// call, which is what makes NOT and XOR drawings undo themselves.
#pragma once

#include "platform/qt/Gdi.h"
#include "platform/qt/Surface.h"
#include "platform/Types.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <functional>

namespace platform::gdi {

using Pixel = std::uint32_t;  // 0xFFRRGGBB, as surfaces store them

constexpr Pixel kOpaque = 0xFF000000u;
constexpr Pixel kColourBits = 0x00FFFFFFu;

constexpr Pixel ToPixel(COLORREF c)
{
    return kOpaque | (static_cast<Pixel>(GetRValue(c)) << 16) | (static_cast<Pixel>(GetGValue(c)) << 8) |
           static_cast<Pixel>(GetBValue(c));
}
constexpr COLORREF ToColor(Pixel p)
{
    return RGB(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
}

// A binary raster operation (R2_BLACK .. R2_WHITE) of a pen on a surface pixel.
// Out-of-range codes behave as R2_COPYPEN.
Pixel ApplyRop2(int rop2, Pixel destination, Pixel pen);

// The pixel writer of one drawing call: coordinates are the DC's, writes are
// clipped to `area`, and what was touched is reported to the surface as dirty
// when the call is over.
class Canvas {
public:
    // `area` must lie within the surface once moved by `origin`.
    Canvas(PixelSurface* surface, CPoint origin, const CRect& area);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool IsEmpty() const { return m_surface == nullptr || m_area.IsRectEmpty(); }
    const CRect& Area() const { return m_area; }
    PixelSurface* Surface() const { return m_surface; }
    CPoint Origin() const { return m_origin; }

    void Plot(int x, int y, int rop2, Pixel pen);
    // Pixels x0 .. x1 inclusive of row y.
    void Span(int y, int x0, int x1, int rop2, Pixel pen);
    // Pixels x0 .. x0+count-1 of row y set to `pixels` as they are.
    void Put(int y, int x0, const Pixel* pixels, int count);
    // A pixel inside Area().
    Pixel Read(int x, int y) const { return m_surface->Row(y + m_origin.y)[x + m_origin.x]; }
    // Every pixel set in `mask` (non-zero alpha), whose top-left lies at `maskOrigin`.
    void Mask(const QImage& mask, CPoint maskOrigin, int rop2, Pixel pen);
    // For pixels written by other means (text): report `rect` as touched.
    void Touch(const CRect& rect);

private:
    PixelSurface* m_surface;
    CPoint m_origin;
    CRect m_area;
    CRect m_touched;
};

// The on and off runs of a thin styled pen; nullptr for solid pens.
struct DashPattern {
    std::array<int, 6> runs{};  // on, off, on, off, ...
    int count = 0;
    int period = 0;
    bool IsOn(long long position) const;
};
const DashPattern* DashPatternFor(int penStyle);

// A one-pixel line from `from` to `to`, `to` excluded, one pixel per step
// along the longer axis. The same endpoints always give the same pixels.
class ThinLine {
public:
    ThinLine(CPoint from, CPoint to);
    long long Steps() const { return m_steps; }
    CPoint PixelAt(long long step) const;
    // The range [first, last) of steps whose pixels can lie inside `area`.
    void StepsWithin(const CRect& area, long long& first, long long& last) const;

private:
    CPoint m_from;
    long long m_major = 0, m_minor = 0;  // absolute extents along each axis
    int m_majorStep = 0, m_minorStep = 0;
    bool m_xMajor = true;
    long long m_steps = 0;
};

// One row of a filled convex figure: pixels x0 .. x1 inclusive.
struct RowSpan {
    int x0 = 0;
    int x1 = -1;
    bool IsEmpty() const { return x1 < x0; }
};
using FigureRows = std::function<RowSpan(int y)>;

// The pixels whose centres lie inside the ellipse inscribed in `box`
// (right and bottom exclusive).
RowSpan EllipseRow(const CRect& box, int y);
RowSpan RectangleRow(const CRect& box, int y);
// The part of row y lying at least `depth` pixels inside the figure's edge
// (counted along rows and columns), which is what remains for the brush after
// an outline `depth` pixels wide.
RowSpan InnerRow(const FigureRows& rows, int y, int depth);

// The pixels a round-capped, round-joined pen of `width` covers along the
// polyline, limited to `area`; the image's top-left pixel is `area`'s.
QImage WidePolylineMask(const CPoint* points, int count, int width, const CRect& area);

}  // namespace platform::gdi
