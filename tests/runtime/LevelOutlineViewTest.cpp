// The level in the test build's outline view: each polygon the level file
// holds shows its sides and nothing inside, whatever triangles the frame
// fills it by, its lightmap layer's fan or cut included; a concave polygon
// the file holds as triangles shows those triangles. Filled, each is drawn
// as before.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"
#include "runtime/OutlinePictures.h"

#include "runtime/LiveGameSupport.h"

#include <array>
#include <string>
#include <vector>

namespace {

using namespace outline_pictures;

// Level units are window pixels here: the passes are drawn without the eye's camera.
const Shape kQuad = Placed({{0, 0}, {50, 0}, {50, 40}, {0, 40}}, 5, 5);
const Shape kHexagon = Placed({{28, 0}, {14, 24}, {-14, 24}, {-28, 0}, {-14, -24}, {14, -24}}, 95, 30);
const Shape kLitWall = Placed({{0, 0}, {50, 0}, {50, 50}, {0, 50}}, 140, 5);
// A dart, concave at (30, 15), as the editor writes it: two triangles.
const Shape kDartLeft = Placed({{0, 0}, {30, 15}, {30, 40}}, 5, 65);
const Shape kDartRight = Placed({{30, 15}, {60, 0}, {30, 40}}, 5, 65);
// A lit U the file holds as its two arms and the base between them, its
// lightmap records whole: the layer cuts it otherwise.
const Shape kLitU = Placed({{0, 0}, {60, 0}, {60, 60}, {40, 60}, {40, 20}, {20, 20}, {20, 60}, {0, 60}}, 80, 70);
const Shape kLeftArm = Placed({{0, 0}, {20, 0}, {20, 60}, {0, 60}}, 80, 70);
const Shape kBase = Placed({{20, 0}, {40, 0}, {40, 20}, {20, 20}}, 80, 70);
const Shape kRightArm = Placed({{40, 0}, {60, 0}, {60, 60}, {40, 60}}, 80, 70);

// Not black, so that a line the lightmap layer multiplies into it shows.
constexpr Colour kGrey = {100, 100, 100};
constexpr unsigned char kAtlasGrey = 128;
// The test window is 200 x 150.
constexpr int kNeededWidth = 200, kNeededHeight = 135;

live::Face FaceOf(const Shape& shape, const std::array<double, 3>& rgb)
{
    live::Face face;
    for (const Flat& p : shape)
        face.corners.push_back({p.x, p.y, 0});
    face.rgb = rgb;
    return face;
}

// Each corner on the atlas by where it lies in the polygon's bounds.
std::vector<live::LitCorner> LitCorners(const Shape& shape)
{
    const Box bounds = BoxAround({shape}, 0);
    std::vector<live::LitCorner> corners;
    for (const Flat& p : shape)
        corners.push_back({{p.x, p.y, 0},
                           (p.x - bounds.left) / (bounds.right - bounds.left),
                           (p.y - bounds.bottom) / (bounds.top - bounds.bottom)});
    return corners;
}

std::string OutlineLevel()
{
    const std::array<double, 3> kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1};
    const std::string text =
        live::LevelText({FaceOf(kQuad, kRed), FaceOf(kHexagon, kGreen), FaceOf(kLitWall, kWhite),
                         FaceOf(kDartLeft, kBlue), FaceOf(kDartRight, kBlue), FaceOf(kLeftArm, kWhite),
                         FaceOf(kBase, kWhite), FaceOf(kRightArm, kWhite)});
    return live::WithLitPolygons(text, {LitCorners(kLitWall), LitCorners(kLitU)});
}

// The level's passes in the frame's order.
void DrawLevel()
{
    DrawBlendedPassBehind();
    DrawViewCells();
    DrawLightmapLayer();
    DrawBlendedPassInFront();
}

class LevelOutlineView : public outline_pictures::OutlineViewTest {
protected:
    live::LiveGame m_game;
    BoxRecorder m_noBoxes;
};

TEST_F(LevelOutlineView, EachPolygonTheFileHoldsShowsOnlyItsSides)
{
    struct PolygonCase {
        const char* what;
        std::vector<Shape> polygons;  // as the file holds them
        Colour filled;
        Colour bare;  // of a side where the lightmap layer's line does not lie over it
    };
    const PolygonCase kCases[] = {
        {"quad", {kQuad}, {255, 0, 0}, {255, 0, 0}},
        {"hexagon", {kHexagon}, {0, 255, 0}, {0, 255, 0}},
        {"lit wall", {kLitWall}, {kAtlasGrey, kAtlasGrey, kAtlasGrey}, {255, 255, 255}},
        {"dart of two triangles", {kDartLeft, kDartRight}, {0, 0, 255}, {0, 0, 255}},
        {"lit U of three quads", {kLeftArm, kBase, kRightArm}, {kAtlasGrey, kAtlasGrey, kAtlasGrey}, {255, 255, 255}},
    };
    live::WriteGreyAtlas(m_game.Folder(), kAtlasGrey);
    ASSERT_TRUE(m_game.StartText(OutlineLevel()));
    ASSERT_EQ(g_LightmapPresent, 1);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    ASSERT_GE(viewport[2], kNeededWidth);
    ASSERT_GE(viewport[3], kNeededHeight);
    for (const bool outlines : {false, true}) {
        if (outlines)
            PressF9();
        ASSERT_EQ(g_WireframeOn, outlines ? 1 : 0);
        const Picture picture = DrawnInWindowUnits(DrawLevel, kGrey);
        for (const PolygonCase& c : kCases) {
            const std::string what = std::string(c.what) + (outlines ? " outlined" : " filled");
            ExpectFilledAsOutlined(picture, c.polygons, c.filled, !outlines, what, kGrey);
            std::vector<Colour> sides = {c.filled};
            if (outlines)
                sides.push_back(c.bare);
            for (const Shape& polygon : c.polygons)
                ExpectEverySideLit(picture, polygon, sides, what);
        }
    }
}

}  // namespace
