#include "platform/qt/internal/GdiRaster.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace platform::gdi {

namespace {

// Products of two coordinate extents overflow 64 bits for absurd but
// possible inputs (points far outside the view), so steps use 128-bit sums.
using Wide = __int128;

constexpr int kCopyPenCode = R2_COPYPEN - 1;

// Coordinates far beyond any surface are pinned here; they stay far outside
// every drawable area and leave room for small offsets without overflow.
constexpr long long kCoordinateLimit = 1LL << 30;

int ClampCoordinate(long double value)
{
    return static_cast<int>(std::clamp(value, static_cast<long double>(-kCoordinateLimit),
                                       static_cast<long double>(kCoordinateLimit)));
}

int ClampCoordinate(long long value) { return static_cast<int>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit)); }

CRect UnionRect(const CRect& a, const CRect& b)
{
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Clips the segment a-b to `box` (Liang-Barsky); false when nothing is left.
bool ClipSegment(double& ax, double& ay, double& bx, double& by, const CRect& box)
{
    const double dx = bx - ax, dy = by - ay;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - box.left, box.right - ax, ay - box.top, box.bottom - ay};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double x0 = ax + t0 * dx, y0 = ay + t0 * dy;
    bx = ax + t1 * dx;
    by = ay + t1 * dy;
    ax = x0;
    ay = y0;
    return true;
}

}  // namespace

Pixel ApplyRop2(int rop2, Pixel destination, Pixel pen)
{
    // The code minus one is the operation's truth table: bit 3 gives the
    // result where pen and destination bits are 1/1, bit 2 for 1/0, bit 1 for
    // 0/1 and bit 0 for 0/0.
    const int code = (rop2 >= R2_BLACK && rop2 <= R2_WHITE) ? rop2 - 1 : kCopyPenCode;
    const Pixel p = pen & kColourBits, d = destination & kColourBits;
    Pixel result = 0;
    if (code & 8)
        result |= p & d;
    if (code & 4)
        result |= p & ~d;
    if (code & 2)
        result |= ~p & d;
    if (code & 1)
        result |= ~p & ~d;
    return kOpaque | (result & kColourBits);
}

Canvas::Canvas(PixelSurface* surface, CPoint origin, const CRect& area)
    : m_surface(surface), m_origin(origin)
{
    if (!surface)
        return;
    const CRect surfaceArea(-origin.x, -origin.y, surface->Width() - origin.x, surface->Height() - origin.y);
    m_area.IntersectRect(area, surfaceArea);
}

Canvas::~Canvas()
{
    if (!m_surface || m_touched.IsRectEmpty())
        return;
    CRect dirty = m_touched;
    dirty.OffsetRect(m_origin.x, m_origin.y);
    m_surface->MarkDirty(dirty);
}

void Canvas::Plot(int x, int y, int rop2, Pixel pen)
{
    if (IsEmpty() || !m_area.PtInRect({x, y}))
        return;
    Pixel& target = m_surface->Row(y + m_origin.y)[x + m_origin.x];
    target = ApplyRop2(rop2, target, pen);
    m_touched = UnionRect(m_touched, {x, y, x + 1, y + 1});
}

void Canvas::Span(int y, int x0, int x1, int rop2, Pixel pen)
{
    if (IsEmpty() || y < m_area.top || y >= m_area.bottom)
        return;
    x0 = std::max(x0, m_area.left);
    x1 = std::min(x1, m_area.right - 1);
    if (x1 < x0)
        return;
    Pixel* row = m_surface->Row(y + m_origin.y) + m_origin.x;
    for (int x = x0; x <= x1; ++x)
        row[x] = ApplyRop2(rop2, row[x], pen);
    m_touched = UnionRect(m_touched, {x0, y, x1 + 1, y + 1});
}

void Canvas::Put(int y, int x0, const Pixel* pixels, int count)
{
    if (IsEmpty() || y < m_area.top || y >= m_area.bottom)
        return;
    const int first = std::max(x0, m_area.left), end = std::min(x0 + count, m_area.right);
    if (end <= first)
        return;
    Pixel* row = m_surface->Row(y + m_origin.y) + m_origin.x;
    std::copy(pixels + (first - x0), pixels + (end - x0), row + first);
    m_touched = UnionRect(m_touched, {first, y, end, y + 1});
}

void Canvas::Mask(const QImage& mask, CPoint maskOrigin, int rop2, Pixel pen)
{
    for (int my = 0; my < mask.height(); ++my) {
        const auto* bits = reinterpret_cast<const QRgb*>(mask.constScanLine(my));
        for (int mx = 0; mx < mask.width(); ++mx) {
            if (qAlpha(bits[mx]) != 0)
                Plot(maskOrigin.x + mx, maskOrigin.y + my, rop2, pen);
        }
    }
}

void Canvas::Touch(const CRect& rect)
{
    CRect inside;
    if (!IsEmpty() && inside.IntersectRect(rect, m_area))
        m_touched = UnionRect(m_touched, inside);
}

bool DashPattern::IsOn(long long position) const
{
    long long p = position % period;
    if (p < 0)
        p += period;
    for (int i = 0; i < count; ++i) {
        if (p < runs[static_cast<std::size_t>(i)])
            return i % 2 == 0;
        p -= runs[static_cast<std::size_t>(i)];
    }
    return false;
}

