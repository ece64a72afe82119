// The frame's drawing, in the order RunFrame calls it: the blended polygons
// behind everything, the autonomous objects' models, the view cells, the shot
// marks, the lightmap layer over the level, the blended polygons in front,
// the cameras, the crosshair and the weapon's sprites, the player model and
// the health bar. The two kinds of model share one polygon loop and colour
// rule.
#include "runtime/FrameRendering.h"

#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"
#include "runtime/LevelArrays.h"
#include "runtime/ModelFills.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"
#include "runtime/RuntimeTextures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

double g_CurrentBlendValue = -1.0;
double g_ShotAimX = 0.0, g_ShotAimY = 0.0, g_ShotAimZ = 0.0;
double g_ShotMarkCorner[kMaxShotMarks][kQuadCorners][3];
double g_ShotMarkCenterX[kMaxShotMarks], g_ShotMarkCenterY[kMaxShotMarks], g_ShotMarkCenterZ[kMaxShotMarks];
int g_ShotMarkCount = 0;
int g_ExplosionFrame = -1;
double g_ExplosionQuad[kQuadCorners][3];
double g_RecoilAngle = 0.0;
double g_NearestLightDistance = 0.0;
double g_HealthBarLeft = -1.0, g_HealthBarRight = -0.5;
double g_HealthBarScale = 1.0;

int g_ShotPhase = SHOT_NONE;
double g_Health = 0.5;
double g_FogPhase = 1.0;
double g_Pitch = 0.0;
double g_PlayerOffsetX = 0.0, g_PlayerOffsetZ = 0.0;
int g_ChaseCameraInside = 1;
double g_ChaseCameraWorkDistance = 0.0;

namespace {

constexpr double kFullHealth = 0.5;
constexpr double kAimDistance = 5.0;
// All bits set: no texture is bound yet in a blended pass.
constexpr GLuint kNoTextureBound = ~0u;
constexpr double kAdditiveTransparency = 1.0;
constexpr double kMultiplyTransparency = 0.0;

// Sprites: corners 1 to 4 of a quad take these texture coordinates.
constexpr double kSpriteTexCoords[kQuadCorners][2] = {{0.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}, {1.0, 0.0}};

constexpr GLfloat kCrosshairSize = 2.0f;
constexpr double kRecoilStep = 1.5;     // degrees per frame of a shot
constexpr double kRecoilReturn = 0.5;   // degrees per frame afterwards
constexpr double kRecoilPitchLift = 0.05;

// Light-distance shading of the models.
constexpr double kNoLightYet = 9999999.0;
constexpr double kNearLightRange = 189.0;
constexpr double kNearLightGain = 16.2;
constexpr double kLightDimming = static_cast<float>(3.8);  // single precision, as the shading always took it
constexpr double kSlowedNearActorFlag = 1;

// The health bar lies in eye space just beyond the near plane.
constexpr double kHealthBarTop = 0.75;
constexpr double kHealthBarBottom = 0.72;
constexpr double kHealthBarDepth = -1.1;

}  // namespace

void SetTexturing(bool on)
{
    if (on)
        glEnable(GL_TEXTURE_2D);
    else
        glDisable(GL_TEXTURE_2D);
}

void BindIfChanged(GLuint texture)
{
    if (texture == g_CurrentTextureId)
        return;
    g_CurrentTextureId = texture;
    glBindTexture(GL_TEXTURE_2D, texture);
}

void SetBlendFunctionFor(double v)
{
    if (v == kColorKeyTransparency)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    else if (v == kAdditiveTransparency)
        glBlendFunc(GL_DST_COLOR, GL_ONE);
    else if (v == kMultiplyTransparency)
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
    else
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

BlendedPassState::BlendedPassState(bool behindEverything) : m_behindEverything(behindEverything)
{
    glEnable(GL_BLEND);
    if (behindEverything)
        glDisable(GL_DEPTH_TEST);
}

BlendedPassState::~BlendedPassState()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    if (m_behindEverything)
        glEnable(GL_DEPTH_TEST);
}

// The layer multiplies what is drawn by the atlas alone: lit by the level's
// lights or fogged, it would darken the level a second time.
LightmapLayerState::LightmapLayerState()
    : m_lighting(glIsEnabled(GL_LIGHTING)), m_fog(glIsEnabled(GL_FOG))
{
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, g_LightmapAtlasId);
    g_CurrentTextureId = g_LightmapAtlasId;
    glColor3d(1.0, 1.0, 1.0);
}

