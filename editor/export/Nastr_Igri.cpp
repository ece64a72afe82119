#include "export/Nastr_Igri.h"

#include "export/SettingsNumbers.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

#include <iterator>

namespace {

// The items of the resolution list, in the order of ScreenResolution.
constexpr const char* kResolutionTexts[] = {
    "320 -200", "400 - 300", "512 - 384", "640 - 480", "800 - 600", "1024 - 768", "1280 - 1024",
};

constexpr int kLightSliderSteps = 255;
constexpr double kLightSliderScale = 255.0;

// One check box: its data-exchange member and the field it shows. The boxes
// marked `immediate` change their field as soon as they are clicked; the
// others reach it only on "Принять".
struct SettingsBox {
    UINT id;
    int CNastr_Igri::*box;
    int GameSettings::*field;
    bool immediate;
};

const SettingsBox kBoxes[] = {
    {IDC_LOCAL_LIGHTING, &CNastr_Igri::m_LocalLightingBox, &GameSettings::LocalLighting, false},
    {IDC_SMOOTHING, &CNastr_Igri::m_SmoothingBox, &GameSettings::Smoothing, false},
    {IDC_BACKGROUND_LIGHTING, &CNastr_Igri::m_BackgroundLightingBox, &GameSettings::BackgroundLighting, false},
    {IDC_FULL_SCREEN, &CNastr_Igri::m_FullScreenBox, &GameSettings::FullScreen, false},
    {IDC_CHANGE_RESOLUTION_IN_WINDOW, &CNastr_Igri::m_ChangeResolutionInWindowBox,
     &GameSettings::ChangeResolutionInWindow, false},
    {IDC_LIMIT_READ_DISTANCE, &CNastr_Igri::m_LimitReadDistanceBox, &GameSettings::LimitReadDistance, true},
    {IDC_QUALITY_FILTER, &CNastr_Igri::m_QualityFilterBox, &GameSettings::QualityFilter, true},
    {IDC_FOG, &CNastr_Igri::m_FogBox, &GameSettings::Fog, true},
    {IDC_HIDE_BACK_FACES, &CNastr_Igri::m_HideBackFacesBox, &GameSettings::HideBackFaces, true},
};

// A value the dialog refuses: the box names the bound, the field is set to
// it where the bound itself is allowed, and the dialog stays open for
// another "Принять".
struct RefusalRule {
    bool (*applies)(const GameSettings& settings);
    void (*correct)(GameSettings& settings);
    const char* message;
};

const RefusalRule kRefusalRules[] = {
    {[](const GameSettings& s) { return s.FieldOfView > kMaxFieldOfView; },
     [](GameSettings& s) { s.FieldOfView = kMaxFieldOfView; },
     "Перспектива обзора не может быть больше 179 градусов."},
    {[](const GameSettings& s) { return s.FieldOfView < kMinFieldOfView; },
     [](GameSettings& s) { s.FieldOfView = kMinFieldOfView; },
     "Перспектива обзора не может быть меньше 1 градуса."},
    {[](const GameSettings& s) { return s.ClipDepth > kMaxClipDepth; },
     [](GameSettings& s) { s.ClipDepth = kMaxClipDepth; },
     "Глубина отсечения Open GL не может быть больше 1000000000."},
    {[](const GameSettings& s) { return !(s.ClipDepth > kNearPlaneDepth); }, nullptr,
     "Глубина отсечения Open GL должна быть больше 1."},
};

constexpr const char* kReadDistanceMessage =
    "Глубина чтение графики не должна быть меньше глубины отсечения Open GL.\n"
    "       Она автомотически приравневается к глубине отсечения Open GL.";

// Truncated: a level of 0.18 shows at 45, not 46.
int LightSliderPosition(double level) { return TruncatedToInt(level * kLightSliderScale); }

// A box's click: its new state into its member, and at once into the copy
// for the boxes that take effect without "Принять".
void TakeCheckBox(CNastr_Igri& dialog, const SettingsBox& box)
{
    dialog.*box.box = dialog.IsDlgButtonChecked(static_cast<int>(box.id)) == BST_CHECKED ? 1 : 0;
    if (box.immediate)
        dialog.m_Settings.*box.field = dialog.*box.box;
}

}  // namespace

