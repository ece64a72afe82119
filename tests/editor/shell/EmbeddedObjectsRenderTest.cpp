// The embedded objects, the lightmap layer and the placement markers as the
// running main window shows them on the real (offscreen) OpenGL: each thing
// appears where the view transform puts its model point, and only while the
// switches that govern it let it. A concave polygon is checked in every layer
// that draws polygons, the drawing's own passes included.
#include "RenderFixture.h"

#include "shell/MaterialTables.h"
#include "shell/PolygonArrays.h"
#include "shell/ViewTransform.h"
#include "shell/SkeletonTables.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct Rgb {
    int r, g, b;
};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kOrange{255, 128, 0};
constexpr Rgb kSky{0, 128, 255};
// The pivot's inner mark lies at the outer one's depth and loses the depth test.
constexpr Rgb kPivotOuter{0, 255, 128};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGrey{128, 128, 128};

// One corner of an embedded object's polygon and its colour.
struct ObjectCorner {
    double x, y;
    Rgb color;
    double z = 0.0;
};

class EmbeddedObjectsRenderTest : public RenderFixture {
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        centre = dlg->m_DrawingRect.CenterPoint();
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        g_Palette.WireframeButton = BUTTON_UP;
        g_Palette.SolidButton = BUTTON_DOWN;
        g_DocumentKind = DOC_PROJECT;
        // The camera's default place is the view centre, where the objects go.
        MoveCameraAway();
    }

    void TearDown() override
    {
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        RenderFixture::TearDown();
    }

    // A one-texel grey atlas, which halves whatever it lies over.
    static GLuint MakeGreyAtlas()
    {
        GLuint atlas = 0;
        glGenTextures(1, &atlas);
        glBindTexture(GL_TEXTURE_2D, atlas);
        const unsigned char texel[4] = {128, 128, 128, 255};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        return atlas;
    }

    static void MoveCameraAway()
    {
        for (int k = 0; k < kPlacementPointCount; ++k) {
            g_CameraX[k] = g_CameraY[k] = -1000.0;
            g_CameraOffsetX[k] = g_CameraOffsetY[k] = g_CameraOffsetZ[k] = 0.0;
        }
    }

    // Static object 0 as one polygon: row 0 its attributes, rows 1..n its
    // corners, row n + 1 the closing copy. Every row is offset by (dx, dy).
    static void PutStaticObject(const std::vector<ObjectCorner>& corners, double dx = 0.0, double dy = 0.0)
    {
        const int rows = static_cast<int>(corners.size()) + 2;
        ReallocateStaticPointTables(rows, 1);
        g_StaticPointCount.Reallocate(1);
        g_StaticPointCount[0] = rows - 1;
        g_LastStaticObject = 0;
        g_StaticPointEnd[0][0] = 1;
        for (int row = 1; row < rows; ++row) {
            const ObjectCorner& c = corners[(row - 1) % corners.size()];
            g_StaticPointX[row][0] = c.x;
            g_StaticPointY[row][0] = c.y;
            g_StaticPointZ[row][0] = c.z;
            g_StaticPointOffsetX[row][0] = dx;
            g_StaticPointOffsetY[row][0] = dy;
            g_StaticPointColorR[row][0] = c.color.r / 255.0;
            g_StaticPointColorG[row][0] = c.color.g / 255.0;
            g_StaticPointColorB[row][0] = c.color.b / 255.0;
        }
        g_StaticPointEnd[rows - 1][0] = 1;
    }

    // The same polygon as autonomous object 0.
    static void PutAutonomousObject(const std::vector<ObjectCorner>& corners)
    {
        const int rows = static_cast<int>(corners.size()) + 2;
        ReallocateAutonomousPointTables(rows, 1);
        g_AutonomousPointCount.Reallocate(1);
        g_AutonomousPointCount[0] = rows - 1;
        g_LastAutonomousObject = 0;
        g_AutonomousPointEnd[0][0] = 1;
        for (int row = 1; row < rows; ++row) {
            const ObjectCorner& c = corners[(row - 1) % corners.size()];
            g_AutonomousPointX[row][0] = c.x;
            g_AutonomousPointY[row][0] = c.y;
            g_AutonomousPointZ[row][0] = c.z;
            g_AutonomousPointColorR[row][0] = c.color.r / 255.0;
            g_AutonomousPointColorG[row][0] = c.color.g / 255.0;
            g_AutonomousPointColorB[row][0] = c.color.b / 255.0;
        }
        g_AutonomousPointEnd[rows - 1][0] = 1;
    }

    // The same polygon as the controlled object.
    static void PutControlledObject(const std::vector<ObjectCorner>& corners)
    {
        const int rows = static_cast<int>(corners.size()) + 2;
        ReallocateControlledPointTables(rows + kControlledTableSpare);
        g_ControlledPointCount = rows - 1;
        g_ControlledPointEnd[0] = 1;
        for (int row = 1; row < rows; ++row) {
            const ObjectCorner& c = corners[(row - 1) % corners.size()];
            g_ControlledPointX[row] = c.x;
            g_ControlledPointY[row] = c.y;
            g_ControlledPointZ[row] = c.z;
            g_ControlledPointColorR[row] = c.color.r / 255.0;
            g_ControlledPointColorG[row] = c.color.g / 255.0;
            g_ControlledPointColorB[row] = c.color.b / 255.0;
        }
        g_ControlledPointEnd[rows - 1] = 1;
    }

    static std::vector<ObjectCorner> SquareCorners(double left, double top, double size, const Rgb& c)
    {
        return {{left, top, c}, {left + size, top, c}, {left + size, top + size, c}, {left, top + size, c}};
    }

    static bool Near(COLORREF pixel, const Rgb& c, int tolerance = 2)
    {
        return std::abs(GetRValue(pixel) - c.r) <= tolerance && std::abs(GetGValue(pixel) - c.g) <= tolerance &&
               std::abs(GetBValue(pixel) - c.b) <= tolerance;
    }

    // The client pixel where a model point of plane YX shows.
    static CPoint Pixel(double x, double y)
    {
        const ScreenPoint p = PlaneToScreen(ModelPoint{x, y, 0.0});
        return CPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
    }

    bool Shows(CPoint p, const Rgb& c, int tolerance = 2) { return Near(SurfacePixel(p.x, p.y), c, tolerance); }

    // Pixels of colour c within `half` pixels of p.
    int CountAround(CPoint p, int half, const Rgb& c)
    {
        int count = 0;
        for (int y = p.y - half; y <= p.y + half; ++y)
            for (int x = p.x - half; x <= p.x + half; ++x)
                count += Near(SurfacePixel(x, y), c) ? 1 : 0;
        return count;
    }

    CPoint centre;
};

