// The small dialogs of the shell and the drawing tools, in dialog units
// (TemplateUnits.h).
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

#include <cstdint>
#include <vector>

namespace {

using namespace templates;

// The size is in tenths of a point: 80 is the 8-point face that the layouts below were measured
// for.
constexpr int kTemplateFontTenths = 80;
constexpr const char* kTemplateFontFace = "MS Sans Serif";

// The three sliders are stacked about 15 units apart, each with its label to its left.
DialogTemplate BuildColorDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Цвет";
    // 69 is the bottom of the two buttons (55 + 14); kBottomMargin leaves space beneath them.
    dialog.clientSize = UnitsSize(227, 69 + kBottomMargin);
    dialog.controls = {
        DefaultButton(IDOK, "Принять", UnitsRect(115, 55, 50, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(175, 55, 50, 14)),
        {ControlKind::Slider, IDC_RED_SLIDER, "", UnitsRect(40, 5, 100, 15), WS_TABSTOP},
        {ControlKind::Slider, IDC_GREEN_SLIDER, "", UnitsRect(40, 20, 100, 15), WS_TABSTOP},
        {ControlKind::Slider, IDC_BLUE_SLIDER, "", UnitsRect(40, 36, 100, 15), WS_TABSTOP},
        Label("Красный", UnitsRect(3, 9, 31, 8)),
        Label("Зеленый", UnitsRect(3, 24, 31, 8)),
        Label("Синий", UnitsRect(4, 38, 22, 8)),
    };
    return dialog;
}

// Seven colour buttons form a column at x 9..127. The two line-width edits sit right of the first
// two buttons, each with its label beyond it.
DialogTemplate BuildParametersDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Параметры";
    // 314 is the right edge of Закрыть (264 + 50) and 150 its bottom (136 + 14); the margin is
    // added on both sides.
    dialog.clientSize = UnitsSize(314 + kBottomMargin, 150 + kBottomMargin);
    dialog.controls = {
        DefaultButton(IDOK, "Принять", UnitsRect(183, 136, 50, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(264, 136, 50, 14)),
        Button(IDC_SELECTION_LINE_COLOR, "Цвет линии выделения", UnitsRect(9, 10, 106, 14)),
        Button(IDC_SELECTED_POLYGON_COLOR, "Цвет выделеного полигона", UnitsRect(9, 29, 107, 14)),
        Button(IDC_SELECTED_POINT_COLOR, "Цвет выделеных вершин", UnitsRect(9, 48, 107, 14)),
        Button(IDC_COPIER_TEXTURE_COLOR, "Цвет текстуры копира", UnitsRect(9, 67, 109, 14)),
        Button(IDC_POLYGON_GRID_COLOR, "Цвет сетки полигонов", UnitsRect(10, 87, 109, 14)),
        Button(IDC_TRIANGULATION_COLOR, "Цвет треугонуляции", UnitsRect(9, 106, 110, 14)),
        // The longest text, on the row clear of the edits, gets a wider button.
        Button(IDC_BACK_SIDE_COLOR, "Цвет задней стороны полигона", UnitsRect(9, 124, 118, 14)),
        {ControlKind::Edit, IDC_WIREFRAME_LINE_WIDTH, "", UnitsRect(119, 10, 40, 14), kFieldStyle},
        Label("Толщина линий каркасного изображения", UnitsRect(161, 12, 153, 8)),
        {ControlKind::Edit, IDC_GRID_LINE_WIDTH, "", UnitsRect(119, 29, 40, 14), kFieldStyle},
        Label("Толщина линий сетки полигонов", UnitsRect(162, 32, 112, 8)),
    };
    return dialog;
}

// Neither answer is the default button: Enter and Esc leave the answer the
// dialog started with.
DialogTemplate BuildSlopeQuestion()
{
    DialogTemplate dialog;
    dialog.caption = "Определение наклона";
    dialog.clientSize = UnitsSize(266, 55);
    dialog.controls = {
        Button(IDC_SLOPE_INTO_SCREEN, "Наклон в глубь экрана", UnitsRect(11, 38, 99, 14)),
        Button(IDC_SLOPE_FROM_SCREEN, "Наклон от экрана", UnitsRect(157, 39, 99, 14)),
        {ControlKind::Static, IDC_SLOPE_QUESTION_TEXT, "", UnitsRect(59, 4, 179, 28), SS_LEFT},
        {ControlKind::IconStatic, IDC_SLOPE_ICON, "", UnitsRect(12, 7, 20, 20), SS_ICON},
    };
    return dialog;
}

// The naming of an inserted object: the message above, the name in its box.
DialogTemplate BuildObjectNameDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Имя объекта";
    dialog.clientSize = UnitsSize(250, 84);
    dialog.controls = {
        {ControlKind::Static, IDC_OBJECT_NAME_MESSAGE, "", UnitsRect(7, 7, 236, 20), SS_LEFT},
        GroupBox("Имя объекта", UnitsRect(7, 30, 236, 30)),
        Field(IDC_OBJECT_NAME, UnitsRect(14, 41, 222, 13)),
        DefaultButton(IDOK, "Принять", UnitsRect(193, 65, 50, 14)),
    };
    return dialog;
}

