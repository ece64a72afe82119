// Preparing a lightmap build: the horizontal polygons of the drawing and of
// the static objects are chosen, sized in texels, packed into one atlas at
// the full-shadow level, and their points get atlas coordinates. All of it
// goes into the build; the scene's own lightmap stays as it is until the
// build ends.
#include "materials/LightmapAtlas.h"

#include "geometry/Triangulation.h"
#include "shell/PolygonRuns.h"
#include "shell/SceneModel.h"

#include "platform/LightmapImageFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <optional>

namespace {

// Consecutive vertices closer than this in y keep a polygon horizontal.
constexpr double kLevelTolerance = 0.01;
// Where a polygon's box starts before its first vertex.
constexpr double kBoxStart = 9999999.0;
// Free texels around each rectangle while packing; half of it is filled
// with the rectangle's own border later.
constexpr int kPackingMargin = 4;
constexpr int kPaddingWidth = kPackingMargin / 2;
// The image file stores both sizes in 16 bits.
constexpr int kMaxAtlasSide = 65535;
constexpr std::size_t kTexelBytes = 4;  // R, G, B, A
constexpr unsigned char kOpaque = 255;
constexpr int kLevelOwner = -1;
constexpr int kPlaced = 1;
constexpr int kNotLit = -1;

constexpr char kDetailNotPositive[] = "Детализация карты освещения должна быть больше нуля.";
constexpr char kNoHorizontalPolygons[] = "Нет горизонтальных полигонов для карты освещения.";
constexpr char kPolygonTooLarge[] = " текселей не помещается в карту освещения. Уменьшите детализацию.";
constexpr char kAtlasTooLarge[] = " текселей слишком велика. Уменьшите детализацию.";
constexpr char kAtlasBeyondTexture[] = " текселей не помещается в текстуру редактора ";
constexpr char kAtlasBeyondTextureAdvice[] = ". Уменьшите детализацию.";

// The points of one owner: the drawing or one static object.
struct OwnerPoints {
    int owner;
    double X(int i) const { return owner == kLevelOwner ? g_PointX[i] : g_StaticPointX[i][owner]; }
    double Y(int i) const { return owner == kLevelOwner ? g_PointY[i] : g_StaticPointY[i][owner]; }
    double Z(int i) const { return owner == kLevelOwner ? g_PointZ[i] : g_StaticPointZ[i][owner]; }
};

// A polygon chosen for the atlas: its vertices are attribute + 1 .. closing - 1.
struct ChosenPolygon {
    int owner = kLevelOwner;  // or the static object
    int attribute = 0;        // attribute slot or row
    int closing = 0;
    double minX = kBoxStart, maxX = -kBoxStart;
    double minZ = kBoxStart, maxZ = -kBoxStart;
    double planeY = 0.0;
    int width = 0, height = 0;  // texels, without the margin
    int atlasX = 0, atlasY = 0;
};

// What the scan of the scene hands on: the drawing's slots and each static
// object's rows that the tables hold.
struct ScanLimits {
    int drawingPoints = 0;
    std::vector<int> staticPoints;  // per static object
};

ScanLimits LimitsOfScene()
{
    ScanLimits limits;
    limits.drawingPoints = std::clamp(g_PointCount, 0, kDrawingPointCapacity - 1);
    for (int s = 0; s <= g_LastStaticObject && s < g_StaticPointCount.Size(); ++s)
        limits.staticPoints.push_back(StaticPointLimit(s));
    return limits;
}

bool IsHorizontal(const OwnerPoints& points, int first, int closing)
{
    for (int p = first; p + 1 < closing; ++p)
        if (!(std::fabs(points.Y(p + 1) - points.Y(p)) < kLevelTolerance))
            return false;
    return true;
}

// A horizontal polygon with an extent in x and in z (its coordinates divide
// by both), with its box and plane.
std::optional<ChosenPolygon> ChooseHorizontal(const OwnerPoints& points, int attribute, int closing)
{
    const int first = attribute + 1;
    if (!IsHorizontal(points, first, closing))
        return std::nullopt;
    ChosenPolygon chosen;
    chosen.owner = points.owner;
    chosen.attribute = attribute;
    chosen.closing = closing;
    for (int p = first; p < closing; ++p) {
        chosen.minX = std::min(chosen.minX, points.X(p));
        chosen.maxX = std::max(chosen.maxX, points.X(p));
        chosen.minZ = std::min(chosen.minZ, points.Z(p));
        chosen.maxZ = std::max(chosen.maxZ, points.Z(p));
    }
    if (!(chosen.maxX - chosen.minX > 0.0) || !(chosen.maxZ - chosen.minZ > 0.0))
        return std::nullopt;
    chosen.planeY = points.Y(closing - 1);
    return chosen;
}

void ChooseAmong(const OwnerPoints& points, int count, std::vector<ChosenPolygon>& chosen)
{
    const auto isEnd = [&points](int i) {
        return points.owner == kLevelOwner ? g_PolygonEnd[i] == 1 : g_StaticPointEnd[i][points.owner] == 1;
    };
    ForEachPolygonRun(count, isEnd, [&](int attribute, int closing) {
        if (std::optional<ChosenPolygon> polygon = ChooseHorizontal(points, attribute, closing))
            chosen.push_back(*polygon);
    });
}

// In scan order: the drawing's polygons by slot, then each static object's by row.
std::vector<ChosenPolygon> ChoosePolygons(const ScanLimits& limits)
{
    std::vector<ChosenPolygon> chosen;
    ChooseAmong(OwnerPoints{kLevelOwner}, limits.drawingPoints, chosen);
    for (std::size_t s = 0; s < limits.staticPoints.size(); ++s)
        ChooseAmong(OwnerPoints{static_cast<int>(s)}, limits.staticPoints[s], chosen);
    return chosen;
}

double TexelsAcross(double extent, double detail)
{
    const double texels = std::trunc(extent * detail);
    return texels == 0.0 ? 1.0 : texels;
}

// Within what the image file takes.
bool FitsAtlas(double width, double height)
{
    return width <= kMaxAtlasSide && height <= kMaxAtlasSide &&
           width * height <= static_cast<double>(kMaxLightmapTexels);
}

// Within a texture of the editor's OpenGL, so that every texel shows as baked.
bool FitsTexture(double width, double height)
{
    return width <= g_LightmapSideLimit && height <= g_LightmapSideLimit;
}

// A polygon wider or taller than a texture makes an atlas that no texture
// holds, however it is packed: it is baked all the same, and shown scaled.
bool HasPolygonBeyondTexture(const std::vector<ChosenPolygon>& chosen)
{
    return std::any_of(chosen.begin(), chosen.end(), [](const ChosenPolygon& polygon) {
        return polygon.width > g_LightmapSideLimit || polygon.height > g_LightmapSideLimit;
    });
}

std::string TexelText(double texels)
{
    constexpr double kLongestShown = 1e15;
    return texels < kLongestShown ? std::to_string(static_cast<long long>(texels)) : "> 10^15";
}

std::string TooLargeMessage(const char* what, double width, double height, const char* advice)
{
    return what + TexelText(width) + " × " + TexelText(height) + advice;
}

// Gives every chosen polygon its size in texels; false, with the refusal,
// when one alone would not fit an atlas.
bool SizePolygons(std::vector<ChosenPolygon>& chosen, double detail, std::string& refusal)
{
    for (ChosenPolygon& polygon : chosen) {
        const double width = TexelsAcross(polygon.maxX - polygon.minX, detail);
        const double height = TexelsAcross(polygon.maxZ - polygon.minZ, detail);
        if (!FitsAtlas(width, height)) {
            refusal = TooLargeMessage("Полигон размером ", width, height, kPolygonTooLarge);
            return false;
        }
        polygon.width = static_cast<int>(width);
        polygon.height = static_cast<int>(height);
    }
    return true;
}

long long TexelCount(const std::vector<ChosenPolygon>& chosen)
{
    long long texels = 0;
    for (const ChosenPolygon& polygon : chosen)
        texels += static_cast<long long>(polygon.width) * polygon.height;
    return texels;
}

// The texel counts at which the renderer yields, a tenth of the whole apart;
// the last one is reached by the last texel but one.
void SetProgressSteps(long long texels, int (&steps)[kLightmapProgressSteps])
{
    const double total = static_cast<double>(texels);
    const double tenth = total / kLightmapProgressSteps;
    double running = tenth;
    for (int& step : steps) {
        step = static_cast<int>(running);
        running += tenth;
    }
    steps[kLightmapProgressSteps - 1] = static_cast<int>(total) - 1;
}

// Packs the chosen polygons with their margins; false, with the refusal, when
// the atlas they need is too large. Places them on success.
bool PackPolygons(std::vector<ChosenPolygon>& chosen, int& atlasWidth, int& atlasHeight, std::string& refusal)
{
    std::vector<PackingRect> rects;
    rects.reserve(chosen.size());
    for (const ChosenPolygon& polygon : chosen)
        rects.push_back({polygon.width + kPackingMargin, polygon.height + kPackingMargin});
    // The margin of the last column and band lies outside the atlas.
    const PackedSize packed = PackLightmapRectsWithin(rects, static_cast<long long>(g_LightmapSideLimit) + kPackingMargin);
    const double width = static_cast<double>(packed.width - kPackingMargin);
    const double height = static_cast<double>(packed.height - kPackingMargin);
    if (!FitsAtlas(width, height)) {
        refusal = TooLargeMessage("Карта освещения размером ", width, height, kAtlasTooLarge);
        return false;
    }
    if (!FitsTexture(width, height) && !HasPolygonBeyondTexture(chosen)) {
        refusal = TooLargeMessage("Карта освещения размером ", width, height, kAtlasBeyondTexture) +
                  TexelText(g_LightmapSideLimit) + " × " + TexelText(g_LightmapSideLimit) + kAtlasBeyondTextureAdvice;
        return false;
    }
    atlasWidth = static_cast<int>(width);
    atlasHeight = static_cast<int>(height);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        chosen[i].atlasX = static_cast<int>(rects[i].x);
        chosen[i].atlasY = static_cast<int>(rects[i].y);
    }
    return true;
}

