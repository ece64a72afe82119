// Lighting a lightmap build's texels. Each texel in a light's range gets the
// light's colour, weakened linearly with distance, unless a triangle of the
// drawing or of a static object blocks the segment between them. The
// triangles sit in a bounding-volume hierarchy whose boxes are grown enough
// that every triangle whose test could block is visited; since any one
// blocker is enough, the index answers exactly as testing every triangle
// does. Each texel depends only on itself, so the texels of a call are
// shared among threads without changing a byte.
#include "materials/LightmapRenderer.h"

#include "shell/GeometryTables.h"
#include "shell/SceneModel.h"

#include "platform/Shell.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <numeric>
#include <thread>

namespace {

constexpr int kFullChannel = 255;
constexpr int kLeafTriangles = 4;
// Cuts by surface are tried among this many slices of a node; below this
// depth the node is halved instead, so the tree stays shallower than the
// stack its search keeps.
constexpr int kSplitBins = 16;
constexpr int kSurfaceSplitDepth = 32;
// The angle-sum test passes only within a small fraction of a triangle's
// size of the triangle itself (half a thousandth of the edge beside it, under
// two hundredths of the longest edge above its inside); a box grown by this
// fraction of the longest edge holds every point that can pass, with room
// to spare.
constexpr double kBoxGrowthPerLength = 0.05;
constexpr double kBoxGrowth = 1e-3;
// The meeting point L - t d is off the segment only by rounding, a few units
// in the last place of the coordinates involved.
constexpr double kRoundingPerMagnitude = 1e-9;
// Texels a thread takes at a time: small enough to even out texels that test
// many triangles against those that test none.
constexpr long long kTexelsPerGrab = 64;

// ---------------------------------------------------------------------------
// Taking the triangles from the scene

bool CornerInDrawing(int slot) { return slot >= 0 && slot < kDrawingPointCapacity; }

IntCorner DrawingCorner(int slot) { return WholeCorner(g_PointX[slot], g_PointY[slot], g_PointZ[slot]); }

IntCorner StaticCorner(int row, int s)
{
    return WholeCorner(g_StaticPointX[row][s], g_StaticPointY[row][s], g_StaticPointZ[row][s]);
}

bool Degenerate(const ShadowTriangle& t) { return t.plane.nx == 0 && t.plane.ny == 0 && t.plane.nz == 0; }

// A triangle whose plane has no normal meets no ray (den is always 0).
void Keep(std::vector<ShadowTriangle>& triangles, const ShadowTriangle& t)
{
    if (!Degenerate(t))
        triangles.push_back(t);
}

void CaptureDrawing(std::vector<ShadowTriangle>& triangles)
{
    const int count = std::clamp(g_TriangleCount, 0,
                                 std::min({g_TriangleA.Size(), g_TriangleB.Size(), g_TriangleC.Size(),
                                           g_TrianglePolygon.Size()}));
    for (int t = 0; t < count; ++t) {
        const int a = g_TriangleA[t], b = g_TriangleB[t], c = g_TriangleC[t], polygon = g_TrianglePolygon[t];
        if (!CornerInDrawing(a) || !CornerInDrawing(b) || !CornerInDrawing(c) || !CornerInDrawing(polygon))
            continue;
        if (g_PolygonTransparent[polygon] == 1)
            continue;
        Keep(triangles, ShadowTriangleOf(DrawingCorner(a), DrawingCorner(b), DrawingCorner(c), -1, polygon));
    }
}

void CaptureStaticObjects(std::vector<ShadowTriangle>& triangles)
{
    const int count = std::clamp(g_StaticTriangleCount, 0,
                                 std::min({g_StaticTriangleA.Size(), g_StaticTriangleB.Size(),
                                           g_StaticTriangleC.Size(), g_StaticTrianglePolygon.Size(),
                                           g_StaticTriangleObject.Size()}));
    const int rows = std::min({g_StaticPointX.Rows(), g_StaticPointY.Rows(), g_StaticPointZ.Rows()});
    const int objects = std::min({g_StaticPointX.Columns(), g_StaticPointY.Columns(), g_StaticPointZ.Columns()});
    const auto rowHeld = [rows](int row) { return row >= 0 && row < rows; };
    for (int t = 0; t < count; ++t) {
        const int s = g_StaticTriangleObject[t];
        const int a = g_StaticTriangleA[t], b = g_StaticTriangleB[t], c = g_StaticTriangleC[t];
        if (s < 0 || s >= objects || !rowHeld(a) || !rowHeld(b) || !rowHeld(c))
            continue;
        Keep(triangles, ShadowTriangleOf(StaticCorner(a, s), StaticCorner(b, s), StaticCorner(c, s), s,
                                         g_StaticTrianglePolygon[t]));
    }
}

// ---------------------------------------------------------------------------
// The index

std::array<double, 3> Coordinates(const IntCorner& p)
{
    return {static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z)};
}