TEST_F(EmbeddedObjectsRenderTest, AStaticObjectShowsWhereTheViewPutsItsPointsLessTheirOffsets)
{
    struct ViewCase {
        double zoom, offsetX, offsetY, panX, panY;
        double pointOffsetX, pointOffsetY;
    };
    const ViewCase kCases[] = {
        {1.0, 0, 0, 0, 0, 0, 0},
        {2.0, -300, -200, 40, -30, 0, 0},
        {2.0, -300, -200, 40, -30, 35, -25},
    };
    for (const ViewCase& c : kCases) {
        g_Zoom = c.zoom;
        g_ScreenOffsetX = c.offsetX;
        g_ScreenOffsetY = c.offsetY;
        g_ScreenPanX = c.panX;
        g_ScreenPanY = c.panY;
        // A 20-unit green square whose shown centre is at the window's centre.
        const ModelPoint shown = ScreenToPlane({double(centre.x), double(centre.y)}, 0.0);
        const double x = shown.x + c.pointOffsetX, y = shown.y + c.pointOffsetY;
        PutStaticObject(SquareCorners(x - 10, y - 10, 20, kGreen), c.pointOffsetX, c.pointOffsetY);
        dlg->RedrawScene();
        EXPECT_TRUE(Shows(Pixel(x - c.pointOffsetX, y - c.pointOffsetY), kGreen)) << c.zoom << " " << c.pointOffsetX;
        EXPECT_TRUE(Shows(Pixel(x - c.pointOffsetX + 8, y - c.pointOffsetY - 8), kGreen)) << c.zoom;
        EXPECT_FALSE(Shows(Pixel(x - c.pointOffsetX + 12, y - c.pointOffsetY), kGreen)) << c.zoom;
    }
}

