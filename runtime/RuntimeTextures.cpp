/*
 * Builds the OpenGL textures, the fixed render state and the per-cell draw lists that a level
 * needs before its first frame. LoadLevelTextures first gives points their textures through a
 * PathTextures cache shared by the level, player, actor and collectable tables. It then gives each
 * weapon effect its own texture and uploads the lightmap atlas unscaled. Each texture is made by
 * binding a fresh name and uploading mipmaps, and then, for all but the font, setting filters,
 * which act on the bound texture. Loaded images are moved into the global or per-point image slots
 * beside their names, and a failed load leaves name 0.
 */
#include "runtime/RuntimeTextures.h"

#include "runtime/LevelFile.h"
#include "runtime/LightmapImage.h"
#include "runtime/NameMap.h"
#include "runtime/RuntimeErrors.h"

#include <climits>
#include <cmath>

GLuint g_ShotTextureId = 0;
ImageHandle g_ShotImage;
GLuint g_ExplosionTextureId[kMaxExplosionFrames];
ImageHandle g_ExplosionImage[kMaxExplosionFrames];
GLuint g_FlashTextureId = 0;
ImageHandle g_FlashImage;
GLuint g_LightmapAtlasId = 0;
TextureCover g_LightmapAtlasCover;
GLuint g_FontTextureId = 0;
ImageHandle g_FontImage;

namespace {

constexpr int kRgbComponents = 3;
constexpr int kRgbaComponents = 4;
constexpr unsigned char kOpaque = 255;
constexpr unsigned char kTransparent = 0;

const GLfloat kFogColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr GLfloat kFogDensity = 0.002f;
constexpr GLfloat kFogStart = 150.0f;
constexpr GLfloat kFogEnd = 800.0f;
const GLfloat kNoSpecular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
constexpr GLfloat kLocalConstantAttenuation = 0.1f;
constexpr GLfloat kLocalLinearAttenuation = 0.0002f;
constexpr GLfloat kLocalQuadraticAttenuation = 0.000005f;
constexpr GLfloat kBackgroundConstantAttenuation = 0.5f;

ImageHandle LoadImage(const std::string& path)
{
    // Level paths are turned into native form before loading; a failed load gives an empty handle,
    // which callers test before using the image.
    return ImageHandle(auxDIBImageLoad(LevelPathToNative(path)), auxFreeImage);
}

void SetTextureFilters()
{
    // Both filters apply to the texture currently bound, so this must run after the texture is
    // made and bound. The magnification filter is linear only when QualityFilter is 1; any other
    // value gives nearest.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, g_LevelSettings.QualityFilter == 1 ? GL_LINEAR : GL_NEAREST);
}

// A new texture object, bound, its rows to be read byte by byte.
GLuint NewBoundTexture()
{
    // Tight unpacking matters for RGB rows: a 5-texel row is 15 bytes, and the default 4-byte
    // alignment would expect 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    return id;
}

GLuint UploadMipmapped(int components, int width, int height, GLenum format, const void* pixels)
{
    const GLuint id = NewBoundTexture();
    BuildMipmaps(components, width, height, format, pixels);
    return id;
}

MadeTexture MakeTextureFromFile(const std::string& path, const ColorKey* key)
{
    MadeTexture made;
    made.image = LoadImage(path);
    // On a failed load the result keeps id 0, which the assignment code reads as untextured.
    if (!made.image)
        return made;
    const AUX_RGBImageRec& image = *made.image;
    if (key) {
        // A keyed texture needs an alpha channel, so the RGB image is widened to RGBA; the plain
        // path uploads the image's own RGB bytes.
        const std::vector<unsigned char> pixels = MakeColorKeyPixels(image, *key);
        made.id = UploadMipmapped(kRgbaComponents, image.sizeX, image.sizeY, GL_RGBA, pixels.data());
    } else {
        made.id = UploadMipmapped(kRgbComponents, image.sizeX, image.sizeY, GL_RGB, image.data);
    }
    SetTextureFilters();
    return made;
}

// The colour of a key polygon holds the key 0..255; anything else matches no texel.
int KeyComponent(double color)
{
    // Values outside 0..255, and NaN, which fails both comparisons, give -1. No unsigned byte
    // equals -1, so MakeColorKeyPixels then marks no texel transparent.
    if (!(color >= 0.0 && color < 256.0))
        return -1;
    return static_cast<int>(color);
}

// Shares texture names by path across everything that names one. The paths
// are the tables' own texts, which stay put while textures are assigned.
class PathTextures {
public:
    // Only a reference to the maker is held, so the maker must outlive this cache. Reserving for
    // the level's distinct texts is a hint only; later paths still go in.
    PathTextures(const TextureMaker& make, std::size_t expectedPaths) : m_make(make) { m_byPath.Reserve(expectedPaths); }