double Length(const IntCorner& p, const IntCorner& q)
{
    const double dx = static_cast<double>(p.x - q.x), dy = static_cast<double>(p.y - q.y),
                 dz = static_cast<double>(p.z - q.z);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

ShadowBox EmptyBox()
{
    ShadowBox box;
    for (int axis = 0; axis < 3; ++axis) {
        box.low[axis] = HUGE_VAL;
        box.high[axis] = -HUGE_VAL;
    }
    return box;
}

void Enclose(ShadowBox& into, const ShadowBox& box)
{
    for (int axis = 0; axis < 3; ++axis) {
        into.low[axis] = std::min(into.low[axis], box.low[axis]);
        into.high[axis] = std::max(into.high[axis], box.high[axis]);
    }
}

double Centre(const ShadowBox& box, int axis) { return 0.5 * (box.low[axis] + box.high[axis]); }

double HalfSurface(const ShadowBox& box)
{
    const double x = box.high[0] - box.low[0], y = box.high[1] - box.low[1], z = box.high[2] - box.low[2];
    return x * y + y * z + z * x;
}

ShadowBox GrownBox(const ShadowTriangle& t)
{
    const auto a = Coordinates(t.a), b = Coordinates(t.b), c = Coordinates(t.c);
    ShadowBox box;
    double magnitude = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        box.low[axis] = std::min({a[axis], b[axis], c[axis]});
        box.high[axis] = std::max({a[axis], b[axis], c[axis]});
        magnitude = std::max({magnitude, -box.low[axis], box.high[axis]});
    }
    const double growth = kBoxGrowthPerLength * std::max({Length(t.a, t.b), Length(t.b, t.c), Length(t.c, t.a)}) +
                          kBoxGrowth + kRoundingPerMagnitude * magnitude;
    for (int axis = 0; axis < 3; ++axis) {
        box.low[axis] -= growth;
        box.high[axis] += growth;
    }
    return box;
}

using OrderIt = std::vector<int>::iterator;

int Bin(const ShadowBox& box, int axis, const ShadowBox& centres)
{
    const double extent = centres.high[axis] - centres.low[axis];
    const int bin = static_cast<int>((Centre(box, axis) - centres.low[axis]) / extent * kSplitBins);
    return std::clamp(bin, 0, kSplitBins - 1);
}

struct Cut {
    int axis = -1, lastLeftBin = 0;
    double cost = HUGE_VAL;
};

// The cut between bins along `axis` that least surface times triangles
// leaves on its two sides.
Cut CheapestCut(const std::vector<ShadowBox>& boxes, OrderIt begin, OrderIt end, const ShadowBox& centres, int axis)
{
    ShadowBox bounds[kSplitBins];
    int counts[kSplitBins] = {};
    for (ShadowBox& b : bounds)
        b = EmptyBox();
    for (auto i = begin; i != end; ++i) {
        const ShadowBox& box = boxes[static_cast<std::size_t>(*i)];
        const int bin = Bin(box, axis, centres);
        Enclose(bounds[bin], box);
        ++counts[bin];
    }
    double rightCost[kSplitBins] = {};
    ShadowBox right = EmptyBox();
    int rightCount = 0;
    for (int bin = kSplitBins - 1; bin > 0; --bin) {
        Enclose(right, bounds[bin]);
        rightCount += counts[bin];
        rightCost[bin] = rightCount > 0 ? HalfSurface(right) * rightCount : 0.0;
    }
    Cut best;
    ShadowBox left = EmptyBox();
    int leftCount = 0;
    for (int bin = 0; bin + 1 < kSplitBins; ++bin) {
        Enclose(left, bounds[bin]);
        leftCount += counts[bin];
        const int total = static_cast<int>(end - begin);
        if (leftCount == 0 || leftCount == total)
            continue;
        const double cost = HalfSurface(left) * leftCount + rightCost[bin + 1];
        if (cost < best.cost)
            best = {axis, bin, cost};
    }
    return best;
}