TEST_F(EmbeddedObjectsRenderTest, HiddenStaticObjectsLoseTheirPolygonsAndMarkers)
{
    g_Palette.ShowCameraButton = BUTTON_DOWN;
    PutStaticObject(SquareCorners(centre.x - 20, centre.y - 20, 40, kGreen));
    // Its position marker away from the polygon.
    g_StaticPositionX[0] = centre.x + 100;
    g_StaticPositionY[0] = centre.y;
    g_StaticDirectionX[0] = centre.x + 140;
    g_StaticDirectionY[0] = centre.y;
    for (int hidden : {0, 1}) {
        g_StaticObjectsHidden = hidden;
        dlg->RedrawScene();
        EXPECT_EQ(Shows(centre, kGreen), hidden == 0) << hidden;
        EXPECT_EQ(CountAround(CPoint(centre.x + 100, centre.y), 4, kSky) > 0, hidden == 0) << hidden;
    }
}

TEST_F(EmbeddedObjectsRenderTest, OnlyStaticObjectsBlendTheirPointColoursAcrossAPolygon)
{
    // The first corner red, the others blue: a polygon coloured from its
    // first point is red throughout, one coloured per vertex is mixed.
    const double left = centre.x - 30, top = centre.y - 30;
    const std::vector<ObjectCorner> corners = {
        {left, top, kRed}, {left + 60, top, kBlue}, {left + 60, top + 60, kBlue}, {left, top + 60, kBlue}};
    struct KindCase {
        const char* kind;
        void (*put)(const std::vector<ObjectCorner>&);
        bool firstPointColour;
    };
    const KindCase kCases[] = {
        {"controlled", &PutControlledObject, true},
        {"autonomous", &PutAutonomousObject, true},
        {"static", [](const std::vector<ObjectCorner>& c) { PutStaticObject(c); }, false},
    };
    glShadeModel(GL_SMOOTH);
    const CPoint probe(centre.x + 10, centre.y + 10);
    for (const KindCase& c : kCases) {
        ResetEmbeddedObjects();
        c.put(corners);
        dlg->RedrawScene();
        const COLORREF pixel = SurfacePixel(probe.x, probe.y);
        if (c.firstPointColour) {
            EXPECT_TRUE(Near(pixel, kRed)) << c.kind;
            continue;
        }
        EXPECT_GT(GetRValue(pixel), 20) << c.kind;
        EXPECT_GT(GetBValue(pixel), 100) << c.kind;
    }
}

TEST_F(EmbeddedObjectsRenderTest, TheCameraMarkerShowsAtItsEyeAndTargetLessTheirOffsets)
{
    g_Palette.ShowCameraButton = BUTTON_DOWN;
    g_Zoom = 2.0;
    g_ScreenOffsetX = -centre.x;
    g_ScreenOffsetY = -centre.y;
    const double dx = 15, dy = -10;
    const ModelPoint eye{centre.x - 20.0 + dx, centre.y + dy, 0}, target{centre.x + 20.0 + dx, centre.y + dy, 0};
    g_CameraX[0] = eye.x;
    g_CameraY[0] = eye.y;
    g_CameraX[1] = target.x;
    g_CameraY[1] = target.y;
    for (int k = 0; k < kPlacementPointCount; ++k) {
        g_CameraZ[k] = 0;
        g_CameraOffsetX[k] = dx;
        g_CameraOffsetY[k] = dy;
    }
    dlg->RedrawScene();
    const CPoint eyePixel = Pixel(eye.x - dx, eye.y - dy), targetPixel = Pixel(target.x - dx, target.y - dy);
    // A green eye inside a 9-pixel red point, a yellow target, a blue line between.
    EXPECT_TRUE(Shows(eyePixel, kGreen));
    EXPECT_TRUE(Shows(CPoint(eyePixel.x + 3, eyePixel.y), kRed));
    EXPECT_TRUE(Shows(CPoint(eyePixel.x - 3, eyePixel.y + 3), kRed));
    EXPECT_FALSE(Shows(CPoint(eyePixel.x - 6, eyePixel.y), kRed));
    EXPECT_TRUE(Shows(targetPixel, kYellow));
    // A one-pixel line may fall on the row below its integral y.
    EXPECT_GT(CountAround(CPoint((eyePixel.x + targetPixel.x) / 2, eyePixel.y), 1, kBlue), 0);
}