    // Texture of `path` for one point; the image goes to `imageSlot` only when
    // this point made the texture.
    GLuint For(const std::string& path, const ColorKey* key, ImageHandle& imageSlot)
    {
        // The stored value is the id, even 0 for a failed load, so a path that failed stays failed
        // for every later point that names it.
        return m_byPath.FindOrAdd(path, [&] {
            MadeTexture made = m_make(path, key);
            imageSlot = std::move(made.image);
            return made.id;
        });
    }

private:
    // Borrowed; see the constructor.
    const TextureMaker& m_make;
    NameMap<GLuint> m_byPath;
};

// The level's points share their name texts: a text's texture is looked up
// once, by the first textured point that names it.
void AssignLevelTextures(PathTextures& textures)
{
    // The sentinel is all ones so that it differs from every real name and from 0, which records a
    // failed lookup; a text that failed is therefore not tried again.
    constexpr GLuint kNotLookedUp = ~0u;
    std::vector<GLuint> idOfText(static_cast<std::size_t>(g_LevelPointTextureName.TextCount()), kNotLookedUp);
    for (int p = 1; p <= g_LevelPointCount; ++p) {
        // The id, flag and image tables are indexed from 0 by p - 1, while the name, colour and
        // transparency tables are indexed from 1 by p.
        int& textured = g_LevelPointTextured[p - 1];
        if (textured != 1)
            continue;
        GLuint& shared = idOfText[static_cast<std::size_t>(g_LevelPointTextureName.TextIndex(static_cast<std::size_t>(p)))];
        if (shared == kNotLookedUp) {
            ColorKey key;
            // The colour key is taken from the first point that names the text. Later points
            // sharing that text reuse its texture whatever their own colours.
            const bool keyed = g_LevelPointTransparency[p] == kColorKeyTransparency;
            if (keyed)
                key = {KeyComponent(g_LevelPointR[p]), KeyComponent(g_LevelPointG[p]), KeyComponent(g_LevelPointB[p])};
            shared = textures.For(g_LevelPointTextureName[static_cast<std::size_t>(p)], keyed ? &key : nullptr,
                                  g_LevelPointImage[p - 1]);
        }
        g_LevelPointTextureId[p - 1] = shared;
        // A point whose texture failed is switched to untextured, so drawing never binds name 0
        // for it.
        if (shared == 0)
            textured = 0;
    }
}

void AssignPlayerTextures(PathTextures& textures)
{
    for (int p = 1; p <= g_PlayerPointCount; ++p) {
        int& textured = g_PlayerPointTextured[p - 1];
        if (textured != 1)
            continue;
        GLuint& id = g_PlayerPointTextureId[p - 1];
        // Player points are never colour-keyed.
        id = textures.For(g_PlayerPointTextureName[p], nullptr, g_PlayerPointImage[p - 1]);
        if (id == 0)
            textured = 0;
    }
}

template <typename Count>
void AssignObjectTextures(PathTextures& textures, int lastObject, const Count& pointCount, HeapGrid<int>& texturedTable,
                          HeapGrid<std::string>& names, HeapGrid<GLuint>& ids, HeapGrid<ImageHandle>& images)
{
    // Objects are numbered from 0 to lastObject inclusive, and each object's points from 1 to
    // pointCount[o]. The grids are indexed [point][object], with names offset by one like the
    // level's tables.
    for (int o = 0; o <= lastObject; ++o)
        for (int p = 1; p <= pointCount[o]; ++p) {
            int& textured = texturedTable[p - 1][o];
            if (textured != 1)
                continue;
            GLuint& id = ids[p - 1][o];
            id = textures.For(names[p][o], nullptr, images[p - 1][o]);
            if (id == 0)
                textured = 0;
        }
}

// Effects are never shared: each makes its own texture.
GLuint LoadEffectTexture(const std::string& path, ImageHandle& image)
{
    // This bypasses the PathTextures cache, so an effect path that is also a point path gets a
    // second texture.
    MadeTexture made = MakeTextureFromFile(path, nullptr);
    image = std::move(made.image);
    return made.id;
}

void LoadWeaponTextures()
{
    // A disabled shot or flash leaves its name 0 and its image slot untouched.
    g_ShotTextureId = g_ShotFlag == 1 ? LoadEffectTexture(g_ShotTextureName, g_ShotImage) : 0;
    for (int frame = 0; frame < g_ExplosionFrameCount; ++frame)
        g_ExplosionTextureId[frame] = LoadEffectTexture(g_ExplosionTextureName[frame], g_ExplosionImage[frame]);
    g_FlashTextureId = g_FlashFlag == 1 ? LoadEffectTexture(g_FlashTextureName, g_FlashImage) : 0;
}

void LoadLightmapAtlas()
{
    // Both values are reset first, so every early return leaves "no atlas" rather than values from
    // an earlier load.
    g_LightmapAtlasId = 0;
    g_LightmapAtlasCover = TextureCover{};
    if (g_LightmapPresent != 1)
        return;
    LightmapImage atlas;
    const std::string path = LevelPathToNative(g_LightmapPath);
    std::string fault;
    if (!ReadLightmapImage(path, atlas, &fault)) {
        // The level still runs, without the layer; only a damaged image is worth a box.
        if (!fault.empty())
            ShowRuntimeError("Файл карты освещения " + path + " повреждён: " + fault + ".");
        // Clearing the flag tells the rest of the run to skip the lightmap layer.
        g_LightmapPresent = 0;
        return;
    }
    g_LightmapAtlasId = NewBoundTexture();
    // Every texel as the editor baked it: the atlas is never resampled.
    g_LightmapAtlasCover = BuildUnscaledMipmaps(kRgbComponents, atlas.width, atlas.height, GL_RGBA, atlas.rgba.data());
    SetTextureFilters();
    // A filtered texel of the atlas's edge rows and columns must not blend
    // in the opposite edge, as a repeating texture's would.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool InCell(int group, int cell, int p)
{
    // The test is inclusive on x and z, with index 0 as the lower and 1 as the upper bound; y is
    // ignored. A point lying on a shared edge belongs to both cells.
    return g_ViewCellX[group][0][cell] <= g_LevelPointX[p] && g_LevelPointX[p] <= g_ViewCellX[group][1][cell] &&
           g_ViewCellZ[group][0][cell] <= g_LevelPointZ[p] && g_LevelPointZ[p] <= g_ViewCellZ[group][1][cell];
}

// First point -> closing point of every non-blended level polygon.
std::vector<std::pair<int, int>> OpaquePolygons()
{
    std::vector<std::pair<int, int>> polygons;
    int first = 1;
    for (int p = 1; p <= g_LevelPointCount; ++p) {
        // A polygon runs from the point after the previous end up to the next point flagged as an
        // end. With end flags on points 4 and 7, the polygons are (1,4) and (5,7). Points after
        // the last end form no polygon.
        if (g_LevelPointEnd[p] != 1)
            continue;
        // Only the polygon's first point decides whether it is blended.
        if (g_LevelPointBlended[first] != 1)
            polygons.emplace_back(first, p);
        first = p + 1;
    }
    return polygons;
}

}  // namespace

std::vector<unsigned char> MakeColorKeyPixels(const AUX_RGBImageRec& image, const ColorKey& key)
{
    // Widened before multiplying so that a large image's texel count cannot overflow int. The
    // image is read as tightly packed RGB, 3 bytes per texel.
    const std::size_t texels = static_cast<std::size_t>(image.sizeX) * static_cast<std::size_t>(image.sizeY);
    std::vector<unsigned char> pixels(texels * kRgbaComponents);
    for (std::size_t i = 0; i < texels; ++i) {
        const unsigned char* rgb = image.data + i * kRgbComponents;
        unsigned char* rgba = &pixels[i * kRgbaComponents];
        rgba[0] = rgb[0];
        rgba[1] = rgb[1];
        rgba[2] = rgb[2];
        // Only an exact match on all three channels counts. With key (255,0,255), the texel
        // (255,0,255) gets alpha 0 and (255,0,254) gets 255.
        const bool isKey = rgb[0] == key.r && rgb[1] == key.g && rgb[2] == key.b;
        rgba[3] = isKey ? kTransparent : kOpaque;
    }
    return pixels;
}

void AssignPointTextures(const TextureMaker& make)
{
    // The level's distinct texts come first and are most of the paths.
    PathTextures textures(make, static_cast<std::size_t>(g_LevelPointTextureName.TextCount()));
    // The order fixes who gets the first image of a shared path: a path named by both the level
    // and the player is loaded into the level point's image slot.
    AssignLevelTextures(textures);
    AssignPlayerTextures(textures);
    AssignObjectTextures(textures, g_LastActorIndex, g_ActorPointCount, g_ActorPointTextured, g_ActorPointTextureName,
                         g_ActorPointTextureId, g_ActorPointImage);
    AssignObjectTextures(textures, g_LastCollectableIndex, g_CollectablePointCount, g_CollectablePointTextured,
                         g_CollectablePointTextureName, g_CollectablePointTextureId, g_CollectablePointImage);
}

std::vector<std::vector<int>> PlanViewCellLists()
{
    const auto polygons = OpaquePolygons();
    std::vector<std::vector<int>> lists;
    // A level without view groups gets a single list holding every opaque polygon.
    if (g_LastViewGroup < 0) {
        lists.emplace_back();
        for (const auto& polygon : polygons)
            lists.back().push_back(polygon.first);
        return lists;
    }
    for (int g = 0; g <= g_LastViewGroup; ++g) {
        // The placed flags are reset for each group, so a polygon can appear once in each group.
        // Within a group, it goes only to the first cell in index order that contains any of its
        // points; a polygon touching no cell of the group is in none of that group's lists.
        std::vector<bool> placed(polygons.size(), false);
        for (int c = 0; c <= g_LastViewCell[g]; ++c) {
            lists.emplace_back();
            for (std::size_t i = 0; i < polygons.size(); ++i) {
                if (placed[i])
                    continue;
                // One point inside the cell is enough to place the whole polygon.
                for (int p = polygons[i].first; p <= polygons[i].second; ++p)
                    if (InCell(g, c, p)) {
                        placed[i] = true;
                        lists.back().push_back(polygons[i].first);
                        break;
                    }
            }
        }
    }
    return lists;
}

void SetLevelGlState()
{
    const auto& s = g_LevelSettings;
    glClearColor(static_cast<GLfloat>(g_ClearColorR), static_cast<GLfloat>(g_ClearColorG),
                 static_cast<GLfloat>(g_ClearColorB), 1.0f);
    if (s.HideBackFaces == 1)
        glEnable(GL_CULL_FACE);
    if (s.Fog == 1)
        glEnable(GL_FOG);
    // Set in any case, so that switching fog on later finds them.
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogfv(GL_FOG_COLOR, kFogColor);
    glFogf(GL_FOG_DENSITY, kFogDensity);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    glFogf(GL_FOG_START, kFogStart);
    glFogf(GL_FOG_END, kFogEnd);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_DEPTH_TEST);
    // Any light forces smooth shading, even with Smoothing off.
    glShadeModel(s.Smoothing == 1 || g_LightCount > 0 ? GL_SMOOTH : GL_FLAT);
    // With neither light enabled, lighting stays off and the lights keep OpenGL's defaults.
    if (s.LocalLighting != 1 && s.BackgroundLighting != 1)
        return;
    glEnable(GL_LIGHTING);
    if (s.LocalLighting == 1) {
        const auto level = static_cast<GLfloat>(s.LocalLightLevel);
        const GLfloat diffuse[4] = {level, level, level, 1.0f};
        glEnable(GL_LIGHT0);
        glLightfv(GL_LIGHT0, GL_SPECULAR, kNoSpecular);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        // The attenuation is 1/(0.1 + 0.0002d + 0.000005d²); at d = 100 this is 1/0.17 ≈ 5.9, so
        // nearby surfaces get several times the set level.
        glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, kLocalConstantAttenuation);
        glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, kLocalLinearAttenuation);
        glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, kLocalQuadraticAttenuation);
    }
    if (s.BackgroundLighting == 1) {
        const auto level = static_cast<GLfloat>(s.BackgroundLightLevel);
        const GLfloat diffuse[4] = {level, level, level, 1.0f};
        glEnable(GL_LIGHT1);
        glLightfv(GL_LIGHT1, GL_SPECULAR, kNoSpecular);
        glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
        // A constant attenuation of 0.5 with no distance terms doubles the background light's
        // level at every distance.
        glLightf(GL_LIGHT1, GL_CONSTANT_ATTENUATION, kBackgroundConstantAttenuation);
        glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.0f);
        glLightf(GL_LIGHT1, GL_QUADRATIC_ATTENUATION, 0.0f);
    }
}

void LoadLevelTextures()
{
    // The function converts to a temporary TextureMaker, which lives until AssignPointTextures
    // returns, long enough for the reference held by PathTextures.
    AssignPointTextures(MakeTextureFromFile);
    LoadWeaponTextures();
    LoadLightmapAtlas();
}

void PrepareFirstFrame()
{
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void LoadFrameRateFont(const std::string& path)
{
    g_FontImage = LoadImage(path);
    // The name is cleared before the early return, so a failed load never leaves a name from an
    // earlier call.
    g_FontTextureId = 0;
    if (!g_FontImage)
        return;
    // The font keeps OpenGL's default filters.
    g_FontTextureId = UploadMipmapped(kRgbComponents, g_FontImage->sizeX, g_FontImage->sizeY, GL_RGB, g_FontImage->data);
}
