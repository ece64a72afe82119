/*
 * Runs the parameters dialog. Seven buttons each edit one member colour array, and two line widths
 * are exchanged with edit fields. OnCommand routes a button id through kColorButtons to its
 * handler, which passes the array and the button's own text to EditColor. OnOK reads the fields,
 * runs both widths through kWidthRules, and closes the dialog only when neither width needed
 * correcting.
 */
#include "shell/Parametri.h"

#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "shell/Color_Ris.h"

#include <climits>

namespace {

// Maps a colour button's control id to the member handler OnCommand invokes for it.
struct ColorButton {
    UINT id;
    void (CParametri::*handler)();
};

const ColorButton kColorButtons[] = {
    {IDC_SELECTION_LINE_COLOR, &CParametri::OnSelectionLineColor},
    {IDC_SELECTED_POLYGON_COLOR, &CParametri::OnSelectedPolygonColor},
    {IDC_SELECTED_POINT_COLOR, &CParametri::OnSelectedPointColor},
    {IDC_COPIER_TEXTURE_COLOR, &CParametri::OnCopierTextureColor},
    {IDC_POLYGON_GRID_COLOR, &CParametri::OnPolygonGridColor},
    {IDC_TRIANGULATION_COLOR, &CParametri::OnTriangulationColor},
    {IDC_BACK_SIDE_COLOR, &CParametri::OnBackSideColor},
};

// Applied in this order, each to the result of the one before, so that -25
// first becomes 25 and then 20.
struct WidthRule {
    // The predicate that picks the rule, and the replacement width it produces.
    bool (*applies)(int width);
    int (*corrected)(int width);
    const char* message;
};

// INT_MIN maps to INT_MAX because negating it would overflow. The third rule then clamps that to
// kMaxLineWidth, showing two messages.
const WidthRule kWidthRules[] = {
    {[](int width) { return width < 0; }, [](int width) { return width == INT_MIN ? INT_MAX : -width; },
     "Ширина линии не может быть меньше нуля."},
    {[](int width) { return width == 0; }, [](int) { return kMinLineWidth; },
     "Ширина линии не может быть равна нулю."},
    {[](int width) { return width > kMaxLineWidth; }, [](int) { return kMaxLineWidth; },
     "Ширина линии не может быть больше 20."},
};

}  // namespace

CParametri::CParametri(CWnd* parent) : CDialog(IDD_PARAMETRI, parent) {}

void CParametri::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_WIREFRAME_LINE_WIDTH, m_WireframeLineWidth);
    DDX_Text(pDX, IDC_GRID_LINE_WIDTH, m_GridLineWidth);
}

BOOL CParametri::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    return TRUE;
}

// Ids not in kColorButtons fall through to the base class.
BOOL CParametri::OnCommand(UINT id)
{
    for (const ColorButton& button : kColorButtons) {
        if (button.id == id) {
            (this->*button.handler)();
            return TRUE;
        }
    }
    return CDialog::OnCommand(id);
}

void CParametri::OnSelectionLineColor() { EditButtonColor(IDC_SELECTION_LINE_COLOR, m_SelectionLineColor); }
void CParametri::OnSelectedPolygonColor() { EditButtonColor(IDC_SELECTED_POLYGON_COLOR, m_SelectedPolygonColor); }
void CParametri::OnSelectedPointColor() { EditButtonColor(IDC_SELECTED_POINT_COLOR, m_SelectedPointColor); }
void CParametri::OnCopierTextureColor() { EditButtonColor(IDC_COPIER_TEXTURE_COLOR, m_CopierTint); }
void CParametri::OnPolygonGridColor() { EditButtonColor(IDC_POLYGON_GRID_COLOR, m_PolygonGridColor); }
void CParametri::OnTriangulationColor() { EditButtonColor(IDC_TRIANGULATION_COLOR, m_TriangulationColor); }
void CParametri::OnBackSideColor() { EditButtonColor(IDC_BACK_SIDE_COLOR, m_BackSideColor); }

void CParametri::EditButtonColor(UINT id, float rgb[3]) { EditColor(rgb, GetDlgItemText(static_cast<int>(id))); }

// A corrected width is shown at once and the dialog stays open, so the user
// sees what will be accepted by a further "Принять".
void CParametri::OnOK()
{
    // When the exchange fails, the dialog stays open without checking the widths.
    if (!UpdateData(TRUE))
        return;
    bool corrected = CorrectLineWidth(m_WireframeLineWidth);
    // The second correction sits left of || so it always runs, letting both fields be corrected
    // and shown in one press.
    corrected = CorrectLineWidth(m_GridLineWidth) || corrected;
    if (corrected)
        return;
    CDialog::OnOK();
}

// Every matching rule shows its message and pushes the new value to the field. For example, -25
// produces two messages and ends as the maximum.
bool CParametri::CorrectLineWidth(int& width)
{
    bool corrected = false;
    for (const WidthRule& rule : kWidthRules) {
        if (!rule.applies(width))
            continue;
        width = rule.corrected(width);
        MessageBox(rule.message, "", MB_OK | MB_ICONSTOP);
        UpdateData(FALSE);
        corrected = true;
    }
    return corrected;
}
