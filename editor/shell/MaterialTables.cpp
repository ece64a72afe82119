// The materials, textures and lighting records with their start values.
// A table with no value at its definition takes its start value from the
// resets at the end of this file, which run as the program starts.
#include "shell/MaterialTables.h"
#include "shell/StartValues.h"

#include "platform/GL.h"

Material g_Material;

TextureMapping g_TextureMapping;
SavedTextureMapping g_SavedTextureMapping;

void SaveTextureMapping()
{
    const TextureMapping& m = g_TextureMapping;
    g_SavedTextureMapping = {m.Replication, m.CountAcross, m.CountDown, m.BlockWidth, m.BlockHeight};
}

void RestoreSavedTextureMapping()
{
    const SavedTextureMapping& s = g_SavedTextureMapping;
    TextureMapping& m = g_TextureMapping;
    m.Replication = s.Replication;
    m.CountAcross = s.CountAcross, m.CountDown = s.CountDown;
    m.BlockWidth = s.BlockWidth, m.BlockHeight = s.BlockHeight;
}
int g_ReapplySavedMapping;
int g_MappingDialogAccepted = 0;
int g_MappingPolygonStart = 0;
int g_TextureWithoutQuestion = 0;
int g_CopyAllActive = 0;
std::string g_CurrentTexture;
HeapTable1D<unsigned char> g_ColorKeyBuffer;

CopierTexture g_CopierTexture;
int g_ShowTextureCells;
unsigned int g_CellTextureId = 0;
unsigned int g_BoundTextureId = kNoBoundTexture;

EditorLamp g_EditorLamp[kEditorLampCapacity];
int g_LastLampIndex;
int g_CurrentLamp;
int g_LampGrabbed;
int g_LampDropPending;
LampPosition g_LampGrabPosition;

LightSource g_LightSource[kLightSourceCapacity];
int g_LightSourceCount;
int g_SelectedLightSource;

LightmapSettings g_LightmapSettings;

namespace {
// Free texels around each atlas rectangle until the first preparation sets its own.
constexpr int kStartLightmapMargin = 2;
constexpr int kLightmapTexelBytes = 4;  // R, G, B, A
}

int g_LightmapRendering;
int g_LightmapPaused = 0;
int g_LightmapStepPending = 0;
int g_LightmapsPresent;
int g_ShowLightmap;
unsigned int g_LightmapTextureId;
double g_LightmapTextureCoverU = 1.0, g_LightmapTextureCoverV = 1.0;
int g_LightmapSideLimit = kLightmapTextureSide;
int g_LightmapMargin = kStartLightmapMargin;
int g_LightmapPadding = kStartLightmapMargin / 2;
std::string g_LightmapImagePath;
int g_LightmapShadow;
double g_LightmapDetail;
double g_LightmapTexelSize;
int g_LightmapPixelBytes = kLightmapTexelBytes;
int g_LightmapProgressStep[kLightmapProgressSteps];

HeapTable2D<int> g_StaticPolygonLightmap;
HeapTable2D<double> g_StaticPointLightmapU;
HeapTable2D<double> g_StaticPointLightmapV;

HeapTable1D<LightmapRect> g_LightmapRects;
int g_LightmapRectCount;
int g_LightmapRectCapacity;
int g_LevelLightmapCount;
int g_ObjectLightmapCount;

HeapTable1D<unsigned char> g_LightmapAtlas;
int g_LightmapAtlasWidth;
int g_LightmapAtlasHeight;

int g_RawLightmapUnsaved;
int g_FiledLightmapUnread;
HeapTable1D<unsigned char> g_BlurredLightmapAtlas;

void LimitLightmapSideToContext()
{
    const GLint largest = MaxTextureSide();
    if (largest > 0)
        g_LightmapSideLimit = static_cast<int>(largest);
}

// ---------------------------------------------------------------------------
// Start values, by the groups a test begins again

void ResetMaterialView()
{
    g_ShowTextureCells = 0;
    // The copier's picture and texture name belonged to the closed window.
    auxFreeImage(g_CopierTexture.Image);
    g_CopierTexture = CopierTexture{};
}

void ResetMaterialCompletion()
{
    g_CurrentTexture = NoTextureSentinel;
    g_TextureMapping = TextureMapping{};
    g_SavedTextureMapping = SavedTextureMapping{};
    g_Material = Material{};
    g_ReapplySavedMapping = 0;
}

// The rectangle table and its capacity go together: the reader grows the
// table only when the capacity says it is too small.
void ResetLightmapTables()
{
    g_LightmapsPresent = 0;
    g_ShowLightmap = 1;
    g_LightmapRects.Free();
    g_LightmapRectCapacity = 0;
    g_LightmapRectCount = g_LevelLightmapCount = g_ObjectLightmapCount = 0;
    // The settings the dialog writes and what a preparation sets from them.
    g_LightmapSettings = LightmapSettings{};
    g_LightmapShadow = LightmapSettings{}.GameShadow;
    g_LightmapDetail = LightmapSettings{}.GameDetail;
    g_LightmapTexelSize = 0.0;
    FillTable(g_LightmapProgressStep, 0);
    // The finished lightmap's images.
    g_RawLightmapUnsaved = 0;
    g_FiledLightmapUnread = 0;
    g_LightmapAtlas.Free();
    g_BlurredLightmapAtlas.Free();
    g_LightmapAtlasWidth = g_LightmapAtlasHeight = 0;
    // Its name belonged to the closed window's context.
    g_LightmapTextureId = 0;
    g_LightmapImagePath.clear();
}

void LeaveFiledLightmapUnread()
{
    g_LightmapsPresent = 0;
    g_FiledLightmapUnread = 1;
}

void ResetMaterialObjects()
{
    FillTable(g_EditorLamp, EditorLamp{});
    g_LastLampIndex = -1;
    g_CurrentLamp = 0;
    g_LampGrabbed = 0;
    g_LampDropPending = 0;
    g_LampGrabPosition = LampPosition{};
    FillTable(g_LightSource, LightSource{});
    g_LightSourceCount = 0;
    g_SelectedLightSource = -1;
    g_LightmapRendering = 0;
    ResetLightmapTables();
}

namespace {

struct StartValues {
    StartValues()
    {
        ResetMaterialView();
        ResetMaterialCompletion();
        ResetMaterialObjects();
    }
};
// Last in the file: every table above is built before its start value is set.
const StartValues s_StartValues;

}  // namespace
