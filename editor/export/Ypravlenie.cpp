#include "export/Ypravlenie.h"

#include "shell/TypedNumber.h"
#include "export/SettingsNumbers.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// One number field of the record and the edit that shows it.
struct ParameterField {
    UINT id;
    double ControlParameters::*field;
};

// The edit of each stored control value, in the order of kStoredControlValues:
// the walking values, then the driving ones.
constexpr UINT kControlValueEdits[kStoredControlValueCount] = {
    IDC_WALK_MAX_SPEED,        IDC_WALK_TURN_FACTOR,       IDC_WALK_ACCELERATION,    IDC_WALK_LOOK_DOWN,
    IDC_WALK_LOOK_UP,          IDC_WALK_CROUCH_DEPTH,      IDC_WALK_JUMP_HEIGHT,     IDC_WALK_HIT_SPEED_LOSS,
    IDC_WALK_HIT_SLIDE_ANGLE,  IDC_CAR_MAX_SPEED,          IDC_CAR_TURN_FACTOR,      IDC_CAR_ACCELERATION,
    IDC_CAR_FAST_ACCELERATION, IDC_CAR_STEERING_RETURN,    IDC_CAR_BRAKE,            IDC_CAR_REVERSE_BRAKE,
    IDC_CAR_INERTIA,           IDC_CAR_STEERING_RATE,      IDC_CAR_FAST_STEERING_RATE, IDC_CAR_FAST_TURN_FACTOR,
    IDC_CAR_ROLL_FACTOR,       IDC_CAR_HIT_TURNAROUND,     IDC_CAR_HIT_SPEED_LOSS,   IDC_CAR_HIT_SLIDE_ANGLE,
    IDC_CAR_MAX_SWAY,          IDC_CAR_ENGINE_SHAKE,
};
constexpr int kWalkValueCount = 9;

// A run of the stored values that one "По умолчанию" button restores.
struct ValueRun {
    int first, end;
};
constexpr ValueRun kWalkValues{0, kWalkValueCount};
constexpr ValueRun kCarValues{kWalkValueCount, kStoredControlValueCount};
constexpr ValueRun kAllValues{0, kStoredControlValueCount};

// Calls visit(field) for each value of `run` with the edit that shows it.
template <class Visit>
void ForEachValue(ValueRun run, Visit visit)
{
    for (int k = run.first; k < run.end; ++k)
        visit(ParameterField{kControlValueEdits[k], kStoredControlValues[k].value});
}

constexpr ParameterField kStopClarityField = {IDC_STOP_CLARITY, &ControlParameters::StopClarity};

// A maximum speed below 0 turns the player round: forward moves it back.
struct SpeedRefusal {
    double ControlParameters::*speed;
    const char* message;
};

const SpeedRefusal kSpeedRefusals[] = {
    {&ControlParameters::WalkMaxSpeed, "Максимальная скорость пешком не может быть меньше 0."},
    {&ControlParameters::CarMaxSpeed, "Максимальная скорость автомобиля не может быть меньше 0."},
};

// The start values the two "По умолчанию" buttons put back.
const ControlParameters kStartValues{};

struct ViewBox {
    UINT id;
    int viewMode;
    int CYpravlenie::*box;
};

const ViewBox kViewBoxes[] = {
    {IDC_VIEW_WALK_EYES, VIEW_WALK_EYES, &CYpravlenie::m_WalkEyesBox},
    {IDC_VIEW_CAR_EYES, VIEW_CAR_EYES, &CYpravlenie::m_CarEyesBox},
    {IDC_VIEW_WALK_OBJECT, VIEW_WALK_OBJECT, &CYpravlenie::m_WalkObjectBox},
    {IDC_VIEW_CAR_OBJECT, VIEW_CAR_OBJECT, &CYpravlenie::m_CarObjectBox},
};

struct SchemeBox {
    UINT id;
    int scheme;
    int CYpravlenie::*box;
};

const SchemeBox kSchemeBoxes[] = {
    {IDC_SCHEME_MOUSE_TURN, SCHEME_MOUSE_TURN, &CYpravlenie::m_MouseTurnBox},
    {IDC_SCHEME_KEY_TURN, SCHEME_KEY_TURN, &CYpravlenie::m_KeyTurnBox},
};