void FillAtlas(LightmapBuild& build)
{
    const auto shadow = static_cast<unsigned char>(build.shadow);  // its low 8 bits
    const std::size_t texels = static_cast<std::size_t>(build.atlasWidth) * static_cast<std::size_t>(build.atlasHeight);
    build.atlas.resize(texels * kTexelBytes);
    for (std::size_t t = 0; t < texels; ++t) {
        unsigned char* texel = &build.atlas[t * kTexelBytes];
        texel[0] = texel[1] = texel[2] = shadow;
        texel[3] = kOpaque;
    }
}

// The scene's present states are replaced; the coordinates of points that
// get none keep theirs.
void StartFromScene(LightmapBuild& build, const ScanLimits& limits)
{
    const auto slots = static_cast<std::size_t>(limits.drawingPoints) + 1;
    build.levelState.assign(slots, kNotLit);
    build.levelU.assign(g_PointLightmapU, g_PointLightmapU + slots);
    build.levelV.assign(g_PointLightmapV, g_PointLightmapV + slots);
    const std::size_t objects = limits.staticPoints.size();
    build.staticState.assign(objects, {});
    build.staticU.assign(objects, {});
    build.staticV.assign(objects, {});
    for (std::size_t s = 0; s < objects; ++s) {
        const int rows = limits.staticPoints[s] + 1;
        build.staticState[s].assign(static_cast<std::size_t>(rows), kNotLit);
        const int column = static_cast<int>(s);
        const bool stored = column < g_StaticPointLightmapU.Columns() && column < g_StaticPointLightmapV.Columns();
        for (int row = 0; row < rows; ++row) {
            const bool held = stored && row < g_StaticPointLightmapU.Rows() && row < g_StaticPointLightmapV.Rows();
            build.staticU[s].push_back(held ? g_StaticPointLightmapU[row][column] : 0.0);
            build.staticV[s].push_back(held ? g_StaticPointLightmapV[row][column] : 0.0);
        }
    }
}