LightmapLayerState::~LightmapLayerState()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    if (m_lighting == GL_TRUE)
        glEnable(GL_LIGHTING);
    if (m_fog == GL_TRUE)
        glEnable(GL_FOG);
}

LevelArraysInUse::LevelArraysInUse(const TriangleArrays& arrays, bool withColours)
    : m_withColours(withColours), m_sidesOnly(g_WireframeOn == 1)
{
    const LevelVertex* vertices = arrays.vertices.data();
    constexpr GLsizei stride = sizeof(LevelVertex);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, &vertices->x);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, stride, &vertices->u);
    if (m_sidesOnly) {
        glEnableClientState(GL_EDGE_FLAG_ARRAY);
        glEdgeFlagPointer(0, SideFlags(arrays).data());
    }
    if (!withColours)
        return;
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, stride, &vertices->r);
}

LevelArraysInUse::~LevelArraysInUse()
{
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (m_sidesOnly)
        glDisableClientState(GL_EDGE_FLAG_ARRAY);
    if (m_withColours)
        glDisableClientState(GL_COLOR_ARRAY);
}

namespace {

void SetBlendForTransparency(double v)
{
    if (v == g_CurrentBlendValue)
        return;
    g_CurrentBlendValue = v;
    SetBlendFunctionFor(v);
}

// Texturing switched and the texture bound only where a run differs from
// the one before.
class RunTexturing {
public:
    void Apply(const TriangleRun& run)
    {
        if (static_cast<int>(run.textured) != m_texturing) {
            m_texturing = run.textured;
            SetTexturing(run.textured);
        }
        if (run.textured)
            BindIfChanged(run.texture);
    }

private:
    int m_texturing = -1;  // unknown before the first run
};

void DrawRun(const TriangleRun& run) { glDrawArrays(GL_TRIANGLES, run.first, run.count); }

// Unlit, a blended polygon shows the one colour its corners carry. Flat
// shading hands that colour on as it is; smooth shading would interpolate
// it and may round it away from what a current colour gives. Lit, the
// corners take their lit colours and keep the level's shading.
class OneColourPerPolygon {
public:
    OneColourPerPolygon() : m_unlit(glIsEnabled(GL_LIGHTING) == GL_FALSE)
    {
        if (!m_unlit)
            return;
        glGetIntegerv(GL_SHADE_MODEL, &m_levelShading);
        if (m_levelShading != GL_FLAT)
            glShadeModel(GL_FLAT);
    }
    ~OneColourPerPolygon()
    {
        if (m_unlit && m_levelShading != GL_FLAT)
            glShadeModel(static_cast<GLenum>(m_levelShading));
    }
    OneColourPerPolygon(const OneColourPerPolygon&) = delete;
    OneColourPerPolygon& operator=(const OneColourPerPolygon&) = delete;

private:
    bool m_unlit;
    GLint m_levelShading = GL_FLAT;
};

// After loading the level's points are those of its blended polygons only;
// their triangles were made from them at load.
void DrawBlendedPass(bool behindEverything)
{
    if (g_LevelPointCount == 0)
        return;
    g_CurrentTextureId = kNoTextureBound;
    g_CurrentBlendValue = -1.0;
    const BlendedPassState pass(behindEverything);
    const std::vector<TriangleRun>& runs = g_BlendedTriangles.runs;
    if (!runs.empty()) {
        const LevelArraysInUse arrays(g_BlendedTriangles, true);
        const OneColourPerPolygon shading;
        RunTexturing texturing;
        for (const TriangleRun& run : runs) {
            texturing.Apply(run);
            SetBlendForTransparency(run.transparency);
            DrawRun(run);
        }
        // The array leaves the current colour alone; what draws next finds
        // the last polygon's, as when every polygon set its own.
        glColor4fv(&g_BlendedTriangles.vertices.back().r);
    }
}

// The runs of the cells in order; what the frame bound before is not trusted.
void DrawCellRuns(const RunRange* cells, int cellCount)
{
    const LevelArraysInUse arrays(g_OpaqueTriangles, true);
    RunTexturing texturing;
    g_CurrentTextureId = kNoTextureBound;
    for (int c = 0; c < cellCount; ++c)
        for (int r = cells[c].first; r < cells[c].first + cells[c].count; ++r) {
            const TriangleRun& run = g_OpaqueTriangles.runs[static_cast<std::size_t>(r)];
            texturing.Apply(run);
            DrawRun(run);
        }
}

bool EyeInFirstCell(int group)
{
    return g_ViewCellX[group][0][0] <= g_EyeX && g_EyeX <= g_ViewCellX[group][1][0] &&
           g_ViewCellZ[group][0][0] <= g_EyeZ && g_EyeZ <= g_ViewCellZ[group][1][0];
}

void DrawSpriteQuad(const double (&corners)[kQuadCorners][3])
{
    glBegin(GL_QUADS);
    for (int i = 0; i < kQuadCorners; ++i) {
        glTexCoord2d(kSpriteTexCoords[i][0], kSpriteTexCoords[i][1]);
        glVertex3d(corners[i][0], corners[i][1], corners[i][2]);
    }
    glEnd();
}

// Sprites and marks: their colour alpha is 0, so what shows is the texture
// under the blend function given.
void BeginSprite(GLenum source, GLenum destination, GLuint texture)
{
    glEnable(GL_BLEND);
    glBlendFunc(source, destination);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    g_CurrentTextureId = texture;
    glColor4d(1.0, 1.0, 1.0, 0.0);
}

void EndSprite()
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

void ComputeShotAim()
{
    const double p = g_Pitch * kDegreesToRadians;
    g_ShotAimX = g_EyeX + kAimDistance * std::cos(g_ViewAngle) * std::cos(p);
    g_ShotAimY = g_EyeY - kAimDistance * std::sin(p);
    g_ShotAimZ = g_EyeZ - kAimDistance * std::sin(g_ViewAngle) * std::cos(p);
}

void DrawShotMarks()
{
    BeginSprite(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, g_ShotTextureId);
    for (int m = 0; m < g_ShotMarkCount; ++m)
        DrawSpriteQuad(g_ShotMarkCorner[m]);
    EndSprite();
}

void LookFromEye()
{
    const double p = g_Pitch * kDegreesToRadians;
    const double d = g_EyeTargetDistance;
    g_TargetX = g_EyeX + d * std::cos(g_ViewAngle) * std::cos(p);
    g_TargetY = g_EyeY - d * std::sin(p);
    g_TargetZ = g_EyeZ - d * std::sin(g_ViewAngle) * std::cos(p);
    glLoadIdentity();
    // The camera has always been set in single precision.
    gluLookAt(static_cast<float>(g_EyeX), static_cast<float>(g_EyeY), static_cast<float>(g_EyeZ),
              static_cast<float>(g_TargetX), static_cast<float>(g_TargetY), static_cast<float>(g_TargetZ), 0.0f, -1.0f,
              0.0f);
}

void LookFromChaseCamera()
{
    glLoadIdentity();
    gluLookAt(static_cast<float>(g_ChaseCameraX), static_cast<float>(g_ChaseCameraY),
              static_cast<float>(g_ChaseCameraZ), static_cast<float>(g_TargetX), static_cast<float>(g_TargetY),
              static_cast<float>(g_TargetZ), 0.0f, -1.0f, 0.0f);
}

void DrawCrosshair()
{
    if (g_PlayerPointCount <= 0 || g_RecoilAngle != 0.0)
        return;
    glPointSize(kCrosshairSize);
    glColor3d(1.0, 0.0, 0.0);
    glBegin(GL_POINTS);
    glVertex3d(g_ShotAimX, g_ShotAimY, g_ShotAimZ);
    glEnd();
}

void DrawExplosion()
{
    g_ExplosionFrame = ExplosionFrameToDraw(g_ExplosionFrame, g_ExplosionFrameCount);
    if (g_ExplosionFrame < 0)
        return;
    BeginSprite(GL_DST_COLOR, GL_ONE, g_ExplosionTextureId[g_ExplosionFrame]);
    DrawSpriteQuad(g_ExplosionQuad);
    EndSprite();
    if (g_TenMsTick != 1)
        return;
    ++g_ExplosionFrame;
    if (g_ExplosionFrame >= g_ExplosionFrameCount)
        g_ExplosionFrame = -1;
}

void DrawMuzzleFlash()
{
    if (g_ShotPhase == SHOT_NONE)
        return;
    BeginSprite(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, g_FlashTextureId);
    DrawSpriteQuad(g_FlashQuad);
    EndSprite();
}

void ApplyRecoil()
{
    if (g_ShotPhase != SHOT_NONE) {
        g_RecoilAngle += kRecoilStep;
        glRotated(-g_RecoilAngle, 1.0, 0.0, 0.0);
        return;
    }
    if (g_RecoilAngle <= 0.0)
        return;
    if (g_RecoilAngle >= kRecoilReturn)
        g_RecoilAngle -= kRecoilReturn;
    glRotated(-g_RecoilAngle, 1.0, 0.0, 0.0);
    g_Pitch += kRecoilPitchLift;
}

// The weapon's frame, relative to the eye.
void EnterEyeFrame()
{
    glTranslated(g_EyeX, g_EyeY, g_EyeZ);
    glRotated(-g_Yaw, 0.0, 1.0, 0.0);
    glRotated(-g_Pitch, 1.0, 0.0, 0.0);
    glRotated(-g_PlayerHeadingOffset, 0.0, 1.0, 0.0);
}

void EnterChaseModelFrame()
{
    glTranslated(g_StartEyeX + g_PlayerOffsetX, g_StartEyeY, g_StartEyeZ + g_PlayerOffsetZ);
    glRotated(-(g_Yaw + g_PlayerHeadingOffset), 0.0, 1.0, 0.0);
}

// One column of a model's per-point table: the player's tables run with a
// stride of 1, an object's column of a [point][object] grid with the grid's
// width.
template <typename T>
struct PointColumn {
    const T* base = nullptr;
    std::ptrdiff_t stride = 1;
    const T& operator[](int p) const { return base[p * stride]; }
};

template <typename T>
PointColumn<T> ColumnOf(const std::vector<T>& table)
{
    return {table.data(), 1};
}

template <typename T>
PointColumn<T> ColumnOf(const HeapGrid<T>& grid, int object)
{
    return {grid[0] + object, grid.Columns()};
}

// The points of one model as its drawing reads them.
struct ModelPoints {
    int count = 0;
    PointColumn<double> x, y, z, r, g, b, u, v;
    PointColumn<int> end;
    PointColumn<int> textured;    // position p - 1
    PointColumn<GLuint> texture;  // position p - 1
    const ModelFills* fills = nullptr;
};

ModelPoints PlayerModelPoints()
{
    return {g_PlayerPointCount,
            ColumnOf(g_PlayerPointX),
            ColumnOf(g_PlayerPointY),
            ColumnOf(g_PlayerPointZ),
            ColumnOf(g_PlayerPointColorR),
            ColumnOf(g_PlayerPointColorG),
            ColumnOf(g_PlayerPointColorB),
            ColumnOf(g_PlayerPointU),
            ColumnOf(g_PlayerPointV),
            ColumnOf(g_PlayerPointEnd),
            ColumnOf(g_PlayerPointTextured),
            ColumnOf(g_PlayerPointTextureId),
            &g_PlayerFills};
}

ModelPoints ActorModelPoints(int a)
{
    return {g_ActorPointCount[a],
            ColumnOf(g_ActorPointX, a),
            ColumnOf(g_ActorPointY, a),
            ColumnOf(g_ActorPointZ, a),
            ColumnOf(g_ActorPointColorR, a),
            ColumnOf(g_ActorPointColorG, a),
            ColumnOf(g_ActorPointColorB, a),
            ColumnOf(g_ActorPointU, a),
            ColumnOf(g_ActorPointV, a),
            ColumnOf(g_ActorPointEnd, a),
            ColumnOf(g_ActorPointTextured, a),
            ColumnOf(g_ActorPointTextureId, a),
            &g_ActorFills[a]};
}

// How a model's colours are changed: light-distance shading in lit levels,
// the slowed tint, and for the player model red raised with the fog.
struct ModelShade {
    bool lit = false;
    double lightDistance = 0.0;
    bool slowed = false;
    bool redWithFog = false;
};

ModelShade ShadeFor(double lightDistance, bool redWithFog)
{
    ModelShade shade;
    shade.lit = g_LightCount > 0;
    shade.lightDistance = lightDistance;
    shade.slowed = shade.lit && g_SlowedNearActor == kSlowedNearActorFlag;
    shade.redWithFog = redWithFog;
    return shade;
}

void EmitModelColor(const ModelPoints& model, int first, const ModelShade& shade)
{
    double r = ShadeByLightDistance(model.r[first], shade.lightDistance, shade.lit);
    double g = ShadeByLightDistance(model.g[first], shade.lightDistance, shade.lit);
    double b = ShadeByLightDistance(model.b[first], shade.lightDistance, shade.lit);
    if (shade.redWithFog)
        r *= g_FogPhase;
    if (shade.slowed) {
        g /= g_FogPhase;
        b /= g_FogPhase;
    }
    glColor3d(r, g, b);
}

void DrawModelPolygon(const ModelPoints& model, const PolygonFill* fill, int first, int closing,
                      const ModelShade& shade)
{
    const bool textured = model.textured[first - 1] == 1;
    SetTexturing(textured);
    if (textured)
        BindIfChanged(model.texture[first - 1]);
    DrawModelPolygonShape(*model.fills, fill, first, closing, [&](int p) {
        EmitModelColor(model, first, shade);
        if (textured)
            glTexCoord2d(model.u[p], model.v[p]);
        glVertex3d(model.x[p], model.y[p], model.z[p]);
    });
}

// The polygons in point order, `afterPolygon(closing)` after each one: that
// is where the joints change.
template <typename AfterPolygon>
void DrawModelPolygons(const ModelPoints& model, const ModelShade& shade, AfterPolygon afterPolygon)
{
    FillFinder fills(*model.fills);
    ForEachModelPolygon(
        model.count, [&model](int p) { return model.end[p]; },
        [&](int first, int closing) {
            DrawModelPolygon(model, fills.Find(first, closing), first, closing, shade);
            afterPolygon(closing);
        });
    glDisable(GL_TEXTURE_2D);
}

void DrawPlayerModel()
{
    if (g_PlayerPointCount <= 0)
        return;
    SwingPlayerJoints();
    g_NearestLightDistance = NearestLightDistance(g_EyeX, g_EyeY, g_EyeZ);
    DrawModelPolygons(PlayerModelPoints(), ShadeFor(g_NearestLightDistance, true), TransformPlayerJointAfter);
}

void DrawEyeViewEffectsAndModel()
{
    LookFromEye();
    DrawCrosshair();
    DrawExplosion();
    glPushMatrix();
    EnterEyeFrame();
    DrawMuzzleFlash();
    ApplyRecoil();
    DrawPlayerModel();
    glPopMatrix();
    if (g_RecoilAngle > 0.0 && g_RecoilAngle < kRecoilReturn)
        g_RecoilAngle = 0.0;
}

void DrawChaseViewModel()
{
    PositionChaseCamera();
    g_TargetX = g_ChaseCameraX + g_ChaseCameraMaxDistance * std::cos(g_ViewAngle);
    g_TargetZ = g_ChaseCameraZ - g_ChaseCameraMaxDistance * std::sin(g_ViewAngle);
    glPushMatrix();
    EnterChaseModelFrame();
    DrawPlayerModel();
    glPopMatrix();
}

// Counter-clockwise whichever end comes first, so that hidden back faces
// never hide the bar.
void DrawHealthQuad(double from, double to)
{
    const double left = std::min(from, to);
    const double right = std::max(from, to);
    const double s = g_HealthBarScale;
    glBegin(GL_QUADS);
    glVertex3d(left * s, kHealthBarBottom * s, kHealthBarDepth);
    glVertex3d(right * s, kHealthBarBottom * s, kHealthBarDepth);
    glVertex3d(right * s, kHealthBarTop * s, kHealthBarDepth);
    glVertex3d(left * s, kHealthBarTop * s, kHealthBarDepth);
    glEnd();
}

}  // namespace

