/*
 * Implements a GDI-style device context on pixel surfaces. A CDC targets a window's surface
 * (shifted by the window's surface origin and cut to its client rect), a memory surface shared
 * with a selected bitmap, or nothing while detached. Selecting a pen, brush or font copies its
 * style and colour into cached state that the drawing code reads. Every drawing call builds a
 * Canvas from Surface(), Origin() and DrawableArea(), which is the surface area cut to the clip
 * rect, returns early when that is empty, and writes through Plot, Span, Mask or Put using the
 * current mix mode. Text is painted with QPainter on the native image, and device facts come from
 * the primary screen with fixed fallbacks.
 */
#include "platform/qt/Gdi.h"

#include "platform/qt/Window.h"
#include "platform/qt/internal/FontAccess.h"
#include "platform/qt/internal/GdiRaster.h"
#include "platform/qt/internal/SurfaceImage.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <utility>
#include <vector>

using platform::gdi::Canvas;
using platform::gdi::Pixel;
using platform::gdi::ToPixel;

namespace {

// Reported for both LOGPIXELSX and LOGPIXELSY, whatever the real screen's density.
constexpr int kScreenDpi = 96;
constexpr int kScreenBitsPerPixel = 32;
// Used by GetDeviceCaps when there is no application instance or no primary screen.
constexpr CSize kFallbackScreenSize{1024, 768};
constexpr int kOpaqueAlpha = 255;

// Returns a copy with left <= right and top <= bottom, so reversed corners such as (10,10,0,0)
// become (0,0,10,10) before a figure or fill is clipped.
CRect Normalized(CRect rect)
{
    rect.NormalizeRect();
    return rect;
}

// The points' bounding box grown by `margin`, cut to `limit`; false when
// nothing of it is left. Sums are wide, so points near the integer limits
// cannot overflow.
bool ReachWithin(const CPoint* points, int count, int margin, const CRect& limit, CRect& reach)
{
    // Needs count >= 1, because points[0] is read unconditionally. Example: points (5,5) and
    // (20,8) with margin 3 and limit (0,0,100,100) give (2,2,24,12); the +1 makes right and bottom
    // exclusive, one past the last pixel.
    long long left = points[0].x, top = points[0].y, right = points[0].x, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
        left = std::min<long long>(left, points[i].x);
        top = std::min<long long>(top, points[i].y);
        right = std::max<long long>(right, points[i].x);
        bottom = std::max<long long>(bottom, points[i].y);
    }
    reach.left = static_cast<int>(std::max<long long>(left - margin, limit.left));
    reach.top = static_cast<int>(std::max<long long>(top - margin, limit.top));
    reach.right = static_cast<int>(std::min<long long>(right + margin + 1, limit.right));
    reach.bottom = static_cast<int>(std::min<long long>(bottom + margin + 1, limit.bottom));
    return !reach.IsRectEmpty();
}

// These five operations read the source, so BitBlt refuses them without a source surface.
bool BlitNeedsSource(DWORD rop)
{
    return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT || rop == NOTSRCCOPY;
}

// BitBlt returns FALSE for any other operation before it touches a pixel.
bool IsKnownBlit(DWORD rop)
{
    return BlitNeedsSource(rop) || rop == PATCOPY || rop == DSTINVERT || rop == BLACKNESS || rop == WHITENESS;
}

// Combined results are ORed with kOpaque so that AND, XOR and NOT of pixels keep those bits set.
// SRCCOPY and PATCOPY pass their pixel through unchanged, and WHITENESS sets every bit. The
// default branch is not reached from BitBlt, because IsKnownBlit filters first.
Pixel ApplyBlit(DWORD rop, Pixel destination, Pixel source, Pixel pattern)
{
    using platform::gdi::kOpaque;
    switch (rop) {
    case SRCCOPY: return source;
    case SRCPAINT: return kOpaque | source | destination;
    case SRCAND: return kOpaque | (source & destination);
    case SRCINVERT: return kOpaque | (source ^ destination);
    case NOTSRCCOPY: return kOpaque | ~source;
    case PATCOPY: return pattern;
    case DSTINVERT: return kOpaque | ~destination;
    case BLACKNESS: return kOpaque;
    case WHITENESS: return ~Pixel{0};
    default: return destination;
    }
}