// The closing point repeats the first one and takes its coordinates too, so
// that every record of the polygon the export writes is one of the atlas.
void SetCoordinates(LightmapBuild& build, const ChosenPolygon& polygon)
{
    const OwnerPoints points{polygon.owner};
    const bool level = polygon.owner == kLevelOwner;
    std::vector<double>& us = level ? build.levelU : build.staticU[static_cast<std::size_t>(polygon.owner)];
    std::vector<double>& vs = level ? build.levelV : build.staticV[static_cast<std::size_t>(polygon.owner)];
    std::vector<int>& states = level ? build.levelState : build.staticState[static_cast<std::size_t>(polygon.owner)];
    states[static_cast<std::size_t>(polygon.attribute)] = kPlaced;
    const double atlasWidth = build.atlasWidth, atlasHeight = build.atlasHeight;
    for (int p = polygon.attribute + 1; p <= polygon.closing; ++p) {
        const auto i = static_cast<std::size_t>(p);
        us[i] = (points.X(p) - polygon.minX) / (polygon.maxX - polygon.minX) * polygon.width / atlasWidth +
                polygon.atlasX / atlasWidth;
        vs[i] = (points.Z(p) - polygon.minZ) / (polygon.maxZ - polygon.minZ) * polygon.height / atlasHeight +
                polygon.atlasY / atlasHeight;
    }
}

