// Cut by selection: the selected polygons form a cutter body, and every
// unselected polygon one of its edges pierces gets an opening along the
// cutter's cross-section. A polygon has one outline only, so the opening
// joins it as a keyhole: the outline runs to a bridge point, once around the
// opening and back. The cutter stays as it is, selected.
#include "shell/OrtavelDlg.h"

#include "shell/PointStream.h"
#include "geometry/Triangulation.h"
#include "shell/Capacity.h"
#include "shell/PolygonRuns.h"
#include "shell/ViewTransform.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr char kHostTableName[] = "прорезаемые полигоны";
constexpr char kPiercingTableName[] = "точки выреза в одном полигоне";

// The bridge search keeps the shortest free path; nothing is that long.
constexpr double kFarBridge = 999999999.0;
// Paths are sampled at unit spacing from this far after their start, so
// that a path does not block itself where it leaves the outline.
constexpr double kSampleLead = 2.0;
constexpr double kSampleStep = 1.0;
// A path sample this close (on every axis) to an outline sample blocks it.
constexpr double kBlockDistance = 1.0;
// Neighbouring cutter polygons share their edges, so one opening corner
// comes twice: two entries this close on every axis are twins.
constexpr double kTwinTolerance = 0.1;

struct PolygonSpan {
    int attribute;
    int closing;
};

// A point where a cutter edge passes through a host, and the first point of
// the cutter polygon the edge belongs to.
struct Piercing {
    ModelPoint at;
    int tag;
};

struct Host {
    PolygonSpan span;
    std::vector<Piercing> points;
};

// What one host becomes: its own points, and, when a bridge was found, the
// opening inserted after host point `bridgePoint`.
struct HostPlan {
    int bridgePoint = -1;
    std::vector<ModelPoint> opening;
};

std::vector<PolygonSpan> ClosedPolygons()
{
    std::vector<PolygonSpan> spans;
    ForEachPolygonRun(
        g_PointCount, [](int row) { return g_PolygonEnd[row] == 1; },
        [&spans](int attribute, int closing) { spans.push_back({attribute, closing}); });
    return spans;
}

bool IsCutter(const PolygonSpan& span) { return g_PolygonSelected[span.attribute] == MARK_SELECTED; }

IntCorner WholeCornerOfSlot(int slot) { return WholeCorner(g_PointX[slot], g_PointY[slot], g_PointZ[slot]); }

ModelPoint PointAt(int slot) { return {g_PointX[slot], g_PointY[slot], g_PointZ[slot]}; }

