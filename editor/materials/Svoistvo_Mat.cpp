/*
 * Edits a copy of a material. Sliders set diffuse, specular, shininess, emission and the
 * black-transparency blend; check boxes set the material's switches; and a colour key is given as
 * three edits or picked from six painted swatches. Every slider move rewrites all slider values
 * into the copy, and each check box click updates its flag and clears the one it excludes. Each
 * accepted key edit rebuilds KeyColor from the three components, and SplitKeyColor derives those
 * components back from KeyColor. OnOK reads the edits and settles the blend against the shadow and
 * lighting boxes.
 */
#include "materials/Svoistvo_Mat.h"

#include "platform/qt/Gdi.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

#include <algorithm>

namespace {

constexpr int kPercentSteps = 100;
// Percent sliders run 0..100 for values 0..1: 0.5 shows at 50, and position 50 reads back as 0.5.
constexpr float kPercentScale = 100.0f;
// The shininess slider runs the other way: fully left is the sharpest highlight.
constexpr int kShininessSteps = 128;
// The position is 128 minus shininess: shininess 100 sits at 28, 0 at the right end and 128 at the
// left.
constexpr float kShininessTop = 128.0f;

constexpr int kKeyComponentMax = 255;

// 0.0 and 1.0 select the darkening and the brightening blend; only the two
// boxes may give them, so a slider at an end stays one step inside it.
constexpr float kDarkeningBlend = 0.0f;
constexpr float kBrighteningBlend = 1.0f;
constexpr float kLowestSliderBlend = 0.01f;
constexpr float kHighestSliderBlend = 0.99f;

constexpr int kSwatchSide = 20;
constexpr int kSwatchTop = 268;
// Six 20-pixel squares in a row at top 268, with left edges 30 apart; kKeySwatch is the larger
// rectangle showing the chosen key.
constexpr int kSwatchLefts[kKeySwatchCount] = {12, 42, 72, 102, 132, 162};
constexpr COLORREF kSwatchColors[kKeySwatchCount] = {
    RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255),
};
constexpr CRect kKeySwatch(190, 260, 330, 300);

// Truncated towards zero: a diffuse red of 0.299 shows at 29.
int PercentPosition(float value) { return static_cast<int>(value * kPercentScale); }

float PercentValue(const CSliderCtrl& slider) { return static_cast<float>(slider.GetPos()) / kPercentScale; }

void SetGrey(float rgb[3], float level) { std::fill(rgb, rgb + 3, level); }

}  // namespace

// Lies outside the anonymous namespace, so other code may call it; it overwrites the three key
// ints from KeyColor.
void SplitKeyColor(Material& material)
{
    material.KeyRed = GetRValue(material.KeyColor);
    material.KeyGreen = GetGValue(material.KeyColor);
    material.KeyBlue = GetBValue(material.KeyColor);
}

CSvoistvo_Mat::CSvoistvo_Mat(CWnd* parent) : CDialog(IDD_SVOISTVO_MAT, parent) {}

void CSvoistvo_Mat::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DIFFUSE_SLIDER, m_DiffuseSlider);
    DDX_Control(pDX, IDC_SPECULAR_SLIDER, m_SpecularSlider);
    DDX_Control(pDX, IDC_SHININESS_SLIDER, m_ShininessSlider);
    DDX_Control(pDX, IDC_EMISSION_SLIDER, m_EmissionSlider);
    DDX_Control(pDX, IDC_BLACK_TRANSPARENCY_SLIDER, m_BlackTransparencySlider);
    // The switches and key components are exchanged directly with the material; the sliders are
    // only bound, their values being set in OnInitDialog and read in OnHScroll.
    DDX_Check(pDX, IDC_TRANSPARENCY_ON, m_Material.TransparencyOn);
    DDX_Check(pDX, IDC_SHADOW, m_Material.Shadow);
    DDX_Check(pDX, IDC_LIGHTING_BLEND, m_Material.Lighting);
    DDX_Check(pDX, IDC_CONSIDER_LIGHTING, m_Material.ConsiderLighting);
    DDX_Check(pDX, IDC_COLOR_KEY_ON, m_Material.ColorKeyOn);
    DDX_Text(pDX, IDC_KEY_RED, m_Material.KeyRed);
    DDX_Text(pDX, IDC_KEY_GREEN, m_Material.KeyGreen);
    DDX_Text(pDX, IDC_KEY_BLUE, m_Material.KeyBlue);
}