// Rounded integer blend (s*a + d*(255-a) + 127) / 255. Example: s=200, d=100, a=128 gives
// 38427/255, which is 150.
std::uint8_t BlendChannel(int source, int destination, int alpha)
{
    return static_cast<std::uint8_t>((source * alpha + destination * (kOpaqueAlpha - alpha) + kOpaqueAlpha / 2) /
                                     kOpaqueAlpha);
}

// A fully opaque icon pixel is copied with kOpaque set. Any other alpha blends each channel over
// the destination, so alpha 0 leaves the destination's colour.
Pixel BlendIconPixel(std::uint32_t argb, Pixel destination)
{
    const int alpha = qAlpha(argb);
    if (alpha == kOpaqueAlpha)
        return platform::gdi::kOpaque | argb;
    return qRgb(BlendChannel(qRed(argb), qRed(destination), alpha),
                BlendChannel(qGreen(argb), qGreen(destination), alpha),
                BlendChannel(qBlue(argb), qBlue(destination), alpha));
}

// Casts without a check, so the index must name a stock object of the requested type.
template <class Object>
Object* Stock(int index)
{
    return static_cast<Object*>(GetStockObject(index));
}

}  // namespace

// Construction only loads the default drawing state; the target is left to the member's initial
// value.
CDC::CDC() { ResetState(); }

CDC::~CDC() = default;

// Restores the stock black pen, white brush and system font, with black text on an opaque white
// background, at position (0,0) and with no clip. The target is left as it is. The cached states
// are read from the stock objects, so drawing works before any SelectObject call.
void CDC::ResetState()
{
    m_pen = Stock<CPen>(BLACK_PEN);
    m_penState = {m_pen->Style(), m_pen->Width(), m_pen->Color()};
    m_brush = Stock<CBrush>(WHITE_BRUSH);
    m_brushState = {m_brush->Color(), m_brush->IsHollow()};
    m_font = Stock<CFont>(SYSTEM_FONT);
    m_fontDescription = m_font->Description();
    m_rop2 = R2_COPYPEN;
    m_textColor = RGB(0, 0, 0);
    m_bkColor = RGB(255, 255, 255);
    m_bkMode = OPAQUE;
    m_position = {};
    m_clipped = false;
    m_clip = {};
}

// The context itself serves as the handle while it has a window or memory target.
HDC CDC::GetSafeHdc() { return m_target == Target::Detached ? nullptr : this; }

// A null window is ignored. The current target is not checked, so this also retargets a memory DC.
void CDC::AttachToWindow(CWnd* window)
{
    if (!window)
        return;
    m_target = Target::Window;
    m_window = window;
}

// The argument is ignored, and only a detached DC can be made a memory DC. The 1x1 default bitmap
// is created once and kept across DeleteDC, and drawing before a bitmap is selected lands in it.
BOOL CDC::CreateCompatibleDC(CDC*)
{
    if (m_target != Target::Detached)
        return FALSE;
    if (!m_defaultBitmap.IsValid())
        m_defaultBitmap.CreateCompatibleBitmap(nullptr, 1, 1);
    m_target = Target::Memory;
    m_bitmap = &m_defaultBitmap;
    m_memorySurface = m_defaultBitmap.SharedSurface();
    return TRUE;
}

// Drops the target and the surface reference but keeps the pens, colours, position and clip.
BOOL CDC::DeleteDC()
{
    if (m_target == Target::Detached)
        return FALSE;
    m_target = Target::Detached;
    m_window = nullptr;
    m_bitmap = nullptr;
    m_memorySurface.reset();
    return TRUE;
}

// A window's surface is looked up on every call; a memory target holds its shared surface.
platform::PixelSurface* CDC::Surface() const
{
    switch (m_target) {
    case Target::Window: return m_window->GetSurface();
    case Target::Memory: return m_memorySurface.get();
    default: return nullptr;
    }
}