TEST_F(EmbeddedObjectsRenderTest, EachDocumentKindShowsItsOwnMarkersOnlyWhileTheCameraButtonIsDown)
{
    // Each marker in its own place; the colour of its innermost point tells it.
    const CPoint cameraAt(centre.x - 150, centre.y), insertionAt(centre.x - 50, centre.y),
        jointAt(centre.x + 50, centre.y), lightAt(centre.x + 150, centre.y);
    g_CameraX[0] = cameraAt.x;
    g_CameraY[0] = cameraAt.y;
    g_CameraX[1] = cameraAt.x;
    g_CameraY[1] = cameraAt.y - 40;
    for (int k = 0; k < kPlacementPointCount; ++k) {
        g_InsertionX[k] = insertionAt.x;
        g_InsertionY[k] = insertionAt.y + 40 * k;
        g_InsertionZ[k] = 0;
        g_InsertionOffsetX[k] = g_InsertionOffsetY[k] = g_InsertionOffsetZ[k] = 0;
    }
    g_LastJoint = 0;
    g_JointPivotX[0] = jointAt.x;
    g_JointPivotY[0] = jointAt.y;
    g_JointHandleX[0] = jointAt.x;
    g_JointHandleY[0] = jointAt.y + 40;
    g_JointPivotZ[0] = g_JointHandleZ[0] = 0;
    g_JointPivotOffsetX[0] = g_JointPivotOffsetY[0] = g_JointPivotOffsetZ[0] = 0;
    g_JointHandleOffsetX[0] = g_JointHandleOffsetY[0] = g_JointHandleOffsetZ[0] = 0;
    g_LinkSkeleton = 0;
    g_LightSourceCount = 1;
    g_LightSource[0] = LightSource{};
    g_LightSource[0].X = lightAt.x;
    g_LightSource[0].Y = lightAt.y;
    g_LightSource[0].ColorR = 255;
    g_LightSource[0].ColorG = 128;
    g_LightSource[0].ColorB = 0;
    struct MarkerCase {
        int kind;
        int button;
        bool camera, insertion, joint, light;
    };
    const MarkerCase kCases[] = {
        {DOC_PROJECT, BUTTON_DOWN, true, false, false, true},
        {DOC_PROJECT, BUTTON_UP, false, false, false, false},
        {DOC_AUTONOMOUS_OBJECT, BUTTON_DOWN, false, true, true, true},
        {DOC_AUTONOMOUS_OBJECT, BUTTON_UP, false, false, false, false},
    };
    for (const MarkerCase& c : kCases) {
        g_DocumentKind = c.kind;
        g_Palette.ShowCameraButton = c.button;
        dlg->RedrawScene();
        EXPECT_EQ(Shows(cameraAt, kGreen), c.camera) << c.kind << " " << c.button;
        EXPECT_EQ(Shows(insertionAt, kOrange), c.insertion) << c.kind << " " << c.button;
        EXPECT_EQ(Shows(jointAt, kPivotOuter), c.joint) << c.kind << " " << c.button;
        // The light's own colour in the middle, the red bulb around it.
        EXPECT_EQ(Shows(lightAt, kOrange), c.light) << c.kind << " " << c.button;
        EXPECT_EQ(Shows(CPoint(lightAt.x, lightAt.y - 5), kRed), c.light) << c.kind << " " << c.button;
    }
}

TEST_F(EmbeddedObjectsRenderTest, TheCurrentAutonomousObjectIsFramedAndRedTheOthersSkyBlue)
{
    g_Palette.ShowCameraButton = BUTTON_DOWN;
    g_LastAutonomousObject = 1;
    for (int a = 0; a <= 1; ++a) {
        g_AutonomousPositionX[a] = centre.x - 60 + 120 * a;
        g_AutonomousPositionY[a] = centre.y;
        g_AutonomousDirectionX[a] = g_AutonomousPositionX[a];
        g_AutonomousDirectionY[a] = centre.y - 40;
        g_AutonomousPositionZ[a] = g_AutonomousDirectionZ[a] = 0;
    }
    g_CurrentAutonomousObject = 1;
    dlg->RedrawScene();
    const CPoint other(centre.x - 60, centre.y), current(centre.x + 60, centre.y);
    EXPECT_TRUE(Shows(CPoint(other.x + 3, other.y), kSky));
    EXPECT_TRUE(Shows(other, kOrange));
    EXPECT_TRUE(Shows(CPoint(current.x + 3, current.y), kRed));
    EXPECT_TRUE(Shows(current, kOrange));
    EXPECT_GT(CountAround(current, 9, kBlue), 20) << "the frame";
    EXPECT_EQ(CountAround(other, 9, kBlue), 0);
}