// Orders the triangles of [begin, end) into two parts and returns the size
// of the first: the cheapest cut by surface while the tree is shallow, the
// median along the widest spread of centres below that, which bounds the
// depth of the tree.
int Split(const std::vector<ShadowBox>& boxes, OrderIt begin, OrderIt end, const ShadowBox& centres, int depth)
{
    int widest = 0;
    for (int axis = 1; axis < 3; ++axis)
        if (centres.high[axis] - centres.low[axis] > centres.high[widest] - centres.low[widest])
            widest = axis;
    Cut best;
    if (depth < kSurfaceSplitDepth)
        for (int axis = 0; axis < 3; ++axis)
            if (centres.high[axis] > centres.low[axis]) {
                const Cut cut = CheapestCut(boxes, begin, end, centres, axis);
                if (cut.cost < best.cost)
                    best = cut;
            }
    if (best.axis >= 0) {
        const auto middle = std::partition(begin, end, [&](int i) {
            return Bin(boxes[static_cast<std::size_t>(i)], best.axis, centres) <= best.lastLeftBin;
        });
        return static_cast<int>(middle - begin);
    }
    const auto middle = begin + (end - begin) / 2;
    std::nth_element(begin, middle, end, [&](int p, int q) {
        return Centre(boxes[static_cast<std::size_t>(p)], widest) < Centre(boxes[static_cast<std::size_t>(q)], widest);
    });
    return static_cast<int>(middle - begin);
}

// The segment from texel to light as the index tests it against boxes, each
// box grown by `margin` for rounding.
struct Segment {
    double from[3], along[3], inverse[3];
    double margin;
};

Segment SegmentOf(const ShadowRay& ray)
{
    Segment s;
    const double light[3] = {ray.lightX, ray.lightY, ray.lightZ};
    s.from[0] = ray.texelX, s.from[1] = ray.texelY, s.from[2] = ray.texelZ;
    double magnitude = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        s.along[axis] = light[axis] - s.from[axis];
        s.inverse[axis] = s.along[axis] != 0.0 ? 1.0 / s.along[axis] : 0.0;
        magnitude = std::max({magnitude, std::fabs(light[axis]), std::fabs(s.from[axis])});
    }
    s.margin = kRoundingPerMagnitude * magnitude;
    return s;
}

// Whether the segment (parameters 0 .. 1) meets the box.
bool SegmentMeetsBox(const Segment& s, const ShadowBox& box)
{
    double enter = 0.0, leave = 1.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double lo = box.low[axis] - s.margin, hi = box.high[axis] + s.margin;
        if (s.along[axis] == 0.0) {
            if (s.from[axis] < lo || s.from[axis] > hi)
                return false;
            continue;
        }
        double t0 = (lo - s.from[axis]) * s.inverse[axis], t1 = (hi - s.from[axis]) * s.inverse[axis];
        if (t0 > t1)
            std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave)
            return false;
    }
    return true;
}

bool Finite(const ShadowRay& r)
{
    for (double v : {r.texelX, r.texelY, r.texelZ, r.lightX, r.lightY, r.lightZ})
        if (!std::isfinite(v))
            return false;
    return true;
}

// ---------------------------------------------------------------------------
// Lighting

// What one light adds to a texel's channel: its colour less the distance
// times colour per range, truncated, never below 0; the sum stops at 255.
unsigned char AddedChannel(unsigned char current, double color, double factor, double dist)
{
    double add = std::trunc(color - dist * factor);
    if (!(add > 0.0))
        add = 0.0;
    return static_cast<unsigned char>(std::min(static_cast<double>(kFullChannel), add + current));
}

