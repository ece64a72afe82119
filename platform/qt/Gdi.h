// Device contexts and drawing objects: pens, brushes, fonts and bitmaps, and
// the DCs that draw with them on a window's pixel surface or on a memory
// bitmap. Drawing is exact (whole pixels, no anti-aliasing) and honours the
// DC's raster operation, so a figure drawn twice with NOT or XOR erases itself.
#pragma once

#include "platform/qt/Surface.h"
#include "platform/Types.h"

#include <cstddef>
#include <memory>
#include <string>

class CWnd;
class CDC;
class CGdiObject;

using HDC = CDC*;
using HGDIOBJ = CGdiObject*;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// Raster operations of pens and brush fills (SetROP2).
constexpr int R2_BLACK = 1;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Raster operations of BitBlt.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Font weights, character sets and the other CreateFont values.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE RUSSIAN_CHARSET = 204;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FF_DONTCARE = 0;
constexpr BYTE FF_SWISS = 0x20;

// Clip-region results.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

// GetDeviceCaps indices.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// The base of every drawing object. Objects are not copyable; a DC keeps a copy
// of what it needs when an object is selected, so changing or deleting an
// object later does not change what the DC draws.
class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Stock objects cannot be deleted; this returns FALSE for them.
    BOOL DeleteObject();
    bool IsValid() const { return m_valid; }
    HGDIOBJ GetSafeHandle() { return m_valid ? this : nullptr; }
    bool IsStock() const { return m_stock; }

    // Makes this object a copy of a stock object of its own kind.
    BOOL CreateStockObject(int index);
    // Makes this object a copy of `object` (a stock object of the same kind).
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();

protected:
    void MarkCreated() { m_valid = true; }
    // Copies the drawing state of `other`; false when it is of another kind.
    virtual bool CopyStateFrom(const CGdiObject& other) = 0;

private:
    friend HGDIOBJ GetStockObject(int index);
    bool m_valid = false;
    bool m_stock = false;
    HGDIOBJ m_attachedTo = nullptr;
};

// The program-wide stock object, or nullptr for an unknown index.
HGDIOBJ GetStockObject(int index);

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color);
    BOOL CreatePen(int style, int width, COLORREF color);
    int Style() const { return m_style; }
    int Width() const { return m_width; }
    COLORREF Color() const { return m_color; }

protected:
    bool CopyStateFrom(const CGdiObject& other) override;

private:
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = RGB(0, 0, 0);
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color);
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateSysColorBrush(int index);
    bool IsHollow() const { return m_hollow; }
    COLORREF Color() const { return m_color; }

protected:
    bool CopyStateFrom(const CGdiObject& other) override;

private:
    friend HGDIOBJ GetStockObject(int index);
    COLORREF m_color = RGB(255, 255, 255);
    bool m_hollow = false;
};

namespace platform {
// What a font resolves to: a family that is installed and an em size in pixels.
struct FontDescription {
    std::string family;
    int pixelSize = 11;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
};
}  // namespace platform

class CFont : public CGdiObject {
public:
    CFont() = default;
    // Tenths of a point at 96 dots per inch; `dc` is accepted and ignored.
    BOOL CreatePointFont(int pointSizeTenths, const std::string& face, CDC* dc = nullptr);
    // A negative height is the character (em) height in pixels, a positive one
    // the cell height; 0 picks the default size. Width, angles, character set
    // and the precision values are accepted and ignored.
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, const std::string& face);
    const platform::FontDescription& Description() const { return m_description; }

protected:
    bool CopyStateFrom(const CGdiObject& other) override;

private:
    friend HGDIOBJ GetStockObject(int index);
    platform::FontDescription m_description;
};

namespace platform {
// The installed family `font` is drawn with, as the font system matched it;
// empty before the application exists.
std::string ActualFontFamily(const CFont& font);
}  // namespace platform

class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    // A black bitmap; FALSE for sizes below 1 or above the largest supported side.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    CSize GetSize() const;
    platform::PixelSurface* Surface() { return m_surface.get(); }
    const std::shared_ptr<platform::PixelSurface>& SharedSurface() const { return m_surface; }

protected:
    bool CopyStateFrom(const CGdiObject& other) override;

