#include "shell/Color_Ris.h"

#include "platform/qt/Gdi.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

namespace {

constexpr int kSliderSteps = 255;
constexpr double kSliderScale = 255.0;
// Right of the sliders, in client pixels.
constexpr CRect kSwatchRect(211, 5, 335, 86);

// Truncation towards zero: 0.3 shows as 76, and a component above 1 lands
// beyond the range, where the slider stops at its end.
int SliderPosition(double component) { return static_cast<int>(component * kSliderScale); }

}  // namespace

CColor_Ris::CColor_Ris(CWnd* parent) : CDialog(IDD_COLOR_RIS, parent) {}

void CColor_Ris::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BLUE_SLIDER, m_BlueSlider);
    DDX_Control(pDX, IDC_GREEN_SLIDER, m_GreenSlider);
    DDX_Control(pDX, IDC_RED_SLIDER, m_RedSlider);
}

BOOL CColor_Ris::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    SetWindowText(m_Caption);
    m_SwatchRect = kSwatchRect;
    for (CSliderCtrl* slider : {&m_RedSlider, &m_GreenSlider, &m_BlueSlider}) {
        slider->SetRangeMin(0);
        slider->SetRangeMax(kSliderSteps);
    }
    const int red = SliderPosition(m_Red);
    const int green = SliderPosition(m_Green);
    const int blue = SliderPosition(m_Blue);
    m_RedSlider.SetPos(red);
    m_GreenSlider.SetPos(green);
    m_BlueSlider.SetPos(blue);
    m_SwatchColor = RGB(red, green, blue);  // RGB keeps the low 8 bits of each
    return TRUE;
}

// All three components are taken from the sliders, whichever one moved: a
// colour given with more precision than 1/255 comes back rounded to steps.
void CColor_Ris::OnHScroll(UINT code, UINT position, CWnd* slider)
{
    m_RedPos = m_RedSlider.GetPos();
    m_GreenPos = m_GreenSlider.GetPos();
    m_BluePos = m_BlueSlider.GetPos();
    m_Red = m_RedPos / kSliderScale;
    m_Green = m_GreenPos / kSliderScale;
    m_Blue = m_BluePos / kSliderScale;
    m_SwatchColor = RGB(m_RedPos, m_GreenPos, m_BluePos);
    PaintSwatch();
    CDialog::OnHScroll(code, position, slider);
}

void CColor_Ris::OnPaint()
{
    CPaintDC paint(this);
    PaintSwatch();
}

void CColor_Ris::PaintSwatch()
{
    CClientDC dc(this);
    CBrush brush(m_SwatchColor);
    dc.FillRect(&m_SwatchRect, &brush);
    brush.DeleteObject();
}

bool EditColor(float rgb[3], const std::string& caption)
{
    CColor_Ris dialog;
    dialog.m_Red = rgb[0];
    dialog.m_Green = rgb[1];
    dialog.m_Blue = rgb[2];
    dialog.m_Caption = caption;
    if (dialog.DoModal() != IDOK)
        return false;
    rgb[0] = static_cast<float>(dialog.m_Red);
    rgb[1] = static_cast<float>(dialog.m_Green);
    rgb[2] = static_cast<float>(dialog.m_Blue);
    return true;
}
