/*
 * This dialog edits a copy of one object's motion settings. Fixed tables of member pointers tie
 * each check box and number field to its setting, and DoDataExchange and KeepFlag walk those
 * tables. OnCommand routes clicks through a third table, and the combo's selection change goes
 * through OnControlNotify. The opener must fill m_Settings, m_Names, m_LastObject and m_OwnIndex
 * before DoModal, because OnInitDialog reads them to fill the combo and the caption. OnOK checks
 * the speed, settles the stop clarity and the wall owner, and ends with IDOK.
 */
#include "skeleton/Dvijenit_Avtonom_Obekt.h"

#include "platform/MessageBox.h"
#include "resources/DialogTemplates.h"
#include "resources/ResourceIds.h"
#include "shell/SkeletonTables.h"

#include <cmath>

namespace {

using Dialog = CDvijenit_Avtonom_Obekt;
using Settings = AutonomousMotionSettings;

// The caption is this start, the own object's name, then kCaptionEnd.
constexpr char kCaptionStart[] = "Движение автономного объекта: (";
constexpr char kCaptionEnd[] = ").";
constexpr char kSpeedTooLargeMessage[] = "Максимальная скорость слишком велика.";
constexpr char kNegativeSpeedMessage[] = "Максимальная скорость не может быть меньше 0.";

// A check box that mirrors one flag of the settings.
struct FlagBox {
    UINT id;
    int Settings::*flag;
};

// wallOwner and attackKind have no box here: the combo and the two attack radios carry them.
// KeepFlag also searches this table.
const FlagBox kFlagBoxes[] = {
    {IDC_MOTION_AUTO_CLARITY, &Settings::autoClarity},
    {IDC_MOTION_REAL_WALLS, &Settings::avoidWalls},
    {IDC_MOTION_VIRTUAL_WALLS, &Settings::avoidBounds},
    {IDC_MOTION_HIDE_BEYOND, &Settings::hideFar},
    {IDC_MOTION_OTHER_WALLS, &Settings::otherWallsOn},
    {IDC_MOTION_COMPUTE_LIMIT, &Settings::computeLimitOn},
    {IDC_MOTION_LINE_OF_SIGHT, &Settings::lineOfSight},
    {IDC_MOTION_HIT_CONTROLLED, &Settings::hitControlled},
};

struct NumberField {
    UINT id;
    double Settings::*value;
};

// Exchanged as doubles in this order; the first entry that is not a number ends the exchange.
const NumberField kNumberFields[] = {
    {IDC_MOTION_SPEED, &Settings::speed},
    {IDC_MOTION_STOP_CLARITY, &Settings::stopClarity},
    {IDC_MOTION_HIDE_DISTANCE, &Settings::hideBeyond},
    {IDC_MOTION_COMPUTE_DISTANCE, &Settings::computeBeyond},
    {IDC_MOTION_APPROACH_DISTANCE, &Settings::approachDistance},
    {IDC_MOTION_ATTACK_DISTANCE, &Settings::attackDistance},
};

struct ClickHandler {
    UINT id;
    void (Dialog::*handler)();
};

// The melee and firearm ids go to the attack-kind handlers, and every other id goes to a KeepFlag
// wrapper.
const ClickHandler kClickHandlers[] = {
    {IDC_MOTION_AUTO_CLARITY, &Dialog::OnAutoClarity},
    {IDC_MOTION_REAL_WALLS, &Dialog::OnRealWalls},
    {IDC_MOTION_VIRTUAL_WALLS, &Dialog::OnVirtualWalls},
    {IDC_MOTION_HIDE_BEYOND, &Dialog::OnHideBeyond},
    {IDC_MOTION_OTHER_WALLS, &Dialog::OnOtherObjectWalls},
    {IDC_MOTION_COMPUTE_LIMIT, &Dialog::OnComputeLimit},
    {IDC_MOTION_LINE_OF_SIGHT, &Dialog::OnLineOfSight},
    {IDC_MOTION_MELEE, &Dialog::OnMelee},
    {IDC_MOTION_FIREARM, &Dialog::OnFirearm},
    {IDC_MOTION_HIT_CONTROLLED, &Dialog::OnHitControlled},
};

// Twice the speed must stay a number, or no clarity can follow from it.
bool IsUsableSpeed(double speed) { return std::isfinite(2 * speed - 1); }

// Turns a flag into the state CheckDlgButton takes.
UINT CheckState(bool ticked) { return ticked ? BST_CHECKED : BST_UNCHECKED; }

}  // namespace

