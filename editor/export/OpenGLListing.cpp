// The OpenGL listing: written from the point stream in slot order, in the
// current view at a fixed scale about the view centre, and shown in the
// desktop's text viewer.
#include "export/OpenGLListing.h"

#include "documents/DocumentFile.h"
#include "documents/TextFormat.h"
#include "platform/FileReplacement.h"
#include "platform/Shell.h"
#include "shell/OrtavelDlg.h"
#include "shell/PolygonRuns.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

// Screen pixels to listing units: a point 100 pixels right of the view centre is written as x =
// 27, and depth is scaled by the same factor.
constexpr double kListingUnitsPerPixel = 0.27;
constexpr int kListingDigits = 6;  // a text stream's default precision
constexpr int kTriangleVertices = 3;
constexpr int kQuadVertices = 4;
constexpr int kNoTexture = -1;

constexpr char kEmptyDrawingLine[] = "        Ну и что генерировать то? Надо че нибуть начертить.";
constexpr char kNotepad[] = "c:/windows/notepad.exe";
constexpr char kOpenVerb[] = "Open";
constexpr char kCannotWrite[] = "Не удалось записать файл\n";
constexpr char kNoTextViewer[] =
    "Не найдена программа для просмотра текстовых файлов.\nКод OpenGL записан в файл\n";

using Color = std::array<float, 3>;

// Colours are written as the single-precision values OpenGL would take.
Color PointColor(int p)
{
    // Casting to float here also makes ColorLine compare the float values, so two points whose
    // doubles differ only below float precision count as the same colour.
    return {static_cast<float>(g_PointColorR[p]), static_cast<float>(g_PointColorG[p]),
            static_cast<float>(g_PointColorB[p])};
}

std::string Number(double v) { return FormatDouble(v, kListingDigits); }

std::string Triple(double a, double b, double c) { return Number(a) + ", " + Number(b) + ", " + Number(c); }

// Each flag counts only when it is exactly 1; any other stored value reads as false.
bool IsPolygonEnd(int row) { return g_PolygonEnd[row] == 1; }
bool IsTextured(int attribute) { return g_PolygonTextured[attribute] == 1; }
bool IsBlended(int attribute) { return g_PolygonTransparent[attribute] == 1; }

// A path inside a C string literal: '/' separators, quotes escaped.
std::string QuotedPath(const std::string& path)
{
    // A path such as C:\tex\a.bmp comes out as "C:/tex/a.bmp", quotes included, ready to sit
    // inside auxDIBImageLoad(...).
    std::string quoted = "\"";
    for (char c : NormalizeSeparators(path))
        quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    return quoted + "\"";
}

class Listing {
public:
    // The order matters: CollectTextures must run before Declarations and TextureLoading, which
    // size and index by TextureCount. The opaque pass runs first and the blended pass second, and
    // m_LastColor and m_LastTexture carry over between them. The text is moved out, so each
    // Listing is taken once.
    std::string Take()
    {
        // An empty point stream gives only this one line, with no preamble, declarations or
        // passes.
        if (g_PointCount == 0) {
            Line(kEmptyDrawingLine);
            return std::move(m_Text);
        }
        CollectTextures();
        Preamble();
        Declarations();
        for (int k = 0; k < TextureCount(); ++k)
            TextureLoading(k);
        Line();
        Line();
        Line("// Код прорисовки:");
        Pass(false);
        const bool blended = AnyBlended();
        // Blending is switched on and off only around the second pass, and only when at least one
        // polygon is blended.
        if (blended) {
            Line();
            Line("glEnable(GL_BLEND);");
            Line("glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);");
        }
        Pass(true);
        if (blended) {
            Line();
            Line("glDisable(GL_BLEND); ");
        }
        return std::move(m_Text);
    }

private:
    void Line(std::string_view text = {})
    {
        m_Text.append(text);
        m_Text.append(kLineEnd);
    }

    template <class Visit>
    static void ForEachPolygon(Visit visit)
    {
        // As used here, each polygon is reported as (attribute, closing): its points are the rows
        // attribute+1 through closing-1.
        ForEachPolygonRun(g_PointCount, IsPolygonEnd, visit);
    }

