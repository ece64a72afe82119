// Concave polygons of the player model, an object and a collectable drawn in
// the offscreen game as they are outlined: a U with its gap left empty and
// a square with an opening, filled and in the test build's outline view, a
// convex polygon drawn as it always was, and a U turned by a joint.
#include "runtime/BoxRecorder.h"
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"
#include "runtime/LevelLoader.h"
#include "runtime/LevelTextBuilder.h"
#include "runtime/LiveGameSupport.h"
#include "runtime/ModelFills.h"
#include "runtime/OutlinePictures.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include "platform/sdl/testing/RuntimeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace outline_pictures;

// The U of a character, its gap 20 wide and 40 deep.
const Shape kU = Placed({{-30, 0}, {30, 0}, {30, 60}, {10, 60}, {10, 20}, {-10, 20}, {-10, 60}, {-30, 60}}, 35, 10);
// A square with a square opening as a cut leaves it: to the bridge corner,
// across to the opening, once around it the other way and back.
const Shape kOpening =
    Placed({{0, 0}, {50, 0}, {50, 50}, {0, 50}, {0, 0}, {15, 15}, {15, 35}, {35, 35}, {35, 15}, {15, 15}}, 75, 10);
const Shape kPentagon = Placed({{0, 0}, {40, 0}, {50, 30}, {20, 55}, {-10, 30}}, 145, 10);
// The test window is 200 x 150.
constexpr int kNeededWidth = 200, kNeededHeight = 75;

// ---- The level ----

struct ModelPolygon {
    Shape shape;
    std::array<double, 3> rgb;
    std::vector<std::array<double, 3>> cornerRgb;  // a collectable's, one per corner instead of rgb
};
using Model = std::vector<ModelPolygon>;

int PointCount(const Model& model)
{
    int count = 0;
    for (const ModelPolygon& polygon : model)
        count += static_cast<int>(polygon.shape.size()) + 1;
    return count;
}

// Each polygon's corners and its closing copy of the first, on joint `joint`.
void WriteModelPoints(std::ostringstream& out, const Model& model, int joint)
{
    for (const ModelPolygon& polygon : model)
        for (std::size_t i = 0; i <= polygon.shape.size(); ++i) {
            const Flat& p = polygon.shape[i % polygon.shape.size()];
            if (i == 0)
                out << polygon.rgb[0] << ' ' << polygon.rgb[1] << ' ' << polygon.rgb[2] << ' ';
            out << joint << ' ' << p.x << ' ' << p.y << " 0 " << (i == polygon.shape.size()) << " 0 0 0 \n!x\n";
        }
}

void WriteCollectablePoints(std::ostringstream& out, const Model& model)
{
    for (const ModelPolygon& polygon : model)
        for (std::size_t i = 0; i <= polygon.shape.size(); ++i) {
            const Flat& p = polygon.shape[i % polygon.shape.size()];
            const auto& rgb = polygon.cornerRgb.empty() ? polygon.rgb : polygon.cornerRgb[i % polygon.shape.size()];
            out << rgb[0] << ' ' << rgb[1] << ' ' << rgb[2] << " 0 0 " << p.x << ' ' << p.y
                << " 0 " << (i == polygon.shape.size()) << " 0 0 0 \n!x\n";
        }
}

// One joint whose every action turns 90 degrees about z around `pivot`.
struct QuarterTurnJoint {
    Flat pivot;
};

