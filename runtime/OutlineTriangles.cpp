// Ear clipping of one outline in its own plane.
#include "runtime/OutlineTriangles.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// A turn area this share of the outline's size squared, or less, is a
// straight line: points drawn on a line stay on it only up to the rounding
// of their coordinates.
constexpr double kStraightShare = 1e-12;
// Only the points this share of the outline's size or less beyond an ear's
// extent across are tested against it: a point on its sides counts as in it.
constexpr double kNearShare = 1e-3;
// Cutting an outline of k points tests a few of its points for each of its
// k ears. One that needs this many times k * k tests crosses itself; it is
// drawn as one polygon rather than hold up the load.
constexpr long long kTestsPerPointSquared = 16;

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

// The outline seen along the largest part of its normal, mirrored where
// needed so that it winds counter-clockwise; false when it encloses no area
// or its numbers are not finite.
bool Flatten(const std::vector<OutlinePoint>& outline, std::vector<PlanePoint>& flat)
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

// The larger of the outline's extents across and up.
double SizeOf(const std::vector<PlanePoint>& flat)
{
    const auto [minU, maxU] = std::minmax_element(flat.begin(), flat.end(),
                                                  [](const PlanePoint& p, const PlanePoint& q) { return p.u < q.u; });
    const auto [minV, maxV] = std::minmax_element(flat.begin(), flat.end(),
                                                  [](const PlanePoint& p, const PlanePoint& q) { return p.v < q.v; });
    return std::max(maxU->u - minU->u, maxV->v - minV->v);
}

// The points still to be cut, as a ring, with the turn at each and the
// points that may lie in an ear: those that turn against the outline or not
// at all, as the boundary of a notch or an opening does. Those the outline
// starts with are kept in order across, so that an ear looks only at the
// ones within its own extent; the few that stop turning later follow them.
class EarRing {
public:
    EarRing(const std::vector<PlanePoint>& points, double size)
        : m_points(points), m_straight(size * size * kStraightShare), m_near(size * kNearShare)
    {
        const int k = static_cast<int>(m_points.size());
        m_left = k;
        m_budget = kTestsPerPointSquared * k * k;
        m_next.resize(m_points.size());
        m_prev.resize(m_points.size());
        m_turn.resize(m_points.size());
        m_gone.assign(m_points.size(), 0);
        m_listed.assign(m_points.size(), 0);
        for (int j = 0; j < k; ++j) {
            m_next[j] = (j + 1) % k;
            m_prev[j] = (j + k - 1) % k;
        }
        for (int j = 0; j < k; ++j)
            UpdateTurn(j);
        std::sort(m_mayBlock.begin(), m_mayBlock.end(),
                  [this](int p, int q) { return m_points[p].u < m_points[q].u; });
        m_inOrder = m_mayBlock.size();
    }

    int Left() const { return m_left; }
    int Next(int j) const { return m_next[j]; }
    bool OverBudget() const { return m_budget < 0; }
    bool Convex(int j) const { return m_turn[j] > m_straight; }