void FitHealthBarToView(double fieldOfView, int width, int height)
{
    const double halfHeight = -kHealthBarDepth * std::tan(fieldOfView * kDegreesToRadians / 2.0);
    const double halfWidth = halfHeight * width / height;
    const double fit = std::min(halfHeight / kHealthBarTop, halfWidth / std::abs(g_HealthBarLeft));
    const double rows = (kHealthBarTop - kHealthBarBottom) / halfHeight * height / 2.0;
    g_HealthBarScale = fit >= 1.0 && rows >= 1.0 ? 1.0 : fit;
}

void ResetFrameRenderingState()
{
    g_ShotPhase = SHOT_NONE;
    g_Health = kFullHealth;
    g_FogPhase = 1.0;
    g_Pitch = 0.0;
    g_PlayerOffsetX = g_PlayerOffsetZ = 0.0;
    g_ChaseCameraInside = 1;
    g_ShotMarkCount = 0;
    g_ExplosionFrame = -1;
    g_RecoilAngle = 0.0;
    g_CurrentBlendValue = -1.0;
}

double ShadeByLightDistance(double c, double lightDistance, bool lit)
{
    if (!lit)
        return c;
    if (lightDistance < kNearLightRange)
        return std::min(c, kNearLightGain / lightDistance + c / kLightDimming);
    return c > 0.0 ? c / kLightDimming : 0.0;
}