    // The distinct paths of the textured polygons, numbered as they first appear.
    void CollectTextures()
    {
        // Textures are told apart by exact path equality, and the linear search makes this
        // quadratic in the number of distinct textures. Numbering by first appearance is what lets
        // Textyra[k] in the declarations match m_Textures[k].
        ForEachPolygon([this](int attribute, int) {
            if (IsTextured(attribute) && TextureNumber(attribute) == kNoTexture)
                m_Textures.push_back(g_PolygonTexture[attribute]);
        });
    }
    int TextureCount() const { return static_cast<int>(m_Textures.size()); }
    int TextureNumber(int attribute) const
    {
        for (int k = 0; k < TextureCount(); ++k)
            if (m_Textures[k] == g_PolygonTexture[attribute])
                return k;
        return kNoTexture;
    }
    // One texture goes by its plain names, several by index.
    std::string Indexed(const char* name, int k) const
    {
        // With one texture this gives Textyra; with three, the last is Textyra[2].
        return TextureCount() == 1 ? name : std::string(name) + "[" + std::to_string(k) + "]";
    }

    static bool AnyBlended()
    {
        bool blended = false;
        // The walk visits every polygon and does not stop at the first blended one.
        ForEachPolygon([&blended](int attribute, int) { blended = blended || IsBlended(attribute); });
        return blended;
    }

    void Preamble()
    {
        Line("//                 ------------ Код OpenGL ------------");
        Line("//        Сгенерирован при помощи программы Ortavel");
        Line();
        Line();
        Line("// Видимый объем:");
        Line("glOrtho(-17,17, -17,17, -17,17);");
        Line();
        Line("// Установка камеры:");
        Line("gluLookAt(0, 0, 5, 0, 0, 0, 0,1,0);");
        Line();
        Line();
        Line("// Цвет фона:");
        const Color background = {static_cast<float>(g_BackgroundColorR), static_cast<float>(g_BackgroundColorG),
                                  static_cast<float>(g_BackgroundColorB)};
        Line("glClearColor(" + Triple(background[0], background[1], background[2]) + ", 0.0);");
        Line();
    }

    void Declarations()
    {
        if (TextureCount() == 0)
            return;
        // The suffix is empty for a single texture, so the declarations match the plain names that
        // Indexed produces.
        const std::string count = TextureCount() == 1 ? "" : "[" + std::to_string(TextureCount()) + "]";
        Line("// Объявление переменных:");
        Line("unsigned int Textyra" + count + ";");
        Line("AUX_RGBImageRec* Textyra_image" + count + ";");
        Line();
        Line();
        Line(TextureCount() == 1 ? "// Загрузка текстуры:" : "// Загрузка текстур:");
    }

    void TextureLoading(int k)
    {
        const std::string image = Indexed("Textyra_image", k), texture = Indexed("Textyra", k);
        Line(image + " = auxDIBImageLoad(" + QuotedPath(m_Textures[k]) + ");");
        Line("glPixelStorei(GL_UNPACK_ALIGNMENT, 1);");
        Line("glGenTextures(1, &" + texture + ");");
        Line("glBindTexture(GL_TEXTURE_2D, " + texture + ");");
        Line("gluBuild2DMipmaps(GL_TEXTURE_2D, 3, " + image + "->sizeX, " + image + "->sizeY, GL_RGB, " +
             "GL_UNSIGNED_BYTE, " + image + "->data);");
        Line("glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);");
        Line("glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);");
        Line();
        Line();
    }

    // Texturing starts as the drawing's first polygon wants it, and is
    // switched wherever a polygon of the pass wants it otherwise.
    void Pass(bool blended)
    {
        // Both passes start from the first polygon's flag, even when that polygon belongs to the
        // other pass.
        bool textured = IsTextured(0);
        if (textured)
            SwitchTexturing(true);
        ForEachPolygon([&](int attribute, int closing) {
            // Polygons of the other pass are skipped here without changing the texturing state.
            if (IsBlended(attribute) != blended)
                return;
            if (IsTextured(attribute) != textured) {
                textured = !textured;
                // Texturing is switched only when a polygon of this pass differs from the current
                // state, so runs of alike polygons share one enable or disable.
                SwitchTexturing(textured);
            }
            Polygon(attribute, closing);
        });
    }

