// Ear clipping, and the test of a straight cut, in the outline's own plane.
#include "shell/PolygonTriangles.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <utility>

namespace {

struct PlanePoint {
    double u, v;
};

bool SamePlace(const PlanePoint& p, const PlanePoint& q) { return p.u == q.u && p.v == q.v; }

// Twice the signed area of a, b, c: above zero where they turn the way the
// outline winds.
double TurnArea(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c)
{
    return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

// The outline seen along the largest part of its normal, mirrored when
// needed so that it winds counter-clockwise; empty when it encloses no area.
std::vector<PlanePoint> FlattenOutline(const std::vector<OutlinePoint>& outline)
{
    const std::size_t k = outline.size();
    double nx = 0.0, ny = 0.0, nz = 0.0;
    for (std::size_t j = 0; j < k; ++j) {
        const OutlinePoint& p = outline[j];
        const OutlinePoint& q = outline[(j + 1) % k];
        nx += (p.y - q.y) * (p.z + q.z);
        ny += (p.z - q.z) * (p.x + q.x);
        nz += (p.x - q.x) * (p.y + q.y);
    }
    const double ax = std::fabs(nx), ay = std::fabs(ny), az = std::fabs(nz);
    if (ax == 0.0 && ay == 0.0 && az == 0.0)
        return {};
    // Dropping the axis of the largest normal part keeps the outline's shape
    // least distorted; the sign of that part tells the winding seen so.
    const int dropped = ax >= ay && ax >= az ? 0 : (ay >= az ? 1 : 2);
    const double way = dropped == 0 ? nx : (dropped == 1 ? ny : nz);
    std::vector<PlanePoint> flat(k);
    for (std::size_t j = 0; j < k; ++j) {
        const OutlinePoint& p = outline[j];
        const PlanePoint seen =
            dropped == 0 ? PlanePoint{p.y, p.z} : (dropped == 1 ? PlanePoint{p.z, p.x} : PlanePoint{p.x, p.y});
        flat[j] = way > 0.0 ? seen : PlanePoint{seen.v, seen.u};
    }
    return flat;
}

// The points still to be cut, as a ring.
class EarRing {
public:
    explicit EarRing(std::vector<PlanePoint> points) : m_Points(std::move(points))
    {
        const int k = static_cast<int>(m_Points.size());
        m_Next.resize(m_Points.size());
        m_Prev.resize(m_Points.size());
        for (int j = 0; j < k; ++j) {
            m_Next[j] = (j + 1) % k;
            m_Prev[j] = (j + k - 1) % k;
        }
        m_Left = k;
    }

    int Left() const { return m_Left; }
    int Next(int j) const { return m_Next[j]; }
    double Area(int j) const { return TurnArea(m_Points[m_Prev[j]], m_Points[j], m_Points[m_Next[j]]); }

    // A point of the ring lying on the triangle at j, or inside it, blocks
    // it when it turns against the outline or not at all, as the boundary
    // around a hole or a notch does. Points on the triangle's own corners
    // (the two ends of a keyhole's cut) do not.
    bool IsEar(int j) const
    {
        if (!(Area(j) > 0.0))
            return false;
        const PlanePoint& a = m_Points[m_Prev[j]];
        const PlanePoint& b = m_Points[j];
        const PlanePoint& c = m_Points[m_Next[j]];
        for (int p = m_Next[m_Next[j]]; p != m_Prev[j]; p = m_Next[p]) {
            const PlanePoint& q = m_Points[p];
            if (SamePlace(q, a) || SamePlace(q, b) || SamePlace(q, c))
                continue;
            if (TurnArea(a, b, q) >= 0.0 && TurnArea(b, c, q) >= 0.0 && TurnArea(c, a, q) >= 0.0 && Area(p) <= 0.0)
                return false;
        }
        return true;
    }

    CornerTriangle Cut(int j)
    {
        const CornerTriangle t{m_Prev[j], j, m_Next[j]};
        m_Next[m_Prev[j]] = m_Next[j];
        m_Prev[m_Next[j]] = m_Prev[j];
        --m_Left;
        return t;
    }

    // The first point from `start` on, in one round, that `fits`; -1 if none.
    template <class Fits>
    int Find(int start, Fits fits) const
    {
        int j = start;
        for (int n = 0; n < m_Left; ++n, j = m_Next[j])
            if (fits(j))
                return j;
        return -1;
    }

private:
    std::vector<PlanePoint> m_Points;
    std::vector<int> m_Next, m_Prev;
    int m_Left = 0;
};

// The point to cut next: an ear, else a point on a straight line with its
// neighbours (cutting it covers nothing, so the rest is the same area), else
// any convex point; a ring this leaves is no outline of any area anyway.
int NextCut(const EarRing& ring, int start)
{
    int j = ring.Find(start, [&ring](int p) { return ring.IsEar(p); });
    if (j < 0)
        j = ring.Find(start, [&ring](int p) { return ring.Area(p) == 0.0; });
    if (j < 0)
        j = ring.Find(start, [&ring](int p) { return ring.Area(p) > 0.0; });
    return j < 0 ? start : j;
}

}  // namespace

void ClipEars(const std::vector<OutlinePoint>& outline, std::vector<CornerTriangle>& triangles)
{
    triangles.clear();
    const int k = static_cast<int>(outline.size());
    std::vector<PlanePoint> flat = FlattenOutline(outline);
    if (flat.empty()) {
        for (int j = 1; j + 1 < k; ++j)
            triangles.push_back({0, j, j + 1});
        return;
    }
    EarRing ring(std::move(flat));
    int start = 0;
    while (ring.Left() > 3) {
        const int cut = NextCut(ring, start);
        start = ring.Next(cut);
        triangles.push_back(ring.Cut(cut));
    }
    triangles.push_back(ring.Cut(start));
}

namespace {

// A turn area this share of the outline's size squared, or less, is a
// straight line: points drawn on a line stay on it after their coordinates
// are rounded.
constexpr double kStraightShare = 1e-12;
// Slack at the ends of an edge for a point found on it.
constexpr double kEndSlack = 1e-9;

double StraightTolerance(const std::vector<PlanePoint>& ring)
{
    const auto [minU, maxU] = std::minmax_element(ring.begin(), ring.end(),
                                                  [](const PlanePoint& p, const PlanePoint& q) { return p.u < q.u; });
    const auto [minV, maxV] = std::minmax_element(ring.begin(), ring.end(),
                                                  [](const PlanePoint& p, const PlanePoint& q) { return p.v < q.v; });
    const double size = std::max(maxU->u - minU->u, maxV->v - minV->v);
    return size * size * kStraightShare;
}

// Which side of the line p-q r lies on: 1, -1, or 0 on the line.
int SideOf(const PlanePoint& p, const PlanePoint& q, const PlanePoint& r, double tolerance)
{
    const double area = TurnArea(p, q, r);
    return area > tolerance ? 1 : (area < -tolerance ? -1 : 0);
}

// Where r falls along p-q, 0 at p and 1 at q; p and q differ.
double Along(const PlanePoint& p, const PlanePoint& q, const PlanePoint& r)
{
    const double du = q.u - p.u, dv = q.v - p.v;
    return ((r.u - p.u) * du + (r.v - p.v) * dv) / (du * du + dv * dv);
}

// The two segments cross at a point inside each of them.
bool CrossInside(const PlanePoint& p, const PlanePoint& q, const PlanePoint& r, const PlanePoint& s,
                 double tolerance)
{
    return SideOf(p, q, r, tolerance) * SideOf(p, q, s, tolerance) < 0 &&
           SideOf(r, s, p, tolerance) * SideOf(r, s, q, tolerance) < 0;
}

bool OnSegment(const PlanePoint& p, const PlanePoint& q, const PlanePoint& r, double tolerance)
{
    if (SamePlace(p, q))
        return SamePlace(p, r);
    const double t = Along(p, q, r);
    return SideOf(p, q, r, tolerance) == 0 && t >= -kEndSlack && t <= 1.0 + kEndSlack;
}

bool OnOutline(const std::vector<PlanePoint>& ring, const PlanePoint& r, double tolerance)
{
    for (std::size_t j = 0; j < ring.size(); ++j)
        if (OnSegment(ring[j], ring[(j + 1) % ring.size()], r, tolerance))
            return true;
    return false;
}

// By the even-odd rule; r lies on no edge.
bool Encloses(const std::vector<PlanePoint>& ring, const PlanePoint& r)
{
    bool inside = false;
    for (std::size_t j = 0; j < ring.size(); ++j) {
        const PlanePoint& p = ring[j];
        const PlanePoint& q = ring[(j + 1) % ring.size()];
        if ((p.v > r.v) != (q.v > r.v) && r.u < p.u + (r.v - p.v) * (q.u - p.u) / (q.v - p.v))
            inside = !inside;
    }
    return inside;
}

}  // namespace

bool CutStaysInside(const std::vector<OutlinePoint>& outline, int a, int b)
{
    const std::vector<PlanePoint> ring = FlattenOutline(outline);
    if (ring.empty() || SamePlace(ring[a], ring[b]))
        return true;
    const PlanePoint from = ring[a], to = ring[b];
    const double tolerance = StraightTolerance(ring);
    // Outline points on the cut part it into stretches, each wholly inside,
    // outside or along an edge once no edge crosses it.
    std::vector<double> parts{0.0, 1.0};
    for (std::size_t j = 0; j < ring.size(); ++j) {
        if (CrossInside(from, to, ring[j], ring[(j + 1) % ring.size()], tolerance))
            return false;
        const double t = Along(from, to, ring[j]);
        if (SideOf(from, to, ring[j], tolerance) == 0 && t > 0.0 && t < 1.0)
            parts.push_back(t);
    }
    std::sort(parts.begin(), parts.end());
    for (std::size_t k = 0; k + 1 < parts.size(); ++k) {
        const double t = (parts[k] + parts[k + 1]) / 2;
        const PlanePoint middle{from.u + (to.u - from.u) * t, from.v + (to.v - from.v) * t};
        if (!OnOutline(ring, middle, tolerance) && !Encloses(ring, middle))
            return false;
    }
    return true;
}

void FindEdgesRunBack(const std::vector<OutlinePoint>& outline, std::vector<char>& runBack)
{
    const int k = static_cast<int>(outline.size());
    runBack.assign(outline.size(), 0);
    const auto place = [&outline](int j) {
        const OutlinePoint& p = outline[static_cast<std::size_t>(j)];
        return std::tie(p.x, p.y, p.z);
    };
    const auto before = [&place](int a, int b) { return place(a) < place(b); };
    // The points in order of place, so that the points at an edge's far end
    // are found without a walk over the whole outline for every edge.
    static std::vector<int> byPlace;
    byPlace.resize(outline.size());
    std::iota(byPlace.begin(), byPlace.end(), 0);
    std::sort(byPlace.begin(), byPlace.end(), before);
    for (int j = 0; j < k; ++j) {
        const auto [from, to] = std::equal_range(byPlace.begin(), byPlace.end(), (j + 1) % k, before);
        runBack[static_cast<std::size_t>(j)] =
            std::any_of(from, to, [&](int m) { return place((m + 1) % k) == place(j); }) ? 1 : 0;
    }
}