double NearestLightDistance(double x, double y, double z)
{
    double nearest = kNoLightYet;
    for (int i = 0; i < g_LightCount; ++i)
        nearest = std::min(nearest, std::sqrt((g_LightX[i] - x) * (g_LightX[i] - x) +
                                              (g_LightY[i] - y) * (g_LightY[i] - y) +
                                              (g_LightZ[i] - z) * (g_LightZ[i] - z)));
    return nearest;
}

int ExplosionFrameToDraw(int frame, int frameCount)
{
    if (frame < 0 || frame >= frameCount)
        return -1;
    return frame;
}

void DrawActorModel(int a)
{
    if (g_ActorPointCount[a] <= 0)
        return;
    SwingActorJoints(a);
    glPushMatrix();
    // A hit object is drawn higher: y points down.
    glTranslated(g_ActorRefX[a] + g_ActorOffsetX[a], g_ActorRefY[a] - g_ActorHitFlash[a],
                 g_ActorRefZ[a] + g_ActorOffsetZ[a]);
    glRotated(-(g_ActorYaw[a] + g_ActorHeadingOffset[a]), 0.0, 1.0, 0.0);
    // The loader keeps point 1's joint before point 1, for the first polygon.
    TransformActorJointAfter(a, 0);
    DrawModelPolygons(ActorModelPoints(a), ShadeFor(g_NearestLightDistance, false),
                      [a](int closing) { TransformActorJointAfter(a, closing); });
    glPopMatrix();
}