bool IsWalkingMode(int viewMode) { return viewMode == VIEW_WALK_EYES || viewMode == VIEW_WALK_OBJECT; }

// The slider spans the stop clarities from one unit beyond the speed to one
// unit short of twice the speed.
struct SliderRange {
    int lower;
    int upper;
};

SliderRange RangeForSpeed(double speed) { return {TruncatedToInt(speed + 1), TruncatedToInt(2 * speed - 1)}; }

int RaisedLowerBound(int lower) { return std::max(lower, static_cast<int>(kMinStopClarity)); }

double BoundedStopClarity(double clarity)
{
    if (!(clarity >= kMinStopClarity))
        return kMinStopClarity;
    return std::min(clarity, kMaxStopClarity);
}

double MaximalStopClarity(double speed) { return BoundedStopClarity(2 * speed - 1); }

// A range without width (speeds from 1.5 up to 2.5) has its one place at both
// ends: a clarity at or beyond it sits at the upper end, one short of it at
// the lower. Far outside the range the place is held at what a float keeps.
float RelativePosition(double clarity, int lower, int upper)
{
    const double span = static_cast<double>(upper) - lower;
    if (span == 0)
        return clarity >= lower ? 1.0f : 0.0f;
    const double relative = (clarity - lower) / span;
    return static_cast<float>(std::clamp(relative, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

double ClarityAtRelative(float relative, int lower, int upper)
{
    return (static_cast<double>(upper) - lower) * relative + lower;
}

void ExchangeBoxes(CDataExchange* pDX, CYpravlenie& dialog)
{
    for (const ViewBox& box : kViewBoxes)
        DDX_Check(pDX, static_cast<int>(box.id), dialog.*box.box);
    DDX_Check(pDX, IDC_STOP_CLARITY_MAXIMAL, dialog.m_MaximalBox);
    for (const SchemeBox& box : kSchemeBoxes)
        DDX_Check(pDX, static_cast<int>(box.id), dialog.*box.box);
}

void ExchangeFields(CDataExchange* pDX, ControlParameters& parameters, ValueRun run)
{
    ForEachValue(run, [&](const ParameterField& field) {
        DDX_Text(pDX, static_cast<int>(field.id), parameters.*field.field);
    });
}

void RestoreStartValues(ControlParameters& parameters, ValueRun run)
{
    ForEachValue(run, [&](const ParameterField& field) { parameters.*field.field = kStartValues.*field.field; });
}

}  // namespace

CYpravlenie::CYpravlenie(CWnd* parent) : CDialog(IDD_YPRAVLENIE, parent) {}

// The boxes come first: a field that is no number stops the exchange, and the
// boxes must still tell what the user ticked.
void CYpravlenie::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STOP_CLARITY_SLIDER, m_StopClaritySlider);
    ExchangeBoxes(pDX, *this);
    ExchangeFields(pDX, m_Parameters, kAllValues);
    DDX_Text(pDX, IDC_STOP_CLARITY, m_Parameters.StopClarity);
    DDX_Text(pDX, IDC_CAMERA_FOLLOW, m_CameraFollow);
}

BOOL CYpravlenie::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    TickViewBoxes();
    m_CameraFollow = ShownCameraFollow();
    m_MaximalBox = m_Parameters.StopClarityMaximal == 1 ? 1 : 0;
    for (const SchemeBox& box : kSchemeBoxes)
        this->*box.box = m_Parameters.Scheme == box.scheme ? 1 : 0;
    SetSliderRange(ModeSpeed());
    ShowSliderPosition();
    m_RelativePosition = RelativePosition(m_Parameters.StopClarity, m_SliderLower, m_SliderUpper);
    UpdateData(FALSE);
    return TRUE;
}

