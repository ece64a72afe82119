// The player's health and what shows it in the fog: attacks drain the
// health and redden and thicken the fog, an empty health while still under
// attack closes the fog in and puts the player back at the start two seconds
// later, and collectables walked over give health back.
#include "runtime/FrameRendering.h"
#include "runtime/FrameSteps.h"
#include "runtime/GamePlay.h"
#include "runtime/ModelFills.h"
#include "runtime/Runtime.h"
#include "runtime/RuntimeTables.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFullHealth = 0.5;
// Just above full, so that no collectable is taken before the next attack.
constexpr double kRespawnHealth = 0.501;
// Per frame, not per 100 ms: the levels are tuned to 1250 hurt frames from
// full to empty whatever the frame rate.
constexpr double kHealthDrainPerFrame = 0.0004;
constexpr double kCollectableHealth = 0.25;
constexpr double kRespawnDelay = 2000.0;  // ms on the death plateau

// A state of the fog, and how far it moves per 100 ms towards another.
struct FogState {
    double phase;
    double red;
    float density;
};
struct FogStep {
    double phase;
    double red;
    double density;
};

constexpr FogState kNormalFog{1.0, 0.0, kNormalFogDensity};
constexpr FogState kHurtFog{1.3, 0.2, 0.005f};
constexpr FogState kDeathFog{1.31, 0.2, 0.05f};
constexpr FogStep kHurtFogStep{0.15, 0.1, 0.0015};
constexpr FogStep kDeathFogStep{0.15, 0.1, 0.024};
constexpr int kHurt = 1;

// Never a bigger step than at scale 1, like every speed of the game.
double FogStepScale() { return std::min(g_SpeedScale, 1.0); }

void MoveFog(const FogStep& step, double direction)
{
    const double scale = FogStepScale() * direction;
    g_FogPhase += step.phase * scale;
    g_FogRed += step.red * scale;
    g_FogDensity = static_cast<float>(g_FogDensity + step.density * scale);
}

void SetFog(const FogState& state)
{
    g_FogPhase = state.phase;
    g_FogRed = state.red;
    g_FogDensity = state.density;
}

void ApplyFog(const GLfloat* color)
{
    glFogf(GL_FOG_DENSITY, g_FogDensity);
    glFogfv(GL_FOG_COLOR, color);
}

void ApplyHurtFog()
{
    const GLfloat color[4] = {static_cast<GLfloat>(g_FogRed), static_cast<GLfloat>(g_FogGreenBlue),
                              static_cast<GLfloat>(g_FogGreenBlue), 1.0f};
    ApplyFog(color);
}

void HurtWhileAlive()
{
    g_Health -= kHealthDrainPerFrame;
    if (g_FogPhase >= kHurtFog.phase)
        SetFog(kHurtFog);
    else
        MoveFog(kHurtFogStep, 1.0);
    ApplyHurtFog();
}

// true when the player was put back at the start.
bool HurtWhileDead()
{
    g_Health = 0.0;
    // Only the frame that reaches the plateau starts the respawn's wait.
    if (g_FogPhase > kDeathFog.phase) {
        SetFog(kDeathFog);
        g_DeathTime = g_Now;
    } else if (g_FogPhase < kDeathFog.phase) {
        MoveFog(kDeathFogStep, 1.0);
    }
    if (g_FogPhase == kDeathFog.phase && g_Now - g_DeathTime > kRespawnDelay) {
        Respawn();
        return true;
    }
    ApplyHurtFog();
    return false;
}

void ClearFog()
{
    // A calm frame makes no fog call: the fog stays as loading set it.
    if (g_FogPhase == kNormalFog.phase)
        return;
    if (g_FogPhase > kNormalFog.phase)
        MoveFog(kHurtFogStep, -1.0);
    if (g_FogPhase <= kNormalFog.phase)
        SetFog(kNormalFog);
    ApplyFog(g_NormalFogColor);
}

bool TouchesEye(int collectable)
{
    return std::abs(g_EyeX - g_CollectablePosX[collectable]) < g_ContactDistance &&
           std::abs(g_EyeZ - g_CollectablePosZ[collectable]) < g_ContactDistance;
}

// Flat shading colours a polygon by its first point and a triangle by its
// last one, so a filled polygon's triangles all take its first point's colour.
void DrawCollectablePolygon(int collectable, const PolygonFill* fill, int first, int closing, bool flat)
{
    const int o = collectable;
    const bool textured = g_CollectablePointTextured[first - 1][o] == 1;
    SetTexturing(textured);
    if (textured)
        BindIfChanged(g_CollectablePointTextureId[first - 1][o]);
    const bool firstColour = flat && fill != nullptr;
    DrawModelPolygonShape(g_CollectableFills[o], fill, first, closing, [&](int p) {
        const int c = firstColour ? first : p;
        glColor3d(g_CollectablePointR[c][o], g_CollectablePointG[c][o], g_CollectablePointB[c][o]);
        if (textured)
            glTexCoord2d(g_CollectablePointU[p][o], g_CollectablePointV[p][o]);
        glVertex3d(g_CollectablePointX[p][o], g_CollectablePointY[p][o], g_CollectablePointZ[p][o]);
    });
}

void DrawCollectable(int collectable, bool flat)
{
    FillFinder fills(g_CollectableFills[collectable]);
    ForEachCollectablePolygon(
        g_CollectablePointCount[collectable], [collectable](int p) { return g_CollectablePointEnd[p][collectable]; },
        [&](int first, int closing) {
            DrawCollectablePolygon(collectable, fills.Find(first, closing), first, closing, flat);
        });
}

bool ShadingIsFlat()
{
    GLint model = GL_SMOOTH;
    glGetIntegerv(GL_SHADE_MODEL, &model);
    return model == GL_FLAT;
}

}  // namespace

bool RunHealthAndFog()
{
    if (g_Hurt != kHurt) {
        ClearFog();
        return true;
    }
    if (g_Health > 0.0) {
        HurtWhileAlive();
        return true;
    }
    return !HurtWhileDead();
}

void RunPickupTest()
{
    g_ContactDistance = g_PickupRadiusFactor * g_WideObstacleRadius;
    for (int o = 0; o <= g_LastCollectableIndex; ++o) {
        if (g_CollectablePresent[o] != 1 || !TouchesEye(o) || g_Health >= kFullHealth)
            continue;
        g_CollectablePresent[o] = 0;
        g_Health = std::min(g_Health + kCollectableHealth, kFullHealth);
    }
}

void DrawCollectables()
{
    const bool flat = ShadingIsFlat();
    for (int o = 0; o <= g_LastCollectableIndex; ++o)
        if (g_CollectablePresent[o] == 1 && g_CollectablePointCount[o] >= 1)
            DrawCollectable(o, flat);
}

void Respawn()
{
    g_Health = kRespawnHealth;
    g_EyeX = g_StartEyeX;
    g_EyeY = g_StartEyeY;
    g_EyeZ = g_StartEyeZ;
    g_TargetX = g_StartTargetX;
    g_TargetY = g_StartTargetY;
    g_TargetZ = g_StartTargetZ;
    g_PlayerOffsetX = g_PlayerOffsetZ = 0.0;
    g_ShotMarkCount = 0;
}