private:
    // Shared with the memory DCs it is selected into, so a DC never draws into
    // a freed bitmap.
    std::shared_ptr<platform::PixelSurface> m_surface;
};

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // This DC, or nullptr while it draws on nothing.
    HDC GetSafeHdc();
    static CDC* FromHandle(HDC dc) { return dc; }

    // A memory DC holding a 1x1 bitmap until another is selected; `dc` may be nullptr.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();

    // Each returns the previously selected object of that kind (nullptr on failure).
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);  // memory DCs only
    CGdiObject* SelectObject(CGdiObject* object);
    CGdiObject* SelectStockObject(int index);

    int SetROP2(int rop);
    int GetROP2() const { return m_rop2; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }

    // Lines exclude their end point and leave the current position there.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(CPoint p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_position; }
    BOOL Polyline(const CPoint* points, int count);

    // Outline with the pen inside (l,t)-(r-1,b-1), interior with the brush.
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(const CRect* rect);
    BOOL Ellipse(int l, int t, int r, int b);
    BOOL Ellipse(const CRect* rect);

    // Fills ignore the raster operation.
    void FillRect(const CRect* rect, CBrush* brush);
    void FillSolidRect(const CRect* rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(const CRect* rect, CBrush* brush);
    void Draw3dRect(const CRect* rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);

    // (x, y) is the top-left corner of the text cell; the text is UTF-8.
    BOOL TextOut(int x, int y, const std::string& utf8);
    CSize GetTextExtent(const std::string& utf8) const;

    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop);

    // CLR_INVALID outside the DC's area or clip.
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(CPoint p) const { return GetPixel(p.x, p.y); }
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF SetPixel(CPoint p, COLORREF color) { return SetPixel(p.x, p.y, color); }

    // Clip rectangles are in this DC's coordinates and narrow each other.
    int IntersectClipRect(int l, int t, int r, int b);
    int IntersectClipRect(const CRect* rect);
    int SelectClipRgn(std::nullptr_t);
    int GetClipBox(CRect* rect) const;

    // Draws the icon at its own size, blended by its alpha.
    BOOL DrawIcon(int x, int y, HICON icon);
    BOOL DrawIcon(CPoint p, HICON icon) { return DrawIcon(p.x, p.y, icon); }

    int GetDeviceCaps(int index) const;

    // The window of a client DC (nullptr for memory DCs).
    CWnd* GetWindow() const { return m_window; }
    // The surface drawn on now (nullptr when there is none), and where this
    // DC's (0,0) lies in it.
    platform::PixelSurface* Surface() const;
    CPoint Origin() const;

protected:
    // For client DCs: draw on `window`'s surface, clipped to its client area.
    void AttachToWindow(CWnd* window);

private:
    enum class Target { Detached, Window, Memory };
    struct PenState {
        int style = PS_SOLID;
        int width = 1;
        COLORREF color = RGB(0, 0, 0);
    };
    struct BrushState {
        COLORREF color = RGB(255, 255, 255);
        bool hollow = false;
    };
    enum class Figure { Rectangle, Ellipse };

    void ResetState();
    // The DC's own area in its coordinates: the surface, for client DCs cut to
    // the window's client area; empty when there is no surface.
    CRect SurfaceArea() const;
    // SurfaceArea() narrowed by the clip rectangle.
    CRect DrawableArea() const;
    void DrawPolyline(const CPoint* points, int count);
    void DrawFigure(CRect box, Figure figure);
    void FillArea(const CRect& rect, COLORREF color);

    Target m_target = Target::Detached;
    CWnd* m_window = nullptr;
    std::shared_ptr<platform::PixelSurface> m_memorySurface;
    CBitmap m_defaultBitmap;

    CPen* m_pen = nullptr;
    CBrush* m_brush = nullptr;
    CFont* m_font = nullptr;
    CBitmap* m_bitmap = nullptr;
    PenState m_penState;
    BrushState m_brushState;
    platform::FontDescription m_fontDescription;

    int m_rop2 = R2_COPYPEN;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    CPoint m_position;
    bool m_clipped = false;
    CRect m_clip;
};

// Draws on a window or child control: at its offset in the top-level window's
// surface, clipped to its client area; what it draws is shown at the next
// repaint, which it requests itself. A window without a surface gets nothing.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
};

class CPaintDC : public CClientDC {
public:
    explicit CPaintDC(CWnd* window) : CClientDC(window) {}
};