// Memory surfaces put device (0,0) at pixel (0,0).
CPoint CDC::Origin() const { return m_target == Target::Window ? m_window->SurfaceOrigin() : CPoint{}; }

// Converts surface bounds to device coordinates. Example: a 200x100 surface with origin (10,20)
// gives (-10,-20,190,80), and for a window this is then intersected with its client rect.
CRect CDC::SurfaceArea() const
{
    const platform::PixelSurface* surface = Surface();
    if (!surface)
        return {};
    const CPoint origin = Origin();
    CRect area(-origin.x, -origin.y, surface->Width() - origin.x, surface->Height() - origin.y);
    if (m_target == Target::Window) {
        CRect client;
        m_window->GetClientRect(&client);
        area.IntersectRect(area, client);
    }
    return area;
}

// Drawing, GetPixel and GetClipBox all use this area.
CRect CDC::DrawableArea() const
{
    CRect area = SurfaceArea();
    if (m_clipped)
        area.IntersectRect(area, m_clip);
    return area;
}

// ---- Selection and attributes ----

CPen* CDC::SelectObject(CPen* pen)
{
    // A null or invalid pen returns null and keeps the selection. Style, width and colour are
    // copied now, so later changes to the pen object are not drawn until it is selected again.
    if (!pen || !pen->IsValid())
        return nullptr;
    CPen* previous = m_pen;
    m_pen = pen;
    m_penState = {pen->Style(), pen->Width(), pen->Color()};
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    // Same contract as the pen overload; only colour and hollowness are cached.
    if (!brush || !brush->IsValid())
        return nullptr;
    CBrush* previous = m_brush;
    m_brush = brush;
    m_brushState = {brush->Color(), brush->IsHollow()};
    return previous;
}

CFont* CDC::SelectObject(CFont* font)
{
    // The font's description is cached; TextOut and GetTextExtent build their font from it.
    if (!font || !font->IsValid())
        return nullptr;
    CFont* previous = m_font;
    m_font = font;
    m_fontDescription = font->Description();
    return previous;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    // Only memory DCs take bitmaps. The new bitmap's surface is shared, so later drawing writes
    // into it.
    if (m_target != Target::Memory || !bitmap || !bitmap->IsValid())
        return nullptr;
    CBitmap* previous = m_bitmap;
    m_bitmap = bitmap;
    m_memorySurface = bitmap->SharedSurface();
    return previous;
}

// Dispatches on the object's dynamic type; any other kind returns null.
CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (auto* pen = dynamic_cast<CPen*>(object))
        return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(object))
        return SelectObject(brush);
    if (auto* font = dynamic_cast<CFont*>(object))
        return SelectObject(font);
    if (auto* bitmap = dynamic_cast<CBitmap*>(object))
        return SelectObject(bitmap);
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    // A missing stock index yields null without changing the selection.
    CGdiObject* stock = GetStockObject(index);
    return stock ? SelectObject(stock) : nullptr;
}

int CDC::SetROP2(int rop)
{
    // An out-of-range mode returns 0 and keeps the old one; otherwise the previous mode is
    // returned.
    if (rop < R2_BLACK || rop > R2_WHITE)
        return 0;
    return std::exchange(m_rop2, rop);
}

// The top byte is masked off before storing; the previous colour is returned.
COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_textColor, color & 0x00FFFFFF); }

COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_bkColor, color & 0x00FFFFFF); }

int CDC::SetBkMode(int mode)
{
    // Any mode other than TRANSPARENT or OPAQUE is rejected with 0.
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return std::exchange(m_bkMode, mode);
}

// ---- Lines ----

CPoint CDC::MoveTo(int x, int y) { return std::exchange(m_position, CPoint{x, y}); }

// Reports TRUE even when a null pen draws nothing. Each call starts a new dash phase, so dashes do
// not continue across consecutive LineTo calls.
BOOL CDC::LineTo(int x, int y)
{
    const CPoint points[] = {m_position, {x, y}};
    DrawPolyline(points, 2);
    m_position = {x, y};
    return TRUE;
}

BOOL CDC::Polyline(const CPoint* points, int count)
{
    // A single point, or none, is rejected.
    if (!points || count < 2)
        return FALSE;
    DrawPolyline(points, count);
    return TRUE;
}