// The rectangle list: the placed polygons, the drawing's first.
void BuildLightmapRectList(LightmapBuild& build, const std::vector<ChosenPolygon>& placed)
{
    build.rects.clear();
    build.levelCount = build.objectCount = 0;
    for (const ChosenPolygon& polygon : placed) {
        LightmapRect rect;
        rect.Width = polygon.width;
        rect.Height = polygon.height;
        rect.AtlasX = polygon.atlasX;
        rect.AtlasY = polygon.atlasY;
        rect.MinX = polygon.minX;
        rect.PlaneY = polygon.planeY;
        rect.MinZ = polygon.minZ;
        rect.Start = polygon.attribute;
        rect.Owner = polygon.owner;
        build.rects.push_back(rect);
        ++(polygon.owner == kLevelOwner ? build.levelCount : build.objectCount);
    }
}

// ---------------------------------------------------------------------------
// Packing

constexpr long long kNoLimit = kUnboundedPackingWidth;

// A column's right edge (step 0) and, below it, the rows still open: each
// step's row starts at x and runs right up to the step above it.
struct Step {
    long long x = 0, y = 0;
};

// The waiting rectangles, found for a search without visiting the others.
// A search wants the first rectangle, in the order given, whose key is
// strictly the largest among those that fit; so each key keeps the
// rectangles sorted by it, largest first and equal keys in the order given,
// and the first waiting one there that fits is the one wanted. The tallest
// of all is the first waiting one by height. The widest within a width and
// a height is the first, among the narrow enough ones (which follow each
// other by width), whose height is within the limit: a tree over that order
// holds the least waiting height below each node and leads straight to it.
class WaitingRects {
public:
    explicit WaitingRects(const std::vector<PackingRect>& rects)
        : m_Rects(rects), m_ByHeight(SortedBy(rects, &PackingRect::height)),
          m_ByWidth(SortedBy(rects, &PackingRect::width)), m_WidthPlace(rects.size()), m_Placed(rects.size(), false)
    {
        while (m_Leaves < m_ByWidth.size())
            m_Leaves *= 2;
        m_LeastHeight.assign(2 * m_Leaves, kGone);
        for (std::size_t place = 0; place < m_ByWidth.size(); ++place) {
            m_WidthPlace[Index(m_ByWidth[place])] = place;
            m_LeastHeight[m_Leaves + place] = m_Rects[Index(m_ByWidth[place])].height;
        }
        for (std::size_t node = m_Leaves - 1; node >= 1; --node)
            m_LeastHeight[node] = std::min(m_LeastHeight[2 * node], m_LeastHeight[2 * node + 1]);
    }

    // -1 when none waits.
    int Tallest()
    {
        while (m_NextTallest < m_ByHeight.size() && m_Placed[Index(m_ByHeight[m_NextTallest])])
            ++m_NextTallest;
        return m_NextTallest < m_ByHeight.size() ? m_ByHeight[m_NextTallest] : -1;
    }

