// The lightmap build's commands and its steps on the window timer: each step
// lights at most a tenth of one light's texels and returns to the message
// loop, so the editor answers while a build runs.
#include "shell/OrtavelDlg.h"

#include "materials/LightmapAtlas.h"
#include "shell/LightmapProgress.h"
#include "materials/LightmapRenderer.h"

#include <optional>

namespace {

constexpr char kModelChangedStatus[] =
    "Построение карты освещения отменено: сцена изменилась. Оставлена прежняя карта освещения.";

// Where the build stands between steps: the light being rendered, the first
// texel of it not lit yet, and the next tenth of its texels to report.
struct RenderPosition {
    int light = 0;
    long long texel = 0;
    int nextTenth = 0;
    bool resumed = false;  // the texel at `texel` has been counted already
};

RenderPosition g_RenderPosition;
std::optional<ShadowScene> g_ShadowScene;

void DropBuild()
{
    g_ShadowScene.reset();
    g_LightmapBuild = LightmapBuild{};
    g_RenderPosition = RenderPosition{};
}

// The texel of the current light at which the step yields: the one whose
// count reaches the next threshold, or none (-1) when no threshold is left
// or the count has passed it already.
long long YieldTexel(const RenderPosition& at)
{
    if (at.nextTenth >= kLightmapProgressSteps)
        return -1;
    const long long counted = at.resumed ? at.texel + 1 : at.texel;  // texels whose count was compared
    const long long texel = static_cast<long long>(g_LightmapBuild.progressStep[at.nextTenth]) - 1;
    return texel >= counted && texel < g_LightmapBuild.texelCount ? texel : -1;
}

void CancelForChangedModel(COrtavelDlg& dlg)
{
    dlg.CancelLightmapBuild();
    dlg.ShowStatusText(kModelChangedStatus);
}

}  // namespace

void COrtavelDlg::OnCreateLightmap()
{
    g_LightmapShadow = g_LightmapSettings.GameShadow;
    g_LightmapDetail = g_LightmapSettings.GameDetail;
    PrepareLightmaps();
}

void COrtavelDlg::OnTestLightmap()
{
    g_LightmapShadow = g_LightmapSettings.TestShadow;
    g_LightmapDetail = g_LightmapSettings.TestDetail;
    PrepareLightmaps();
}

void COrtavelDlg::PrepareLightmaps()
{
    LightmapBuild build;
    std::string refusal;
    switch (PrepareLightmapBuild(build, refusal)) {
    case LightmapPreparation::NothingToDo:
        return;
    case LightmapPreparation::Refused:
        MessageBox(refusal.c_str(), "", MB_OK | MB_ICONSTOP);
        return;
    case LightmapPreparation::Prepared:
        break;
    }
    // A build under way or paused is replaced and starts again from light 0.
    DropBuild();
    g_LightmapBuild = std::move(build);
    g_ShadowScene = ShadowScene::Capture();
    g_PauseHover = g_CancelHover = 0;
    SetLightmapBuildFlags(1, 0, 0);
    PaintLightmapProgress();
    RenderLightmapStep();
}

void COrtavelDlg::RenderLightmapStep()
{
    if (g_LightmapStepPending == 1)
        g_LightmapStepPending = 0;
    else
        g_RenderPosition = RenderPosition{};
    if (!g_ShadowScene || g_LightSourceCount <= 0 || LightmapModelChanged(g_LightmapBuild)) {
        CancelForChangedModel(*this);
        return;
    }
    RenderPosition& at = g_RenderPosition;
    for (; at.light < g_LightSourceCount; at = RenderPosition{at.light + 1, 0, 0, false}) {
        const LightmapLight light = LightmapLightOf(g_LightSource[at.light]);
        const long long yield = YieldTexel(at);
        if (yield >= 0) {
            LightTexels(*g_ShadowScene, light, g_LightmapBuild, at.texel, yield);
            at = RenderPosition{at.light, yield, at.nextTenth + 1, true};
            FillProgressBar(*this, at.light, at.nextTenth);
            g_LightmapStepPending = 1;
            return;
        }
        LightTexels(*g_ShadowScene, light, g_LightmapBuild, at.texel, g_LightmapBuild.texelCount);
    }
    // A write that escaped the count must not get the build stored against
    // a model it was not made for.
    g_LightmapBuild.verifyModel = true;
    if (LightmapModelChanged(g_LightmapBuild)) {
        CancelForChangedModel(*this);
        return;
    }
    CommitLightmapBuild(g_LightmapBuild);
    DropBuild();
    FinishLightmapBuild();
}

void COrtavelDlg::CancelLightmapBuild()
{
    if (g_LightmapRendering != 1 && g_LightmapPaused != 1 && g_LightmapStepPending != 1)
        return;
    SetLightmapBuildFlags(0, 0, 0);
    g_PauseHover = g_CancelHover = 0;
    DropBuild();
    Invalidate(FALSE);
    RedrawScene();
}