TEST_F(EmbeddedObjectsRenderTest, TheLightmapMultipliesLitPolygonsOnlyWhileShownAndBuilt)
{
    // A grey atlas over a white polygon of the drawing.
    const GLuint atlas = MakeGreyAtlas();
    g_LightmapTextureId = atlas;
    const int first = AddPolygon({Square(centre.x - 40, centre.y - 40, 80)});
    const int second = AddPolygon({Square(centre.x + 60, centre.y - 40, 80)});
    g_PolygonLightmap[first - 1] = 1;
    g_PolygonLightmap[second - 1] = -1;
    struct LayerCase {
        int present, shown;
        bool multiplied;
    };
    const LayerCase kCases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}};
    for (const LayerCase& c : kCases) {
        g_LightmapsPresent = c.present;
        g_ShowLightmap = c.shown;
        dlg->RedrawScene();
        EXPECT_TRUE(Shows(centre, c.multiplied ? kGrey : kWhite, 3)) << c.present << " " << c.shown;
        // The polygon after the lit one has no rectangle in the atlas.
        EXPECT_TRUE(Shows(CPoint(centre.x + 100, centre.y), kWhite)) << c.present << " " << c.shown;
    }
    glDeleteTextures(1, &atlas);
    g_LightmapTextureId = 0;
}

// The layer's edges meet the atlas's own texels, never those across it: a
// rectangle in the atlas's first row and last column shows its outer texels
// as baked, though the atlas's far row and first column are darker.
TEST_F(EmbeddedObjectsRenderTest, TheLightmapsRectangleAtTheAtlasEdgeShowsItsOuterTexelsAsBaked)
{
    constexpr int kSide = 8, kRect = 4;  // an atlas of a power-of-two side: its texture is itself
    constexpr int kPadding = 2;
    constexpr unsigned char kLit = 200, kShadow = 60;
    std::vector<unsigned char> atlas(kSide * kSide * 4, kShadow);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            unsigned char* texel = &atlas[static_cast<std::size_t>((y * kSide + x) * 4)];
            // The rectangle and the border its fill gives it inside the atlas.
            if (x >= kSide - kRect - kPadding && y < kRect + kPadding)
                texel[0] = texel[1] = texel[2] = kLit;
            texel[3] = 255;
        }
    g_LightmapAtlasWidth = g_LightmapAtlasHeight = kSide;
    dlg->UploadLightmapTexture(atlas.data());
    // A white square whose corners take the rectangle's, a texel 40 pixels across.
    constexpr double kTexelPixels = 40.0, kSize = kRect * kTexelPixels;
    const double left = centre.x - kSize / 2, top = centre.y - kSize / 2;
    const int first = AddPolygon({Square(left, top, kSize)});
    const double kU[] = {0.5, 1.0, 1.0, 0.5, 0.5}, kV[] = {0.0, 0.0, 0.5, 0.5, 0.0};
    for (int k = 0; k < 5; ++k)
        g_PointLightmapU[first + k] = kU[k], g_PointLightmapV[first + k] = kV[k];
    g_PolygonLightmap[first - 1] = 1;
    g_LightmapsPresent = g_ShowLightmap = 1;

    dlg->RedrawScene();

    // Near each outer edge, a quarter texel in, and at the middle.
    constexpr double kInside = kTexelPixels / 4;
    const Rgb lit{kLit, kLit, kLit};
    for (double along = kTexelPixels / 2; along < kSize; along += kTexelPixels) {
        EXPECT_TRUE(Shows(Pixel(left + along, top + kInside), lit)) << "top edge at " << along;
        EXPECT_TRUE(Shows(Pixel(left + along, top + kSize - kInside), lit)) << "bottom edge at " << along;
        EXPECT_TRUE(Shows(Pixel(left + kInside, top + along), lit)) << "left edge at " << along;
        EXPECT_TRUE(Shows(Pixel(left + kSize - kInside, top + along), lit)) << "right edge at " << along;
    }
    EXPECT_TRUE(Shows(centre, lit));
    g_LightmapsPresent = g_ShowLightmap = 0;
    glDeleteTextures(1, &g_LightmapTextureId);
    g_LightmapTextureId = 0;
}