    // -1 when none fits.
    int Widest(long long maxWidth, long long maxHeight) const
    {
        const auto narrow = std::partition_point(m_ByWidth.begin(), m_ByWidth.end(),
                                                 [&](int i) { return m_Rects[Index(i)].width > maxWidth; });
        const std::size_t from = static_cast<std::size_t>(narrow - m_ByWidth.begin());
        const std::size_t place = FirstLowEnough(1, 0, m_Leaves, from, maxHeight);
        return place < m_ByWidth.size() ? m_ByWidth[place] : -1;
    }

    void Remove(int i)
    {
        m_Placed[Index(i)] = true;
        std::size_t node = m_Leaves + m_WidthPlace[Index(i)];
        m_LeastHeight[node] = kGone;
        for (node /= 2; node >= 1; node /= 2)
            m_LeastHeight[node] = std::min(m_LeastHeight[2 * node], m_LeastHeight[2 * node + 1]);
    }

private:
    static constexpr long long kGone = std::numeric_limits<long long>::max();
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    static std::vector<int> SortedBy(const std::vector<PackingRect>& rects, int PackingRect::*key)
    {
        std::vector<int> order(rects.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return rects[Index(a)].*key > rects[Index(b)].*key; });
        return order;
    }

    // The first place at or after `from`, among the leaves `low` .. `high` - 1
    // under `node`, whose height is at most `maxHeight`; kNone when none is.
    std::size_t FirstLowEnough(std::size_t node, std::size_t low, std::size_t high, std::size_t from,
                               long long maxHeight) const
    {
        if (high <= from || m_LeastHeight[node] > maxHeight)
            return kNone;
        if (high - low == 1)
            return low;
        const std::size_t middle = (low + high) / 2;
        const std::size_t left = FirstLowEnough(2 * node, low, middle, from, maxHeight);
        return left != kNone ? left : FirstLowEnough(2 * node + 1, middle, high, from, maxHeight);
    }

    const std::vector<PackingRect>& m_Rects;
    std::vector<int> m_ByHeight, m_ByWidth;
    std::vector<std::size_t> m_WidthPlace;  // of each rectangle in m_ByWidth
    std::vector<bool> m_Placed;
    std::size_t m_NextTallest = 0;  // in m_ByHeight; none waits before it
    std::size_t m_Leaves = 1;
    std::vector<long long> m_LeastHeight;  // the tree: node k's children at 2k, 2k + 1; placed ones kGone
};

// The rectangles are packed in bands, one below the other. A band is headed
// by the tallest rectangle left, which sets its height, and takes columns
// from the left while the widest rectangle that still fits its width is
// found. Without a width limit the first band takes everything; with one,
// a packing that fits it comes out the same, since each column's head is
// then the widest of all.
class Packer {
public:
    Packer(std::vector<PackingRect>& rects, long long maxWidth) : m_Rects(rects), m_Waiting(rects), m_MaxWidth(maxWidth)
    {
    }

    PackedSize Pack()
    {
        while (PackBand()) {
        }
        return m_Size;
    }

private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    void Place(int i, long long x, long long y)
    {
        m_Rects[Index(i)].x = x;
        m_Rects[Index(i)].y = y;
        m_Waiting.Remove(i);
    }

    // A new band below the last, headed by the tallest waiting rectangle;
    // false when none waits. A head wider than the limit widens its band
    // rather than being left out.
    bool PackBand()
    {
        const int tallest = m_Waiting.Tallest();
        if (tallest < 0)
            return false;
        const PackingRect& head = m_Rects[Index(tallest)];
        m_Band = {m_Size.height, m_Size.height + head.height, head.width, std::max<long long>(m_MaxWidth, head.width)};
        Place(tallest, 0, m_Band.top);
        while (PackColumn()) {
        }
        m_Size.width = std::max(m_Size.width, m_Band.width);
        m_Size.height = m_Band.bottom;
        return true;
    }

    // A new column of the band headed by the widest waiting rectangle that
    // fits beside the band's columns; false when none does.
    bool PackColumn()
    {
        const int head = m_Waiting.Widest(m_Band.maxWidth - m_Band.width, kNoLimit);
        if (head < 0)
            return false;
        const long long left = m_Band.width;
        const PackingRect& top = m_Rects[Index(head)];
        Place(head, left, m_Band.top);
        m_Band.width += top.width;
        std::vector<Step> steps{{m_Band.width, m_Band.top}};
        FillColumn(steps, left, top.width, m_Band.top + top.height);
        while (Sweep(steps)) {
        }
        return true;
    }