BOOL CSvoistvo_Mat::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    for (CSliderCtrl* slider : {&m_DiffuseSlider, &m_SpecularSlider, &m_EmissionSlider, &m_BlackTransparencySlider})
        slider->SetRange(0, kPercentSteps);
    m_ShininessSlider.SetRange(0, kShininessSteps);
    // Only the red component [0] of each colour sets its slider.
    m_DiffuseSlider.SetPos(PercentPosition(m_Material.Diffuse[0]));
    m_SpecularSlider.SetPos(PercentPosition(m_Material.Specular[0]));
    m_ShininessSlider.SetPos(static_cast<int>(kShininessTop - m_Material.Shininess));
    m_EmissionSlider.SetPos(PercentPosition(m_Material.Emission[0]));
    m_BlackTransparencySlider.SetPos(PercentPosition(m_Material.BlackTransparency));
    for (int k = 0; k < kKeySwatchCount; ++k)
        m_SwatchRect[k] = CRect(kSwatchLefts[k], kSwatchTop, kSwatchLefts[k] + kSwatchSide, kSwatchTop + kSwatchSide);
    m_KeySwatchRect = kKeySwatch;
    // The key ints are derived before UpdateData(FALSE) so the edits show KeyColor's components.
    SplitKeyColor(m_Material);
    UpdateData(FALSE);
    return TRUE;
}

// All five values follow their sliders whichever one moved, so a coloured
// diffuse, specular or emission becomes the grey of its red component.
void CSvoistvo_Mat::OnHScroll(UINT code, UINT position, CWnd* slider)
{
    // Example: a diffuse of (0.8, 0.2, 0.2), shown at 80, becomes (0.8, 0.8, 0.8) on any scroll.
    SetGrey(m_Material.Diffuse, PercentValue(m_DiffuseSlider));
    SetGrey(m_Material.Specular, PercentValue(m_SpecularSlider));
    SetGrey(m_Material.Emission, PercentValue(m_EmissionSlider));
    m_Material.Shininess = kShininessTop - static_cast<float>(m_ShininessSlider.GetPos());
    // The blend is set only here, so if no slider moves, the opener's value reaches OnOK.
    m_Material.BlackTransparency = PercentValue(m_BlackTransparencySlider);
    CDialog::OnHScroll(code, position, slider);
}

BOOL CSvoistvo_Mat::OnCommand(UINT id)
{
    switch (id) {
    case IDC_TRANSPARENCY_ON: OnTransparency(); return TRUE;
    case IDC_SHADOW: OnShadow(); return TRUE;
    case IDC_LIGHTING_BLEND: OnLighting(); return TRUE;
    case IDC_CONSIDER_LIGHTING: OnConsiderLighting(); return TRUE;
    case IDC_COLOR_KEY_ON: OnColorKeyTransparency(); return TRUE;
    default: return CDialog::OnCommand(id);
    }
}

void CSvoistvo_Mat::OnTransparency()
{
    // The transparency box and the colour key box exclude each other, as do shadow and lighting;
    // considering lighting excludes nothing.
    TakeCheckBox(IDC_TRANSPARENCY_ON, &Material::TransparencyOn, &Material::ColorKeyOn);
}

void CSvoistvo_Mat::OnShadow() { TakeCheckBox(IDC_SHADOW, &Material::Shadow, &Material::Lighting); }

void CSvoistvo_Mat::OnLighting()
{
    TakeCheckBox(IDC_LIGHTING_BLEND, &Material::Lighting, &Material::Shadow);
}

void CSvoistvo_Mat::OnConsiderLighting() { TakeCheckBox(IDC_CONSIDER_LIGHTING, &Material::ConsiderLighting, nullptr); }

void CSvoistvo_Mat::OnColorKeyTransparency()
{
    TakeCheckBox(IDC_COLOR_KEY_ON, &Material::ColorKeyOn, &Material::TransparencyOn);
}

// The box has toggled itself; its value follows, and a tick clears the box
// it excludes.
void CSvoistvo_Mat::TakeCheckBox(UINT id, int Material::*value, int Material::*excluded)
{
    m_Material.*value = IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED ? 1 : 0;
    if (m_Material.*value == 1 && excluded != nullptr)
        m_Material.*excluded = 0;
    // All five buttons are redrawn from the flags, which clears the excluded button on screen.
    ShowCheckBoxes();
}

