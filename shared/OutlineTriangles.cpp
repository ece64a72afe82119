// Ear clipping of one outline in its own plane.
#include "shared/OutlineTriangles.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>

namespace {

// A turn area this share of the outline's size squared, or less, is a
// straight line: points drawn on a line stay on it only up to the rounding
// of their coordinates. The ear clipping itself takes every turn as it is
// computed; the check of a cut from outside input and the test of a straight
// cut allow for the rounding.
constexpr double kStraightShare = 1e-12;
// Cutting an outline of k points tests a few of its points for each of its
// k ears. Outside input that needs this many times k * k tests is too
// tangled for any fill; it is drawn as one polygon rather than hold up the load.
constexpr long long kTestsPerPointSquared = 16;
// The editor's own drawings are cut to the end, however long that takes.
constexpr long long kNoLimit = LLONG_MAX;

struct PlanePoint {
    double u, v;
};

bool SamePlace(const PlanePoint& p, const PlanePoint& q) { return p.u == q.u && p.v == q.v; }

// Twice the signed area of a, b, c: above zero where they turn the way the
// outline winds once it is flattened.
double TurnArea(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c)
{
    return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

// The larger of the outline's extents across and up.
double SizeOf(const std::vector<PlanePoint>& flat)
{
    const auto [minU, maxU] = std::minmax_element(flat.begin(), flat.end(),
                                                  [](const PlanePoint& p, const PlanePoint& q) { return p.u < q.u; });
    const auto [minV, maxV] = std::minmax_element(flat.begin(), flat.end(),
                                                  [](const PlanePoint& p, const PlanePoint& q) { return p.v < q.v; });
    return std::max(maxU->u - minU->u, maxV->v - minV->v);
}

double StraightTolerance(const std::vector<PlanePoint>& flat)
{
    const double size = SizeOf(flat);
    return size * size * kStraightShare;
}

// The points still to be cut, as a ring, with the turn at each and the
// points that may lie in an ear: those that turn against the outline or not
// at all, as the boundary of a notch or an opening does; most outlines have
// few. Every test of a point spends one of the ring's budget.
class EarRing {
public:
    void Reset(const std::vector<PlanePoint>& points, long long budget)
    {
        const int k = static_cast<int>(points.size());
        m_points = points;
        m_left = k;
        m_budget = budget;
        m_next.resize(points.size());
        m_prev.resize(points.size());
        m_turn.resize(points.size());
        m_gone.assign(points.size(), 0);
        m_listed.assign(points.size(), 0);
        m_mayBlock.clear();
        for (int j = 0; j < k; ++j) {
            m_next[j] = (j + 1) % k;
            m_prev[j] = (j + k - 1) % k;
        }
        for (int j = 0; j < k; ++j)
            UpdateTurn(j);
    }

    int Left() const { return m_left; }
    int Next(int j) const { return m_next[j]; }
    double Turn(int j) const { return m_turn[j]; }
    bool OverBudget() const { return m_budget < 0; }

    // A point of the ring lying on the triangle at j, or inside it, blocks
    // it when it turns against the outline or not at all, as the boundary
    // around an opening or a notch does. Points on the triangle's own
    // corners (the two ends of a keyhole's cut) do not.
    bool IsEar(int j)
    {
        if (!(m_turn[j] > 0.0))
            return false;
        const int a = m_prev[j], c = m_next[j];
        --m_budget;
        for (const int q : m_mayBlock) {
            --m_budget;
            if (Blocks(q, a, j, c))
                return false;
        }
        return true;
    }

    // The first point from `start` on, in one round, that `fits`; -1 if
    // none, or once the budget is spent.
    template <class Fits>
    int Find(int start, Fits fits)
    {
        int j = start;
        for (int n = 0; n < m_left && m_budget >= 0; ++n, j = m_next[j], --m_budget)
            if (fits(j))
                return j;
        return -1;
    }

    OutlineTriangle Cut(int j)
    {
        const int p = m_prev[j], n = m_next[j];
        m_next[p] = n;
        m_prev[n] = p;
        m_gone[j] = 1;
        --m_left;
        UpdateTurn(p);
        UpdateTurn(n);
        return {p, j, n};
    }

private:
    void UpdateTurn(int j)
    {
        m_turn[j] = TurnArea(m_points[m_prev[j]], m_points[j], m_points[m_next[j]]);
        if (!(m_turn[j] <= 0.0) || m_listed[j])
            return;
        m_listed[j] = 1;
        m_mayBlock.push_back(j);
    }

    bool Blocks(int q, int a, int b, int c) const
    {
        if (m_gone[q] || q == a || q == b || q == c || !(m_turn[q] <= 0.0))
            return false;
        const PlanePoint& p = m_points[q];
        const PlanePoint &pa = m_points[a], &pb = m_points[b], &pc = m_points[c];
        if (SamePlace(p, pa) || SamePlace(p, pb) || SamePlace(p, pc))
            return false;
        return TurnArea(pa, pb, p) >= 0.0 && TurnArea(pb, pc, p) >= 0.0 && TurnArea(pc, pa, p) >= 0.0;
    }

    std::vector<PlanePoint> m_points;
    std::vector<int> m_next, m_prev;
    std::vector<double> m_turn;
    std::vector<char> m_gone, m_listed;
    std::vector<int> m_mayBlock;  // every point that ever turned against the outline or not at all
    int m_left = 0;
    long long m_budget = 0;
};

// The point to cut next: an ear, else a point on a straight line with its
// neighbours (cutting it covers nothing, so the rest is the same area), else
// any convex point; a ring this leaves is no outline of any area anyway.
// `forced` tells whether the point is no ear.
int NextCut(EarRing& ring, int start, bool& forced)
{
    int j = ring.Find(start, [&ring](int p) { return ring.IsEar(p); });
    forced = j < 0;
    if (j < 0)
        j = ring.Find(start, [&ring](int p) { return ring.Turn(p) == 0.0; });
    if (j < 0)
        j = ring.Find(start, [&ring](int p) { return ring.Turn(p) > 0.0; });
    return j < 0 ? start : j;
}

// Cuts the ring down to its last triangle. Gives whether the triangles
// cover the outline exactly: each cut that is no ear encloses no more than
// `straight` either way, and the last turns the outline's way or encloses
// no more. `giveUp` ends the cut at the first cut that does not, or once the
// budget is spent, for a caller that then draws no triangles.
bool CutRing(EarRing& ring, double straight, bool giveUp, std::vector<OutlineTriangle>& triangles)
{
    bool exact = true;
    int start = 0;
    while (ring.Left() > 3) {
        bool forced = false;
        const int cut = NextCut(ring, start, forced);
        if (forced && !(std::fabs(ring.Turn(cut)) <= straight))
            exact = false;
        if (giveUp && (!exact || ring.OverBudget()))
            return false;
        start = ring.Next(cut);
        triangles.push_back(ring.Cut(cut));
    }
    exact = exact && ring.Turn(start) >= -straight;
    triangles.push_back(ring.Cut(start));
    return exact && !ring.OverBudget();
}

// The outline seen along the largest part of its normal, mirrored where
// needed so that it winds counter-clockwise; false when it encloses no area
// or its numbers are not finite.
bool FlattenOutline(const std::vector<OutlinePoint>& outline, std::vector<PlanePoint>& flat)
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
    if (!std::isfinite(nx) || !std::isfinite(ny) || !std::isfinite(nz))
        return false;
    const double ax = std::fabs(nx), ay = std::fabs(ny), az = std::fabs(nz);
    if (ax == 0.0 && ay == 0.0 && az == 0.0)
        return false;
    // Dropping the axis of the largest normal part keeps the outline's shape
    // least distorted; the sign of that part tells the winding seen so.
    const int dropped = ax >= ay && ax >= az ? 0 : (ay >= az ? 1 : 2);
    const bool mirrored = (dropped == 0 ? nx : (dropped == 1 ? ny : nz)) < 0.0;
    flat.resize(k);
    for (std::size_t j = 0; j < k; ++j) {
        const OutlinePoint& p = outline[j];
        const PlanePoint seen =
            dropped == 0 ? PlanePoint{p.y, p.z} : (dropped == 1 ? PlanePoint{p.z, p.x} : PlanePoint{p.x, p.y});
        flat[j] = mirrored ? PlanePoint{seen.v, seen.u} : seen;
    }
    return true;
}

// The cut's own room, kept from one outline to the next: the editor's
// rebuild and the runtime's load cut many.
thread_local std::vector<PlanePoint> t_flat;
thread_local EarRing t_ring;

}  // namespace