// A level whose player model, one object and one collectable are the models
// given, unlit and unfogged; the object may hang on a joint.
std::string LevelWithModels(const Model& player, const Model& actor, const Model& collectable,
                            const QuarterTurnJoint* actorJoint = nullptr)
{
    using namespace level_text;
    const int actorPoints = PointCount(actor), collectablePoints = PointCount(collectable);
    std::ostringstream out;
    const int lastCollectable = collectable.empty() ? -1 : 0;
    out << "4 " << PointCount(player) << " 0 " << actorPoints << ' ' << lastCollectable << ' ' << collectablePoints
        << " 5 0 0 0 60 0 0 1000 1000 0 1 0 0 0 1 0.18 0 -10 0 10 -10 0 90 11 1 20 10 0 -20 -30 0 -20 -10 1";
    for (int i = 0; i < kControlDoubles; ++i)
        out << " 1";
    out << " \n0 \n0 \n";
    out << "0 0 0 0 1 0 1 0 1 10 5 0 \n\n";  // the object's motion, no path
    out << "0.1 0.2 0.3 \n0 \n!!?\n0 \n0 \n!!?\n";
    if (!player.empty())
        out << "0 -1 \n0 \n";  // the player: no heading offset, no joints, no flash point
    WriteModelPoints(out, player, kNoJointIndex);
    out << actorPoints << " 0 0 0 0 0 5 0 0 \n";
    WriteModelPoints(out, actor, actorJoint ? 0 : kNoJointIndex);
    out << "0 11 " << (actorJoint ? 0 : -1) << " \n";
    for (int k = 0; actorJoint && k < ::kJointActions; ++k)
        out << actorJoint->pivot.x << ' ' << actorJoint->pivot.y << " 0 90 0 0 1 \n";
    out << "-1 \n";
    LevelPoints(out, 4, "0 0");
    if (!collectable.empty())
        out << collectablePoints << " 0 0 0 \n";
    WriteCollectablePoints(out, collectable);
    return out.str();
}

// ---- The pixels ----

struct Kind {
    const char* name;
    std::function<void()> draw;
    Colour colour;
};

// ---- The fills the loader makes ----

void ExpectFills(const ModelFills& fills, const char* model)
{
    struct Expected {
        int first, closing;
    };
    // The U (points 1-8, closing 9) and the square with the opening (10-19,
    // closing 20) are filled; the pentagon (21-25) is not; the U upright in
    // plane ZX (27-34) and in plane YZ (36-43) are, which they are only when
    // the loader reads each point's own three coordinates.
    const Expected kFilled[] = {{1, 9}, {10, 20}, {27, 35}, {36, 44}};
    ASSERT_EQ(fills.polygons.size(), std::size(kFilled)) << model;
    for (std::size_t i = 0; i < std::size(kFilled); ++i) {
        const PolygonFill& fill = fills.polygons[i];
        const int points = kFilled[i].closing - kFilled[i].first;
        EXPECT_EQ(fill.first, kFilled[i].first) << model << " polygon " << i;
        EXPECT_EQ(fill.closing, kFilled[i].closing) << model << " polygon " << i;
        ASSERT_EQ(fill.cornerCount, 3 * (points - 2)) << model << " polygon " << i;
        int sides = 0;
        for (int c = fill.firstCorner; c < fill.firstCorner + fill.cornerCount; ++c) {
            const FillCorner& corner = fills.corners[static_cast<std::size_t>(c)];
            EXPECT_TRUE(corner.point >= fill.first && corner.point < fill.closing) << model << " polygon " << i;
            sides += corner.side ? 1 : 0;
        }
        EXPECT_EQ(sides, points) << model << " polygon " << i << ": each side an edge once";
    }
}

TEST(ModelFills, LoaderFillsEachConcaveModelPolygonOnceAndTheNextLevelStartsWithoutThem)
{
    std::string error;
    ASSERT_TRUE(ReadLevelText(live::ReadAll(live::FixturePath("concave_models.tst")), error)) << error;
    CloseModelPolygons();
    BuildModelFills();
    ExpectFills(g_PlayerFills, "player model");
    ExpectFills(g_ActorFills[0], "object");
    ExpectFills(g_CollectableFills[0], "collectable");
    ASSERT_TRUE(ReadLevelText(live::ReadAll(live::FixturePath("minimal.tst")), error)) << error;
    EXPECT_TRUE(g_PlayerFills.polygons.empty() && g_ActorFills[0].polygons.empty() &&
                g_CollectableFills[0].polygons.empty());
}

// ---- The drawing ----

class ModelFillDrawing : public outline_pictures::OutlineViewTest {
protected:
    void Start(const std::string& text)
    {
        ASSERT_TRUE(m_game.StartText(text));
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        ASSERT_GE(viewport[2], kNeededWidth);
        ASSERT_GE(viewport[3], kNeededHeight);
        ResetFrameRenderingState();
        g_SpeedScale = 0;  // joints stay where the test sets them
        g_LevelControls.ViewMode = VIEW_CAR_EYES;  // the player model where the matrix puts it
        // The object where its model frame is the window's.
        g_ActorRefX[0] = g_ActorRefY[0] = g_ActorRefZ[0] = 0;
        g_ActorOffsetX[0] = g_ActorOffsetZ[0] = 0;
        g_ActorHitFlash[0] = 0;
        g_ActorYaw[0] = g_ActorHeadingOffset[0] = 0;
    }