void DrawBlendedPassBehind() { DrawBlendedPass(true); }
void DrawBlendedPassInFront() { DrawBlendedPass(false); }

void DrawViewCells()
{
    if (g_OpaqueTriangles.runs.empty())
        return;
    if (g_LastViewGroup < 0) {
        DrawCellRuns(&g_ViewCellRuns[0], 1);
        return;
    }
    // Only the first group whose first box holds the eye is drawn.
    for (int g = 0; g <= g_LastViewGroup; ++g) {
        if (!EyeInFirstCell(g))
            continue;
        DrawCellRuns(&g_ViewCellRuns[g * kMaxViewCells], g_LastViewCell[g] + 1);
        return;
    }
}

void RunShotAndMarks()
{
    ComputeShotAim();
    if (g_ShotPhase != SHOT_NONE)
        TraceShot();
    DrawShotMarks();
}

void DrawLightmapLayer()
{
    if (g_LightmapPresent != 1 || g_LightmapVertexCount <= 0)
        return;
    const LightmapLayerState layer;
    const CoveredTextureCoordinates cover(g_LightmapAtlasCover);
    if (!g_LightmapTriangles.runs.empty()) {
        const LevelArraysInUse arrays(g_LightmapTriangles, false);
        DrawRun(g_LightmapTriangles.runs.front());
    }
}

