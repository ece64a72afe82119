// The exported room that joins the editor's and the runtime's tests: the
// editor draws it and exports it to ContractLevelPath(); the runtime loads
// that file and finds the same geometry in its tables and on the screen.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace contract {

using Corner = std::array<double, 3>;

// The editor's view while it draws and exports: centre (400, 300), zoom 1, no
// pan, exported from plane YZ (the export's neutral view then works at its
// own scale about the centre).
constexpr double kCentreX = 400.0;
constexpr double kCentreY = 300.0;
constexpr double kExportScale = 0.27;

// Model coordinates, as drawn: a wall across the eye's line of sight in
// plane YZ (x = 500) and a floor below the eye in plane ZX (y = 380), kept
// off the wall's corners so that no click snaps to them.
constexpr double kWallX = 500.0;
constexpr double kFloorY = 380.0;
inline const std::vector<Corner> kWall = {{kWallX, 220, -80}, {kWallX, 220, 80}, {kWallX, 380, 80}, {kWallX, 380, -80}};
inline const std::vector<Corner> kFloor = {
    {300, kFloorY, -80}, {480, kFloorY, -80}, {480, kFloorY, 80}, {300, kFloorY, 80}};
constexpr std::array<double, 3> kWallColor = {1.0, 0.0, 0.0};
constexpr std::array<double, 3> kFloorColor = {0.0, 0.0, 1.0};
// The camera stands in front of the wall and looks at it: a heading of 90
// degrees looks along the runtime's -x, which is the editor's +x mirrored.
constexpr Corner kEye = {350, 300, 0};
constexpr Corner kTarget = {450, 300, 0};
constexpr double kHeading = 90.0;

// Where a model point lands in the level: scaled about the view centre, x
// mirrored, y down as in the editor.
inline Corner LevelOf(const Corner& p)
{
    return {kCentreX - kExportScale * (p[0] - kCentreX), kCentreY + kExportScale * (p[1] - kCentreY),
            kExportScale * p[2]};
}

// The level points of the room in file order: each polygon's corners and its
// closing copy of the first, wall first.
inline std::vector<Corner> LevelPoints()
{
    std::vector<Corner> points;
    for (const auto* polygon : {&kWall, &kFloor}) {
        for (const Corner& c : *polygon)
            points.push_back(LevelOf(c));
        points.push_back(LevelOf(polygon->front()));
    }
    return points;
}

inline std::string ContractFolder() { return ORTAVEL_CONTRACT_DIR; }
inline std::string ContractLevelPath() { return ContractFolder() + "/temp/Test.tst"; }

}  // namespace contract