void ClipEars(const std::vector<OutlinePoint>& outline, std::vector<OutlineTriangle>& triangles)
{
    triangles.clear();
    if (!FlattenOutline(outline, t_flat)) {
        for (int j = 1; j + 1 < static_cast<int>(outline.size()); ++j)
            triangles.push_back({0, j, j + 1});
        return;
    }
    t_ring.Reset(t_flat, kNoLimit);
    CutRing(t_ring, 0.0, false, triangles);
}

bool FillConcaveOutline(const std::vector<OutlinePoint>& outline, std::vector<OutlineTriangle>& triangles)
{
    triangles.clear();
    const int k = static_cast<int>(outline.size());
    if (k < 4 || OutlineIsConvex(k, [&outline](int j) { return outline[static_cast<std::size_t>(j)]; }))
        return false;
    if (!FlattenOutline(outline, t_flat))
        return false;
    const double straight = StraightTolerance(t_flat);
    if (!std::isfinite(straight))
        return false;
    t_ring.Reset(t_flat, kTestsPerPointSquared * k * k);
    if (!CutRing(t_ring, straight, true, triangles)) {
        triangles.clear();
        return false;
    }
    return true;
}

namespace {

// Slack at the ends of an edge for a point found on it.
constexpr double kEndSlack = 1e-9;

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
    thread_local std::vector<PlanePoint> ring;
    if (!FlattenOutline(outline, ring) || SamePlace(ring[a], ring[b]))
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

