/*
 * Runs the shape properties dialog. The opener copies the global segment count and shape kind in.
 * OnInitDialog builds the caption from the kind and, for a rectangle, fixes the count at the
 * corner constant. OnOK checks the entered count against every rule row of that kind. Only an
 * accepted dialog writes the count back.
 */
#include "geometry/Soistva_Figyri.h"

#include "shell/GeometryTables.h"
#include "geometry/ShapeLimits.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "shell/OrtavelDlg.h"

#include <string>

namespace {

// What each shape is called in the caption ("Свойства Шара") and which
// segment counts it refuses.
struct ShapeRule {
    int kind;
    const char* captionName;
    // Returns true for a count this row rejects; a kind may have several rows, as the ball has
    // both a lower and an upper bound.
    bool (*refuses)(int segments);
    const char* message;
};

const ShapeRule kShapeRules[] = {
    {SHAPE_CIRCLE, "Окружности", [](int n) { return n < kMinCircleSegments; }, kCircleTooFewMessage},
    {SHAPE_BALL, "Шара", [](int n) { return n < kMinBallSegments; }, kBallTooFewMessage},
    {SHAPE_BALL, "Шара", [](int n) { return n > kMaxBallSegments; }, kBallTooManyMessage},
    {SHAPE_CYLINDER, "Цилиндра", [](int n) { return n < kMinCylinderSegments; }, kCylinderTooFewMessage},
    {SHAPE_RECTANGLE, "Прямоугольника", [](int n) { return n != kRectangleCorners; }, kRectangleCornersMessage},
};

const char* CaptionName(int kind)
{
    for (const ShapeRule& rule : kShapeRules)
        if (rule.kind == kind)
            return rule.captionName;
    // A kind with no row gets an empty name, so the caption is only the prefix.
    return "";
}

}  // namespace

CSoistva_Figyri::CSoistva_Figyri(CWnd* parent) : CDialog(IDD_SOISTVA_FIGYRI, parent) {}

void CSoistva_Figyri::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SHAPE_SEGMENTS, m_Segments);
}

BOOL CSoistva_Figyri::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    SetWindowText(std::string("Свойства ") + CaptionName(m_Kind));
    // Set before UpdateData(FALSE), so a rectangle shows the corner count whatever the opener
    // passed.
    if (m_Kind == SHAPE_RECTANGLE)
        m_Segments = kRectangleCorners;
    UpdateData(FALSE);
    return TRUE;
}

void CSoistva_Figyri::OnOK()
{
    // If the edit does not convert, the dialog stays open and no rule is checked.
    if (!UpdateData(TRUE))
        return;
    // Rows of the kind are tried in table order; the first refusal shows its message and keeps the
    // dialog open.
    for (const ShapeRule& rule : kShapeRules) {
        if (rule.kind != m_Kind || !rule.refuses(m_Segments))
            continue;
        MessageBox(rule.message, "", MB_OK | MB_ICONSTOP);
        return;
    }
    CDialog::OnOK();
}

void COrtavelDlg::OnShapeProperties()
{
    CSoistva_Figyri dialog(this);
    dialog.m_Segments = g_ShapeSegments;
    dialog.m_Kind = g_ShapeKind;
    // The kind is never written back; only the segment count changes, and only on IDOK.
    if (dialog.DoModal() == IDOK)
        g_ShapeSegments = dialog.m_Segments;
}
