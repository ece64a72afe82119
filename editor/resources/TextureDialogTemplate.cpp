// The texture properties dialog (273): how the next textured polygon's
// coordinates are laid out. Positioning in two columns on top, replication
// with its counts and block sizes below, flips and colour side by side.
#include "editor/resources/DialogTemplates.h"

#include "editor/resources/ResourceIds.h"
#include "editor/resources/TemplateUnits.h"

namespace {

using namespace templates;

// The groups span 7 to 373 in the 380-unit client area, which leaves 7 units on each side. At half
// width, the flip group covers 7 to 187 and the colour group 193 to 373, with 6 units between
// them.
constexpr int kLeft = 7, kWidth = 366, kHalfWidth = 180;
// Check boxes 10 high stepped by 12 leave 2 units between rows. The replication boxes run from 13
// to 13 + 196 = 209, just short of the number labels at 212.
constexpr int kInset = 6, kBoxHeight = 10, kBoxStep = 12, kReplicationWidth = 196;
// Each column sits 6 units inside its group's left edge: 13 for the groups starting at 7 and 199
// for those starting at 193.
constexpr int kColumnX = kLeft + kInset, kSecondColumnX = 193 + kInset;
// The long positioning texts take the group's whole width in two columns.
constexpr int kPositionX = kLeft + 3, kSecondPositionX = 192, kPositionWidth = 180;
// The four numbers sit right of the replication boxes.
constexpr int kLabelX = 212, kLabelWidth = 110, kEditX = 323, kEditWidth = 44, kEditHeight = 12, kEditStep = 13;

// Every check box in this dialog has the same height, so only its position and width vary.
CRect Box(int x, int y, int width) { return UnitsRect(x, y, width, kBoxHeight); }

// The row counts from 0 to 3 and puts the labels at 53, 66, 79 and 92 units, each 8 high.
ControlTemplate NumberLabel(const char* text, int row)
{
    return Label(text, UnitsRect(kLabelX, 53 + row * kEditStep, kLabelWidth, 8));
}

// A field starts 2 units above its label. For row 0 the field spans 51 to 63 and the label 53 to
// 61, so the text sits centred beside the 12-unit field. Row 3 ends at 102, inside the replication
// group, which ends at 104. The fields run from 323 to 367, within the group's right edge at 373.
ControlTemplate NumberField(UINT id, int row)
{
    return Field(id, UnitsRect(kEditX, 51 + row * kEditStep, kEditWidth, kEditHeight));
}

DialogTemplate BuildTexturePropertiesDialog()
{
    DialogTemplate dialog;
    dialog.caption = "Свойства текстуры";
    // The buttons end at 136 + 14 = 150, which leaves 4 units below them without kBottomMargin.
    // Closing at 323 + 50 = 373 lines the button row up with the groups' right edge.
    dialog.clientSize = UnitsSize(380, 154);
    dialog.controls = {
        GroupBox("Позиционирование", UnitsRect(kLeft, 2, kWidth, 38)),
        CheckBox(IDC_POSITION_SCREEN, "Наложение текстуры в экранном положение", Box(kPositionX, 13, kPositionWidth)),
        CheckBox(IDC_POSITION_XY, "Позиционирование относительно плоскости XY",
                 Box(kSecondPositionX, 13, kPositionWidth)),
        CheckBox(IDC_POSITION_ZY, "Позиционирование относительно плоскости ZY",
                 Box(kPositionX, 13 + kBoxStep, kPositionWidth)),
        CheckBox(IDC_POSITION_XZ, "Позиционирование относительно плоскости XZ",
                 Box(kSecondPositionX, 13 + kBoxStep, kPositionWidth)),
        GroupBox("Размножение", UnitsRect(kLeft, 42, kWidth, 62)),
        CheckBox(IDC_REPLICATE_NONE, "Без размножения (растянуть - сжать)", Box(kColumnX, 55, kReplicationWidth)),
        CheckBox(IDC_REPLICATE_BY_COUNT, "Количественное ражмножение (растянуть - сжать)",
                 Box(kColumnX, 55 + kBoxStep, kReplicationWidth)),
        CheckBox(IDC_REPLICATE_BY_SIZE, "Размерное ражмножение (без растянуть - сжать)",
                 Box(kColumnX, 55 + 2 * kBoxStep, kReplicationWidth)),
        NumberLabel("Количество текстур по ширине", 0),
        NumberField(IDC_COUNT_ACROSS, 0),
        NumberLabel("Количество текстур по высоте", 1),
        NumberField(IDC_COUNT_DOWN, 1),
        NumberLabel("Ширина текстурного блока", 2),
        NumberField(IDC_BLOCK_WIDTH, 2),
        NumberLabel("Высота текстурного блока", 3),
        NumberField(IDC_BLOCK_HEIGHT, 3),
        GroupBox("Переворот", UnitsRect(kLeft, 106, kHalfWidth, 26)),
        CheckBox(IDC_FLIP_HORIZONTAL, "Справа на лево", Box(kColumnX, 117, 80)),
        CheckBox(IDC_FLIP_VERTICAL, "Сверху вниз", Box(kColumnX + 86, 117, 80)),
        GroupBox("Цвет", UnitsRect(193, 106, kHalfWidth, 26)),
        CheckBox(IDC_USE_DRAWING_COLOR, "Учитывать цвет рисунка", Box(kSecondColumnX, 117, 160)),
        DefaultButton(IDOK, "Принять", UnitsRect(266, 136, 50, 14)),
        Button(IDCANCEL, "Закрыть", UnitsRect(323, 136, 50, 14)),
    };
    return dialog;
}

}  // namespace

const DialogTemplate& TexturePropertiesDialogTemplate()
{
    // The layout is built on the first call only, and the same reference is returned after that.
    static const DialogTemplate dialog = BuildTexturePropertiesDialog();
    return dialog;
}