    void SwitchTexturing(bool on)
    {
        Line();
        Line(on ? "glEnable(GL_TEXTURE_2D);" : "glDisable(GL_TEXTURE_2D);");
    }

    void Polygon(int attribute, int closing)
    {
        const bool textured = IsTextured(attribute);
        // An untextured polygon writes no bind. BindLine suppresses rebinding the texture already
        // bound, even across passes.
        if (textured)
            BindLine(TextureNumber(attribute));
        Line();
        // The colour is taken from the polygon's first point only; the colours of the other points
        // are not written.
        ColorLine(PointColor(attribute + 1));
        // For example, attribute 10 with closing 14 gives points 11 to 13, so 3 vertices and
        // GL_TRIANGLES. Four vertices give GL_QUADS, and any other count gives GL_POLYGON.
        const int vertices = closing - attribute - 1;
        Line(vertices == kTriangleVertices ? "glBegin(GL_TRIANGLES);"
             : vertices == kQuadVertices   ? "glBegin(GL_QUADS);"
                                           : "glBegin(GL_POLYGON);");
        for (int p = attribute + 1; p < closing; ++p)
            Line((textured ? "glTexCoord2d(" + Number(g_PointTexU[p]) + ", " + Number(g_PointTexV[p]) + ");   "
                           : std::string()) +
                 VertexCall(p));
        Line("glEnd();");
    }

    void BindLine(int k)
    {
        // m_LastTexture starts at kNoTexture, so the first textured polygon always writes its
        // bind.
        if (k == m_LastTexture)
            return;
        m_LastTexture = k;
        Line();
        Line("glBindTexture(GL_TEXTURE_2D, " + Indexed("Textyra", k) + ");");
    }

    void ColorLine(const Color& color)
    {
        // m_LastColor starts at -1 in each channel, so the first polygon's colour is written
        // unless it is exactly that value.
        if (color == m_LastColor)
            return;
        m_LastColor = color;
        Line("glColor3d(" + Triple(color[0], color[1], color[2]) + ");");
    }

    // The point where the view shows it, about the view centre.
    static std::string VertexCall(int p)
    {
        // The view offsets are applied first, then x and y are taken relative to the view centre.
        // Depth is only scaled and is not shifted to the centre.
        const ScreenPoint shown =
            FromViewCentre({ScreenX(g_PointX[p], g_PointViewOffsetX[p]), ScreenY(g_PointY[p], g_PointViewOffsetY[p])});
        const double z = ScreenDepth(g_PointZ[p], g_PointViewOffsetZ[p]) * kListingUnitsPerPixel;
        return "glVertex3d(" + Triple(shown.x * kListingUnitsPerPixel, shown.y * kListingUnitsPerPixel, z) + ");";
    }

    std::string m_Text;
    // Texture paths, indexed by the numbers used in the listing.
    std::vector<std::string> m_Textures;
    Color m_LastColor = {-1.0f, -1.0f, -1.0f};
    int m_LastTexture = kNoTexture;
};

}  // namespace

// A fresh Listing on each call keeps the last colour, last texture and texture list from leaking
// between calls.
std::string OpenGLListingText() { return Listing().Take(); }

void COrtavelDlg::OnGenerateOpenGLCode()
{
    const std::string folder = GetCurrentDirectory();
    // shownPath appears only in the messages; the file itself is written by its bare name,
    // relative to the current directory.
    const std::string shownPath = folder.empty() ? kOpenGLListingFile : folder + "/" + kOpenGLListingFile;
    std::string error;
    // Written in the encoding of the viewer that shows it, texts and texture
    // paths alike; the files the programs read stay in Windows-1251.
    if (!ReplaceFileAtomically(kOpenGLListingFile, OpenGLListingText(), error)) {
        // On a failed write the viewer is not started.
        MessageBox(kCannotWrite + shownPath + "\n" + error, "", MB_OK | MB_ICONSTOP);
        return;
    }
    // ShellExecute results up to kLastShellExecuteError mean failure. The file is already written
    // at this point, so the user is only warned and told where it is.
    if (ShellExecute(this, kOpenVerb, kNotepad, kOpenGLListingFile, "", SW_SHOWNORMAL) <= kLastShellExecuteError)
        MessageBox(kNoTextViewer + shownPath, "", MB_OK | MB_ICONEXCLAMATION);
}