// Worked examples: automatic with speed 5 gives 9. Manual with speed 5 and chosen 4 gives 6,
// because 4 is not above 5. Automatic with speed 1 gives 1, which is raised to 3.
double AcceptedStopClarity(double speed, double chosen, bool automatic)
{
    double clarity = automatic ? 2 * speed - 1 : chosen;
    // The negated comparison sends a chosen value that is no number to speed + 1 as well.
    if (!automatic && !(clarity > speed))
        clarity = speed + 1;
    if (!(clarity >= kMinAutonomousStopClarity))  // also a clarity that is no number
        clarity = kMinAutonomousStopClarity;
    return clarity;
}

CDvijenit_Avtonom_Obekt::CDvijenit_Avtonom_Obekt(CWnd* parent) : CDialog(IDD_DVIJENIT_AVTONOM_OBEKT, parent) {}

// The boxes come first: a field that is no number stops the exchange, and the
// boxes must still tell what the user ticked.
void CDvijenit_Avtonom_Obekt::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Binds the combo to m_WallOwner; OnInitDialog fills it and ChosenWallOwner reads it.
    DDX_Control(pDX, IDC_MOTION_WALL_OWNER, m_WallOwner);
    for (const FlagBox& box : kFlagBoxes)
        DDX_Check(pDX, static_cast<int>(box.id), m_Settings.*box.flag);
    for (const NumberField& field : kNumberFields)
        DDX_Text(pDX, static_cast<int>(field.id), m_Settings.*field.value);
}

BOOL CDvijenit_Avtonom_Obekt::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetFont(&TemplateFont());
    // Combo row i names object i, so a selection index doubles as an object index.
    for (const std::string& name : m_Names)
        m_WallOwner.AddString(name);
    // The default -1, or an owner past the last object, falls back to the object itself.
    if (m_Settings.wallOwner < 0 || m_Settings.wallOwner > m_LastObject)
        m_Settings.wallOwner = m_OwnIndex;
    m_WallOwner.SetCurSel(m_Settings.wallOwner);
    // With too few names, for example none at all, the caption shows an empty name.
    const std::string name = m_OwnIndex < static_cast<int>(m_Names.size()) ? m_Names[m_OwnIndex] : std::string();
    SetWindowText(kCaptionStart + name + kCaptionEnd);
    // The attack radios are not in the exchange tables, so they are set here before
    // UpdateData(FALSE) fills the boxes and fields.
    ShowAttackKind();
    UpdateData(FALSE);
    return TRUE;
}

BOOL CDvijenit_Avtonom_Obekt::OnCommand(UINT id)
{
    // Returning TRUE for a handled id keeps the base class from also handling it.
    for (const ClickHandler& click : kClickHandlers) {
        if (click.id == id) {
            (this->*click.handler)();
            return TRUE;
        }
    }
    return CDialog::OnCommand(id);
}

void CDvijenit_Avtonom_Obekt::OnControlNotify(UINT id, UINT code, CWnd* control)
{
    // The base class still receives every notification, this one included.
    if (id == IDC_MOTION_WALL_OWNER && code == CBN_SELCHANGE)
        OnSelchangeWallOwner();
    CDialog::OnControlNotify(id, code, control);
}

// Clearing the box leaves the clarity as it is.
void CDvijenit_Avtonom_Obekt::OnAutoClarity()
{
    // The flag follows the box before the exchange below, which may fail.
    KeepFlag(IDC_MOTION_AUTO_CLARITY);
    // UpdateData(TRUE) reads the speed the user has typed. If a field is not a number, the clarity
    // is left as it is.
    if (m_Settings.autoClarity != 1 || !UpdateData(TRUE) || !IsUsableSpeed(m_Settings.speed))
        return;
    // For example, a typed speed of 4 shows a clarity of 7 at once.
    m_Settings.stopClarity = AcceptedStopClarity(m_Settings.speed, m_Settings.stopClarity, true);
    ShowStopClarity();
}