    // The first ear from `start` on, in one round; -1 if there is none.
    int FindEar(int start)
    {
        int j = start;
        for (int n = 0; n < m_left && m_budget >= 0; ++n, j = m_next[j])
            if (IsEar(j))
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

    // Twice the area the ring still encloses.
    double Area(int start) const
    {
        double area = 0.0;
        int j = start;
        for (int n = 0; n < m_left; ++n, j = m_next[j]) {
            const PlanePoint& p = m_points[j];
            const PlanePoint& q = m_points[m_next[j]];
            area += p.u * q.v - q.u * p.v;
        }
        return area;
    }

private:
    void UpdateTurn(int j)
    {
        m_turn[j] = TurnArea(m_points[m_prev[j]], m_points[j], m_points[m_next[j]]);
        if (Convex(j) || m_listed[j])
            return;
        m_listed[j] = 1;
        m_mayBlock.push_back(j);
    }

    // On a corner of the ear the point is one of the two ends of a cut into
    // an opening, which the ear may touch.
    bool Blocks(int q, int a, int b, int c) const
    {
        if (m_gone[q] || q == a || q == b || q == c || Convex(q))
            return false;
        const PlanePoint& p = m_points[q];
        const PlanePoint &pa = m_points[a], &pb = m_points[b], &pc = m_points[c];
        if (SamePlace(p, pa) || SamePlace(p, pb) || SamePlace(p, pc))
            return false;
        return TurnArea(pa, pb, p) >= -m_straight && TurnArea(pb, pc, p) >= -m_straight &&
               TurnArea(pc, pa, p) >= -m_straight;
    }

    bool IsEar(int j)
    {
        if (!Convex(j))
            return false;
        const int a = m_prev[j], c = m_next[j];
        const double from = std::min({m_points[a].u, m_points[j].u, m_points[c].u}) - m_near;
        const double to = std::max({m_points[a].u, m_points[j].u, m_points[c].u}) + m_near;
        const auto inOrderEnd = m_mayBlock.begin() + static_cast<std::ptrdiff_t>(m_inOrder);
        auto q = std::lower_bound(m_mayBlock.begin(), inOrderEnd, from,
                                  [this](int p, double u) { return m_points[p].u < u; });
        --m_budget;
        for (; q != inOrderEnd && m_points[*q].u <= to; ++q, --m_budget)
            if (Blocks(*q, a, j, c))
                return false;
        for (q = inOrderEnd; q != m_mayBlock.end(); ++q, --m_budget)
            if (Blocks(*q, a, j, c))
                return false;
        return true;
    }

    std::vector<PlanePoint> m_points;
    std::vector<int> m_next, m_prev;
    std::vector<double> m_turn;
    std::vector<char> m_gone, m_listed;
    std::vector<int> m_mayBlock;  // every point that was ever not convex
    std::size_t m_inOrder = 0;    // the first ones, in order across
    double m_straight, m_near;
    int m_left = 0;
    long long m_budget = 0;
};

bool TurnsOneWay(const std::vector<PlanePoint>& flat, double straight)
{
    const std::size_t k = flat.size();
    for (std::size_t j = 0; j < k; ++j)
        if (TurnArea(flat[(j + k - 1) % k], flat[j], flat[(j + 1) % k]) < -straight)
            return false;
    return true;
}

// The last points as a fan from `start`: one triangle, or, once the ring
// encloses nothing more, triangles of no area that still carry its sides.
void AppendRest(const EarRing& ring, int start, std::vector<OutlineTriangle>& triangles)
{
    const int a = start;
    int b = ring.Next(a);
    for (int n = 2; n < ring.Left(); ++n) {
        const int c = ring.Next(b);
        triangles.push_back({a, b, c});
        b = c;
    }
}

}  // namespace

bool FillConcaveOutline(const std::vector<OutlinePoint>& outline, std::vector<OutlineTriangle>& triangles)
{
    triangles.clear();
    if (outline.size() < 4)
        return false;
    // Most outlines are convex and leave here; the load asks this of every
    // polygon of the lightmap layer, so the flattened outline keeps its room.
    thread_local std::vector<PlanePoint> flat;
    if (!Flatten(outline, flat))
        return false;
    const double size = SizeOf(flat);
    const double straight = size * size * kStraightShare;
    if (!std::isfinite(straight) || TurnsOneWay(flat, straight))
        return false;
    EarRing ring(flat, size);
    int start = 0;
    while (ring.Left() > 3) {
        const int ear = ring.FindEar(start);
        if (ear < 0)
            break;
        triangles.push_back(ring.Cut(ear));
        start = triangles.back().c;
    }
    // What no ear could take must enclose nothing: the last triangle turns
    // the outline's way, or a longer rest lies on a line.
    const bool restIsLast = ring.Left() == 3 && ring.Area(start) >= -straight;
    const bool restIsEmpty = std::fabs(ring.Area(start)) <= straight * ring.Left();
    if (ring.OverBudget() || !(restIsLast || restIsEmpty)) {
        triangles.clear();
        return false;
    }
    AppendRest(ring, start, triangles);
    return true;
}