// Wide pens rasterize a mask only over the points' reach (their box grown by the width) and apply
// it at that reach's top-left corner. Thin pens visit the pixels of each segment.
void CDC::DrawPolyline(const CPoint* points, int count)
{
    if (m_penState.style == PS_NULL)
        return;
    Canvas canvas(Surface(), Origin(), DrawableArea());
    if (canvas.IsEmpty())
        return;
    const Pixel pen = ToPixel(m_penState.color);
    if (m_penState.width > 1) {
        // Wide pens are always solid: a dash style belongs to the thin pen.
        CRect area;
        if (!ReachWithin(points, count, m_penState.width, canvas.Area(), area))
            return;
        canvas.Mask(platform::gdi::WidePolylineMask(points, count, m_penState.width, area), area.TopLeft(), m_rop2,
                    pen);
        return;
    }
    const platform::gdi::DashPattern* dashes = platform::gdi::DashPatternFor(m_penState.style);
    long long phase = 0;  // the pattern runs on along the whole polyline
    for (int i = 1; i < count; ++i) {
        const platform::gdi::ThinLine line(points[i - 1], points[i]);
        long long first = 0, last = 0;
        // Gives the step range [first,last) of the segment that lies inside the area. The dash
        // test adds the step to the phase, so clipping does not shift the pattern.
        line.StepsWithin(canvas.Area(), first, last);
        for (long long step = first; step < last; ++step) {
            if (dashes && !dashes->IsOn(phase + step))
                continue;
            const CPoint p = line.PixelAt(step);
            canvas.Plot(p.x, p.y, m_rop2, pen);
        }
        // The phase advances by the segment's full length, not by the visible count.
        phase += line.Steps();
    }
}

// ---- Figures ----

BOOL CDC::Rectangle(int l, int t, int r, int b)
{
    DrawFigure(Normalized({l, t, r, b}), Figure::Rectangle);
    return TRUE;
}

BOOL CDC::Rectangle(const CRect* rect)
{
    return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b)
{
    DrawFigure(Normalized({l, t, r, b}), Figure::Ellipse);
    return TRUE;
}

BOOL CDC::Ellipse(const CRect* rect) { return rect ? Ellipse(rect->left, rect->top, rect->right, rect->bottom) : FALSE; }

// Fills each scanline's interior with the brush and paints the remainder of the row, out to the
// figure's edge, with the pen.
void CDC::DrawFigure(CRect box, Figure figure)
{
    const bool nullPen = m_penState.style == PS_NULL;
    // Without an outline a figure fills one pixel less to the right and
    // bottom: the outline's pixels are not there; the editor's markers are
    // sized with that in mind.
    if (nullPen) {
        box.right -= 1;
        box.bottom -= 1;
    }
    // Gives the horizontal span a figure covers on scanline y.
    const platform::gdi::FigureRows rows = [&box, figure](int y) {
        return figure == Figure::Ellipse ? platform::gdi::EllipseRow(box, y) : platform::gdi::RectangleRow(box, y);
    };
    // A thin styled pen draws a rectangle's outline as its dashed border line.
    const bool dashedOutline = !nullPen && figure == Figure::Rectangle && m_penState.width == 1 &&
                               platform::gdi::DashPatternFor(m_penState.style) != nullptr;
    // Outline thickness in pixels; 0 means fill only.
    const int depth = nullPen ? 0 : m_penState.width;
    {
        Canvas canvas(Surface(), Origin(), DrawableArea());
        if (canvas.IsEmpty())
            return;
        const Pixel pen = ToPixel(m_penState.color), brush = ToPixel(m_brushState.color);
        const int top = std::max(box.top, canvas.Area().top), bottom = std::min(box.bottom, canvas.Area().bottom);
        for (int y = top; y < bottom; ++y) {
            const platform::gdi::RowSpan row = rows(y);
            if (row.IsEmpty())
                continue;
            // InnerRow gives the span lying depth pixels inside the outline. Spans are inclusive
            // at both ends, so the outline is row.x0..inner.x0-1 and inner.x1+1..row.x1.
            const platform::gdi::RowSpan inner = depth > 0 ? platform::gdi::InnerRow(rows, y, depth) : row;
            if (!m_brushState.hollow && !inner.IsEmpty())
                canvas.Span(y, inner.x0, inner.x1, m_rop2, brush);
            // A dashed outline is drawn after the rows as a polyline, so the rows only fill.
            if (depth == 0 || dashedOutline)
                continue;
            // Rows with no interior, such as the top and bottom bands, are entirely outline.
            if (inner.IsEmpty()) {
                canvas.Span(y, row.x0, row.x1, m_rop2, pen);
                continue;
            }
            canvas.Span(y, row.x0, inner.x0 - 1, m_rop2, pen);
            canvas.Span(y, inner.x1 + 1, row.x1, m_rop2, pen);
        }
    }
    // The row canvas has gone out of scope here, and DrawPolyline builds its own. Corners use
    // right-1 and bottom-1 because those are the last pixels inside, and the fifth point closes
    // the loop.
    if (dashedOutline && !box.IsRectEmpty()) {
        const CPoint border[] = {{box.left, box.top},
                                 {box.right - 1, box.top},
                                 {box.right - 1, box.bottom - 1},
                                 {box.left, box.bottom - 1},
                                 {box.left, box.top}};
        DrawPolyline(border, static_cast<int>(std::size(border)));
    }
}