void DrawEffectsAndPlayerModel()
{
    switch (g_LevelControls.ViewMode) {
    case VIEW_WALK_EYES: DrawEyeViewEffectsAndModel(); return;
    case VIEW_WALK_OBJECT: DrawChaseViewModel(); return;
    default:
        // Modes 2 and 4 draw the model where the camera matrix puts it.
        glPushMatrix();
        DrawPlayerModel();
        glPopMatrix();
        return;
    }
}

void UpdateCameraForNextFrame()
{
    const int mode = g_LevelControls.ViewMode;
    if (mode != VIEW_WALK_OBJECT && mode != VIEW_CAR_OBJECT)
        return;
    g_ChaseCameraY = std::tan(g_Pitch * kDegreesToRadians) * g_ChaseCameraWorkDistance + g_ObjectCameraEyeY;
    // Outside (F5) the view stays where it was.
    if (g_ChaseCameraInside == 1)
        LookFromChaseCamera();
}

void DrawHealthBar()
{
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glColor3d(0.0, 0.5, 0.0);
    DrawHealthQuad(g_HealthBarLeft + g_Health, g_HealthBarLeft);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glColor4d(0.5, 0.0, 0.0, 1.0);
    DrawHealthQuad(g_HealthBarLeft + g_Health, g_HealthBarRight);
    glDisable(GL_BLEND);
    glPopMatrix();
}