    // Stacks rectangles down the column's left edge, each opening a row to its right.
    void FillColumn(std::vector<Step>& steps, long long left, long long width, long long freeY)
    {
        for (;;) {
            const int i = m_Waiting.Widest(width, m_Band.bottom - freeY);
            if (i < 0)
                return;
            Place(i, left, freeY);
            steps.push_back({left + m_Rects[Index(i)].width, freeY});
            freeY += m_Rects[Index(i)].height;
        }
    }

    // Fills the open rows from the bottom one up. A row that takes anything
    // opens a new row below all it took: below its tallest rectangle, not
    // its first, so that later rows keep clear of every rectangle of this
    // one. The rows of the sweep replace the old ones; false when none opened.
    bool Sweep(std::vector<Step>& steps)
    {
        std::vector<Step> opened(steps.size());
        std::vector<bool> opens(steps.size(), false);
        for (std::size_t k = steps.size() - 1; k >= 1; --k) {
            const Step row = steps[k];
            long long x = row.x;
            long long tallest = 0;
            for (;;) {
                const int i = m_Waiting.Widest(steps[k - 1].x - x, m_Band.bottom - row.y);
                if (i < 0)
                    break;
                Place(i, x, row.y);
                x += m_Rects[Index(i)].width;
                tallest = std::max<long long>(tallest, m_Rects[Index(i)].height);
            }
            if (tallest > 0) {
                opened[k] = {row.x, row.y + tallest};
                opens[k] = true;
            }
        }
        std::vector<Step> next{steps[0]};
        for (std::size_t k = 1; k < steps.size(); ++k)
            if (opens[k])
                next.push_back(opened[k]);
        if (next.size() == 1)
            return false;
        steps.swap(next);
        return true;
    }

    // The band being packed: from `top` down to `bottom`, its columns
    // `width` across so far, of at most `maxWidth`.
    struct Band {
        long long top = 0, bottom = 0;
        long long width = 0, maxWidth = 0;
    };

    std::vector<PackingRect>& m_Rects;
    WaitingRects m_Waiting;
    long long m_MaxWidth;
    Band m_Band;
    PackedSize m_Size;
};

// Fills a square of `side` from its top: the rectangles go tallest first
// (then widest, then in the order given), each where its top edge stays
// highest, leftmost among equals, above the outline of what lies placed.
// Unlike bands, a short rectangle may sit beside a taller one below the
// rows of rectangles as tall as itself, which bands leave empty.
class SkylinePacker {
public:
    SkylinePacker(std::vector<PackingRect>& rects, long long side) : m_Rects(rects), m_Side(side)
    {
        m_Outline.push_back({0, side, 0});
    }

    // False, with rectangles left unplaced, when one does not fit the square.
    bool Pack()
    {
        std::vector<std::size_t> order(m_Rects.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const PackingRect &ra = m_Rects[a], &rb = m_Rects[b];
            return ra.height != rb.height ? ra.height > rb.height : ra.width > rb.width;
        });
        for (std::size_t i : order)
            if (!Place(m_Rects[i]))
                return false;
        return true;
    }

    PackedSize Size() const { return m_Size; }