struct TexelPlace {
    const LightmapRect* rect;
    int tx, tz;
};

// Where each rectangle's texels start in the numbering; the last entry is
// the total.
std::vector<long long> RectStarts(const LightmapBuild& build)
{
    std::vector<long long> starts;
    starts.reserve(build.rects.size() + 1);
    long long total = 0;
    for (const LightmapRect& r : build.rects) {
        starts.push_back(total);
        total += static_cast<long long>(std::max(r.Width, 0)) * std::max(r.Height, 0);
    }
    starts.push_back(total);
    return starts;
}

TexelPlace PlaceOf(const LightmapBuild& build, const std::vector<long long>& starts, long long texel)
{
    const auto next = std::upper_bound(starts.begin(), starts.end() - 1, texel);
    const auto index = static_cast<std::size_t>(next - starts.begin() - 1);
    const LightmapRect& rect = build.rects[index];
    const long long within = texel - starts[index];
    return {&rect, static_cast<int>(within / rect.Height), static_cast<int>(within % rect.Height)};
}

// The texel's four bytes in the atlas; none when the rectangle reaches past it.
unsigned char* AtlasTexel(LightmapBuild& build, const TexelPlace& place)
{
    const long long x = static_cast<long long>(place.rect->AtlasX) + place.tx;
    const long long y = static_cast<long long>(place.rect->AtlasY) + place.tz;
    if (x < 0 || y < 0 || x >= build.atlasWidth || y >= build.atlasHeight)
        return nullptr;
    const auto offset = static_cast<std::size_t>((y * build.atlasWidth + x) * 4);
    return offset + 4 <= build.atlas.size() ? build.atlas.data() + offset : nullptr;
}

void LightTexel(const ShadowScene& scene, const LightmapLight& light, LightmapBuild& build, const TexelPlace& place,
                ShadowSearch search)
{
    unsigned char* texel = AtlasTexel(build, place);
    if (!texel)
        return;
    const LightmapRect& rect = *place.rect;
    ShadowRay ray;
    ray.texelX = rect.MinX + (place.tx + 1) * build.texelSize;
    ray.texelY = rect.PlaneY;
    ray.texelZ = rect.MinZ + (place.tz + 1) * build.texelSize;
    ray.lightX = light.x, ray.lightY = light.y, ray.lightZ = light.z;
    const double dx = light.x - ray.texelX, dy = light.y - ray.texelY, dz = light.z - ray.texelZ;
    const double dist = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (dist > light.range)
        return;
    if (scene.Shadowed(ray, rect.Owner, rect.Start, search))
        return;
    texel[0] = AddedChannel(texel[0], light.colorR, light.factorR, dist);
    texel[1] = AddedChannel(texel[1], light.colorG, light.factorG, dist);
    texel[2] = AddedChannel(texel[2], light.colorB, light.factorB, dist);
    texel[3] = kFullChannel;
}

int HelperCount(long long texels)
{
    const long long grabs = (texels + kTexelsPerGrab - 1) / kTexelsPerGrab;
    const long long cores = UsableProcessors();
    return static_cast<int>(std::clamp(grabs, 1LL, cores) - 1);
}

// Threads kept from the first build to the end of the program, so that a
// build's step, a few milliseconds of work, does not pay for starting them.
class TexelWorkers {
public:
    static TexelWorkers& Shared()
    {
        static TexelWorkers workers;
        return workers;
    }

    // Runs `work` on the calling thread and on up to `helpers` others, and
    // returns when every run has returned. `work` takes its share itself.
    void Run(int helpers, const std::function<void()>& work)
    {
        const std::lock_guard<std::mutex> oneJob(m_JobMutex);
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            while (static_cast<int>(m_Threads.size()) < helpers)
                m_Threads.emplace_back([this] { Serve(); });
            m_Work = &work;
            m_Waiting = helpers;
            ++m_Job;
        }
        m_Wake.notify_all();
        work();
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Waiting = 0;  // a helper not yet awake would find nothing left
        m_Done.wait(lock, [this] { return m_Running == 0; });
        m_Work = nullptr;
    }

    ~TexelWorkers()
    {
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stopping = true;
        }
        m_Wake.notify_all();
        for (std::thread& t : m_Threads)
            t.join();
    }