BOOL CYpravlenie::OnCommand(UINT id)
{
    for (const ViewBox& box : kViewBoxes) {
        if (box.id == id) {
            OnViewBox(box.viewMode);
            return TRUE;
        }
    }
    for (const SchemeBox& box : kSchemeBoxes) {
        if (box.id == id) {
            OnScheme(box.scheme);
            return TRUE;
        }
    }
    switch (id) {
    case IDC_STOP_CLARITY_MAXIMAL: OnMaximal(); return TRUE;
    case IDC_WALK_DEFAULTS: OnWalkDefaults(); return TRUE;
    case IDC_CAR_DEFAULTS: OnCarDefaults(); return TRUE;
    default: return CDialog::OnCommand(id);
    }
}

void CYpravlenie::OnControlNotify(UINT id, UINT code, CWnd* control)
{
    if (code == EN_CHANGE && !IsNumberInProgress(GetDlgItemText(static_cast<int>(id)))) {
        if (id == IDC_WALK_MAX_SPEED || id == IDC_CAR_MAX_SPEED)
            OnSpeedChanged(id);
        else if (id == IDC_STOP_CLARITY)
            OnStopClarityChanged();
    }
    CDialog::OnControlNotify(id, code, control);
}

void CYpravlenie::OnViewBox(int viewMode)
{
    if (!UpdateData(TRUE)) {
        TickViewBoxes();  // the click ticked or unticked a box; the mode stays
        ShowBoxes();
        return;
    }
    m_Parameters.ViewMode = viewMode;
    TickViewBoxes();
    const double speed = ModeSpeed();
    SetSliderRange(speed);
    if (m_Parameters.StopClarityMaximal == 1) {
        m_Parameters.StopClarity = MaximalStopClarity(speed);
        m_RelativePosition = 1.0f;
    } else {
        m_Parameters.StopClarity = ClarityAtRelative(m_RelativePosition, m_SliderLower, m_SliderUpper);
    }
    ShowSliderPosition();
    m_CameraFollow = ShownCameraFollow();
    UpdateData(FALSE);
}

void CYpravlenie::OnMaximal()
{
    const bool ticked = IsDlgButtonChecked(IDC_STOP_CLARITY_MAXIMAL) == BST_CHECKED;
    m_Parameters.StopClarityMaximal = ticked ? 1 : 0;
    if (ticked)
        m_RelativePosition = 1.0f;
    if (!UpdateData(TRUE))
        return;
    if (ticked) {
        m_Parameters.StopClarity = MaximalStopClarity(ModeSpeed());
        ShowSliderPosition();
    }
    UpdateData(FALSE);
}

// Moving the slider chooses a clarity by hand, so it is no longer the maximal one.
void CYpravlenie::OnHScroll(UINT code, UINT position, CWnd* slider)
{
    const int chosen = m_StopClaritySlider.GetPos();
    m_Parameters.StopClarity = chosen;
    m_RelativePosition = RelativePosition(chosen, m_SliderLower, m_SliderUpper);
    m_MaximalBox = 0;
    m_Parameters.StopClarityMaximal = 0;
    ShowField(IDC_STOP_CLARITY);
    ShowBoxes();
    CDialog::OnHScroll(code, position, slider);
}

// The stop clarity keeps its place between the bounds of the edited speed,
// whichever mode is in force; the place is measured before the lower bound
// is raised to 3.
void CYpravlenie::OnSpeedChanged(UINT id)
{
    if (!UpdateData(TRUE))
        return;
    const double speed = id == IDC_WALK_MAX_SPEED ? m_Parameters.WalkMaxSpeed : m_Parameters.CarMaxSpeed;
    const SliderRange range = RangeForSpeed(speed);
    m_Parameters.StopClarity = ClarityAtRelative(m_RelativePosition, range.lower, range.upper);
    SetSliderRange(speed);
    ShowSliderPosition();
    ShowField(IDC_STOP_CLARITY);
}

// A clarity outside the bounds of the mode's speed gives way at once to the
// previous one, cut to a whole number.
void CYpravlenie::OnStopClarityChanged()
{
    const double previous = m_Parameters.StopClarity;
    if (!UpdateData(TRUE))
        return;
    const double speed = ModeSpeed();
    const double clarity = m_Parameters.StopClarity;
    if (clarity < speed + 1 || clarity > 2 * speed - 1) {
        m_Parameters.StopClarity = std::trunc(previous);
        ShowField(IDC_STOP_CLARITY);
    }
    ShowSliderPosition();
    m_RelativePosition = RelativePosition(m_Parameters.StopClarity, m_SliderLower, m_SliderUpper);
}