// ---- Fills ----

void CDC::FillArea(const CRect& rect, COLORREF color)
{
    // Always copies, ignoring the mix mode. A reversed rect fails the intersection and fills
    // nothing, and Span's end is inclusive, hence right - 1.
    Canvas canvas(Surface(), Origin(), DrawableArea());
    CRect fill;
    if (!fill.IntersectRect(rect, canvas.Area()))
        return;
    const Pixel pixel = ToPixel(color);
    for (int y = fill.top; y < fill.bottom; ++y)
        canvas.Span(y, fill.left, fill.right - 1, R2_COPYPEN, pixel);
}

void CDC::FillRect(const CRect* rect, CBrush* brush)
{
    // Uses the given brush's colour directly; the selected brush is untouched.
    if (!rect || !brush || !brush->IsValid() || brush->IsHollow())
        return;
    FillArea(*rect, brush->Color());
}

void CDC::FillSolidRect(const CRect* rect, COLORREF color)
{
    if (!rect)
        return;
    // The fill goes through the background colour and leaves it set; text
    // drawn afterwards relies on that.
    SetBkColor(color);
    FillArea(Normalized(*rect), color);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // cx and cy may be negative; the normalization in the overload flips the rect. Example: x=50
    // with cx=-1 covers column 49.
    const CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, color);
}

void CDC::FrameRect(const CRect* rect, CBrush* brush)
{
    // Draws four one-pixel strips inside the rect. A reversed rect counts as empty and draws
    // nothing.
    if (!rect || rect->IsRectEmpty() || !brush || !brush->IsValid() || brush->IsHollow())
        return;
    const CRect& r = *rect;
    const COLORREF color = brush->Color();
    FillArea({r.left, r.top, r.right, r.top + 1}, color);
    FillArea({r.left, r.bottom - 1, r.right, r.bottom}, color);
    FillArea({r.left, r.top, r.left + 1, r.bottom}, color);
    FillArea({r.right - 1, r.top, r.right, r.bottom}, color);
}

void CDC::Draw3dRect(const CRect* rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->Width(), rect->Height(), topLeft, bottomRight);
}

// Example: (0,0,10,5) fills top row 0 over columns 0..8 and left column 0 over rows 0..3. The
// bottom-right calls become column 9 over rows 0..4 and row 4 over columns 0..9. The background
// colour is left as bottomRight.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // Four strips, the top-left ones first, so the bottom-right colour wins at the corners.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx, y, -1, cy, bottomRight);
    FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

// ---- Text ----

