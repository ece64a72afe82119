// Live runs of the game for the drawing tests: a level written from
// polygons under the minimal fixture's settings, the game started on it in
// the offscreen window, frames on a fixed clock, and pixels read back.
#pragma once

#include "runtime/BoxRecorder.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include "platform/LightmapImageFile.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace live {

namespace fs = std::filesystem;

inline std::string FixturePath(const std::string& name) { return std::string(ORTAVEL_FIXTURES) + "/levels/" + name; }

// Positions of the game settings among the first line's numbers.
constexpr int kLevelPointCountToken = 0;
constexpr int kLocalLightingToken = 7;
constexpr int kBackgroundLightingToken = 8;
constexpr int kSmoothingToken = 9;
constexpr int kFieldOfViewToken = 10;
constexpr int kFogToken = 17;
constexpr int kHideBackFacesToken = 18;

// One polygon of a written level; corners in level units.
struct Face {
    std::vector<std::array<double, 3>> corners;
    std::array<double, 3> rgb{1, 1, 1};
    std::vector<std::array<double, 3>> cornerRgb;  // one per corner instead of rgb
    double transparency = 0;
    std::vector<double> cornerTransparency;  // one per corner instead of transparency
    int blended = 0;
    int textured = 0;
    std::string texture = "none";
};

inline std::string ReadAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The minimal fixture's sections with other polygons and settings: unlit,
// back faces shown, a 90-degree view unless `settings` say otherwise. The
// eye stands at (0, -10, 0) looking along -x (its heading of 90 degrees); y
// points down.
inline std::string LevelText(const std::vector<Face>& faces, std::map<int, std::string> settings = {})
{
    const std::string minimal = ReadAll(FixturePath("minimal.tst"));
    const std::size_t headerEnd = minimal.find('\n');
    const std::size_t pointsStart = minimal.find("-1 \n") + 4;  // after the view groups
    std::istringstream header(minimal.substr(0, headerEnd));
    std::vector<std::string> tokens;
    for (std::string token; header >> token;)
        tokens.push_back(token);
    int points = 0;
    for (const Face& face : faces)
        points += static_cast<int>(face.corners.size()) + 1;
    std::map<int, std::string> forced = {{kLevelPointCountToken, std::to_string(points)},
                                         {kLocalLightingToken, "0"},
                                         {kBackgroundLightingToken, "0"},
                                         {kFieldOfViewToken, "90"},
                                         {kFogToken, "0"},
                                         {kHideBackFacesToken, "0"}};
    settings.insert(forced.begin(), forced.end());
    for (const auto& [position, value] : settings)
        tokens.at(static_cast<std::size_t>(position)) = value;
    std::ostringstream out;
    for (const std::string& token : tokens)
        out << token << ' ';
    out << minimal.substr(headerEnd, pointsStart - headerEnd);
    for (const Face& face : faces)
        for (std::size_t i = 0; i <= face.corners.size(); ++i) {
            const auto& c = face.corners[i % face.corners.size()];
            const auto& rgb = face.cornerRgb.empty() ? face.rgb : face.cornerRgb[i % face.corners.size()];
            const double transparency = face.cornerTransparency.empty()
                                            ? face.transparency
                                            : face.cornerTransparency[i % face.corners.size()];
            out << rgb[0] << ' ' << rgb[1] << ' ' << rgb[2] << ' ' << transparency << ' '
                << (i == 0 ? face.blended : 0) << ' ' << c[0] << ' ' << c[1] << ' ' << c[2] << ' '
                << (i == face.corners.size() ? 1 : 0) << ' ' << (i % 2) << ' ' << (i / 2 % 2) << ' ' << face.textured
                << " \n!" << face.texture << "\n";
        }
    return out.str();
}

// A square facing the eye at distance `depth` ahead, `half` to each side of
// the line of sight.
inline Face WallAhead(double depth, double half, std::array<double, 3> rgb)
{
    constexpr double kEyeY = -10.0;
    Face face;
    face.corners = {{-depth, kEyeY - half, -half}, {-depth, kEyeY - half, half}, {-depth, kEyeY + half, half},
                    {-depth, kEyeY + half, -half}};
    face.rgb = rgb;
    return face;
}

