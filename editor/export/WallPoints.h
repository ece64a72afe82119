// The runtime stops the player and the autonomous objects at points, not at
// polygons: the export cuts the level's walls at the eye's height into a row
// of wall points, and turns every autonomous object's motion bounds into its
// path points. Both are sampled at the stop clarity. Everything here works in
// the export's neutral view and in unmirrored x (x1); the section writers
// mirror x as the file wants it.
#pragma once

#include "shell/SceneModel.h"
#include "shell/SkeletonTables.h"

#include <cstddef>
#include <string>
#include <vector>

// Where the eye of each view mode sits against the camera's point, in level
// units (y grows downwards).
constexpr double kWalkEyesRise = 13.5;
constexpr double kWalkObjectDrop = 2.0;

// A point in level units with x unmirrored.
struct SamplePoint {
    double x1 = 0.0, y = 0.0, z = 0.0;
};

// A sample on the floor plane: what the runtime keeps of a wall or path point.
struct FloorSample {
    double x1 = 0.0, z = 0.0;
};

struct SampleSegment {
    SamplePoint from, to;
};

// The y of the camera's position point, raised or lowered to the eye of the
// view mode.
double EyeHeight();

// The project's stop clarity or, when smaller, an autonomous object's.
double SampleSpacing();

// The points of the segment from p to q, `spacing` apart: p, the inner
// samples, then q (p alone when the two coincide on the floor plane). The
// inner samples step along x when the ends differ by less than half a unit in
// z, along z when they differ so little in x, otherwise along the segment;
// the last gap is the shorter. At most `limit` points; false when the segment
// would give more.
bool SegmentSampler(const SamplePoint& p, const SamplePoint& q, double spacing, std::size_t limit,
                    std::vector<FloorSample>& samples);

// Where the level's polygons and every static object's cross the height h,
// as wall segments: each polygon's crossing points sorted along its cut and
// taken two by two, so that a wall never joins two polygons nor bridges a
// doorway.
std::vector<SampleSegment> WallSegments(double h);

// The motion bounds of autonomous object a from the second point to the
// first, followed by those of the object whose walls it borrows.
std::vector<SampleSegment> PathSegments(int a);

struct WallAndPathSamples {
    std::vector<FloorSample> wallPoints;
    std::vector<std::vector<FloorSample>> paths;  // one per autonomous object
};

// Samples the walls and the paths. False, with the refusal in Russian for a
// stop box, when a stop clarity cannot space samples or the runtime could not
// hold them.
bool SampleWallsAndPaths(WallAndPathSamples& out, std::string& problem);

// The written x of a sample: mirrored about the view centre.
double WrittenX(const FloorSample& s);

// ---------------------------------------------------------------------------
// The three sections, through the level file's writer (Int, and Double with
// the field named for the refusal of a number that is not finite).

template <class Writer>
void WriteFloorSamples(Writer& w, const std::vector<FloorSample>& samples, const char* label)
{
    int k = 0;
    for (const FloorSample& s : samples) {
        ++k;
        w.Double(WrittenX(s), {label, k});
        w.Double(s.z, {label, k});
    }
}

template <class Writer>
void WriteWallPointsSection(Writer& w, const WallAndPathSamples& samples)
{
    w.Int(static_cast<int>(samples.wallPoints.size()));
    WriteFloorSamples(w, samples.wallPoints, "стены на высоте глаз");
}

template <class Writer>
void WriteAutonomousMotionSection(Writer& w, const WallAndPathSamples& samples)
{
    for (int a = 0; a <= g_LastAutonomousObject; ++a) {
        for (int v : {g_AutonomousAvoidWalls[a], g_AutonomousAvoidBounds[a], g_AutonomousHitControlled[a],
                      g_AutonomousHideFar[a]})
            w.Int(v);
        w.Double(g_AutonomousHideBeyond[a], {"расстояние скрытия автономного объекта"});
        w.Int(g_AutonomousComputeLimitOn[a]);
        w.Double(g_AutonomousComputeBeyond[a], {"расстояние расчета автономного объекта"});
        w.Int(g_AutonomousLineOfSight[a]);
        w.Int(g_AutonomousAttackKind[a]);
        w.Double(g_AutonomousApproachDistance[a], {"расстояние сближения автономного объекта"});
        w.Double(g_AutonomousAttackDistance[a], {"расстояние атаки автономного объекта"});
        w.Int(static_cast<int>(samples.paths[static_cast<std::size_t>(a)].size()));
    }
}

template <class Writer>
void WriteAutonomousPathsSection(Writer& w, const WallAndPathSamples& samples)
{
    for (const std::vector<FloorSample>& path : samples.paths)
        WriteFloorSamples(w, path, "путь автономного объекта");
}