BOOL CDC::TextOut(int x, int y, const std::string& utf8)
{
    // Fonts need a Qt application. Without a surface the call fails; empty text or a fully clipped
    // canvas succeeds with nothing drawn.
    if (!QGuiApplication::instance() || !Surface())
        return FALSE;
    Canvas canvas(Surface(), Origin(), DrawableArea());
    if (canvas.IsEmpty() || utf8.empty())
        return TRUE;
    const QFont font = platform::internal::ToQFont(m_fontDescription);
    const QFontMetrics metrics(font);
    const QString text = QString::fromStdString(utf8);
    // The cell is advance width by line height from (x,y), and the baseline sits at y + ascent.
    // The ink box is the glyphs' bounds, which can reach outside the cell.
    const CRect cell(x, y, x + metrics.horizontalAdvance(text), y + metrics.height());
    QRect ink = metrics.boundingRect(text).translated(x, y + metrics.ascent());
    {
        // Translating by the origin maps device coordinates to image pixels; the clip is then set
        // in device coordinates. The painter is destroyed at the end of this block, before Touch
        // runs.
        QPainter painter(&platform::NativeImage(*canvas.Surface()));
        painter.translate(canvas.Origin().x, canvas.Origin().y);
        const CRect& area = canvas.Area();
        painter.setClipRect(QRect(area.left, area.top, area.Width(), area.Height()));
        if (m_bkMode == OPAQUE)
            painter.fillRect(QRect(cell.left, cell.top, cell.Width(), cell.Height()), platform::ToQRgb(m_bkColor));
        painter.setFont(font);
        painter.setPen(QColor(platform::ToQRgb(m_textColor)));
        painter.drawText(QPoint(x, y + metrics.ascent()), text);
    }
    // Qt's right() and bottom() are inclusive, so +1 turns them into exclusive CRect edges.
    canvas.Touch(cell);
    canvas.Touch({ink.left(), ink.top(), ink.right() + 1, ink.bottom() + 1});
    return TRUE;
}

// Without an application the result is 0x0. The height is the font's line height even for empty
// text.
CSize CDC::GetTextExtent(const std::string& utf8) const
{
    if (!QGuiApplication::instance())
        return {};
    const QFontMetrics metrics(platform::internal::ToQFont(m_fontDescription));
    return {metrics.horizontalAdvance(QString::fromStdString(utf8)), metrics.height()};
}

// ---- Pixels and blits ----

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop)
{
    // Unknown operations and missing surfaces give FALSE. A hollow-brush PATCOPY, or a target
    // clipped away, gives TRUE with nothing drawn.
    if (!IsKnownBlit(rop) || !Surface())
        return FALSE;
    const bool needsSource = BlitNeedsSource(rop);
    if (needsSource && (!src || !src->Surface()))
        return FALSE;
    if (rop == PATCOPY && m_brushState.hollow)
        return TRUE;
    Canvas canvas(Surface(), Origin(), DrawableArea());
    CRect target;
    if (w <= 0 || h <= 0 || !target.IntersectRect({x, y, x + w, y + h}, canvas.Area()))
        return TRUE;
    // Source bounds moved into destination coordinates, where sx maps to x. Example: x=100, sx=0
    // and a 50-wide source limit the target to columns 100..149.
    if (needsSource) {
        CRect reachable = src->SurfaceArea();
        reachable.OffsetRect(x - sx, y - sy);
        if (!target.IntersectRect(target, reachable))
            return TRUE;
    }
    // Source rows are copied out first, so a blit within one surface reads
    // pixels before it overwrites them.
    std::vector<Pixel> source;
    if (needsSource) {
        const platform::PixelSurface* from = src->Surface();
        const CPoint fromOrigin = src->Origin();
        source.reserve(static_cast<std::size_t>(target.Width()) * static_cast<std::size_t>(target.Height()));
        for (int ty = target.top; ty < target.bottom; ++ty) {
            // Destination ty maps to source row ty - y + sy, then the source origin converts that
            // to a surface pixel row.
            const Pixel* row = from->Row(ty - y + sy + fromOrigin.y) + (target.left - x + sx + fromOrigin.x);
            source.insert(source.end(), row, row + target.Width());
        }
    }
    const Pixel pattern = ToPixel(m_brushState.color);
    // Each row is built in a buffer and written with a single Put.
    std::vector<Pixel> row(static_cast<std::size_t>(target.Width()));
    for (int ty = target.top; ty < target.bottom; ++ty) {
        const Pixel* sourceRow = needsSource ? &source[static_cast<std::size_t>(ty - target.top) * row.size()] : nullptr;
        for (int tx = target.left; tx < target.right; ++tx) {
            const std::size_t i = static_cast<std::size_t>(tx - target.left);
            // Operations without a source receive 0 in its place.
            row[i] = ApplyBlit(rop, canvas.Read(tx, ty), sourceRow ? sourceRow[i] : 0, pattern);
        }
        canvas.Put(ty, target.left, row.data(), target.Width());
    }
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    // Points outside the drawable area give CLR_INVALID; others are read straight from the surface
    // at the origin offset.
    if (!DrawableArea().PtInRect({x, y}))
        return CLR_INVALID;
    const CPoint origin = Origin();
    return Surface()->PixelAt(x + origin.x, y + origin.y);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    Canvas canvas(Surface(), Origin(), DrawableArea());
    if (!canvas.Area().PtInRect({x, y}))
        return CLR_INVALID;
    canvas.Plot(x, y, R2_COPYPEN, ToPixel(color));
    // Returns the masked requested colour, not a value read back from the surface.
    return color & 0x00FFFFFF;
}

