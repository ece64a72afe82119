// The level export: the level file that the runtime reads, written from the
// scene model in the neutral export view (the main window's ExportLevel sets
// that view up and puts the user's back). Positions are in level units: the
// drawing's units times kExportScale, x mirrored about the view centre.
#pragma once

#include <string>
#include <vector>

// 1 while a game build runs the export: the file goes to the build folder,
// image names are rewritten relative to the game's folder, nothing is started.
extern int g_BuildMode;
extern std::string g_BuildFolder;

constexpr double kExportScale = 0.27;

// The runtime's tables (runtime/RuntimeTables.h): a level beyond them would be
// misread, so the export refuses it. The two programs never link together;
// the contract test between them keeps these in step.
constexpr int kRuntimeMaxLevelPoints = 65000;
constexpr int kRuntimeMaxControlledPoints = 6500;
constexpr int kRuntimeMaxCollectables = 50;
constexpr int kRuntimeMaxAutonomousObjects = 50;
constexpr int kRuntimeMaxObjectPoints = 2000;
constexpr int kRuntimeMaxWallPoints = 1000000;
constexpr int kRuntimeMaxPathPoints = 100000;  // per autonomous object
constexpr int kRuntimeMaxJoints = 20;
constexpr int kRuntimeMaxViewBoxGroups = 20;
constexpr int kRuntimeMaxViewBoxes = 20;
constexpr int kRuntimeMaxExplosionFrames = 50;
constexpr int kRuntimeMaxLightmapVertices = 1000000;

// Below the editor's folder for a test run; in the build folder for a game.
inline constexpr char kTestLevelFile[] = "/temp/Test.tst";
inline constexpr char kTestLevelFolder[] = "/temp";
inline constexpr char kBuiltLevelFileName[] = "maps.map";
// Image names in a built game are relative to its folder of textures.
inline constexpr char kBuiltImageFolder[] = "Textyr\\\\";
// The name line of a point without a texture.
inline constexpr char kNoTextureName[] = "Нет текстуры";

struct ExportedPoint {
    double x = 0.0, y = 0.0, z = 0.0;
};

// A model point with its view offsets, in level units, under the current
// screen offsets and pan.
ExportedPoint ExportTransform(double x, double y, double z, double dx, double dy, double dz);

// In build mode "Textyr\\" and the file name after the last '\' or '/' (a
// path ending in a separator stays as it is); otherwise the path unchanged.
std::string BuildImageName(const std::string& path);

// The drawing points that go into the file: up to the last closing point, so
// that a polygon still being drawn is left out.
int ExportedDrawingPointCount();

// Where the export writes: the build folder's maps.map or temp/Test.tst in
// the editor's folder.
std::string LevelFilePath();

// Empty when the runtime can hold the level; otherwise the refusal, in
// Russian for a stop box, naming the limit.
std::string LevelLimitProblem();

// Appends the whole level file to `bytes`. False, with `problem` naming the
// field (Russian, for a stop box), when a number is not finite, a name cannot
// be stored, or the walls and paths cannot be sampled; `bytes` must then not
// be written. `images`, when given, receives every image path the file
// names, as the project holds it.
bool WriteLevelFile(std::string& bytes, std::string& problem, std::vector<std::string>* images = nullptr);

// Every image path the level file names (sentinels included), in file order;
// false with the export's refusal when the level cannot be written.
bool LevelImagePaths(std::vector<std::string>& images, std::string& problem);