// ---------------------------------------------------------------------------
// A concave polygon in every layer that draws polygons

// The lines a user drew, as loops of points relative to the view centre: an
// outline, and for a polygon with an opening the opening's, winding the
// other way.
struct ShapeCase {
    const char* name;
    std::vector<std::vector<Corner>> loops;
};

const ShapeCase kConcaveShapes[] = {
    {"U", {{{-60, -60, 0}, {60, -60, 0}, {60, 60, 0}, {20, 60, 0}, {20, -20, 0}, {-20, -20, 0}, {-20, 60, 0},
            {-60, 60, 0}}}},
    {"opening",
     {{{-60, -60, 0}, {60, -60, 0}, {60, 60, 0}, {-60, 60, 0}},
      {{-20, -20, 0}, {-20, 20, 0}, {20, 20, 0}, {20, -20, 0}}}},
};

// The drawing planes a shape is placed in and viewed on, and which way
// along the plane's depth axis the viewer lies: the YZ view's depth shows
// -X, the ZX view's -Y.
struct PlaneCase {
    int plane;
    const char* name;
    double towardsViewer;
};
const PlaneCase kShapePlanes[] = {{PLANE_YX, "YX", 1.0}, {PLANE_ZX, "ZX", -1.0}, {PLANE_YZ, "YZ", -1.0}};

// The model point that the view of `plane` shows at window pixel (shown.x,
// shown.y), shown.z nearer the viewer than the view centre.
Corner InPlane(const PlaneCase& plane, const Corner& shown)
{
    const ModelPoint viewCentre{g_ViewCenterX, g_ViewCenterY, g_ViewCenterZ};
    const double depth = Component(viewCentre, AxesOfPlane(plane.plane).depth) + plane.towardsViewer * shown.z;
    const ModelPoint p = ScreenToPlane(plane.plane, {shown.x, shown.y}, depth);
    return {p.x, p.y, p.z};
}

// Every shape placed in every plane.
struct PlacedShape {
    const ShapeCase& shape;
    const PlaneCase& plane;
};
std::vector<PlacedShape> EveryShapeInEveryPlane()
{
    std::vector<PlacedShape> placed;
    for (const ShapeCase& shape : kConcaveShapes)
        for (const PlaneCase& plane : kShapePlanes)
            placed.push_back({shape, plane});
    return placed;
}

// The points a polygon gets for the loops: an opening joins the outline as
// "Вырез по выделению" joins it, by a cut from the outline's first point that
// the outline runs in along and out again.
std::vector<Corner> PolygonPoints(const ShapeCase& shape, CPoint centre)
{
    std::vector<Corner> points;
    for (const std::vector<Corner>& loop : shape.loops) {
        for (const Corner& c : loop)
            points.push_back({centre.x + c.x, centre.y + c.y, c.z});
        if (shape.loops.size() > 1)
            points.push_back({centre.x + loop.front().x, centre.y + loop.front().y, loop.front().z});
    }
    return points;
}

