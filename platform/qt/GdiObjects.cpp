/*
 * Turns the font faces and sizes that callers ask for into installed families and pixel sizes, and
 * turns those descriptions into QFonts for drawing and measuring. It also keeps the lifetime rules
 * of pens, brushes, fonts and bitmaps. Objects are marked valid when created, invalid when
 * deleted, and filled by copying another object's state through CopyStateFrom. The stock objects
 * sit in one function-local static, built on the first GetStockObject call and marked stock only
 * after their creation calls have run.
 */
#include "platform/qt/Gdi.h"

#include "platform/qt/internal/FontAccess.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

// The families every face the program asks for is drawn with: the
// Liberation fonts keep the widths the layouts were measured with.
constexpr const char* kSansFamily = "Liberation Sans";
constexpr const char* kSerifFamily = "Liberation Serif";
constexpr const char* kMonoFamily = "Liberation Mono";

// Example: a request of 80 tenths (8 pt) gives 80 * 96 / 720 = 10.67, which rounds to 11 pixels,
// the default em size of FontDescription.
constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;
constexpr int kTenthsPerPoint = 10;
constexpr int kSystemFontPoints = 8;
// Cell height over em height of Liberation Sans (ascent plus descent), for
// when no application exists to measure the font.
constexpr double kSansCellPerEm = 2288.0 / 2048.0;
// Weights from callers are clamped to this range before they are cast to QFont::Weight.
constexpr int kMinimumWeight = 1;
constexpr int kMaximumWeight = 1000;

// Both size limits apply: 16384 x 16384 passes the side check but its 268,435,456 pixels exceed
// the pixel cap, while 8192 x 8192 is exactly 67,108,864 pixels and is accepted.
constexpr int kMaxPenWidth = 256;
constexpr int kMaxBitmapSide = 16384;
constexpr long long kMaxBitmapPixels = 64LL * 1024 * 1024;

// Each byte is passed to std::tolower as unsigned char so that bytes above 127 stay valid
// arguments; only ASCII letters change.
std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Matching ignores case, and an empty face counts as sans. Example: "Arial" gives "Liberation
// Sans". An unknown face is returned as given, for the font system to match or substitute.
std::string ResolveFamily(const std::string& face)
{
    const std::string key = Lowered(face);
    if (key.empty() || key == "arial" || key == "ms sans serif" || key == "microsoft sans serif" ||
        key == "ms shell dlg" || key == "ms shell dlg 2" || key == "tahoma" || key == "system")
        return kSansFamily;
    if (key == "times new roman" || key == "ms serif")
        return kSerifFamily;
    if (key == "courier new" || key == "courier")
        return kMonoFamily;
    return face;
}

// Rounds to the nearest pixel: 100 tenths gives 13.33, so 13; 90 tenths gives exactly 12.
int PixelsForPointTenths(int tenths)
{
    return static_cast<int>(std::lround(static_cast<double>(tenths) * kScreenDpi /
                                        (kPointsPerInch * kTenthsPerPoint)));
}

int SystemFontPixels() { return PixelsForPointTenths(kSystemFontPoints * kTenthsPerPoint); }

// The em size whose cell (ascent plus descent) is `cellHeight` pixels.
int EmPixelsForCell(int cellHeight, const platform::FontDescription& description)
{
    // The ratio is measured on a copy at 100 pixels so that family, weight and style count;
    // without an application the Liberation Sans constant is used. Example with the constant: a
    // cell of 16 gives 16 / 1.117 = 14.3, so 14, and the result is never below 1.
    double cellPerEm = kSansCellPerEm;
    if (QGuiApplication::instance()) {
        constexpr int kReferencePixels = 100;
        platform::FontDescription reference = description;
        reference.pixelSize = kReferencePixels;
        const QFontMetrics metrics(platform::internal::ToQFont(reference));
        // A zero height would make the ratio 0 and the division below infinite, so it keeps the
        // fallback.
        if (metrics.height() > 0)
            cellPerEm = static_cast<double>(metrics.height()) / kReferencePixels;
    }
    return std::max(1, static_cast<int>(std::lround(cellHeight / cellPerEm)));
}