const DashPattern* DashPatternFor(int penStyle)
{
    // Run lengths of the cosmetic pen styles: dash, dot, dash-dot, dash-dot-dot.
    static const DashPattern kDash{{18, 6}, 2, 24};
    static const DashPattern kDot{{3, 3}, 2, 6};
    static const DashPattern kDashDot{{9, 6, 3, 6}, 4, 24};
    static const DashPattern kDashDotDot{{9, 3, 3, 3, 3, 3}, 6, 24};
    switch (penStyle) {
    case PS_DASH: return &kDash;
    case PS_DOT: return &kDot;
    case PS_DASHDOT: return &kDashDot;
    case PS_DASHDOTDOT: return &kDashDotDot;
    default: return nullptr;
    }
}

ThinLine::ThinLine(CPoint from, CPoint to) : m_from(from)
{
    const long long dx = static_cast<long long>(to.x) - from.x;
    const long long dy = static_cast<long long>(to.y) - from.y;
    m_xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long majorDelta = m_xMajor ? dx : dy;
    const long long minorDelta = m_xMajor ? dy : dx;
    m_major = std::llabs(majorDelta);
    m_minor = std::llabs(minorDelta);
    m_majorStep = majorDelta < 0 ? -1 : 1;
    m_minorStep = minorDelta < 0 ? -1 : 1;
    m_steps = m_major;
}

CPoint ThinLine::PixelAt(long long step) const
{
    // The minor coordinate is step * minor / major rounded to the nearest
    // whole pixel, halves away from the start.
    const Wide minorOffset = (Wide{2} * step * m_minor + m_major) / (Wide{2} * m_major);
    const long long along = step * m_majorStep;
    const long long across = static_cast<long long>(minorOffset) * m_minorStep;
    if (m_xMajor)
        return {ClampCoordinate(m_from.x + along), ClampCoordinate(m_from.y + across)};
    return {ClampCoordinate(m_from.x + across), ClampCoordinate(m_from.y + along)};
}

void ThinLine::StepsWithin(const CRect& area, long long& first, long long& last) const
{
    const long long start = m_xMajor ? m_from.x : m_from.y;
    const long long low = m_xMajor ? area.left : area.top;
    const long long high = m_xMajor ? area.right : area.bottom;
    if (m_majorStep > 0) {
        first = low - start;
        last = high - start;
    } else {
        first = start - high + 1;
        last = start - low + 1;
    }
    first = std::max(first, 0LL);
    last = std::min(last, m_steps);
}

RowSpan EllipseRow(const CRect& box, int y)
{
    if (box.IsRectEmpty() || y < box.top || y >= box.bottom)
        return {};
    // Doubled units put pixel centres on whole numbers; long doubles take
    // boxes far larger than any surface without overflow.
    const long double left = box.left, right = box.right, top = box.top, bottom = box.bottom;
    const long double ny = (2.0L * y + 1.0L - (top + bottom)) / (bottom - top);
    const long double rest = 1.0L - ny * ny;
    if (rest < 0.0L)
        return {};
    const long double halfWidth2 = (right - left) * std::sqrt(rest);
    const long double x0 = std::ceil((left + right - halfWidth2 - 1.0L) / 2.0L);
    // Mirrored rather than computed, so every row is exactly symmetric.
    const long double x1 = left + right - 1.0L - x0;
    return {ClampCoordinate(x0), ClampCoordinate(x1)};
}

RowSpan RectangleRow(const CRect& box, int y)
{
    if (box.IsRectEmpty() || y < box.top || y >= box.bottom)
        return {};
    return {box.left, box.right - 1};
}

RowSpan InnerRow(const FigureRows& rows, int y, int depth)
{
    RowSpan row = rows(y);
    row.x0 += depth;
    row.x1 -= depth;
    for (int k = 1; k <= depth && !row.IsEmpty(); ++k) {
        for (int neighbour : {y - k, y + k}) {
            const RowSpan other = rows(neighbour);
            if (other.IsEmpty())
                return {};
            row.x0 = std::max(row.x0, other.x0 + depth - k);
            row.x1 = std::min(row.x1, other.x1 - (depth - k));
        }
    }
    return row;
}

QImage WidePolylineMask(const CPoint* points, int count, int width, const CRect& area)
{
    QImage mask(std::max(area.Width(), 1), std::max(area.Height(), 1), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    if (area.IsRectEmpty() || count < 2)
        return mask;
    // Segments are cut to a margin around the area first: the rasteriser's
    // fixed-point coordinates cannot take points far outside it.
    CRect margin = area;
    margin.InflateRect(width + 2, width + 2);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(-area.left, -area.top);
    // Each segment is round-capped, so their union has round joins as well.
    painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int i = 1; i < count; ++i) {
        double ax = points[i - 1].x, ay = points[i - 1].y, bx = points[i].x, by = points[i].y;
        if (!ClipSegment(ax, ay, bx, by, margin))
            continue;
        // Pixel centres sit half a pixel from their corner.
        painter.drawLine(QPointF(ax + 0.5, ay + 0.5), QPointF(bx + 0.5, by + 0.5));
    }
    return mask;
}

}  // namespace platform::gdi
