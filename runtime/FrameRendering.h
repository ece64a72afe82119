// What the frame draws besides the level arrays the loader built: the
// blended polygons, the shot marks, the lightmap layer, the cameras, the
// crosshair and the weapon's sprites, the player model and the health bar.
// The frame steps themselves are declared in FrameSteps.h.
#pragma once

#include "platform/GL.h"

// ---- Drawing state ----
constexpr int kMaxShotMarks = 6500;
constexpr int kQuadCorners = 4;
extern double g_CurrentBlendValue;  // transparency value whose blend function is set
extern double g_ShotAimX, g_ShotAimY, g_ShotAimZ;  // 5 units ahead of the eye along the view
extern double g_ShotMarkCorner[kMaxShotMarks][kQuadCorners][3];
extern double g_ShotMarkCenterX[kMaxShotMarks], g_ShotMarkCenterY[kMaxShotMarks], g_ShotMarkCenterZ[kMaxShotMarks];
extern int g_ShotMarkCount;
extern int g_ExplosionFrame;  // -1 when no explosion runs
extern double g_ExplosionQuad[kQuadCorners][3];
extern double g_RecoilAngle;            // degrees
extern double g_NearestLightDistance;   // of the model being drawn
extern double g_HealthBarLeft, g_HealthBarRight;  // eye space
// The size the bar is drawn at against its own, scaled towards the line of
// sight (FitHealthBarToView); the test build's frame-rate digits beneath the
// bar take it too, so that a fitted bar never lies over them.
extern double g_HealthBarScale;

// ---- Values of the game's other steps that the drawing reads ----
enum ShotPhase { SHOT_NONE = 0, SHOT_STARTED = 1, SHOT_TRACE = 2 };
extern int g_ShotPhase;
extern double g_Health;    // 0.5 is full
extern double g_FogPhase;  // 1.0 normal, above while hurt
extern double g_Pitch;     // degrees
extern double g_PlayerOffsetX, g_PlayerOffsetZ;
extern int g_ChaseCameraInside;
extern double g_ChaseCameraWorkDistance;

enum ViewMode { VIEW_WALK_EYES = 1, VIEW_CAR_EYES = 2, VIEW_WALK_OBJECT = 3, VIEW_CAR_OBJECT = 4 };

// Every model's polygon switches 2-D texturing by its first point's flag
// and binds its texture only when g_CurrentTextureId names another one.
void SetTexturing(bool on);
void BindIfChanged(GLuint texture);

// The blend function of a blended polygon by its first point's transparency:
// colour key, additive, multiplying or alpha.
void SetBlendFunctionFor(double transparency);

// The state of a pass over the blended polygons while it lasts: blending on,
// and with the pass behind everything no depth test. At its end texturing
// and blending are off and the depth test is back on.
class BlendedPassState {
public:
    explicit BlendedPassState(bool behindEverything);
    ~BlendedPassState();
    BlendedPassState(const BlendedPassState&) = delete;
    BlendedPassState& operator=(const BlendedPassState&) = delete;

private:
    bool m_behindEverything;
};

// The state of the lightmap layer while it lasts: the atlas bound in white,
// multiplying what is drawn, pulled in front of the level's own faces,
// neither lit nor fogged. At its end lighting and fog are as they were.
class LightmapLayerState {
public:
    LightmapLayerState();
    ~LightmapLayerState();
    LightmapLayerState(const LightmapLayerState&) = delete;
    LightmapLayerState& operator=(const LightmapLayerState&) = delete;

private:
    GLboolean m_lighting, m_fog;
};

// Points OpenGL at one set of level arrays for the draws of a pass; without
// colours the pass draws in the current colour. In the outline view the
// edge flags go with them, so that each polygon shows only its sides.
struct TriangleArrays;
class LevelArraysInUse {
public:
    LevelArraysInUse(const TriangleArrays& arrays, bool withColours);
    ~LevelArraysInUse();
    LevelArraysInUse(const LevelArraysInUse&) = delete;
    LevelArraysInUse& operator=(const LevelArraysInUse&) = delete;

private:
    bool m_withColours;
    bool m_sidesOnly;
};

// Sizes the health bar for a window of width × height pixels under a
// perspective of `fieldOfView` degrees from its bottom edge to its top one:
// the bar keeps its own place where the view shows it whole there, inside
// the view and at least a pixel row thick; elsewhere it is drawn at the size
// that just fits it into the view, its outer corner on the view's edge.
void FitHealthBarToView(double fieldOfView, int width, int height);

// Health full, no shot, no explosion, no recoil, no marks, level pitch.
void ResetFrameRenderingState();

// The player model's colour of one component c under the light-distance
// shading (no hurt tint); `lit` is false for a level without lights.
double ShadeByLightDistance(double c, double lightDistance, bool lit);
// Distance from (x, y, z) to the nearest light position of the level.
double NearestLightDistance(double x, double y, double z);
// The explosion frame to draw, or -1: a frame at or past the frame count
// ends the sprite, and a weapon without frames draws none.
int ExplosionFrameToDraw(int frame, int frameCount);

// ---- Steps of the shot, the chase camera and the joints that the drawing calls ----
void TraceShot();
void PositionChaseCamera();
// The player's joints: the swing of this frame, then the transform after
// each polygon that ends at `endPoint`; the model's last point undoes the
// transform in force.
void SwingPlayerJoints();
void TransformPlayerJointAfter(int endPoint);
