// The start of the generated levels the runtime's benchmarks read: the
// header, settings and controls, background and empty player and view
// sections, up to the level's points, which each benchmark writes its own way;
// and the game started on such a level in the offscreen window.
#pragma once

#include "runtime/Runtime.h"

#include "platform/sdl/testing/RuntimeTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

constexpr int kPointsPerPolygon = 5;  // a quad and its closing point

// The header's counts: level points, last autonomous object and the row
// bound of their points (no controlled object, no collectables).
struct BenchLevelCounts {
    int points = 0;
    int lastActor = -1;
    int actorRows = 0;
};

// Every control parameter 1 (a walking speed of 1, a slide of 1 degree).
inline const std::string kUnitControls =
    "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1";

// The header line: no lights, the eye at (0, -10, 0) looking along -x with
// an obstacle radius of 11, eye view, control scheme 1 and then `controls`,
// the 26 control doubles. `smoothing` and `fieldOfView` are the two settings
// the benchmarks vary.
inline void WriteLevelHeader(std::ostringstream& out, const BenchLevelCounts& counts, int smoothing, int fieldOfView,
                             const std::string& controls)
{
    out << counts.points << " 0 " << counts.lastActor << ' ' << counts.actorRows << " -1 0 5 0 0 " << smoothing << ' '
        << fieldOfView << " 0 0 1000 1000 0 1 1 0 0 1 0.18 0 -10 0 10 -10 0 90 11 1 20 10 "
        << "0 -20 -30 0 -20 -10 1 " << controls << " \n";
}

// The background colour and a weapon without textures.
inline void WriteBackgroundAndWeapon(std::ostringstream& out) { out << "0.1 0.2 0.3 \n0 \n!!?\n0 \n0 \n!!?\n"; }

inline void WriteLevelPreamble(std::ostringstream& out, int points, int smoothing, int fieldOfView)
{
    WriteLevelHeader(out, {points}, smoothing, fieldOfView, kUnitControls);
    out << "0 \n0 \n";  // no lightmap, no wall points
    WriteBackgroundAndWeapon(out);
    out << "-1 \n";  // no view-box groups
}

// The game build started on the level `text`, written to `fileName` in the
// temporary folder, after the end of any game still running; false without
// a video driver.
inline bool StartBenchGame(const std::string& text, const char* fileName)
{
    static const bool video = platform::InitRuntimeForTests();
    if (!video)
        return false;
    if (g_GameWindow && !g_GameEnded) {
        ExitGame();
        CloseGameWindow();
    }
    // The last game's quit message must not reach the next one.
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    const std::string path = (std::filesystem::temp_directory_path() / fileName).string();
    std::ofstream(path, std::ios::binary) << text;
    g_BuiltGame = 1;
    if (!StartGame(path, SW_SHOWNORMAL))
        std::abort();
    return true;
}