private:
    // A stretch of the outline: from x, `width` across, filled down to y.
    struct Stretch {
        long long x = 0, width = 0, y = 0;
    };

    // The y at which a rectangle `width` across rests on the outline from
    // stretch `first` on; -1 when it would stick out on the right.
    long long RestingY(std::size_t first, long long width) const
    {
        const long long left = m_Outline[first].x;
        if (left + width > m_Side)
            return -1;
        long long y = 0;
        for (std::size_t k = first; k < m_Outline.size() && m_Outline[k].x < left + width; ++k)
            y = std::max(y, m_Outline[k].y);
        return y;
    }

    bool Place(PackingRect& rect)
    {
        std::size_t best = m_Outline.size();
        long long bestY = m_Side;
        for (std::size_t k = 0; k < m_Outline.size(); ++k) {
            const long long y = RestingY(k, rect.width);
            if (y >= 0 && y < bestY)
                best = k, bestY = y;
        }
        if (best == m_Outline.size() || bestY + rect.height > m_Side)
            return false;
        rect.x = m_Outline[best].x;
        rect.y = bestY;
        Raise(best, rect);
        m_Size.width = std::max(m_Size.width, rect.x + rect.width);
        m_Size.height = std::max(m_Size.height, rect.y + rect.height);
        return true;
    }

    // The outline from stretch `first` on, under the rectangle just placed.
    void Raise(std::size_t first, const PackingRect& rect)
    {
        const long long right = rect.x + rect.width;
        std::size_t last = first;
        while (last < m_Outline.size() && m_Outline[last].x + m_Outline[last].width <= right)
            ++last;
        std::vector<Stretch> after(m_Outline.begin() + static_cast<std::ptrdiff_t>(last), m_Outline.end());
        if (!after.empty() && after.front().x < right) {
            after.front().width -= right - after.front().x;
            after.front().x = right;
        }
        m_Outline.resize(first);
        if (!m_Outline.empty() && m_Outline.back().y == rect.y + rect.height)
            m_Outline.back().width += rect.width;
        else
            m_Outline.push_back({rect.x, rect.width, rect.y + rect.height});
        for (const Stretch& stretch : after)
            if (m_Outline.back().y == stretch.y)
                m_Outline.back().width += stretch.width;
            else
                m_Outline.push_back(stretch);
    }

    std::vector<PackingRect>& m_Rects;
    long long m_Side;
    std::vector<Stretch> m_Outline;  // left to right, across the whole side
    PackedSize m_Size;
};

bool Within(PackedSize size, long long side) { return size.width <= side && size.height <= side; }

}  // namespace

PackedSize PackLightmapRects(std::vector<PackingRect>& rects, long long maxWidth)
{
    return Packer(rects, maxWidth).Pack();
}

PackedSize PackLightmapRectsWithin(std::vector<PackingRect>& rects, long long side)
{
    const PackedSize banded = PackLightmapRects(rects, side);
    if (Within(banded, side) || banded.width > side)
        return banded;
    std::vector<PackingRect> filled = rects;
    SkylinePacker skyline(filled, side);
    if (!skyline.Pack())
        return banded;
    rects.swap(filled);
    return skyline.Size();
}

LightmapPreparation PrepareLightmapBuild(LightmapBuild& build, std::string& refusal)
{
    if (g_LightSourceCount <= 0 || (g_PointCount <= 0 && g_LastStaticObject < 0))
        return LightmapPreparation::NothingToDo;
    const double detail = g_LightmapDetail;
    if (!(detail > 0.0)) {
        refusal = kDetailNotPositive;
        return LightmapPreparation::Refused;
    }
    const ScanLimits limits = LimitsOfScene();
    std::vector<ChosenPolygon> chosen = ChoosePolygons(limits);
    if (chosen.empty()) {
        refusal = kNoHorizontalPolygons;
        return LightmapPreparation::Refused;
    }
    LightmapBuild prepared;
    if (!SizePolygons(chosen, detail, refusal) ||
        !PackPolygons(chosen, prepared.atlasWidth, prepared.atlasHeight, refusal))
        return LightmapPreparation::Refused;

    prepared.shadow = g_LightmapShadow;
    prepared.texelSize = 1.0 / detail;
    prepared.texelCount = TexelCount(chosen);
    SetProgressSteps(prepared.texelCount, prepared.progressStep);
    FillAtlas(prepared);
    StartFromScene(prepared, limits);
    for (const ChosenPolygon& polygon : chosen)
        SetCoordinates(prepared, polygon);
    BuildLightmapRectList(prepared, chosen);
    TakeLightmapModel(prepared);

    g_LightmapTexelSize = prepared.texelSize;
    g_LightmapMargin = kPackingMargin;
    g_LightmapPadding = kPaddingWidth;
    std::copy(std::begin(prepared.progressStep), std::end(prepared.progressStep), g_LightmapProgressStep);
    build = std::move(prepared);
    return LightmapPreparation::Prepared;
}