platform::FontDescription SystemFontDescription()
{
    platform::FontDescription description;
    description.family = kSansFamily;
    description.pixelSize = SystemFontPixels();
    description.weight = FW_NORMAL;
    return description;
}

}  // namespace

namespace platform::internal {

QFont ToQFont(const platform::FontDescription& description)
{
    QFont font(QString::fromStdString(description.family));
    // Even a zero or negative description size gives a usable 1-pixel QFont.
    font.setPixelSize(std::max(1, description.pixelSize));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(description.weight, kMinimumWeight, kMaximumWeight)));
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    font.setStrikeOut(description.strikeOut);
    // Glyphs are drawn without smoothing to match the exact, whole-pixel drawing of the DCs.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    // Whole-pixel advances: unsmoothed glyphs placed at fractional ones are
    // each rounded on their own, which can shrink a space to less than a
    // space and run two words together.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont ToQFont(const CFont& font) { return ToQFont(font.Description()); }

}  // namespace platform::internal

std::string platform::ActualFontFamily(const CFont& font)
{
    if (!QGuiApplication::instance())
        return {};
    return QFontInfo(internal::ToQFont(font)).family().toStdString();
}

CGdiObject::~CGdiObject() = default;

// Only the flags change: a DC that selected this object keeps its own copy. A second delete, or
// deleting a stock object, returns FALSE.
BOOL CGdiObject::DeleteObject()
{
    if (m_stock || !m_valid)
        return FALSE;
    m_valid = false;
    m_attachedTo = nullptr;
    return TRUE;
}

BOOL CGdiObject::CreateStockObject(int index) { return Attach(GetStockObject(index)); }

// The source's state is copied, not shared. m_attachedTo only records the source for Detach. Stock
// objects refuse to be overwritten, and a source of another kind fails in CopyStateFrom.
BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object || object == this || !object->IsValid() || m_stock || !CopyStateFrom(*object))
        return FALSE;
    m_valid = true;
    m_attachedTo = object;
    return TRUE;
}

// Invalidates this object even when nothing was attached; that case returns nullptr.
HGDIOBJ CGdiObject::Detach()
{
    if (m_stock)
        return nullptr;
    HGDIOBJ attached = m_attachedTo;
    m_attachedTo = nullptr;
    m_valid = false;
    return attached;
}

HGDIOBJ GetStockObject(int index)
{
    struct StockObjects {
        CBrush brushes[NULL_BRUSH + 1];
        CPen whitePen{PS_SOLID, 1, RGB(255, 255, 255)};
        CPen blackPen{PS_SOLID, 1, RGB(0, 0, 0)};
        CPen nullPen{PS_NULL, 1, RGB(0, 0, 0)};
        CFont systemFont;
        CFont guiFont;

        StockObjects()
        {
            const COLORREF brushColours[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                             RGB(64, 64, 64), RGB(0, 0, 0), RGB(0, 0, 0)};
            for (int i = 0; i <= NULL_BRUSH; ++i)
                brushes[i].CreateSolidBrush(brushColours[i]);
            // Set after the loop because CreateSolidBrush clears the hollow flag.
            brushes[NULL_BRUSH].m_hollow = true;
            systemFont.m_description = SystemFontDescription();
            systemFont.MarkCreated();
            guiFont.m_description = SystemFontDescription();
            guiFont.MarkCreated();
            CGdiObject* const all[] = {&brushes[0], &brushes[1], &brushes[2], &brushes[3], &brushes[4],
                                       &brushes[5], &whitePen,   &blackPen,   &nullPen,    &systemFont,
                                       &guiFont};
            for (CGdiObject* object : all)
                object->m_stock = true;
        }
    };
    static StockObjects stock;
    // Brush indices 0 to 5 are the array positions themselves; every other index goes through the
    // switch.
    if (index >= WHITE_BRUSH && index <= NULL_BRUSH)
        return &stock.brushes[index];
    switch (index) {
    case WHITE_PEN: return &stock.whitePen;
    case BLACK_PEN: return &stock.blackPen;
    case NULL_PEN: return &stock.nullPen;
    case SYSTEM_FONT: return &stock.systemFont;
    case DEFAULT_GUI_FONT: return &stock.guiFont;
    default: return nullptr;
    }
}