// The question icon: a blue disc with a white question mark.
constexpr int kIconSide = 32;
// The top byte is alpha. kClear's zero leaves the pixels outside the disc transparent, and the
// other three colours are opaque.
constexpr std::uint32_t kClear = 0x00000000;
constexpr std::uint32_t kDisc = 0xFF2850B4;
constexpr std::uint32_t kRim = 0xFF142864;
constexpr std::uint32_t kMark = 0xFFFFFFFF;
// The mark is a 5-column by 7-row glyph, and each cell is drawn as a 3 by 3 block, so it covers 15
// by 21 pixels.
constexpr int kMarkScale = 3;
constexpr int kMarkWidth = 5;
// Each string is one row of the glyph, top to bottom; a '#' is a drawn cell and a '.' leaves the
// disc showing.
constexpr const char* kQuestionMark[] = {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."};

std::vector<std::uint32_t> QuestionIconPixels()
{
    // Every pixel starts transparent; only pixels inside the circle are overwritten.
    std::vector<std::uint32_t> pixels(kIconSide * kIconSide, kClear);
    // The centre 15.5 lies between pixels 15 and 16, so the disc is symmetric on the grid. The
    // radius 15 keeps a free pixel at each edge.
    const double centre = (kIconSide - 1) / 2.0;
    const double radius = kIconSide / 2.0 - 1;
    for (int y = 0; y < kIconSide; ++y) {
        for (int x = 0; x < kIconSide; ++x) {
            const double distanceSquared = (x - centre) * (x - centre) + (y - centre) * (y - centre);
            // Inside the circle the squared distance is at most 225. From 182.25 (13.5 squared)
            // upward a pixel lies within 1.5 pixels of the edge and is drawn in the rim colour;
            // nearer the centre it takes the disc colour.
            if (distanceSquared <= radius * radius)
                pixels[y * kIconSide + x] = distanceSquared >= (radius - 1.5) * (radius - 1.5) ? kRim : kDisc;
        }
    }
    const int rows = static_cast<int>(std::size(kQuestionMark));
    // Integer division centres the glyph: left = (32 - 15) / 2 = 8 and top = (32 - 21) / 2 = 5.
    // The mark therefore covers x 8..22 and y 5..25, inside the disc.
    const int left = (kIconSide - kMarkWidth * kMarkScale) / 2;
    const int top = (kIconSide - rows * kMarkScale) / 2;
    // Each '#' cell is painted as a full kMarkScale square, over whatever disc or rim colour is
    // already there.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < kMarkWidth; ++column)
            if (kQuestionMark[row][column] == '#')
                for (int dy = 0; dy < kMarkScale; ++dy)
                    for (int dx = 0; dx < kMarkScale; ++dx)
                        pixels[(top + row * kMarkScale + dy) * kIconSide + left + column * kMarkScale + dx] = kMark;
    return pixels;
}

}  // namespace

// This getter and the three below it use the same pattern: the template is built once on first use
// and the same object is returned after that.
const DialogTemplate& ColorDialogTemplate()
{
    static const DialogTemplate dialog = BuildColorDialog();
    return dialog;
}

const DialogTemplate& ParametersDialogTemplate()
{
    static const DialogTemplate dialog = BuildParametersDialog();
    return dialog;
}

const DialogTemplate& SlopeQuestionTemplate()
{
    static const DialogTemplate dialog = BuildSlopeQuestion();
    return dialog;
}

const DialogTemplate& ObjectNameDialogTemplate()
{
    static const DialogTemplate dialog = BuildObjectNameDialog();
    return dialog;
}

// The font is created only while it is not yet valid, so the first call creates it. Every later
// call returns the same static font.
CFont& TemplateFont()
{
    static CFont font;
    if (!font.IsValid())
        font.CreatePointFont(kTemplateFontTenths, kTemplateFontFace);
    return font;
}

// Each template is registered under its dialog's resource id. A second call registers the same
// templates again.
void RegisterPropertyDialogTemplates()
{
    platform::RegisterDialogTemplate(IDD_COLOR_RIS, ColorDialogTemplate());
    platform::RegisterDialogTemplate(IDD_PARAMETRI, ParametersDialogTemplate());
    platform::RegisterDialogTemplate(IDD_OPREDELENIE_NAKLONA, SlopeQuestionTemplate());
    platform::RegisterDialogTemplate(IDD_IMY_OBEKT, ObjectNameDialogTemplate());
    platform::RegisterDialogTemplate(IDD_SOISTVA_FIGYRI, ShapePropertiesDialogTemplate());
    platform::RegisterDialogTemplate(IDD_ZERKALNAY_POLOVINA, MirrorHalfDialogTemplate());
    platform::RegisterDialogTemplate(IDD_SVOISTVO_MAT, MaterialDialogTemplate());
    platform::RegisterDialogTemplate(IDD_SVOISTVA_TEKSTYRA, TexturePropertiesDialogTemplate());
    platform::RegisterDialogTemplate(IDD_SVOISTVA_ORYJIYA, WeaponPropertiesDialogTemplate());
    // The icon pixels are rendered afresh on each call and handed over as a 32 by 32 block.
    const std::vector<std::uint32_t> icon = QuestionIconPixels();
    platform::RegisterIcon(IDI_SLOPE_QUESTION, kIconSide, kIconSide, icon.data());
}