// How far pixel centre (x, y) lies from the segment a-b.
double DistanceToSide(double x, double y, const Corner& a, const Corner& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

// Where the layer under test draws a polygon: the drawing's passes, an
// embedded object, the lightmap layer over a lit polygon, and the solid
// view's guides (the polygon grid, the tint of polygons' backs).
enum class ConcaveLayer {
    DrawingArrays,
    DrawingDirect,
    Controlled,
    Autonomous,
    Static,
    DrawingLightmap,
    StaticLightmap,
    PolygonGrid,
    FrontHighlight
};

class ConcavePolygonPicture {
public:
    ConcavePolygonPicture(const ShapeCase& shape, CPoint centre) : m_Shape(shape), m_Centre(centre) {}

    bool Inside(double x, double y) const
    {
        bool inside = false;
        ForEachSide([&](const Corner& p, const Corner& q) {
            if ((p.y > y) != (q.y > y) && x < p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y))
                inside = !inside;
        });
        return inside;
    }

    double DistanceToOutline(double x, double y) const
    {
        double nearest = 1e9;
        ForEachSide([&](const Corner& p, const Corner& q) { nearest = std::min(nearest, DistanceToSide(x, y, p, q)); });
        return nearest;
    }

    // Calls side(p, q) for every side the user drew, in window pixels.
    template <class Side>
    void ForEachSide(Side side) const
    {
        for (const std::vector<Corner>& loop : m_Shape.loops)
            for (std::size_t j = 0; j < loop.size(); ++j) {
                const Corner& p = loop[j];
                const Corner& q = loop[(j + 1) % loop.size()];
                side(Corner{m_Centre.x + p.x, m_Centre.y + p.y, 0}, Corner{m_Centre.x + q.x, m_Centre.y + q.y, 0});
            }
    }

    // Calls pixel(x, y) for every pixel of the shape's box and a margin.
    template <class Pixel>
    void ForEachPixel(Pixel pixel) const
    {
        constexpr int kHalf = 70;
        for (int y = m_Centre.y - kHalf; y <= m_Centre.y + kHalf; ++y)
            for (int x = m_Centre.x - kHalf; x <= m_Centre.x + kHalf; ++x)
                pixel(x, y);
    }

private:
    const ShapeCase& m_Shape;
    CPoint m_Centre;
};

// What a pixel clear of the sides shows, inside the outline or outside it;
// nothing where it is not told.
std::optional<Rgb> ExpectedClearOfTheSides(ConcaveLayer layer, bool outlines, bool inside)
{
    constexpr Rgb kBlack{0, 0, 0};
    switch (layer) {
    case ConcaveLayer::DrawingLightmap:
    case ConcaveLayer::StaticLightmap:
        return inside ? kGrey : kWhite;
    case ConcaveLayer::FrontHighlight:
        if (inside)
            return std::nullopt;
        return kBlack;
    default:
        return inside && !outlines ? kWhite : kBlack;
    }
}

