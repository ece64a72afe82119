/*
 * Edits a copy of the light-source table one source at a time. The list box holds the m_Count
 * names, and m_Current picks the source whose colour, range and name are shown. Colour sliders
 * write into the current source at once. The range edit is taken only when another source is
 * chosen or the dialog is accepted, and a range of 0 or less blocks both. ShowCurrentSource and
 * the data exchange index every array by m_Current without a check.
 */
#include "materials/Svoistva_Istochnik_Sveta.h"

#include "materials/LightSources.h"
#include "materials/Nazvanie_Istochnik_Svet.h"
#include "platform/qt/Gdi.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

namespace {

// Components are stored as ints in the slider scale 0..255, so sliders and RGB take them
// unconverted.
constexpr int kColorSteps = 255;
// The template's one frame, right of the sliders, holds the swatch.
constexpr int kSwatchFrame = 0;
constexpr char kCaptionPrefix[] = "Свойство источника света (";
constexpr char kRangeNotPositiveMessage[] = "Дальность освещения должна быть больше нуля.";

}  // namespace

CSvoistva_Istochnik_Sveta::CSvoistva_Istochnik_Sveta(CWnd* parent) : CDialog(IDD_SVOISTVA_ISTOCHNIK_SVETA, parent) {}

void CSvoistva_Istochnik_Sveta::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIGHT_RED, m_Red);
    DDX_Control(pDX, IDC_LIGHT_GREEN, m_Green);
    DDX_Control(pDX, IDC_LIGHT_BLUE, m_Blue);
    DDX_Control(pDX, IDC_LIGHT_SOURCES, m_List);
    // Only the current source's range is exchanged, so m_Current may change only after
    // UpdateData(TRUE) has read the old one.
    DDX_Text(pDX, IDC_LIGHT_RANGE, m_Range[m_Current]);
}

BOOL CSvoistva_Istochnik_Sveta::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    m_SwatchRect = SwatchInFrame(IDD_SVOISTVA_ISTOCHNIK_SVETA, kSwatchFrame);
    for (CSliderCtrl* slider : {&m_Red, &m_Green, &m_Blue})
        slider->SetRange(0, kColorSteps);
    FillList();
    ShowCurrentSource();
    return TRUE;
}

void CSvoistva_Istochnik_Sveta::FillList()
{
    m_List.ResetContent();
    for (int i = 0; i < m_Count; ++i)
        m_List.AddString(m_Name[i]);
    m_List.SetCurSel(m_Current);
}

void CSvoistva_Istochnik_Sveta::ShowCurrentSource()
{
    SetWindowText(kCaptionPrefix + m_Name[m_Current] + ")");
    m_Red.SetPos(m_ColorR[m_Current]);
    m_Green.SetPos(m_ColorG[m_Current]);
    m_Blue.SetPos(m_ColorB[m_Current]);
    m_SwatchColor = RGB(m_ColorR[m_Current], m_ColorG[m_Current], m_ColorB[m_Current]);
    UpdateData(FALSE);
    PaintSwatch();
}

bool CSvoistva_Istochnik_Sveta::TakeCurrentSource()
{
    // A range edit that is no number fails the exchange, and nothing is taken.
    if (!UpdateData(TRUE))
        return false;
    // The colours are stored even when the range is then refused.
    m_ColorR[m_Current] = m_Red.GetPos();
    m_ColorG[m_Current] = m_Green.GetPos();
    m_ColorB[m_Current] = m_Blue.GetPos();
    if (m_Range[m_Current] > 0.0)
        return true;
    MessageBox(kRangeNotPositiveMessage, "", MB_OK | MB_ICONSTOP);
    return false;
}

void CSvoistva_Istochnik_Sveta::OnHScroll(UINT code, UINT position, CWnd* slider)
{
    m_ColorR[m_Current] = m_Red.GetPos();
    m_ColorG[m_Current] = m_Green.GetPos();
    m_ColorB[m_Current] = m_Blue.GetPos();
    m_SwatchColor = RGB(m_ColorR[m_Current], m_ColorG[m_Current], m_ColorB[m_Current]);
    PaintSwatch();
    CDialog::OnHScroll(code, position, slider);
}

void CSvoistva_Istochnik_Sveta::OnPaint()
{
    CPaintDC paint(this);
    PaintSwatch();
}

void CSvoistva_Istochnik_Sveta::PaintSwatch()
{
    CClientDC dc(this);
    CBrush brush(m_SwatchColor);
    dc.FillRect(&m_SwatchRect, &brush);
    brush.DeleteObject();
}

void CSvoistva_Istochnik_Sveta::OnControlNotify(UINT id, UINT code, CWnd* control)
{
    if (id == IDC_LIGHT_SOURCES && code == LBN_SELCHANGE)
        OnSelectLightSource();
    else if (id == IDC_LIGHT_SOURCES && code == LBN_DBLCLK)
        OnRenameLightSource();
    else
        CDialog::OnControlNotify(id, code, control);
}

// A refused range keeps the row that holds it current, so it is mended there.
void CSvoistva_Istochnik_Sveta::OnSelectLightSource()
{
    const int chosen = m_List.GetCurSel();
    if (chosen < 0 || chosen >= m_Count)
        return;
    if (!TakeCurrentSource()) {
        m_List.SetCurSel(m_Current);
        return;
    }
    m_Current = chosen;
    ShowCurrentSource();
}

void CSvoistva_Istochnik_Sveta::OnRenameLightSource()
{
    CNazvanie_Istochnik_Svet naming(this);
    naming.m_Name = m_Name[m_Current];
    for (;;) {
        // The naming dialog's result is not looked at: the loop ends only when
        // AcceptableLightSourceName accepts naming.m_Name, which starts as the current name.
        naming.DoModal();
        if (AcceptableLightSourceName(*this, naming.m_Name, m_Name, m_Count, m_Current))
            break;
    }
    m_Name[m_Current] = naming.m_Name;
    FillList();
    // Only the list and caption change; the sliders and range are left as they are.
    SetWindowText(kCaptionPrefix + m_Name[m_Current] + ")");
}

void CSvoistva_Istochnik_Sveta::OnOK()
{
    // Only the current range is checked here; sources left earlier passed the check when they were
    // left, and ones never shown keep the opener's range.
    if (!TakeCurrentSource())
        return;
    CDialog::OnOK();
}
