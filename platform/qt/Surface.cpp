/*
 * Keeps a window's pixels in a QImage held behind the Impl pointer, as 32-bit RGB rows that Row
 * hands out as raw words for direct drawing. Sizes are raised to at least one pixel on each side.
 * Resize paints the old image onto a freshly filled one, so the overlap survives. Pixel reads and
 * writes check bounds, and MarkDirty passes a changed area on to the onDirty callback that the
 * owner installs.
 */
#include "platform/qt/Surface.h"

#include "platform/qt/internal/SurfaceImage.h"

#include <QPainter>

namespace platform {

namespace {

// A surface is never smaller than one pixel.
QSize SurfaceSize(int width, int height) { return QSize(width < 1 ? 1 : width, height < 1 ? 1 : height); }

QImage FilledImage(QSize size, COLORREF fill)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(ToQRgb(fill));
    return image;
}

}  // namespace

PixelSurface::PixelSurface() : m_impl(std::make_unique<Impl>())
{
    m_impl->image = QImage(1, 1, QImage::Format_RGB32);
    m_impl->image.fill(Qt::black);
}

// Born whole in its fill: resizing the empty surface would keep its one
// black pixel in the corner.
PixelSurface::PixelSurface(int width, int height, COLORREF fill) : m_impl(std::make_unique<Impl>())
{
    m_impl->image = FilledImage(SurfaceSize(width, height), fill);
}

PixelSurface::~PixelSurface() = default;

void PixelSurface::Resize(int width, int height, COLORREF fill)
{
    QImage& old = m_impl->image;
    const QSize size = SurfaceSize(width, height);
    // At the same size it returns early, so the pixels stay and no copy is made.
    if (old.size() == size)
        return;
    QImage next = FilledImage(size, fill);
    {
        QPainter p(&next);
        // Drawn at the origin: a shrink crops the right and bottom edges, and a grow shows the
        // fill there.
        p.drawImage(0, 0, old);
    }
    old = std::move(next);
}

int PixelSurface::Width() const { return m_impl->image.width(); }
int PixelSurface::Height() const { return m_impl->image.height(); }

std::uint32_t* PixelSurface::Row(int y) { return reinterpret_cast<std::uint32_t*>(m_impl->image.scanLine(y)); }

const std::uint32_t* PixelSurface::Row(int y) const
{
    return reinterpret_cast<const std::uint32_t*>(m_impl->image.constScanLine(y));
}

COLORREF PixelSurface::PixelAt(int x, int y) const
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return CLR_INVALID;
    return FromQRgb(Row(y)[x]);
}

void PixelSurface::SetPixelAt(int x, int y, COLORREF c)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    Row(y)[x] = ToQRgb(c);
}

void PixelSurface::MarkDirty(const CRect& area)
{
    if (onDirty)
        onDirty(area);
}

}  // namespace platform