// Each flag follows its box at the click, so m_Settings stays current between exchanges.
void CDvijenit_Avtonom_Obekt::OnRealWalls() { KeepFlag(IDC_MOTION_REAL_WALLS); }
void CDvijenit_Avtonom_Obekt::OnVirtualWalls() { KeepFlag(IDC_MOTION_VIRTUAL_WALLS); }
void CDvijenit_Avtonom_Obekt::OnHideBeyond() { KeepFlag(IDC_MOTION_HIDE_BEYOND); }
void CDvijenit_Avtonom_Obekt::OnOtherObjectWalls() { KeepFlag(IDC_MOTION_OTHER_WALLS); }
void CDvijenit_Avtonom_Obekt::OnComputeLimit() { KeepFlag(IDC_MOTION_COMPUTE_LIMIT); }
void CDvijenit_Avtonom_Obekt::OnLineOfSight() { KeepFlag(IDC_MOTION_LINE_OF_SIGHT); }
void CDvijenit_Avtonom_Obekt::OnHitControlled() { KeepFlag(IDC_MOTION_HIT_CONTROLLED); }

// A click on the ticked kind switches to the other one: there is always one.
void CDvijenit_Avtonom_Obekt::OnMelee()
{
    // Unchecking melee picks firearm; ShowAttackKind then checks exactly one radio.
    ChooseAttackKind(IsDlgButtonChecked(IDC_MOTION_MELEE) == BST_CHECKED ? ATTACK_MELEE : ATTACK_FIREARM);
}

void CDvijenit_Avtonom_Obekt::OnFirearm()
{
    ChooseAttackKind(IsDlgButtonChecked(IDC_MOTION_FIREARM) == BST_CHECKED ? ATTACK_FIREARM : ATTACK_MELEE);
}

void CDvijenit_Avtonom_Obekt::OnSelchangeWallOwner() { m_Settings.wallOwner = ChosenWallOwner(); }

void CDvijenit_Avtonom_Obekt::OnOK()
{
    // A field that is not a number keeps the dialog open for the user to correct it.
    if (!UpdateData(TRUE))
        return;
    // For example, a speed of 1e308 doubles to infinity and is refused.
    if (!IsUsableSpeed(m_Settings.speed)) {
        AfxMessageBox(kSpeedTooLargeMessage, MB_ICONSTOP);
        return;
    }
    // Below 0 the object would move away from where it heads.
    if (m_Settings.speed < 0.0) {
        AfxMessageBox(kNegativeSpeedMessage, MB_ICONSTOP);
        return;
    }
    // autoClarity equal to 1 means the clarity is computed from the speed.
    m_Settings.stopClarity = AcceptedStopClarity(m_Settings.speed, m_Settings.stopClarity, m_Settings.autoClarity == 1);
    // Read from the controls again, so unticking the other walls box returns the owner to the
    // object itself.
    m_Settings.wallOwner = ChosenWallOwner();
    // The opener stores the settings only on IDOK.
    EndDialog(IDOK);
}

// An id that is not in kFlagBoxes changes nothing.
void CDvijenit_Avtonom_Obekt::KeepFlag(UINT id)
{
    for (const FlagBox& box : kFlagBoxes) {
        if (box.id == id)
            m_Settings.*box.flag = IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED ? 1 : 0;
    }
}

void CDvijenit_Avtonom_Obekt::ChooseAttackKind(int kind)
{
    m_Settings.attackKind = kind;
    ShowAttackKind();
}

void CDvijenit_Avtonom_Obekt::ShowAttackKind()
{
    // An attackKind that matches neither kind leaves both radios unchecked.
    CheckDlgButton(IDC_MOTION_MELEE, CheckState(m_Settings.attackKind == ATTACK_MELEE));
    CheckDlgButton(IDC_MOTION_FIREARM, CheckState(m_Settings.attackKind == ATTACK_FIREARM));
}

void CDvijenit_Avtonom_Obekt::ShowStopClarity()
{
    // This exchange runs toward the control for one field only, so the other fields keep what the
    // user typed.
    CDataExchange show(this, FALSE);
    DDX_Text(&show, IDC_MOTION_STOP_CLARITY, m_Settings.stopClarity);
}

int CDvijenit_Avtonom_Obekt::ChosenWallOwner() const
{
    const int chosen = m_WallOwner.GetCurSel();
    // A selection below 0 or past m_LastObject also falls back to the object itself.
    if (IsDlgButtonChecked(IDC_MOTION_OTHER_WALLS) != BST_CHECKED || chosen < 0 || chosen > m_LastObject)
        return m_OwnIndex;
    return chosen;
}
