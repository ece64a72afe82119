// Wall points at the eye's height and the autonomous objects' path points,
// sampled for the level file.
#include "export/WallPoints.h"

#include "shell/GameSettings.h"
#include "export/LevelExport.h"
#include "geometry/Triangulation.h"
#include "shell/ViewTransform.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Ends closer than this on one floor axis count as level along it.
constexpr double kLevelAxisTolerance = 0.5;

// ExportTransform before its mirror: the samples are mirrored once, when
// written, so that every one lands exactly where the level's x puts it.
SamplePoint ExportSamplePoint(double x, double y, double z, double dx, double dy, double dz)
{
    const WindowRule rule = CurrentWindowRule(kExportScale);
    return {rule.X(x, dx), rule.Y(y, dy), rule.Depth(z, dz)};
}

SamplePoint DrawingPoint(int p)
{
    return ExportSamplePoint(g_PointX[p], g_PointY[p], g_PointZ[p], g_PointViewOffsetX[p], g_PointViewOffsetY[p],
                             g_PointViewOffsetZ[p]);
}

SamplePoint StaticPoint(int s, int k)
{
    return ExportSamplePoint(g_StaticPointX[k][s], g_StaticPointY[k][s], g_StaticPointZ[k][s],
                             g_StaticPointOffsetX[k][s], g_StaticPointOffsetY[k][s], g_StaticPointOffsetZ[k][s]);
}

// ---------------------------------------------------------------------------
// The sampler

bool IsFinite(const SamplePoint& p) { return std::isfinite(p.x1) && std::isfinite(p.y) && std::isfinite(p.z); }

// How an inner sample steps from p: per unit of k·S·cos e, along x and z,
// and the axis whose passing of q ends the row.
struct Stepping {
    double perX, perZ;
    bool alongX;
};

Stepping ChooseStepping(const SamplePoint& p, const SamplePoint& q, double heading)
{
    const bool levelZ = p.z - q.z < kLevelAxisTolerance && q.z - p.z < kLevelAxisTolerance;
    const bool levelX = p.x1 - q.x1 < kLevelAxisTolerance && q.x1 - p.x1 < kLevelAxisTolerance;
    const double signX = p.x1 < q.x1 ? 1.0 : -1.0;
    const double signZ = p.z < q.z ? 1.0 : -1.0;
    if (p.x1 != q.x1 && levelZ)
        return {signX, 0.0, true};
    if (levelX)
        return {0.0, signZ, false};
    return {signX * std::cos(heading), signZ * std::sin(heading), true};
}

bool StillBefore(const Stepping& step, double x, double z, const SamplePoint& p, const SamplePoint& q)
{
    if (step.alongX)
        return p.x1 < q.x1 ? x < q.x1 : x > q.x1;
    return p.z < q.z ? z < q.z : z > q.z;
}

// Hands each sample to `take` until it refuses one.
template <class Take>
bool SampleInto(const SamplePoint& p, const SamplePoint& q, double spacing, Take take)
{
    if (!take(p.x1, p.z))
        return false;
    if (p.x1 == q.x1 && p.z == q.z)
        return true;
    // A point that is not a number gets no inner samples: the writer refuses it.
    if (!IsFinite(p) || !IsFinite(q))
        return take(q.x1, q.z);
    const double dx = std::abs(p.x1 - q.x1), dz = std::abs(p.z - q.z), dy = std::abs(p.y - q.y);
    const double cosElevation = std::cos(std::atan(dy / std::sqrt(dx * dx + dz * dz)));
    const double heading = dx == 0.0 ? 0.0 : std::atan(dz / dx);
    const Stepping step = ChooseStepping(p, q, heading);
    for (long long k = 1;; ++k) {
        const double along = static_cast<double>(k) * spacing * cosElevation;
        const double x = p.x1 + along * step.perX, z = p.z + along * step.perZ;
        if (!StillBefore(step, x, z, p, q))
            break;
        if (!take(x, z))
            return false;
    }
    return take(q.x1, q.z);
}

// Counts the samples of a run of segments, filling `out` when given; stops
// as soon as there are more than `limit`.
class BoundedSamples {
public:
    BoundedSamples(std::size_t limit, std::vector<FloorSample>* out) : m_limit(limit), m_out(out) {}
    bool operator()(double x1, double z)
    {
        if (m_count == m_limit)
            return false;
        ++m_count;
        if (m_out)
            m_out->push_back({x1, z});
        return true;
    }
    std::size_t Count() const { return m_count; }

private:
    std::size_t m_limit;
    std::vector<FloorSample>* m_out;
    std::size_t m_count = 0;
};

