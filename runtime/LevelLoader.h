// Level loading: the level file into the runtime's scene tables, then the
// textures, level arrays and triangles the frame draws with.
#pragma once

#include <string>
#include <string_view>

// Reads the level file at `levelPath` and prepares everything the frame needs
// (OpenGL context current). A file that cannot be opened, ends early or
// holds counts beyond the tables is reported in one stop box naming the file;
// the tables are then left empty and the result is false.
bool LoadLevel(const std::string& levelPath);

// The reading half of LoadLevel, without OpenGL: resets the tables, reads
// every section of `text`, derives the frame's starting values and bins the
// wall points (BuildWallPointGrid). On failure `error` says what is wrong and
// where, and the tables are left empty.
bool ReadLevelText(std::string_view text, std::string& error);

// Bins the wall points for the wall tests; again after anything changes them.
void BuildWallPointGrid();
// After the textures: closes the last polygon of the level and of every model.
void CloseModelPolygons();
// Fans every level polygon into the level triangles.
void BuildLevelTriangles();
// Moves the blended polygons to the front of the level tables and makes
// g_LevelPointCount their point count (after the level arrays are built).
void CompactBlendedPolygons();
