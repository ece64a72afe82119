// Records and tables of materials, textures and lighting: the material, the
// texture mapping, the copier texture, the editor's lamps, the game's light
// sources and the lightmap builder's state. They belong to the scene model
// (shell/SceneModel.h); none of these records is reset by New or Open unless
// its command says so.
#pragma once

#include "shell/HeapTable.h"
#include "shell/ModelCapacities.h"

#include "platform/AuxImage.h"
#include "platform/Types.h"

#include <string>

// ---------------------------------------------------------------------------
// Material

struct Material {
    float Diffuse[3] = {0.1f, 0.5f, 0.8f};
    float Specular[3] = {1.0f, 1.0f, 1.0f};
    float Shininess = 50.0f;
    float Emission[3] = {0.0f, 0.0f, 0.0f};  // also the ambient colour
    float BlackTransparency = 1.0f;
    int TransparencyOn = 0;
    int ColorKeyOn = 0;
    COLORREF KeyColor = 0;
    int KeyRed = 0;
    int KeyGreen = 0;
    int KeyBlue = 0;
    int Shadow = 0;
    int Lighting = 1;
    int ConsiderLighting = 0;
};
extern Material g_Material;

// The blend value that marks a colour-key polygon at its first point.
constexpr double kColorKeyBlend = 2.0;

// ---------------------------------------------------------------------------
// Texture choice and mapping

enum TexturePositioning {
    POSITION_SCREEN = 0,
    POSITION_XY = 1,
    POSITION_ZY = 2,
    POSITION_XZ = 3,
};

enum TextureReplication {
    REPLICATE_UNDETERMINED = 0,
    REPLICATE_NONE = 1,
    REPLICATE_BY_COUNT = 2,
    REPLICATE_BY_SIZE = 3,
};

struct TextureMapping {
    int Positioning = POSITION_XY;
    double CountAcross = 2.0;
    double CountDown = 2.0;
    double BlockWidth = 128.0;   // model units per copy
    double BlockHeight = 128.0;
    int Replication = REPLICATE_NONE;
    int UseDrawingColor = 0;
    int FlipHorizontal = 1;  // -1 mirrors along u
    int FlipVertical = 1;    // -1 mirrors along v
};
extern TextureMapping g_TextureMapping;

// The part of the mapping that the copy commands put back after an inference.
struct SavedTextureMapping {
    int Replication = 0;
    double CountAcross = 0.0;
    double CountDown = 0.0;
    double BlockWidth = 0.0;
    double BlockHeight = 0.0;
};
extern SavedTextureMapping g_SavedTextureMapping;
// Keeps the replication, counts and block sizes of g_TextureMapping aside,
// and puts them back.
void SaveTextureMapping();
void RestoreSavedTextureMapping();
extern int g_ReapplySavedMapping;
extern int g_MappingDialogAccepted;
extern int g_MappingPolygonStart;  // attribute slot of the polygon being read or re-mapped

// The polygon popup commands' flags.
extern int g_TextureWithoutQuestion;  // re-mapping textures an untextured polygon unasked
extern int g_CopyAllActive;           // the texture copy of "Копировать все" was refused

extern std::string g_CurrentTexture;  // NoTextureSentinel until one is chosen
extern HeapTable1D<unsigned char> g_ColorKeyBuffer;  // RGBA of the last colour-key upload

// ---------------------------------------------------------------------------
// Copier (tracing) texture and texture cells

// The renderer's "no texture bound yet" value of g_BoundTextureId.
constexpr unsigned int kNoBoundTexture = 5000;

struct CopierTexture {
    std::string Path;
    AUX_RGBImageRec* Image = nullptr;
    unsigned int TextureId = 999;
    double Left = 0.0, Top = 0.0, Right = 0.0, Bottom = 0.0;
    int Loaded = 0;
    int Shown = 0;
    int BoundPlane = 0;   // 0 none, else the DrawingPlane of the automatic coordinates
    int ColorAnswer = 0;  // 0 not asked, 1 whiten the points, 2 keep their colours
};
extern CopierTexture g_CopierTexture;

extern int g_ShowTextureCells;
extern unsigned int g_CellTextureId;
extern unsigned int g_BoundTextureId;

// ---------------------------------------------------------------------------
// Editor lamps 0..g_LastLampIndex: display lights of the drawing; lamp i is
// GL_LIGHT0 + i.

constexpr int kEditorLampCapacity = 8;

struct EditorLamp {
    std::string Name;
    float LightColor[3] = {0.0f, 0.0f, 0.0f};      // GL_DIFFUSE
    float HighlightColor[3] = {0.0f, 0.0f, 0.0f};  // GL_SPECULAR
    double X = 0.0, Y = 0.0, Z = 0.0;
    double DX = 0.0, DY = 0.0, DZ = 0.0;
    int Movable = 0;  // 1 re-projected with the model, 0 fixed
};
extern EditorLamp g_EditorLamp[kEditorLampCapacity];
extern int g_LastLampIndex;  // -1 none
extern int g_CurrentLamp;
extern int g_LampGrabbed;
extern int g_LampDropPending;