bool SampleSegments(const std::vector<SampleSegment>& segments, double spacing, BoundedSamples& samples)
{
    for (const SampleSegment& s : segments)
        if (!SampleInto(s.from, s.to, spacing, std::ref(samples)))
            return false;
    return true;
}

// The samples of the segments in one list allocated once: counted, then
// filled. False when they are more than `limit`.
bool SampleRun(const std::vector<SampleSegment>& segments, double spacing, std::size_t limit,
               std::vector<FloorSample>& out)
{
    BoundedSamples counter(limit, nullptr);
    if (!SampleSegments(segments, spacing, counter))
        return false;
    out.clear();
    out.reserve(counter.Count());
    BoundedSamples filler(limit, &out);
    return SampleSegments(segments, spacing, filler);
}

// ---------------------------------------------------------------------------
// Crossings at the eye's height

bool CrossesHeight(double y1, double y2, double h) { return (y1 < h && h < y2) || (y1 > h && h > y2); }

SamplePoint CrossingPoint(const SamplePoint& e1, const SamplePoint& e2, double h)
{
    const SamplePoint& a = e1.y > e2.y ? e1 : e2;  // the higher y
    const SamplePoint& b = e1.y > e2.y ? e2 : e1;
    if (a.x1 == b.x1 && a.z == b.z)
        return {b.x1, h, b.z};
    const double t = (h - b.y) / (a.y - b.y);
    return {b.x1 + (a.x1 - b.x1) * t, h, b.z + (a.z - b.z) * t};
}

double DistanceSquared(const SamplePoint& a, const SamplePoint& b)
{
    return (a.x1 - b.x1) * (a.x1 - b.x1) + (a.z - b.z) * (a.z - b.z);
}

// A flat polygon meets the plane y = h along one line, entering and leaving
// the wall in turn along it: neighbours along the line bound the wall's solid
// stretches, while the order of the outline can pair across an opening.
void PairAlongCut(std::vector<SamplePoint>& crossings, std::vector<SampleSegment>& segments)
{
    if (crossings.size() < 2)
        return;
    const SamplePoint origin = crossings.front();
    const SamplePoint far = *std::max_element(crossings.begin(), crossings.end(),
                                              [&](const SamplePoint& a, const SamplePoint& b) {
                                                  return DistanceSquared(origin, a) < DistanceSquared(origin, b);
                                              });
    const double ux = far.x1 - origin.x1, uz = far.z - origin.z;
    const auto along = [&](const SamplePoint& c) { return (c.x1 - origin.x1) * ux + (c.z - origin.z) * uz; };
    std::stable_sort(crossings.begin(), crossings.end(),
                     [&](const SamplePoint& a, const SamplePoint& b) { return along(a) < along(b); });
    // An odd last crossing has no partner: it is left out.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        const SamplePoint& from = crossings[i];
        const SamplePoint& to = crossings[i + 1];
        if (from.x1 == to.x1 && from.z == to.z)
            continue;
        segments.push_back({from, to});
    }
}

// Cuts points 1..points of one source, polygon by polygon: the edge (p, p+1)
// crosses the height unless p closes its polygon.
template <class PointAt, class Closes>
void CutPolygons(int points, PointAt at, Closes closes, double h, std::vector<SampleSegment>& segments)
{
    std::vector<SamplePoint> crossings;
    for (int p = 1; p < points; ++p) {
        if (closes(p)) {
            PairAlongCut(crossings, segments);
            crossings.clear();
            continue;
        }
        const SamplePoint a = at(p), b = at(p + 1);
        if (CrossesHeight(a.y, b.y, h))
            crossings.push_back(CrossingPoint(a, b, h));
    }
    PairAlongCut(crossings, segments);
}

// ---------------------------------------------------------------------------
// Paths

bool BorrowsWallsOf(int a, int owner)
{
    return g_AutonomousOtherWallsOn[a] == 1 && owner != a && owner != kNoWallOwner && owner >= 0 &&
           owner <= g_LastAutonomousObject;
}

void AppendBounds(int a, std::vector<SampleSegment>& segments)
{
    const int count = std::clamp(g_BoundCount[a], 0, kMaxBoundSegments);
    for (int m = 1; m <= count; ++m)
        segments.push_back({ExportSamplePoint(g_BoundEndX[m][a], g_BoundEndY[m][a], g_BoundEndZ[m][a],
                                              g_BoundEndOffsetX[m][a], g_BoundEndOffsetY[m][a],
                                              g_BoundEndOffsetZ[m][a]),
                            ExportSamplePoint(g_BoundStartX[m][a], g_BoundStartY[m][a], g_BoundStartZ[m][a],
                                              g_BoundStartOffsetX[m][a], g_BoundStartOffsetY[m][a],
                                              g_BoundStartOffsetZ[m][a])});
}