private:
    TexelWorkers() = default;

    void Serve()
    {
        std::uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(m_Mutex);
        for (;;) {
            m_Wake.wait(lock, [&] { return m_Stopping || (m_Job != seen && m_Waiting > 0); });
            if (m_Stopping)
                return;
            seen = m_Job;
            --m_Waiting;
            ++m_Running;
            const std::function<void()>& work = *m_Work;
            lock.unlock();
            work();
            lock.lock();
            if (--m_Running == 0)
                m_Done.notify_all();
        }
    }

    std::mutex m_JobMutex;
    std::mutex m_Mutex;
    std::condition_variable m_Wake, m_Done;
    std::vector<std::thread> m_Threads;
    const std::function<void()>* m_Work = nullptr;
    std::uint64_t m_Job = 0;
    int m_Waiting = 0;  // helpers still wanted for the current job
    int m_Running = 0;
    bool m_Stopping = false;
};

}  // namespace

// ---------------------------------------------------------------------------

LightmapLight LightmapLightOf(const LightSource& source)
{
    LightmapLight light;
    light.x = source.X, light.y = source.Y, light.z = source.Z;
    light.colorR = source.ColorR, light.colorG = source.ColorG, light.colorB = source.ColorB;
    light.range = source.Range;
    light.lights = source.Range > 0.0 && std::isfinite(source.Range) && std::isfinite(source.X) &&
                   std::isfinite(source.Y) && std::isfinite(source.Z);
    if (light.lights) {
        light.factorR = light.colorR / light.range;
        light.factorG = light.colorG / light.range;
        light.factorB = light.colorB / light.range;
    }
    return light;
}

ShadowTriangle ShadowTriangleOf(const IntCorner& a, const IntCorner& b, const IntCorner& c, int owner, int polygon)
{
    ShadowTriangle t;
    t.a = a, t.b = b, t.c = c;
    t.plane = PlaneThrough(a, b, c);
    t.owner = owner;
    t.polygon = polygon;
    return t;
}

bool TriangleBlocksRay(const ShadowTriangle& triangle, const ShadowRay& ray)
{
    const double a = static_cast<double>(triangle.plane.nx), b = static_cast<double>(triangle.plane.ny),
                 c = static_cast<double>(triangle.plane.nz), e = static_cast<double>(triangle.plane.d);
    const double dx = ray.lightX - ray.texelX, dy = ray.lightY - ray.texelY, dz = ray.lightZ - ray.texelZ;
    const double den = a * dx + b * dy + c * dz;
    if (den == 0.0)
        return false;
    const double t = (a * ray.lightX + b * ray.lightY + c * ray.lightZ + e) / den;
    if (!(t > 0.0 && t < 1.0))
        return false;
    return InsideByAngles(ray.lightX - t * dx, ray.lightY - t * dy, ray.lightZ - t * dz, triangle.a, triangle.b,
                          triangle.c);
}

ShadowScene::ShadowScene(std::vector<ShadowTriangle> triangles)
{
    if (triangles.empty())
        return;
    m_Boxes.reserve(triangles.size());
    for (const ShadowTriangle& t : triangles)
        m_Boxes.push_back(GrownBox(t));
    std::vector<int> order(triangles.size());
    std::iota(order.begin(), order.end(), 0);
    m_Nodes.reserve(2 * triangles.size() / kLeafTriangles + 1);
    BuildNode(order, 0, static_cast<int>(order.size()), 0);

    std::vector<ShadowBox> boxes;
    boxes.reserve(order.size());
    m_Triangles.reserve(order.size());
    for (int i : order) {
        m_Triangles.push_back(triangles[static_cast<std::size_t>(i)]);
        boxes.push_back(m_Boxes[static_cast<std::size_t>(i)]);
    }
    m_Boxes.swap(boxes);
}