CNastr_Igri::CNastr_Igri(CWnd* parent) : CDialog(IDD_NASTR_IGRI, parent) {}

void CNastr_Igri::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RESOLUTION, m_Resolution);
    DDX_Control(pDX, IDC_LOCAL_LIGHT_SLIDER, m_LocalLightSlider);
    DDX_Control(pDX, IDC_BACKGROUND_LIGHT_SLIDER, m_BackgroundLightSlider);
    for (const SettingsBox& box : kBoxes)
        DDX_Check(pDX, static_cast<int>(box.id), this->*box.box);
    DDX_Text(pDX, IDC_FIELD_OF_VIEW, m_Settings.FieldOfView);
    DDX_Text(pDX, IDC_CLIP_DEPTH, m_Settings.ClipDepth);
    DDX_Text(pDX, IDC_READ_DISTANCE, m_Settings.ReadDistance);
}

BOOL CNastr_Igri::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    for (const char* text : kResolutionTexts)
        m_Resolution.AddString(text);
    m_Resolution.SetCurSel(m_Settings.ResolutionIndex);
    for (const SettingsBox& box : kBoxes)
        this->*box.box = m_Settings.*box.field;
    for (CSliderCtrl* slider : {&m_LocalLightSlider, &m_BackgroundLightSlider})
        slider->SetRange(0, kLightSliderSteps);
    m_LocalLightSlider.SetPos(LightSliderPosition(m_Settings.LocalLightLevel));
    m_BackgroundLightSlider.SetPos(LightSliderPosition(m_Settings.BackgroundLightLevel));
    UpdateData(FALSE);
    return TRUE;
}

BOOL CNastr_Igri::OnCommand(UINT id)
{
    for (const SettingsBox& box : kBoxes) {
        if (box.id == id) {
            TakeCheckBox(*this, box);
            return TRUE;
        }
    }
    return CDialog::OnCommand(id);
}

// Both levels follow their sliders whichever one moved, so a level finer
// than a step comes back rounded down to its step.
void CNastr_Igri::OnHScroll(UINT code, UINT position, CWnd* slider)
{
    m_Settings.LocalLightLevel = m_LocalLightSlider.GetPos() / kLightSliderScale;
    m_Settings.BackgroundLightLevel = m_BackgroundLightSlider.GetPos() / kLightSliderScale;
    CDialog::OnHScroll(code, position, slider);
}

void CNastr_Igri::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (CorrectedRefusedValue())
        return;
    TakeBoxesAndResolution();
    KeepReadDistanceBeyondClipDepth();
    EndDialog(IDOK);
}

bool CNastr_Igri::CorrectedRefusedValue()
{
    for (const RefusalRule& rule : kRefusalRules) {
        if (!rule.applies(m_Settings))
            continue;
        MessageBox(rule.message, "", MB_OK | MB_ICONSTOP);
        if (rule.correct) {
            rule.correct(m_Settings);
            UpdateData(FALSE);
        }
        return true;
    }
    return false;
}

void CNastr_Igri::TakeBoxesAndResolution()
{
    // A document may name a resolution the list does not have; with nothing
    // chosen the record keeps it rather than taking "none".
    const int chosen = m_Resolution.GetCurSel();
    if (chosen >= 0)
        m_Settings.ResolutionIndex = chosen;
    for (const SettingsBox& box : kBoxes)
        if (!box.immediate)
            m_Settings.*box.field = this->*box.box;
}

// The graphics are read at least as far as OpenGL draws them; the read
// distance is corrected and accepted in the same step.
void CNastr_Igri::KeepReadDistanceBeyondClipDepth()
{
    if (m_Settings.LimitReadDistance != 1 || m_Settings.ReadDistance >= m_Settings.ClipDepth)
        return;
    MessageBox(kReadDistanceMessage, "", MB_OK | MB_ICONSTOP);
    m_Settings.ReadDistance = TruncatedToInt(m_Settings.ClipDepth) + 1;
    UpdateData(FALSE);
}