double DistanceBetween(const ModelPoint& a, const ModelPoint& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// Where the edge a -> b crosses the plane strictly between its ends. The
// products run in doubles: the corners are clamped, and within the range a
// drawing uses they stay exact.
std::optional<ModelPoint> EdgeCrossing(const TrianglePlane& plane, const IntCorner& a, const IntCorner& b)
{
    const double nx = static_cast<double>(plane.nx), ny = static_cast<double>(plane.ny),
                 nz = static_cast<double>(plane.nz);
    const double dx = static_cast<double>(a.x - b.x), dy = static_cast<double>(a.y - b.y),
                 dz = static_cast<double>(a.z - b.z);
    const double den = nx * dx + ny * dy + nz * dz;
    if (den == 0.0)
        return std::nullopt;
    const double ax = static_cast<double>(a.x), ay = static_cast<double>(a.y), az = static_cast<double>(a.z);
    const double t = (nx * ax + ny * ay + nz * az + static_cast<double>(plane.d)) / den;
    if (!(t > 0.0 && t < 1.0))
        return std::nullopt;
    return ModelPoint{ax - t * dx, ay - t * dy, az - t * dz};
}

// Adds to `host` every point where an edge of a cutter pierces its
// triangle of slots sa, sb, sc. False (after the capacity box) when the
// host's list is full.
bool PierceTriangle(Host& host, int sa, int sb, int sc, const std::vector<PolygonSpan>& cutters)
{
    const IntCorner a = WholeCornerOfSlot(sa), b = WholeCornerOfSlot(sb), c = WholeCornerOfSlot(sc);
    const TrianglePlane plane = PlaneThrough(a, b, c);
    for (const PolygonSpan& cutter : cutters) {
        for (int p = cutter.attribute + 1; p < cutter.closing; ++p) {
            const auto crossing = EdgeCrossing(plane, WholeCornerOfSlot(p), WholeCornerOfSlot(p + 1));
            if (!crossing || !InsideByAngles(crossing->x, crossing->y, crossing->z, a, b, c))
                continue;
            const int count = static_cast<int>(host.points.size());
            if (!CheckCapacity(count, 1, kCutPiercingCapacity, kPiercingTableName))
                return false;
            host.points.push_back({*crossing, cutter.attribute + 1});
        }
    }
    return true;
}

// The hosts in stream order with their piercing points, or nothing (after
// the capacity box) when a working table overflows.
std::optional<std::vector<Host>> FindHosts()
{
    const std::vector<PolygonSpan> spans = ClosedPolygons();
    std::vector<PolygonSpan> cutters;
    for (const PolygonSpan& span : spans)
        if (IsCutter(span))
            cutters.push_back(span);
    std::vector<Host> hosts;
    if (cutters.empty())
        return hosts;
    for (const PolygonSpan& span : spans) {
        if (g_PolygonSelected[span.attribute] != MARK_NONE)
            continue;
        Host host{span, {}};
        // A host cut before is concave: only its own triangles tell its area.
        bool room = true;
        const int first = span.attribute + 1;
        ForEachDrawingPolygonTriangle(first, span.closing - first, [&](int a, int b, int c) {
            room = room && PierceTriangle(host, a, b, c, cutters);
        });
        if (!room)
            return std::nullopt;
        if (host.points.empty())
            continue;
        if (!CheckCapacity(static_cast<int>(hosts.size()), 1, kCutHostCapacity, kHostTableName))
            return std::nullopt;
        hosts.push_back(std::move(host));
    }
    return hosts;
}

// ---------------------------------------------------------------------------
// The bridge from a host point to the opening

// Points along from -> to at unit spacing, from kSampleLead after `from` up
// to one unit before the whole length.
std::vector<ModelPoint> SamplesAlong(const ModelPoint& from, const ModelPoint& to)
{
    std::vector<ModelPoint> samples;
    const double length = DistanceBetween(from, to);
    const double last = std::trunc(length - kSampleLead) + 1.0;
    if (last < kSampleLead)
        return samples;
    const ModelPoint unit{(to.x - from.x) / length, (to.y - from.y) / length, (to.z - from.z) / length};
    for (double s = kSampleLead; s <= last; s += kSampleStep)
        samples.push_back({from.x + s * unit.x, from.y + s * unit.y, from.z + s * unit.z});
    return samples;
}

bool Near(const ModelPoint& a, const ModelPoint& b)
{
    return std::fabs(a.x - b.x) < kBlockDistance && std::fabs(a.y - b.y) < kBlockDistance &&
           std::fabs(a.z - b.z) < kBlockDistance;
}

// Samples of the outline pieces between consecutive list entries, entry
// N + 1 towards entry N, at index N.
std::vector<std::vector<ModelPoint>> OutlineSamples(const std::vector<Piercing>& points)
{
    std::vector<std::vector<ModelPoint>> outline;
    for (size_t n = 0; n + 1 < points.size(); ++n)
        outline.push_back(SamplesAlong(points[n + 1].at, points[n].at));
    return outline;
}

// Whether the path to entry `target` passes near an outline piece; the
// pieces around the target itself do not count.
bool PathBlocked(const std::vector<ModelPoint>& path, int target, const std::vector<std::vector<ModelPoint>>& outline)
{
    for (int n = 0; n < static_cast<int>(outline.size()); ++n) {
        if (n >= target - 1 && n <= target + 1)
            continue;
        for (const ModelPoint& p : path)
            for (const ModelPoint& q : outline[n])
                if (Near(p, q))
                    return true;
    }
    return false;
}

struct Bridge {
    int hostPoint = -1;
    int entry = -1;
};

// The shortest path from a host point to a piercing point that keeps clear
// of the opening's outline.
Bridge FindBridge(const Host& host)
{
    const auto outline = OutlineSamples(host.points);
    Bridge bridge;
    double best = kFarBridge;
    for (int v = host.span.attribute + 1; v < host.span.closing; ++v) {
        const ModelPoint from = PointAt(v);
        for (int i = 0; i < static_cast<int>(host.points.size()); ++i) {
            const double length = DistanceBetween(from, host.points[i].at);
            if (!(length < best) || PathBlocked(SamplesAlong(from, host.points[i].at), i, outline))
                continue;
            best = length;
            bridge = {v, i};
        }
    }
    return bridge;
}

// ---------------------------------------------------------------------------
// The walk around the opening: from an entry to the other entry of its cutter
// polygon (a hop along one side of the opening), then to that entry's twin
// (the same corner, seen by the neighbouring cutter polygon), and on.

bool Twins(const ModelPoint& a, const ModelPoint& b)
{
    return std::fabs(a.x - b.x) <= kTwinTolerance && std::fabs(a.y - b.y) <= kTwinTolerance &&
           std::fabs(a.z - b.z) <= kTwinTolerance;
}

bool SamePlace(const ModelPoint& a, const ModelPoint& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

template <class Matches>
int FirstOtherEntry(const std::vector<Piercing>& points, int current, Matches matches)
{
    for (int j = 0; j < static_cast<int>(points.size()); ++j)
        if (j != current && matches(points[j]))
            return j;
    return -1;
}

// A corner on the edge two triangles of the host share comes twice with the
// same tag; going on from such a copy would stand still or turn back, so
// the hop leaves the corner and the twin changes the cutter polygon.
int HopFrom(const std::vector<Piercing>& points, int current)
{
    const Piercing& at = points[current];
    return FirstOtherEntry(points, current,
                           [&at](const Piercing& p) { return p.tag == at.tag && !Twins(p.at, at.at); });
}

bool IsTwinOnOtherPolygon(const Piercing& p, const Piercing& of) { return p.tag != of.tag && Twins(p.at, of.at); }

// Walks from entry `start` until half the entries are hopped, the walk is
// back at entry `origin`'s place or has no twin to go on with; calls
// onHop(entry, hops) at each hop. Every round either hops or goes to a twin,
// so the rounds are bounded by the entry count as well.
template <class OnHop>
void WalkOpening(const std::vector<Piercing>& points, int start, int origin, OnHop onHop)
{
    const int n = static_cast<int>(points.size());
    const ModelPoint& g = points[origin].at;
    int current = start;
    int hops = 0;
    for (int round = 0; round < n; ++round) {
        const int hop = HopFrom(points, current);
        if (hop >= 0) {
            current = hop;
            onHop(current, ++hops);
        }
        if (hops == n / 2 || SamePlace(points[current].at, g))
            return;
        const Piercing at = points[current];
        const int twin =
            FirstOtherEntry(points, current, [&at](const Piercing& p) { return IsTwinOnOtherPolygon(p, at); });
        if (twin < 0)
            return;
        current = twin;
    }
}

int OwnPointCount(const Host& host) { return host.span.closing - host.span.attribute - 1; }

// The opening as the walk from entry `start` runs it: the bridge's entry,
// then every corner a hop reaches.
std::vector<ModelPoint> OpeningFrom(const Host& host, const Bridge& bridge, int start)
{
    std::vector<ModelPoint> opening{host.points[bridge.entry].at};
    WalkOpening(host.points, start, bridge.entry, [&](int entry, int) { opening.push_back(host.points[entry].at); });
    return opening;
}

// Twice the area of a closed outline as a vector along its normal; its
// direction tells the way the outline winds.
template <class PointAt>
ModelPoint AreaVector(int count, PointAt at)
{
    ModelPoint sum{0.0, 0.0, 0.0};
    for (int j = 0; j < count; ++j) {
        const ModelPoint p = at(j), q = at((j + 1) % count);
        sum.x += (p.y - q.y) * (p.z + q.z);
        sum.y += (p.z - q.z) * (p.x + q.x);
        sum.z += (p.x - q.x) * (p.y + q.y);
    }
    return sum;
}

// Whether the opening winds the way the host does; then the keyhole
// outline would cover the opening a second time instead of leaving it out.
bool WindsWithHost(const Host& host, const std::vector<ModelPoint>& opening)
{
    const int first = host.span.attribute + 1;
    const ModelPoint own = AreaVector(OwnPointCount(host), [first](int j) { return PointAt(first + j); });
    const ModelPoint hole = AreaVector(static_cast<int>(opening.size()),
                                       [&opening](int j) { return opening[static_cast<std::size_t>(j)]; });
    return own.x * hole.x + own.y * hole.y + own.z * hole.z > 0.0;
}

// The other entries at the bridge's corner lead round the opening the other
// way; the last of them in list order starts the walk back.
int ReverseStart(const Host& host, const Bridge& bridge)
{
    const Piercing& g = host.points[bridge.entry];
    int lastTwin = bridge.entry;
    for (int j = 0; j < static_cast<int>(host.points.size()); ++j)
        if (IsTwinOnOtherPolygon(host.points[j], g))
            lastTwin = j;
    return lastTwin;
}

HostPlan PlanHost(const Host& host)
{
    HostPlan plan;
    const Bridge bridge = FindBridge(host);
    if (bridge.hostPoint < 0)
        return plan;
    plan.bridgePoint = bridge.hostPoint;
    plan.opening = OpeningFrom(host, bridge, bridge.entry);
    if (WindsWithHost(host, plan.opening))
        plan.opening = OpeningFrom(host, bridge, ReverseStart(host, bridge));
    return plan;
}

// The rebuilt polygon: its own points, the opening with a second copy of the
// bridge point, and the closing point.
int RebuiltPointCount(const Host& host, const HostPlan& plan)
{
    const int opening = plan.bridgePoint < 0 ? 0 : static_cast<int>(plan.opening.size()) + 1;
    return OwnPointCount(host) + opening + 1;
}

// ---------------------------------------------------------------------------
// Building the rebuilt polygon at the end of the stream

// The values of the polygon at slot `from` - 1 for the point appended at
// `slot`: a rebuilt polygon keeps the host's texture, flags, hidden mark and
// joint; its own selection is none and it has no lightmap rectangle.
void TakePolygonValues(int from, int slot)
{
    MovePolygonFields(from - 1, slot - 1);
    g_PolygonSelected[slot - 1] = MARK_NONE;
    g_PolygonLightmap[slot - 1] = kNoLightmap;
}

// Appends a copy of host point `from` with all its values; the room was
// checked for the whole cut.
void AppendHostCopy(int from, int end)
{
    AppendStreamPoint(g_PointX[from], g_PointY[from], g_PointZ[from]);
    const int slot = g_PointCount;
    MovePointFields(from, slot);
    g_PolygonEnd[slot] = end;
    g_PointSelected[slot] = MARK_NONE;
    TakePolygonValues(from, slot);
}

// An opening point takes the values of the host point `from` it follows,
// except its place, and turns its view offsets from zero.
void AppendOpeningPoint(const ModelPoint& at, int from)
{
    AppendHostCopy(from, 0);
    const int slot = g_PointCount;
    g_PointX[slot] = at.x, g_PointY[slot] = at.y, g_PointZ[slot] = at.z;
    g_PointViewOffsetX[slot] = g_PointViewOffsetY[slot] = g_PointViewOffsetZ[slot] = 0.0;
}

void AppendSnapAt(const ModelPoint& at) { AppendSnapPoint(at.x, at.y, at.z, 0.0, 0.0, 0.0); }

// Marks the host for deletion: its attribute slot and every slot up to the
// one before its closing point, as the deletion expects of a whole polygon.
void MarkForDeletion(const PolygonSpan& span)
{
    for (int slot = span.attribute; slot < span.closing; ++slot)
        g_PolygonSelected[slot] = MARK_SELECTED;
}

// Appends the host's rebuilt copy; every own point of it becomes a snap point.
void AppendRebuiltPolygon(const Host& host, const HostPlan& plan)
{
    for (int v = host.span.attribute + 1; v < host.span.closing; ++v) {
        AppendHostCopy(v, 0);
        AppendSnapAt(PointAt(v));
        if (v != plan.bridgePoint)
            continue;
        for (const ModelPoint& at : plan.opening)
            AppendOpeningPoint(at, v);
        AppendHostCopy(v, 0);
    }
    AppendHostCopy(host.span.closing, 1);
}

// A textured host keeps its texture laid as it was; an untextured one gets
// new cell coordinates only.
void RebuildHost(COrtavelDlg& dlg, const Host& host, const HostPlan& plan)
{
    const bool textured = g_PolygonTextured[host.span.attribute] == 1;
    if (textured) {
        g_MappingPolygonStart = host.span.attribute;
        dlg.InferTextureMapping();
    }
    MarkForDeletion(host.span);
    AppendRebuiltPolygon(host, plan);
    int& mode = textured ? g_ReapplySavedMapping : g_CellsOnly;
    mode = 1;
    dlg.FinishPolygonInPlace(g_PointCount);
    mode = 0;
}

// Whether the rebuilt polygons and the new snap points fit; otherwise the
// capacity box has told the user and nothing may change.
bool RoomForCut(const std::vector<Host>& hosts, const std::vector<HostPlan>& plans)
{
    int points = 0, snaps = 0;
    for (size_t h = 0; h < hosts.size(); ++h) {
        points += RebuiltPointCount(hosts[h], plans[h]);
        snaps += static_cast<int>(hosts[h].points.size()) + OwnPointCount(hosts[h]);
    }
    return CheckDrawingPointRoom(points) &&
           CheckCapacity(g_SnapPointCount, snaps, kSnapPointCapacity, kSnapPointsTableName);
}

// Every piercing point becomes a snap point, and snap points are shown.
void AddPiercingSnapPoints(COrtavelDlg& dlg, const std::vector<Host>& hosts)
{
    for (const Host& host : hosts)
        for (const Piercing& p : host.points)
            AppendSnapAt(p.at);
    dlg.ShowSnapPoints();
}

// A free orbit turns to plane ZX; either way every point and snap point is
// projected again and the scene redrawn.
void Reproject(COrtavelDlg& dlg)
{
    if (g_DrawingPlane == PLANE_FREE)
        dlg.ApplyPlanePreset(PLANE_ZX);
    else
        dlg.UpdateViewOffsets();
}

}  // namespace

void COrtavelDlg::OnCutBySelection()
{
    // New polygons appended behind an open one would join it.
    if (g_PolygonInProgress == 1)
        return;
    const auto hosts = FindHosts();
    if (!hosts)
        return;
    std::vector<HostPlan> plans;
    for (const Host& host : *hosts)
        plans.push_back(PlanHost(host));
    if (!RoomForCut(*hosts, plans))
        return;
    if (!hosts->empty()) {
        AddPiercingSnapPoints(*this, *hosts);
        ParkSelection(g_PointCount);
        for (size_t h = 0; h < hosts->size(); ++h)
            RebuildHost(*this, (*hosts)[h], plans[h]);
        DeleteSelectionSilently();
        RestoreSelection(g_PointCount);
    }
    Reproject(*this);
}