// Each layer gets the concave polygons, placed in each drawing plane and
// viewed on it, and shows them as outlined: drawn as outlines (the wireframe
// view) every side the user drew is lit and nothing further from the sides
// than a line's width, the cuts into triangles and to an opening included;
// filled, the polygon's own area is covered and the gap of the U and the
// opening are left empty (a lit layer's atlas darkens only the polygon's
// area of a white wall behind it; the grid lines only the sides; the tint
// of a back, here the U's and the opening's, stays on it).
TEST_F(EmbeddedObjectsRenderTest, AConcavePolygonShowsAsOutlinedInEveryLayer)
{
    struct LayerCase {
        ConcaveLayer layer;
        const char* name;
        bool outlines;
    };
    const LayerCase kCases[] = {
        {ConcaveLayer::DrawingArrays, "drawing from arrays", true},
        {ConcaveLayer::DrawingArrays, "drawing from arrays", false},
        {ConcaveLayer::DrawingDirect, "drawing vertex by vertex", true},
        {ConcaveLayer::DrawingDirect, "drawing vertex by vertex", false},
        {ConcaveLayer::Controlled, "controlled object", true},
        {ConcaveLayer::Controlled, "controlled object", false},
        {ConcaveLayer::Autonomous, "autonomous object", true},
        {ConcaveLayer::Autonomous, "autonomous object", false},
        {ConcaveLayer::Static, "static object", true},
        {ConcaveLayer::Static, "static object", false},
        {ConcaveLayer::DrawingLightmap, "drawing's lightmap", false},
        {ConcaveLayer::StaticLightmap, "static object's lightmap", false},
        {ConcaveLayer::PolygonGrid, "polygon grid", false},
        {ConcaveLayer::FrontHighlight, "front highlight", false},
    };
    // The lit area shows grey over white.
    const GLuint atlas = MakeGreyAtlas();
    const SceneGL saved = g_SceneGL;
    // Past the width of a wireframe line and the pixels a filled edge may take.
    const double margin = g_WireframeLineWidth + 1.5;
    for (const LayerCase& c : kCases)
        for (const auto& [shape, plane] : EveryShapeInEveryPlane()) {
            ResetScene();
            ResetEmbeddedObjects();
            InvalidatePolygonArrays();
            SetPlaneView(plane.plane);
            const std::string name = std::string(c.name) + (c.outlines ? " outlined " : " filled ") + shape.name +
                                     " in plane " + plane.name;
            std::vector<Corner> points = PolygonPoints(shape, centre);
            for (Corner& p : points)
                p = InPlane(plane, p);
            std::vector<ObjectCorner> objectCorners;
            for (const Corner& p : points)
                objectCorners.push_back({p.x, p.y, kWhite, p.z});
            const bool lit = c.layer == ConcaveLayer::DrawingLightmap || c.layer == ConcaveLayer::StaticLightmap;
            if (lit) {
                PolygonSpec wall{Square(centre.x - 100, centre.y - 100, 200)};
                for (Corner& corner : wall.corners)
                    corner = InPlane(plane, {corner.x, corner.y, -100});
                AddPolygon(wall);
            }
            switch (c.layer) {
            case ConcaveLayer::DrawingLightmap:
                g_PolygonLightmap[AddPolygon(PolygonSpec{points}) - 1] = 1;
                break;
            case ConcaveLayer::Controlled:
                PutControlledObject(objectCorners);
                break;
            case ConcaveLayer::Autonomous:
                PutAutonomousObject(objectCorners);
                break;
            case ConcaveLayer::Static:
                PutStaticObject(objectCorners);
                break;
            case ConcaveLayer::StaticLightmap:
                PutStaticObject(objectCorners);
                g_StaticPolygonLightmap[0][0] = 1;
                break;
            default:
                AddPolygon(PolygonSpec{points});
                break;
            }
            g_LightmapTextureId = atlas;
            g_LightmapsPresent = g_ShowLightmap = lit ? 1 : 0;
            g_ShowPolygonGrid = c.layer == ConcaveLayer::PolygonGrid ? 1 : 0;
            g_ShowFrontHighlight = c.layer == ConcaveLayer::FrontHighlight ? 1 : 0;
            g_Palette.WireframeButton = c.outlines ? BUTTON_DOWN : BUTTON_UP;
            g_Palette.SolidButton = c.outlines ? BUTTON_UP : BUTTON_DOWN;
            glPolygonMode(GL_FRONT_AND_BACK, c.outlines ? GL_LINE : GL_FILL);
            dlg->UpdateViewOffsets();
            g_SceneGL = c.layer == ConcaveLayer::DrawingDirect ? ImmediateSceneGL() : RealSceneGL();
            dlg->RedrawScene();
            g_SceneGL = saved;
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

            const ConcavePolygonPicture picture(shape, centre);
            int wrong = 0;
            std::string first;
            picture.ForEachPixel([&](int x, int y) {
                const double px = x + 0.5, py = y + 0.5;
                if (picture.DistanceToOutline(px, py) <= margin)
                    return;
                const std::optional<Rgb> expected = ExpectedClearOfTheSides(c.layer, c.outlines, picture.Inside(px, py));
                if (expected && !Near(SurfacePixel(x, y), *expected, 3) && wrong++ == 0)
                    first = " first at " + std::to_string(x - centre.x) + "," + std::to_string(y - centre.y);
            });
            EXPECT_EQ(wrong, 0) << name << first;
            if (!c.outlines)
                continue;
            // Along each side, a lit pixel at every step, its ends aside.
            picture.ForEachSide([&](const Corner& p, const Corner& q) {
                const double length = std::hypot(q.x - p.x, q.y - p.y);
                for (double along = margin; along < length - margin; along += 1.0) {
                    const double t = along / length;
                    const CPoint at(static_cast<int>(p.x + t * (q.x - p.x)), static_cast<int>(p.y + t * (q.y - p.y)));
                    EXPECT_GT(CountAround(at, 1, kWhite), 0)
                        << name << " side from " << p.x - centre.x << "," << p.y - centre.y << " at " << along;
                }
            });
        }
    SetPlaneView(PLANE_YX);
    g_LightmapsPresent = g_ShowLightmap = 0;
    g_ShowPolygonGrid = g_ShowFrontHighlight = 0;
    g_LightmapTextureId = 0;
    glDeleteTextures(1, &atlas);
}

}  // namespace