void CYpravlenie::OnScheme(int scheme)
{
    m_Parameters.Scheme = scheme;
    for (const SchemeBox& box : kSchemeBoxes)
        this->*box.box = box.scheme == scheme ? 1 : 0;
    ShowBoxes();
}

void CYpravlenie::OnWalkDefaults()
{
    RestoreStartValues(m_Parameters, kWalkValues);
    ForEachValue(kWalkValues, [this](const ParameterField& field) { ShowField(field.id); });
}

void CYpravlenie::OnCarDefaults()
{
    RestoreStartValues(m_Parameters, kCarValues);
    ForEachValue(kCarValues, [this](const ParameterField& field) { ShowField(field.id); });
}

void CYpravlenie::OnOK()
{
    if (!UpdateData(TRUE) || RefusedSpeed())
        return;
    m_CameraFollow = std::max(m_CameraFollow, 1);
    if (m_Parameters.ViewMode == VIEW_WALK_OBJECT)
        m_Parameters.CameraFollowWalk = m_CameraFollow;
    else if (m_Parameters.ViewMode == VIEW_CAR_OBJECT)
        m_Parameters.CameraFollowCar = m_CameraFollow;

    ControlParameters& p = m_Parameters;
    const double speed = ModeSpeed();
    if (IsWalkingMode(p.ViewMode)) {
        p.WalkAcceleration = std::min(p.WalkAcceleration, speed);
    } else {
        p.CarAcceleration = std::min(p.CarAcceleration, speed);
        p.CarFastAcceleration = std::min(p.CarFastAcceleration, speed);
    }
    if (m_MaximalBox == 1)
        p.StopClarity = MaximalStopClarity(speed);
    else if (!(p.StopClarity > speed))  // also a clarity that is no number
        p.StopClarity = speed + 1;
    p.StopClarity = BoundedStopClarity(p.StopClarity);
    UpdateData(FALSE);
    EndDialog(IDOK);
}

bool CYpravlenie::RefusedSpeed()
{
    for (const SpeedRefusal& refusal : kSpeedRefusals) {
        if (m_Parameters.*refusal.speed < 0.0) {
            MessageBox(refusal.message, "", MB_OK | MB_ICONSTOP);
            return true;
        }
    }
    return false;
}

double CYpravlenie::ModeSpeed() const
{
    return IsWalkingMode(m_Parameters.ViewMode) ? m_Parameters.WalkMaxSpeed : m_Parameters.CarMaxSpeed;
}

void CYpravlenie::SetSliderRange(double speed)
{
    const SliderRange range = RangeForSpeed(speed);
    m_SliderLower = RaisedLowerBound(range.lower);
    m_SliderUpper = range.upper;
    m_StopClaritySlider.SetRange(m_SliderLower, m_SliderUpper);
}

void CYpravlenie::ShowSliderPosition() { m_StopClaritySlider.SetPos(TruncatedToInt(m_Parameters.StopClarity)); }

void CYpravlenie::TickViewBoxes()
{
    for (const ViewBox& box : kViewBoxes)
        this->*box.box = m_Parameters.ViewMode == box.viewMode ? 1 : 0;
}

int CYpravlenie::ShownCameraFollow() const
{
    switch (m_Parameters.ViewMode) {
    case VIEW_WALK_OBJECT: return m_Parameters.CameraFollowWalk;
    case VIEW_CAR_OBJECT: return m_Parameters.CameraFollowCar;
    default: return 0;
    }
}

void CYpravlenie::ShowField(UINT id)
{
    CDataExchange show(this, FALSE);
    auto showIn = [&](const ParameterField& field) {
        if (field.id == id)
            DDX_Text(&show, static_cast<int>(id), m_Parameters.*field.field);
    };
    ForEachValue(kAllValues, showIn);
    showIn(kStopClarityField);
}

void CYpravlenie::ShowBoxes()
{
    CDataExchange show(this, FALSE);
    ExchangeBoxes(&show, *this);
}