int ShadowScene::BuildNode(std::vector<int>& order, int first, int count, int depth)
{
    const auto begin = order.begin() + first, end = begin + count;
    const int index = static_cast<int>(m_Nodes.size());
    m_Nodes.emplace_back();
    Node node;
    node.first = first;
    node.box = EmptyBox();
    ShadowBox centres = EmptyBox();
    for (auto i = begin; i != end; ++i) {
        const ShadowBox& box = m_Boxes[static_cast<std::size_t>(*i)];
        Enclose(node.box, box);
        for (int axis = 0; axis < 3; ++axis) {
            centres.low[axis] = std::min(centres.low[axis], Centre(box, axis));
            centres.high[axis] = std::max(centres.high[axis], Centre(box, axis));
        }
    }
    const int split = count > kLeafTriangles ? Split(m_Boxes, begin, end, centres, depth) : 0;
    if (split == 0) {
        node.count = count;
        m_Nodes[static_cast<std::size_t>(index)] = node;
        return index;
    }
    BuildNode(order, first, split, depth + 1);
    node.second = BuildNode(order, first + split, count - split, depth + 1);
    m_Nodes[static_cast<std::size_t>(index)] = node;
    return index;
}

ShadowScene ShadowScene::Capture()
{
    std::vector<ShadowTriangle> triangles;
    CaptureDrawing(triangles);
    CaptureStaticObjects(triangles);
    return ShadowScene(std::move(triangles));
}

bool ShadowScene::Shadowed(const ShadowRay& ray, int owner, int polygon, ShadowSearch search) const
{
    // Where a coordinate is not finite, den or t is never a number and
    // nothing blocks.
    if (!Finite(ray) || m_Triangles.empty())
        return false;
    return search == ShadowSearch::Indexed ? ShadowedIndexed(ray, owner, polygon) : ShadowedDirect(ray, owner, polygon);
}

bool ShadowScene::ShadowedDirect(const ShadowRay& ray, int owner, int polygon) const
{
    for (const ShadowTriangle& t : m_Triangles)
        if ((t.owner != owner || t.polygon != polygon) && TriangleBlocksRay(t, ray))
            return true;
    return false;
}

bool ShadowScene::ShadowedIndexed(const ShadowRay& ray, int owner, int polygon) const
{
    const Segment segment = SegmentOf(ray);
    // The depth of a balanced tree over any count an int holds.
    constexpr int kStackDepth = 64;
    int stack[kStackDepth];
    int top = 0;
    stack[top++] = 0;
    while (top > 0) {
        const int index = stack[--top];
        const Node& node = m_Nodes[static_cast<std::size_t>(index)];
        if (!SegmentMeetsBox(segment, node.box))
            continue;
        if (node.count == 0) {
            stack[top++] = node.second;
            stack[top++] = index + 1;
            continue;
        }
        for (int i = node.first; i < node.first + node.count; ++i) {
            const ShadowTriangle& t = m_Triangles[static_cast<std::size_t>(i)];
            if ((t.owner != owner || t.polygon != polygon) && SegmentMeetsBox(segment, m_Boxes[static_cast<std::size_t>(i)]) &&
                TriangleBlocksRay(t, ray))
                return true;
        }
    }
    return false;
}

void LightTexels(const ShadowScene& scene, const LightmapLight& light, LightmapBuild& build, long long first,
                 long long last, ShadowSearch search)
{
    if (!light.lights)
        return;
    const std::vector<long long> starts = RectStarts(build);
    first = std::max(first, 0LL);
    last = std::min(last, starts.back());
    if (first >= last)
        return;
    std::atomic<long long> next{first};
    const std::function<void()> work = [&] {
        for (;;) {
            const long long from = next.fetch_add(kTexelsPerGrab);
            if (from >= last)
                return;
            for (long long texel = from; texel < std::min(last, from + kTexelsPerGrab); ++texel)
                LightTexel(scene, light, build, PlaceOf(build, starts, texel), search);
        }
    };
    TexelWorkers::Shared().Run(HelperCount(last - first), work);
}
