/*
 * Holds the palette's fixed table of positions and looks rows up by position number. Each row
 * gives, in PaletteButton's field order: the position, the PaletteStates member holding its state,
 * the icon control id, the hit rectangle, the up/hover/down images, the toggle-only hover-down
 * image, the undo/redo-only inactive image, and the initial state. PaletteButtons hands the whole
 * table to code that walks every position, such as tool selection. FindPaletteButton serves single
 * lookups for painting, hover and state changes, giving nullptr for positions without a row.
 */
#include "shell/PaletteTable.h"

namespace {

// Rows are in position order, not screen order. Position 14's rectangle (x 280-304) sits between
// positions 9 and 10 on the top strip, which spans y 7-31, while the second strip spans y 36-60.
// Icon buttons are 24 by 24. The owner-drawn rows 15, 16 and 34 are 32 wide and have control and
// image ids of 0, so HasIconControl and IsToggle are false for them. Only rows with a nonzero
// hover-down image act as toggles.
const PaletteButton kPaletteButtons[] = {
    {1, nullptr, 1001, CRect(6, 7, 30, 31), 157, 158, 159, 0, 196, 0},
    {2, nullptr, 1002, CRect(35, 7, 59, 31), 160, 161, 162, 0, 197, 0},
    {3, &PaletteStates::WireframeButton, 1003, CRect(68, 7, 92, 31), 163, 164, 165, 0, 0, 2},
    {4, &PaletteStates::SolidButton, 1004, CRect(97, 7, 121, 31), 178, 179, 180, 0, 0, 1},
    {5, &PaletteStates::AxisMagnetButton, 1005, CRect(132, 7, 156, 31), 181, 182, 183, 198, 0, 2},
    {6, &PaletteStates::SnapMagnetButton, 1006, CRect(160, 7, 184, 31), 184, 185, 186, 199, 0, 2},
    {7, &PaletteStates::MoveAxesButton, 1007, CRect(195, 7, 219, 31), 187, 188, 189, 0, 0, 2},
    {8, &PaletteStates::RotateViewButton, 1008, CRect(224, 7, 248, 31), 190, 191, 192, 0, 0, 1},
    {9, &PaletteStates::ZoomButton, 1009, CRect(252, 7, 276, 31), 193, 194, 195, 0, 0, 1},
    {10, &PaletteStates::PanButton, 1010, CRect(309, 7, 333, 31), 166, 167, 168, 0, 0, 1},
    {11, &PaletteStates::PlaneYXButton, 1011, CRect(343, 7, 367, 31), 169, 170, 171, 0, 0, 2},
    {12, &PaletteStates::PlaneYZButton, 1012, CRect(371, 7, 395, 31), 172, 173, 174, 0, 0, 1},
    {13, &PaletteStates::PlaneZXButton, 1013, CRect(400, 7, 424, 31), 175, 176, 177, 0, 0, 1},
    {14, &PaletteStates::ZoomFrameButton, 1014, CRect(280, 7, 304, 31), 200, 201, 202, 0, 0, 1},
    {15, &PaletteStates::DrawingColorButton, 0, CRect(434, 7, 466, 31), 0, 0, 0, 0, 0, 1},
    {16, &PaletteStates::BackgroundColorButton, 0, CRect(471, 7, 503, 31), 0, 0, 0, 0, 0, 1},
    {17, &PaletteStates::LightingButton, 1022, CRect(513, 7, 537, 31), 207, 208, 209, 210, 0, 1},
    {18, &PaletteStates::LampToolButton, 1023, CRect(6, 36, 30, 60), 211, 212, 213, 0, 0, 1},
    {19, &PaletteStates::PolygonToolButton, 1024, CRect(35, 36, 59, 60), 214, 215, 216, 0, 0, 2},
    {20, &PaletteStates::SnapPointToolButton, 1036, CRect(63, 36, 87, 60), 220, 221, 222, 0, 0, 1},
    {21, &PaletteStates::AlignmentLinesButton, 1037, CRect(541, 7, 565, 31), 223, 224, 225, 226, 0, 1},
    {22, &PaletteStates::ShowSnapPointsButton, 1038, CRect(570, 7, 594, 31), 228, 227, 229, 230, 0, 1},
    {23, &PaletteStates::ViewBoxToolButton, 1039, CRect(91, 36, 115, 60), 231, 232, 233, 0, 0, 1},
    {24, &PaletteStates::ShowAxesButton, 1054, CRect(627, 7, 651, 31), 235, 236, 237, 238, 0, 2},
    {25, &PaletteStates::MovePolygonsToolButton, 1055, CRect(126, 36, 150, 60), 239, 240, 241, 0, 0, 1},
    {26, &PaletteStates::RotateVerticesToolButton, 1056, CRect(539, 36, 563, 60), 243, 244, 245, 0, 0, 1},
    {27, &PaletteStates::SmoothShadingButton, 1057, CRect(598, 7, 622, 31), 247, 248, 249, 250, 0, 2},
    {28, &PaletteStates::ParallelButton, 1058, CRect(218, 36, 242, 60), 251, 252, 253, 0, 0, 2},
    {29, &PaletteStates::PerspectiveButton, 1059, CRect(246, 36, 270, 60), 254, 255, 256, 0, 0, 1},
    {30, &PaletteStates::CameraToolButton, 1061, CRect(274, 36, 298, 60), 259, 260, 261, 0, 0, 1},
    {31, &PaletteStates::ShowCameraButton, 1062, CRect(303, 36, 327, 60), 262, 263, 264, 265, 0, 1},
    {32, &PaletteStates::FillColorButton, 1063, CRect(331, 36, 355, 60), 266, 267, 269, 0, 0, 2},
    {33, &PaletteStates::FillTextureButton, 1064, CRect(360, 36, 384, 60), 270, 268, 271, 0, 0, 1},
    {34, &PaletteStates::TextureButton, 0, CRect(389, 36, 421, 60), 0, 0, 0, 0, 0, 1},
    {35, &PaletteStates::MotionBoundsToolButton, 1086, CRect(426, 36, 450, 60), 274, 275, 276, 0, 0, 1},
    {40, &PaletteStates::FrameSelectToolButton, 143, CRect(454, 36, 478, 60), 287, 289, 288, 0, 0, 1},
    {41, &PaletteStates::EdgeSelectToolButton, 144, CRect(483, 36, 507, 60), 290, 291, 292, 0, 0, 1},
    {42, &PaletteStates::ShapeToolButton, 145, CRect(511, 36, 535, 60), 294, 295, 296, 0, 0, 1},
    {43, &PaletteStates::DeformToolButton, 1112, CRect(154, 36, 178, 60), 300, 301, 302, 0, 0, 1},
    {44, &PaletteStates::SplitToolButton, 1113, CRect(182, 36, 206, 60), 304, 305, 306, 0, 0, 1},
    {45, &PaletteStates::RotatePolygonsToolButton, 1114, CRect(568, 36, 592, 60), 307, 308, 309, 0, 0, 1},
    {46, &PaletteStates::MoveVertexToolButton, 1115, CRect(597, 36, 621, 60), 311, 312, 313, 0, 0, 1},
    {47, &PaletteStates::AddDeleteVertexToolButton, 1116, CRect(626, 36, 650, 60), 315, 316, 317, 0, 0, 1},
    {48, &PaletteStates::ExtrudeToolButton, 1118, CRect(654, 36, 678, 60), 321, 322, 323, 0, 0, 1},
    {49, &PaletteStates::PopupMenuToolButton, 1119, CRect(682, 36, 706, 60), 324, 325, 326, 0, 0, 1},
    {50, &PaletteStates::SolidBodyButton, 1120, CRect(656, 7, 680, 31), 330, 331, 332, 333, 0, 1},};

}  // namespace

// A view of the static array, valid for the whole run.
std::span<const PaletteButton> PaletteButtons() { return kPaletteButtons; }

// A linear scan returning the address of a row in the static table. Unlisted positions such as 37
// give nullptr.
const PaletteButton* FindPaletteButton(int index)
{
    for (const PaletteButton& button : kPaletteButtons)
        if (button.index == index)
            return &button;
    return nullptr;
}