// Icon pixels are row-major with width entries per row. Only the part overlapping the canvas is
// read, via the offsets ty - y and tx - x. FALSE is returned only for a malformed icon.
BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    if (!icon || !icon->pixels || icon->width <= 0 || icon->height <= 0)
        return FALSE;
    Canvas canvas(Surface(), Origin(), DrawableArea());
    CRect target;
    if (!target.IntersectRect({x, y, x + icon->width, y + icon->height}, canvas.Area()))
        return TRUE;
    std::vector<Pixel> row(static_cast<std::size_t>(target.Width()));
    for (int ty = target.top; ty < target.bottom; ++ty) {
        const std::uint32_t* iconRow = icon->pixels + static_cast<std::size_t>(ty - y) * icon->width;
        for (int tx = target.left; tx < target.right; ++tx)
            row[static_cast<std::size_t>(tx - target.left)] = BlendIconPixel(iconRow[tx - x], canvas.Read(tx, ty));
        canvas.Put(ty, target.left, row.data(), target.Width());
    }
    return TRUE;
}

// ---- Clipping and device facts ----

int CDC::IntersectClipRect(int l, int t, int r, int b)
{
    // The first call sets the clip, with an empty rect becoming all zeros; later calls narrow it.
    // The result also reflects the surface, so an empty surface gives NULLREGION.
    const CRect rect(l, t, r, b);
    if (m_clipped)
        m_clip.IntersectRect(m_clip, rect);
    else
        m_clip = rect.IsRectEmpty() ? CRect() : rect;
    m_clipped = true;
    return DrawableArea().IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::IntersectClipRect(const CRect* rect)
{
    return rect ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : RGN_ERROR;
}

int CDC::SelectClipRgn(std::nullptr_t)
{
    // Removes the clip; drawing is then bounded by the surface area alone.
    m_clipped = false;
    m_clip = {};
    return SIMPLEREGION;
}

int CDC::GetClipBox(CRect* rect) const
{
    // An empty area is reported as an all-zero rect.
    const CRect area = DrawableArea();
    if (rect)
        *rect = area.IsRectEmpty() ? CRect() : area;
    return area.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

// Only five indices are answered and all others give 0. DPI and colour depth are fixed, while the
// resolution comes from the primary screen.
int CDC::GetDeviceCaps(int index) const
{
    const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    const CSize size = screen ? CSize(screen->size().width(), screen->size().height()) : kFallbackScreenSize;
    switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return kScreenDpi;
    case HORZRES: return size.cx;
    case VERTRES: return size.cy;
    case BITSPIXEL: return kScreenBitsPerPixel;
    default: return 0;
    }
}

// The client DC draws on the window's surface, cut to its client rect.
CClientDC::CClientDC(CWnd* window) { AttachToWindow(window); }