// One lightmap record of a lit polygon: a corner and its place on the atlas.
struct LitCorner {
    std::array<double, 3> at;
    double u, v;
};

// The level text with its lightmap layer holding the lit polygons given,
// each closed by its first corner again as the editor writes it, on the
// atlas "lit.tga".
inline std::string WithLitPolygons(std::string text, const std::vector<std::vector<LitCorner>>& polygons)
{
    std::size_t records = 0;
    for (const auto& corners : polygons)
        records += corners.size() + 1;
    std::ostringstream layer;
    layer << "1 " << records << " \n";
    for (const auto& corners : polygons)
        for (std::size_t i = 0; i <= corners.size(); ++i) {
            const LitCorner& c = corners[i % corners.size()];
            layer << (i == 0) << ' ' << c.at[0] << ' ' << c.at[1] << ' ' << c.at[2] << ' ' << c.u << ' ' << c.v
                  << " \n";
        }
    layer << "!lit.tga\n";
    const std::size_t lightmapLine = text.find('\n') + 1;
    EXPECT_EQ(text.compare(lightmapLine, 3, "0 \n"), 0) << "a level without a lightmap layer";
    return text.replace(lightmapLine, 3, layer.str());
}

// The atlas "lit.tga" in `folder`, of one grey all over.
inline void WriteGreyAtlas(const fs::path& folder, unsigned char grey)
{
    LightmapImage atlas;
    atlas.width = atlas.height = 2;
    atlas.rgba.assign(16, grey);
    std::ofstream(folder / "lit.tga", std::ios::binary) << FormatLightmapImage(atlas);
}

inline double FixedClock() { return 1000.0; }

// The game in its window on a level, in a scratch folder of the test's own;
// the working folder is the level's while it runs, for relative image names.
class LiveGame {
public:
    LiveGame() : m_folder(fs::temp_directory_path() / ("ortavel-frame-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        m_previousFolder = fs::current_path();
        g_BuiltGame = 1;  // no frame-rate font
        SetFrameClockSource(FixedClock);
    }
    ~LiveGame()
    {
        if (g_GameWindow && !g_GameEnded) {
            ExitGame();
            CloseGameWindow();
        }
        // The exit's quit message must not end a later test's loop.
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
        SetFrameClockSource(nullptr);
        fs::current_path(m_previousFolder);
        fs::remove_all(m_folder);
    }
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    // The scratch folder the level is written to, for files it names.
    const fs::path& Folder() const { return m_folder; }

    bool StartText(const std::string& text)
    {
        const fs::path path = m_folder / "level.tst";
        std::ofstream(path, std::ios::binary) << text;
        return StartFile(path.string());
    }
    bool StartFile(const std::string& path)
    {
        fs::current_path(fs::path(path).parent_path());
        return StartGame(path, SW_SHOWNORMAL);
    }

private:
    fs::path m_folder;
    fs::path m_previousFolder;
};

// A whole frame, swap included, then the picture it swapped to the front.
struct Rgb {
    int r, g, b;
};
inline Rgb PixelAt(int x, int y)
{
    unsigned char pixel[4] = {};
    glReadBuffer(GL_FRONT);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2]};
}

// Where (x, y, z) appears in the window under the modelview in force, or
// in eye space under none: window coordinates from the bottom left.
struct WindowPoint {
    double x, y;
};
inline WindowPoint WindowPointOf(double x, double y, double z, bool eyeSpace = false)
{
    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    if (eyeSpace)
        for (int i = 0; i < 16; ++i)
            model[i] = i % 5 == 0 ? 1.0 : 0.0;
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
    return {wx, wy};
}

// The window pixel where (x, y, z) appears.
inline Rgb PixelOf(double x, double y, double z, bool eyeSpace = false)
{
    const WindowPoint point = WindowPointOf(x, y, z, eyeSpace);
    return PixelAt(static_cast<int>(point.x), static_cast<int>(point.y));
}

inline void ExpectNear(const Rgb& actual, const Rgb& expected, int tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

}  // namespace live