void CSvoistvo_Mat::ShowCheckBoxes()
{
    const struct {
        UINT id;
        int value;
    } kBoxes[] = {
        {IDC_TRANSPARENCY_ON, m_Material.TransparencyOn}, {IDC_SHADOW, m_Material.Shadow},
        {IDC_LIGHTING_BLEND, m_Material.Lighting},        {IDC_CONSIDER_LIGHTING, m_Material.ConsiderLighting},
        {IDC_COLOR_KEY_ON, m_Material.ColorKeyOn},
    };
    for (const auto& box : kBoxes)
        CheckDlgButton(static_cast<int>(box.id), box.value == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CSvoistvo_Mat::OnControlNotify(UINT id, UINT code, CWnd* control)
{
    // Only text changes in the three key edits are handled; every notification also reaches the
    // base.
    if (code == EN_CHANGE) {
        switch (id) {
        case IDC_KEY_RED: OnChangeKeyRed(); break;
        case IDC_KEY_GREEN: OnChangeKeyGreen(); break;
        case IDC_KEY_BLUE: OnChangeKeyBlue(); break;
        default: break;
        }
    }
    CDialog::OnControlNotify(id, code, control);
}

void CSvoistvo_Mat::OnChangeKeyRed() { TakeKeyComponent(IDC_KEY_RED, &Material::KeyRed); }
void CSvoistvo_Mat::OnChangeKeyGreen() { TakeKeyComponent(IDC_KEY_GREEN, &Material::KeyGreen); }
void CSvoistvo_Mat::OnChangeKeyBlue() { TakeKeyComponent(IDC_KEY_BLUE, &Material::KeyBlue); }

// Only the edit typed into is read: a half-typed number elsewhere is no
// error until "Принять", where the data exchange refuses what is no number.
void CSvoistvo_Mat::TakeKeyComponent(UINT id, int Material::*component)
{
    double typed = 0.0;
    // A text that ParseExchangedNumber does not accept leaves the material unchanged.
    if (!ParseExchangedNumber(GetDlgItemText(static_cast<int>(id)), typed))
        return;
    // Example: 300 becomes 255 and -5 becomes 0, and the edit is rewritten; 12.7 becomes 12 by
    // truncation but, being in range, keeps its text.
    const double clamped = std::clamp(typed, 0.0, static_cast<double>(kKeyComponentMax));
    m_Material.*component = static_cast<int>(clamped);
    // KeyColor is rebuilt from all three ints; the other two hold their last accepted values.
    m_Material.KeyColor = RGB(m_Material.KeyRed, m_Material.KeyGreen, m_Material.KeyBlue);
    // Should the rewrite raise another change notice, the new text is already within range and is
    // not rewritten again.
    if (clamped != typed)
        SetDlgItemText(static_cast<int>(id), std::to_string(m_Material.*component));
    PaintKeySwatch();
}

void CSvoistvo_Mat::ShowKeyComponents()
{
    SplitKeyColor(m_Material);
    SetDlgItemText(IDC_KEY_RED, std::to_string(m_Material.KeyRed));
    SetDlgItemText(IDC_KEY_GREEN, std::to_string(m_Material.KeyGreen));
    SetDlgItemText(IDC_KEY_BLUE, std::to_string(m_Material.KeyBlue));
}

void CSvoistvo_Mat::OnLButtonDown(UINT flags, CPoint point)
{
    for (int k = 0; k < kKeySwatchCount; ++k) {
        // A click in a swatch takes its colour as the key; a click elsewhere goes to the base.
        if (!m_SwatchRect[k].PtInRect(point))
            continue;
        m_Material.KeyColor = kSwatchColors[k];
        ShowKeyComponents();
        PaintKeySwatch();
        return;
    }
    CDialog::OnLButtonDown(flags, point);
}

void CSvoistvo_Mat::OnPaint()
{
    CPaintDC dc(this);
    for (int k = 0; k < kKeySwatchCount; ++k)
        dc.FillSolidRect(&m_SwatchRect[k], kSwatchColors[k]);
    // PaintKeySwatch redraws only the key rectangle outside painting, after an edit or a swatch
    // click.
    dc.FillSolidRect(&m_KeySwatchRect, m_Material.KeyColor);
}

void CSvoistvo_Mat::PaintKeySwatch()
{
    CClientDC dc(this);
    dc.FillSolidRect(&m_KeySwatchRect, m_Material.KeyColor);
}

// The boxes decide the two end blends; a slider alone never reaches them.
void CSvoistvo_Mat::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    float& blend = m_Material.BlackTransparency;
    // Lighting is applied after shadow, so if both flags are 1 the blend is 1.0.
    if (m_Material.Shadow == 1)
        blend = kDarkeningBlend;
    if (m_Material.Lighting == 1)
        blend = kBrighteningBlend;
    // Example without either box: a slider at 0 gives 0.0, which is raised to 0.01; at 100 it
    // gives 1.0, which is lowered to 0.99; 0.5 stays.
    if (m_Material.Shadow != 1 && blend == kDarkeningBlend)
        blend = kLowestSliderBlend;
    if (m_Material.Lighting != 1 && blend == kBrighteningBlend)
        blend = kHighestSliderBlend;
    EndDialog(IDOK);
}