// ---------------------------------------------------------------------------
// Refusals

bool UsableSpacing(double clarity) { return std::isfinite(clarity) && clarity > 0.0; }

std::string SpacingProblem()
{
    const std::string rule = " должна быть больше нуля: по ней расставляются точки стен и путей.";
    if (!UsableSpacing(g_ControlParameters.StopClarity))
        return "Уровень не записан: четкость упора в преграду проекта" + rule;
    for (int a = 0; a <= g_LastAutonomousObject; ++a)
        if (!UsableSpacing(g_AutonomousStopClarity[a]))
            return "Уровень не записан: четкость упора в преграду автономного объекта «" + g_AutonomousName[a] + "»" +
                   rule;
    return {};
}

std::string TooManySamples(const std::string& what, int limit)
{
    return "Уровень не записан: " + what + " больше " + std::to_string(limit) +
           ", а тестовая программа больше не вмещает. Увеличьте четкость упора в преграду.";
}

}  // namespace

double EyeHeight()
{
    const double eye = ExportSamplePoint(g_CameraX[kPlacementPosition], g_CameraY[kPlacementPosition],
                                         g_CameraZ[kPlacementPosition], g_CameraOffsetX[kPlacementPosition],
                                         g_CameraOffsetY[kPlacementPosition], g_CameraOffsetZ[kPlacementPosition])
                           .y;
    if (g_ControlParameters.ViewMode == VIEW_WALK_EYES)
        return eye + kWalkEyesRise;
    if (g_ControlParameters.ViewMode == VIEW_WALK_OBJECT)
        return eye - kWalkObjectDrop;
    return eye;
}

double SampleSpacing()
{
    double spacing = g_ControlParameters.StopClarity;
    for (int a = 0; a <= g_LastAutonomousObject; ++a)
        if (g_AutonomousStopClarity[a] < spacing)
            spacing = g_AutonomousStopClarity[a];
    return spacing;
}

bool SegmentSampler(const SamplePoint& p, const SamplePoint& q, double spacing, std::size_t limit,
                    std::vector<FloorSample>& samples)
{
    return SampleRun({{p, q}}, spacing, limit, samples);
}

std::vector<SampleSegment> WallSegments(double h)
{
    std::vector<SampleSegment> segments;
    CutPolygons(ExportedDrawingPointCount(), DrawingPoint, [](int p) { return g_PolygonEnd[p] == 1; }, h, segments);
    for (int s = 0; s <= g_LastStaticObject; ++s)
        CutPolygons(
            StaticPointLimit(s), [s](int k) { return StaticPoint(s, k); },
            [s](int k) { return g_StaticPointEnd[k][s] == 1; }, h, segments);
    return segments;
}

std::vector<SampleSegment> PathSegments(int a)
{
    std::vector<SampleSegment> segments;
    AppendBounds(a, segments);
    const int owner = g_AutonomousWallOwner[a];
    if (BorrowsWallsOf(a, owner))
        AppendBounds(owner, segments);
    return segments;
}

bool SampleWallsAndPaths(WallAndPathSamples& out, std::string& problem)
{
    const std::vector<SampleSegment> walls = WallSegments(EyeHeight());
    std::vector<std::vector<SampleSegment>> paths;
    bool anyPath = false;
    for (int a = 0; a <= g_LastAutonomousObject; ++a) {
        paths.push_back(PathSegments(a));
        anyPath = anyPath || !paths.back().empty();
    }
    out.wallPoints.clear();
    out.paths.assign(paths.size(), {});
    // Without a segment nothing is spaced, whatever the stop clarities.
    if (walls.empty() && !anyPath)
        return true;
    problem = SpacingProblem();
    if (!problem.empty())
        return false;
    const double spacing = SampleSpacing();
    if (!SampleRun(walls, spacing, kRuntimeMaxWallPoints, out.wallPoints)) {
        problem = TooManySamples("точек стен", kRuntimeMaxWallPoints);
        return false;
    }
    for (int a = 0; a <= g_LastAutonomousObject; ++a) {
        const auto column = static_cast<std::size_t>(a);
        if (!SampleRun(paths[column], spacing, kRuntimeMaxPathPoints, out.paths[column])) {
            problem = TooManySamples("точек пути автономного объекта «" + g_AutonomousName[a] + "»",
                                     kRuntimeMaxPathPoints);
            return false;
        }
    }
    return true;
}

double WrittenX(const FloorSample& s) { return MirroredAboutViewCentre(s.x1); }