    static std::vector<Kind> Kinds()
    {
        return {{"player model", DrawEffectsAndPlayerModel, {255, 0, 0}},
                {"object", [] { DrawActorModel(0); }, {0, 255, 0}},
                {"collectable", DrawCollectables, {0, 0, 255}}};
    }

    live::LiveGame m_game;
    BoxRecorder m_noBoxes;
};

Model ModelOf(const std::vector<Shape>& shapes, std::array<double, 3> rgb)
{
    Model model;
    for (const Shape& shape : shapes)
        model.push_back({shape, rgb, {}});
    return model;
}

TEST_F(ModelFillDrawing, ConcavePolygonsOfEveryKindFillAsOutlinedAndShowOnlyTheirSidesInTheOutlineView)
{
    const std::vector<Shape> shapes = {kU, kOpening};
    Start(LevelWithModels(ModelOf(shapes, {1, 0, 0}), ModelOf(shapes, {0, 1, 0}), ModelOf(shapes, {0, 0, 1})));
    for (const bool outlines : {false, true}) {
        if (outlines)
            PressF9();
        ASSERT_EQ(g_WireframeOn, outlines ? 1 : 0);
        for (const Kind& kind : Kinds()) {
            const Picture picture = DrawnInWindowUnits(kind.draw);
            for (std::size_t s = 0; s < shapes.size(); ++s) {
                const std::string what =
                    std::string(kind.name) + (s == 0 ? " U" : " opening") + (outlines ? " outlined" : " filled");
                ExpectFilledAsOutlined(picture, shapes[s], kind.colour, !outlines, what);
                ExpectEverySideLit(picture, shapes[s], kind.colour, what);
            }
        }
    }
}

TEST_F(ModelFillDrawing, ConvexPolygonIsDrawnAsOnePolygonAsBefore)
{
    const Model pentagon = ModelOf({kPentagon}, {1, 1, 0});
    Start(LevelWithModels(pentagon, pentagon, pentagon));
    for (const bool outlines : {false, true}) {
        if (outlines)
            PressF9();
        const Picture before = DrawnInWindowUnits([] {
            glColor3d(1, 1, 0);
            glBegin(GL_POLYGON);
            for (const Flat& p : kPentagon)
                glVertex3d(p.x, p.y, 0);
            glEnd();
        });
        for (const Kind& kind : Kinds()) {
            const Picture now = DrawnInWindowUnits(kind.draw);
            EXPECT_TRUE(now.rgba == before.rgba) << kind.name << (outlines ? " outlined" : " filled");
        }
    }
}

TEST_F(ModelFillDrawing, FlatShadedCollectableFillsInItsFirstCornersColourAsOnePolygonDid)
{
    ModelPolygon u{kU, {}, std::vector<std::array<double, 3>>(kU.size(), {1, 0, 0})};
    u.cornerRgb.front() = {0, 0, 1};
    Start(LevelWithModels({}, {}, {u}));
    GLint shading = 0;
    glGetIntegerv(GL_SHADE_MODEL, &shading);
    ASSERT_EQ(shading, GL_FLAT);
    const Picture picture = DrawnInWindowUnits(DrawCollectables);
    ExpectFilledAsOutlined(picture, kU, {0, 0, 255}, true, "U of red corners but the first");
}

TEST_F(ModelFillDrawing, UTurnedByAJointKeepsItsGapEmpty)
{
    const QuarterTurnJoint joint{{35.5, 40.5}};
    Start(LevelWithModels({}, ModelOf({kU}, {0, 1, 0}), {}, &joint));
    g_ActorPoseCurrentA[0][g_ActorAction[0]][0] = 90;
    // A quarter turn back about z around the pivot: (x, y) goes to (y, -x) from it.
    Shape turned;
    for (const Flat& p : kU)
        turned.push_back({joint.pivot.x + (p.y - joint.pivot.y), joint.pivot.y - (p.x - joint.pivot.x)});
    const Picture picture = DrawnInWindowUnits([] { DrawActorModel(0); });
    ExpectFilledAsOutlined(picture, turned, {0, 255, 0}, true, "turned U");
    ExpectEverySideLit(picture, turned, {0, 255, 0}, "turned U");
}

}  // namespace