// Where a held lamp was taken from, so that a refused drop can put it back.
struct LampPosition {
    double X = 0.0, Y = 0.0, Z = 0.0;
    double DX = 0.0, DY = 0.0, DZ = 0.0;
};
extern LampPosition g_LampGrabPosition;

// ---------------------------------------------------------------------------
// Game light sources 0..g_LightSourceCount - 1. A cleared entry holds the
// member initialisers below.

constexpr int kLightSourceCapacity = 30;
constexpr int kLightSourceDefaultColor = 255;
constexpr double kLightSourceDefaultRange = 1000.0;

struct LightSource {
    double X = 0.0, Y = 0.0, Z = 0.0;
    double DX = 0.0, DY = 0.0, DZ = 0.0;
    int ColorR = kLightSourceDefaultColor;
    int ColorG = kLightSourceDefaultColor;
    int ColorB = kLightSourceDefaultColor;
    double Range = kLightSourceDefaultRange;
    std::string Name;
};
extern LightSource g_LightSource[kLightSourceCapacity];
extern int g_LightSourceCount;
extern int g_SelectedLightSource;  // -1 none

// ---------------------------------------------------------------------------
// Lightmaps

struct LightmapSettings {
    int GameShadow = 110;
    double GameDetail = 0.5;  // texels per model unit
    int BlurPasses = 0;
    int TestShadow = 110;
    double TestDetail = 0.2;
};
extern LightmapSettings g_LightmapSettings;

extern int g_LightmapRendering;    // a build runs
extern int g_LightmapPaused;
extern int g_LightmapStepPending;  // the timer runs the next build step
extern int g_LightmapsPresent;
extern int g_ShowLightmap;
extern unsigned int g_LightmapTextureId;
// The share of g_LightmapTextureId the atlas covers, across and down: the
// atlas sits unscaled in the corner of a texture of power-of-two sides.
extern double g_LightmapTextureCoverU, g_LightmapTextureCoverV;
// The longest atlas side a build packs within, so that every texel is shown
// as baked: the longest texture side of the editor's OpenGL, set when its
// context is made; before that, the side that many cards take.
constexpr int kLightmapTextureSide = 8192;
extern int g_LightmapSideLimit;
// g_LightmapSideLimit := the current OpenGL context's longest texture side,
// where the context tells one.
void LimitLightmapSideToContext();
extern int g_LightmapMargin;
extern int g_LightmapPadding;
extern std::string g_LightmapImagePath;
extern int g_LightmapShadow;
extern double g_LightmapDetail;
extern double g_LightmapTexelSize;
extern int g_LightmapPixelBytes;

constexpr int kLightmapProgressSteps = 10;
extern int g_LightmapProgressStep[kLightmapProgressSteps];

// Static objects' lightmap states and coordinates, [row][object] like their
// other point tables.
extern HeapTable2D<int> g_StaticPolygonLightmap;  // -1 not lit, 1 placed
extern HeapTable2D<double> g_StaticPointLightmapU;
extern HeapTable2D<double> g_StaticPointLightmapV;

// One placed polygon's area in the atlas.
struct LightmapRect {
    int Width = 0, Height = 0;  // texels, without the margin
    int AtlasX = 0, AtlasY = 0;
    double MinX = 0.0;
    double PlaneY = 0.0;
    double MinZ = 0.0;
    int Start = 0;   // attribute slot (level) or attribute row (static object)
    int Owner = -1;  // -1 the level, else the static object
};
extern HeapTable1D<LightmapRect> g_LightmapRects;
extern int g_LightmapRectCount;
extern int g_LightmapRectCapacity;
extern int g_LevelLightmapCount;
extern int g_ObjectLightmapCount;

extern HeapTable1D<unsigned char> g_LightmapAtlas;  // RGBA, texel (x, y) at (y * width + x) * 4
extern int g_LightmapAtlasWidth;
extern int g_LightmapAtlasHeight;

// The finished lightmap's images: the blurred copy the export names, and
// whether the raw image beside the document still lacks the lightmap the
// editor shows.
extern int g_RawLightmapUnsaved;     // 1 while the raw image is owed to the document's next save
// 1 while the document's file keeps a lightmap whose image beside it could
// not be read when it was opened.
extern int g_FiledLightmapUnread;
extern HeapTable1D<unsigned char> g_BlurredLightmapAtlas;  // the raw atlas's size and layout

// The tables' start values, by the groups a test begins again; each also
// runs when the program starts.
void ResetMaterialView();        // the copier's picture, the texture cells
void ResetMaterialCompletion();  // texture, mapping, material
void ResetLightmapTables();      // rectangles, settings, atlases
void ResetMaterialObjects();     // lamps, light sources, and the lightmap tables

// The document just opened keeps a lightmap whose image could not be read:
// none is shown, and the next build's image is saved with the document, as
// one that replaces a saved image is.
void LeaveFiledLightmapUnread();