// The result is dropped: with a bad style the pen stays invalid and keeps its defaults.
CPen::CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    // Only the six styles from PS_SOLID (0) to PS_NULL (5) are accepted; anything else leaves the
    // pen unchanged.
    if (style < PS_SOLID || style > PS_NULL)
        return FALSE;
    m_style = style;
    // Width 0 asks for the thinnest pen: one pixel.
    m_width = std::clamp(width, 1, kMaxPenWidth);
    // Only the low 24 bits (red, green, blue) are kept. Example widths: 300 becomes 256, -5
    // becomes 1.
    m_color = color & 0x00FFFFFF;
    MarkCreated();
    return TRUE;
}

bool CPen::CopyStateFrom(const CGdiObject& other)
{
    const auto* pen = dynamic_cast<const CPen*>(&other);
    if (!pen)
        return false;
    m_style = pen->m_style;
    m_width = pen->m_width;
    m_color = pen->m_color;
    return true;
}

CBrush::CBrush(COLORREF color) { CreateSolidBrush(color); }

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    m_color = color & 0x00FFFFFF;
    m_hollow = false;
    MarkCreated();
    return TRUE;
}

BOOL CBrush::CreateSysColorBrush(int index) { return CreateSolidBrush(GetSysColor(index)); }

bool CBrush::CopyStateFrom(const CGdiObject& other)
{
    const auto* brush = dynamic_cast<const CBrush*>(&other);
    if (!brush)
        return false;
    m_color = brush->m_color;
    m_hollow = brush->m_hollow;
    return true;
}

BOOL CFont::CreatePointFont(int pointSizeTenths, const std::string& face, CDC*)
{
    if (pointSizeTenths <= 0)
        return FALSE;
    // The description is reset, so weight and style flags from an earlier creation do not carry
    // over.
    m_description = {};
    m_description.family = ResolveFamily(face);
    m_description.pixelSize = std::max(1, PixelsForPointTenths(pointSizeTenths));
    MarkCreated();
    return TRUE;
}

BOOL CFont::CreateFont(int height, int, int, int, int weight, BYTE italic, BYTE underline, BYTE strikeOut, BYTE,
                       BYTE, BYTE, BYTE, BYTE, const std::string& face)
{
    m_description = {};
    m_description.family = ResolveFamily(face);
    // The family and weight are set before the size because EmPixelsForCell measures with them.
    // Examples: -12 gives a 12-pixel em, 0 gives the 11-pixel default.
    m_description.weight = weight == FW_DONTCARE ? FW_NORMAL : weight;
    m_description.italic = italic != 0;
    m_description.underline = underline != 0;
    m_description.strikeOut = strikeOut != 0;
    if (height < 0)
        m_description.pixelSize = -height;
    else if (height > 0)
        m_description.pixelSize = EmPixelsForCell(height, m_description);
    else
        m_description.pixelSize = SystemFontPixels();
    MarkCreated();
    return TRUE;
}

bool CFont::CopyStateFrom(const CGdiObject& other)
{
    const auto* font = dynamic_cast<const CFont*>(&other);
    if (!font)
        return false;
    m_description = font->m_description;
    return true;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height)
{
    if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
        static_cast<long long>(width) * height > kMaxBitmapPixels)
        return FALSE;
    // A new shared surface replaces the old one. A memory DC that still holds the old surface
    // keeps drawing into it, not into this one.
    m_surface = std::make_shared<platform::PixelSurface>(width, height, RGB(0, 0, 0));
    MarkCreated();
    return TRUE;
}

CSize CBitmap::GetSize() const
{
    // A deleted bitmap reports 0 x 0 even though its surface still exists.
    if (!m_surface || !IsValid())
        return {};
    return {m_surface->Width(), m_surface->Height()};
}

// Always false, so Attach and CreateStockObject return FALSE for every bitmap.
bool CBitmap::CopyStateFrom(const CGdiObject&) { return false; }
